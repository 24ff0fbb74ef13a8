/* own_getline.c: a DOS-style program with a getline of its own, as the old C books
 * wrote it, in strict C99: the DOS runtime's flags must not bring the C library's
 * getline into view. */
#include <conio.h>
#include <stdio.h>

int getline(char s[], int lim) {
    int c = 0, i;
    for (i = 0; i < lim - 1 && (c = getchar()) != EOF && c != '\n'; ++i)
        s[i] = (char)c;
    s[i] = '\0';
    return i;
}

int main(void) {
    char line[80];
    int n = getline(line, (int)sizeof line);
    cprintf("%d", n);
    return 0;
}
