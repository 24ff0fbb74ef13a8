/* legacy_calls.c: an old source file that calls the console library without
 * including <conio.h>, declaring what it uses itself: the runtime's functions
 * are real C functions under their own names. */
void clrscr(void);
void gotoxy(int x, int y);
int cputs(const char *s);
int wherex(void);

int legacy_screen(void) {
    clrscr();
    gotoxy(5, 2);
    cputs("old");
    return wherex();
}
