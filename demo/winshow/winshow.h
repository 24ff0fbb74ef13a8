/* winshow.h: what the parts of the window show share: its globals, the pacing
 * helpers and the steps that main runs in order. */
#ifndef WINSHOW_H
#define WINSHOW_H

#include <stdint.h>

#include "winlib/screen.h"
#include "winlib/window.h"

/* Background colour number of the show's attributes: 1 (blue), 0 on a monochrome display. */
extern int16_t bkcolor;
/* The hundred windows of the hundred-window show, filled and emptied by it. */
extern WINDOW *wintab[100];

/* Pacing: pauses counted in BIOS ticks that ESC cuts short; Ctrl-C ends the program. */
int delay_ticks(int n);
int delay_secs(int s);
int check_esc(void);
void beep_wait(void);

/* Gives a window a title in the bright form of its border colour. */
void bright_title(WINDOW *w, const char *title);

/* Finds the show's files in the current folder, else beside the program: makes
 * the folder of the help files the current one (without them the program ends at
 * once with a message and status 2) and notes where menushow is (a missing one
 * is said on standard error). */
void find_show_files(void);
/* The shell command that runs menushow where it was found; null when it is not there. */
const char *show_menushow(void);

/* The steps of the show, in the order main runs them. */
/* A place of a scene laid out for 80 x 25, on the screen as it is: centred. */
int scene_row(int row);
int scene_col(int col);

void show_titles(void);                /* the two title boxes and the note on pauses */
WINDOW *show_main_window(void);        /* background, information window, text pages */
void show_text_page(WINDOW *w, int n); /* writes text page n (1 to 3) into w */
WINDOW *show_output_window(void);      /* fast text, printf, colour, movement */
void show_tiled(void);                 /* three tiled windows raised in turn */
void show_hundred(WINDOW *out);        /* a hundred windows opened, raised and closed */
void show_finale(WINDOW *main_win, WINDOW *out);

/* The data-entry sample form; returns 0. */
int sample_form(void);
/* Starts the pulldown demonstration program, or tells in w why it cannot. */
void run_menushow(WINDOW *w);

#endif
