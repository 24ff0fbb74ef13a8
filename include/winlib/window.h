/* window.h: the window manager: the WINDOW record and the window stack, opening
 * and closing, raising and moving, clearing and scrolling, text output, titles,
 * frames and attributes, the exploding open and drop shadows. */
#ifndef WINLIB_WINDOW_H
#define WINLIB_WINDOW_H

#include <stdint.h>

#include "screen.h"
#include "winlib_api.h"

#ifdef __cplusplus
extern "C" {
#endif
WINLIB_API_BEGIN

/* Open codes: given to wn_open in place of the page, each means page 0 plus an option. */
#define NOBORDER 1000 /* no frame */
#define EXPLODE 800   /* the frame grows from the centre before the window is shown */
#define SHADOW 500    /* solid drop shadow */
#define TSHADOW 510   /* see-through drop shadow */

/* One open window. The library owns the record and its saved picture from wn_open
 * to wn_close; the application holds only the pointer (the window handle). */
struct WINDOW {
    int16_t col;           /* screen column of the outer upper-left corner */
    int16_t row;           /* screen row of that corner */
    int16_t width;         /* interior width (frame excluded) */
    int16_t height;        /* interior height (frame excluded) */
    int16_t ccol;          /* output column, relative to col, frame included */
    int16_t crow;          /* output row, relative to row, frame included */
    int16_t atrib;         /* text attribute, mapped for the display */
    int16_t batrib;        /* frame attribute, mapped for the display */
    int16_t bwidth;        /* 2 for a bordered window, 0 for a borderless one */
    uint16_t *image;       /* what lies under the window's outer rectangle */
    int16_t page;          /* display page */
    int16_t oldcol;        /* cursor column of page when the window was opened */
    int16_t oldrow;        /* cursor row of page when the window was opened */
    int16_t wrap;          /* stream output wraps at the right edge when on */
    int16_t sync;          /* the hardware cursor follows the output position when on */
    uint16_t *check;       /* a second copy of image: the handle is valid while equal */
    struct WINDOW *prev;   /* window directly below in the stack, null at the bottom */
    struct WINDOW *next;   /* window directly above, null at the top */
    int16_t farseg;        /* far block of the window's look while it is lifted */
    int16_t faroff;        /* offset of that block (always 0) */
    int16_t clrmode;       /* scroll method, always 2: library block scroll with direct video */
    int16_t shadow;        /* 0 none, 1 solid, 2 see-through */
    struct WINDOW *shad_r; /* right-hand shadow window, null without a shadow */
    struct WINDOW *shad_b; /* bottom shadow window, null without a shadow */
};

/* Exploding-open timing: the pause divisor, and tick reads per tick (0 until measured). */
extern uint32_t explode_div;
extern uint32_t tick_loops;

/* ---- Record, stack, open and close ---- */
WINDOW *wn_open(int page, int row, int col, int width, int height, int atrib, int batrib);
int wn_close(WINDOW *wn);
void wns_chkhdl(WINDOW *wn, const char *name);
void wns_cell(WINDOW *wn, int cell, int row, int col);
void wns_hline(int page, int ch, int atrib, int row, int col, int count);

/* ---- Stacking, moving, clearing and scrolling ---- */
int wn_activate(WINDOW *wn);
WINDOW *wn_move(WINDOW *wn, int row, int col);
int wn_restore(WINDOW *wn);
int wn_clr(WINDOW *wn);
int wn_delrow(WINDOW *wn, int row);
int wns_float(WINDOW *wn, int slot, int lift);
/* Copies rows top..bottom, ncols wide from column left, between far save slot `slot`
 * and buf (a native pointer: near buffer or MK_FP address); tobuf 1: slot -> buf. */
void wns_slotrect(int top, int left, int ncols, int bottom, void *buf, int slot, int tobuf);
WINDOW *wns_tmpwin(int page, int row, int col, int width, int height);
void wns_block(int srow, int scol, int ncols, int nrows, int drow, int dcol, int op, int atrib);
void wns_scroll(int lines, int top, int left, int bottom, int right, int atrib);
void wns_scrolldn(int lines, int top, int left, int bottom, int right, int atrib);

/* ---- Text output ---- */
int wn_locate(WINDOW *wn, int row, int col);
int wn_puts(WINDOW *wn, int row, int col, const char *s);
int wn_putsa(WINDOW *wn, int row, int col, const char *s, int atrib);
int wn_putc(WINDOW *wn, int row, int col, int ch);
int wn_putca(WINDOW *wn, int row, int col, int ch, int atrib);
int wn_getca(WINDOW *wn, int row, int col);
#if defined(__GNUC__) || defined(__clang__)
int wn_printf(WINDOW *wn, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
#else
int wn_printf(WINDOW *wn, const char *fmt, ...);
#endif
void wns_wtext(WINDOW *wn, const char *s);
void wn_wrap(WINDOW *wn, int flag);
void wn_sync(WINDOW *wn, int flag);
void wn_bksp(WINDOW *wn);

/* ---- Titles, borders and attributes ---- */
int wn_title(WINDOW *wn, const char *s);
int wn_titlea(WINDOW *wn, const char *s, int atrib);
int wn_natrib(WINDOW *wn, int atrib);
int wn_dborder(WINDOW *wn, int ul, int ur, int hz, int vt, int ll, int lr);
int wn_border(WINDOW *wn, int style);
void wn_bstyle(int style);
void wns_setbchars(int ul, int ur, int hz, int vt, int ll, int lr);

/* ---- Exploding open and drop shadows ---- */
uint32_t wn_explspeed(uint32_t divisor);
void wns_explode(WINDOW *wn);
void wns_shadow(WINDOW *wn, int mode, int atrib);

WINLIB_API_END
#ifdef __cplusplus
}
#endif

#endif
