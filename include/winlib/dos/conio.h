/* conio.h: the DOS compilers' console library on the emulated PC: the text
 * window, colours, cursor, console output and keyboard input, screen blocks. */
#ifndef WINLIB_DOS_CONIO_H
#define WINLIB_DOS_CONIO_H

/* The C library's gettext comes first, so that the DOS meaning defined at the
 * end of this header wins wherever it is included. (<unistd.h> is not needed
 * for getpass: its declaration, read after this header, names winlib_getpass
 * with the same type.) */
#include <libintl.h>

#include "dos_keywords.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifndef WINLIB_DOS_COLORS /* graphics.h has the same colours */
#define WINLIB_DOS_COLORS
enum COLORS {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};
#endif
#define BLINK 128

enum text_modes { LASTMODE = -1, BW40 = 0, C40 = 1, BW80 = 2, C80 = 3, MONO = 7, C4350 = 64 };

#define _NOCURSOR 0
#define _SOLIDCURSOR 1
#define _NORMALCURSOR 2

struct text_info {
    unsigned char winleft, wintop, winright, winbottom; /* the window, 1-based */
    unsigned char attribute, normattr;                  /* current and start-up attribute */
    unsigned char currmode;                             /* a text_modes value */
    unsigned char screenheight, screenwidth;
    unsigned char curx, cury; /* cursor inside the window, 1-based */
};

/* 1: console output goes into video memory; 0: through the BIOS. */
extern int directvideo;
/* 1: output past the window's bottom scrolls it; 0: stays on the last line. */
extern int _wscroll;

/* The text window and the cursor (window coordinates are 1-based). */
void window(int left, int top, int right, int bottom);
void clrscr(void);
void clreol(void);
void insline(void);
void delline(void);
void gotoxy(int x, int y);
int wherex(void);
int wherey(void);
void textmode(int newmode);
void _setcursortype(int cur_t);
void gettextinfo(struct text_info *r);

/* Colours. */
void textcolor(int newcolor);
void textbackground(int newcolor);
void textattr(int newattr);
void highvideo(void);
void lowvideo(void);
void normvideo(void);

/* Console output inside the window, in the current attribute. */
int cprintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
int cputs(const char *str);
int putch(int c);

/* Keyboard input: extended keys read as 0 followed by the scan code. */
int getch(void);
int getche(void);
int kbhit(void);
int ungetch(int ch);
char *cgets(char *str);
int cscanf(const char *format, ...) __attribute__((format(scanf, 1, 2)));
char *winlib_getpass(const char *prompt);

/* Screen blocks, in screen coordinates (1-based), two bytes a cell. */
int winlib_gettext(int left, int top, int right, int bottom, void *destin);
int puttext(int left, int top, int right, int bottom, void *source);
int movetext(int left, int top, int right, int bottom, int destleft, int desttop);

#ifdef __cplusplus
}
#endif

#undef gettext
#define gettext(left, top, right, bottom, destin) winlib_gettext(left, top, right, bottom, destin)
#undef getpass
#define getpass(prompt) winlib_getpass(prompt)

#endif
