/* dos_consumer.c: a DOS-style program built against the installed DOS runtime with
 * nothing but pkg-config: conio output in a colour, then the key it reads. */
#include <conio.h>
#include <dos.h>

int main(void) {
    int key;
    clrscr();
    textattr(0x1E);
    gotoxy(3, 2);
    cputs("DOS runtime");
    key = getch();
    gotoxy(3, 3);
    cprintf("key %c", key);
    getch();
    return 0;
}
