/* conio.h: the DOS compilers' console library on the emulated PC: the text
 * window, colours, cursor, console output and keyboard input, screen blocks. */
#ifndef WINLIB_DOS_CONIO_H
#define WINLIB_DOS_CONIO_H

/* The C library's gettext comes first, so that the DOS meaning defined at the
 * end of this header wins wherever it is included. (<unistd.h> is not needed
 * for getpass: its declaration, read after this header, names winlib_getpass
 * with the same type.) */
#include <libintl.h>

#include "dos_colors.h"
#include "dos_keywords.h"

#ifdef __cplusplus
extern "C" {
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
/* Makes the screen rectangle the text window, cursor at its corner; one off the screen is
 * ignored. */
void window(int left, int top, int right, int bottom);
/* Clears the text window in the current attribute, cursor to its corner. No result. */
void clrscr(void);
/* Clears the rest of the cursor's line in the window. No result. */
void clreol(void);
/* Inserts a blank line at the cursor's line, the lines below move down. No result. */
void insline(void);
/* Deletes the cursor's line, the lines below move up. No result. */
void delline(void);
/* Moves the cursor to column x, row y of the window; a place outside it is ignored. */
void gotoxy(int x, int y);
/* Returns the cursor's column in the window (1-based). */
int wherex(void);
/* Returns the cursor's row in the window (1-based). */
int wherey(void);
/* Sets a text_modes mode, window whole, start-up attribute; others ignored, a missing one no
 * change. */
void textmode(int newmode);
/* Shows the cursor hidden (_NOCURSOR), as a block (_SOLIDCURSOR) or an underline. No result. */
void _setcursortype(int cur_t);
/* Fills *r with the window, attributes, mode, screen size and cursor. No result. */
void gettextinfo(struct text_info *r);

/* Colours. */
/* Sets the foreground of the current attribute (a COLORS value, plus BLINK). No result. */
void textcolor(int newcolor);
/* Sets the background of the current attribute (the first eight colours). No result. */
void textbackground(int newcolor);
/* Sets the whole current attribute. No result. */
void textattr(int newattr);
/* Sets the bright bit of the current attribute. No result. */
void highvideo(void);
/* Clears the bright bit of the current attribute. No result. */
void lowvideo(void);
/* Restores the start-up attribute. No result. */
void normvideo(void);

/* Console output inside the window, in the current attribute. */
/* Formats as printf into the window at the cursor; returns the number of characters written. */
int cprintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
/* Writes str into the window at the cursor; returns the last character written. */
int cputs(const char *str);
/* Writes c into the window at the cursor as a teletype; returns c's low byte. */
int putch(int c);

/* Keyboard input: extended keys read as 0 followed by the scan code. */
/* Waits for a key and returns its character, no echo (an extended key: 0, then its scan code). */
int getch(void);
/* As getch, with echo at the cursor. */
int getche(void);
/* Returns nonzero when a key is waiting, 0 when none (the key stays). */
int kbhit(void);
/* Pushes ch back for the next getch: returns it, or EOF for EOF or when one is already back. */
int ungetch(int ch);
/* Reads a line with echo, str[0] the most it may hold plus one, str[1] the length: returns
 * str + 2 (null for null). */
char *cgets(char *str);
/* Reads formatted input from edited lines: the fields stored, or EOF at Ctrl-Z on an empty line. */
int cscanf(const char *format, ...) __attribute__((format(scanf, 1, 2)));
/* getpass: shows prompt, reads up to 8 characters unechoed; returns a static buffer with them. */
char *winlib_getpass(const char *prompt);

/* Screen blocks, in screen coordinates (1-based), two bytes a cell. */
/* gettext: copies a screen rectangle's cells to destin: 1, or 0 off the screen or for null. */
int winlib_gettext(int left, int top, int right, int bottom, void *destin);
/* Copies cells from source onto a screen rectangle: 1, or 0 off the screen or for null. */
int puttext(int left, int top, int right, int bottom, void *source);
/* Moves a screen rectangle to (destleft, desttop), overlap safe: 1, or 0 when off the screen. */
int movetext(int left, int top, int right, int bottom, int destleft, int desttop);

#ifdef __cplusplus
}
#endif

#undef gettext
#define gettext(left, top, right, bottom, destin) winlib_gettext(left, top, right, bottom, destin)
#undef getpass
#define getpass(prompt) winlib_getpass(prompt)

#endif
