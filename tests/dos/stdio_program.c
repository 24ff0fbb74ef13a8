/* stdio_program.c: standard output and input as the DOS console: printf at the
 * BIOS cursor in call order with gotoxy, cprintf and a direct video write,
 * not held in conio's window; scanf reading typed lines with echo. */
#include <conio.h>
#include <dos.h>
#include <stdio.h>
#include <string.h>

int main(void) {
    int n = 0;
    char word[16];
    clrscr();
    printf("AAA");
    gotoxy(10, 5);
    printf("BBB\n");
    cprintf("ccc");
    puts("DDD");
    *(char far *)MK_FP(0xB800, 160 * 7) = 'V';
    gotoxy(2, 8);
    printf("W");
    window(60, 10, 70, 12);
    gotoxy(1, 1);
    printf("stdio goes past the window's edge");
    window(1, 1, 80, 25);
    gotoxy(1, 15);
    printf("Number? ");
    if (scanf("%d", &n) != 1) n = -1;
    printf("Word? ");
    if (scanf("%15s", word) != 1) strcpy(word, "none");
    printf("n=%d word=%s\n", n, word);
    cputs("press a key");
    getch();
    return 0;
}
