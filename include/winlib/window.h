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

/* ---- Record, stack, open and close ----
 * "A bad handle is fatal": a null or unknown window handle clears the screen, prints
 * "name called with a bad handle!!" naming the call and ends the program (status 1). */
/* Opens a window: the handle, or null with nothing drawn for a bad page, place or size, or no
 * memory. */
WINDOW *wn_open(int page, int row, int col, int width, int height, int atrib, int batrib);
/* Closes wn and puts back what it covered: 1, or 0 when it cannot be raised; a bad handle is
 * fatal. */
int wn_close(WINDOW *wn);
/* Returns when wn is an open window; else ends the program with "name called with a bad
 * handle!!". */
void wns_chkhdl(WINDOW *wn, const char *name);
/* Writes one cell of wn's page at screen row, col; wn is not checked, off the screen ends the
 * program. */
void wns_cell(WINDOW *wn, int cell, int row, int col);
/* Writes count cells of ch in atrib from row, col, cut at the right edge; off the screen:
 * nothing. */
void wns_hline(int page, int ch, int atrib, int row, int col, int count);

/* ---- Stacking, moving, clearing and scrolling ---- */
/* Raises wn to the top: 1, or 0 with the screen unchanged when far memory runs out; a bad handle
 * is fatal. */
int wn_activate(WINDOW *wn);
/* Moves wn's corner to row, col: wn, or null (not moved) off the screen or out of far memory; a
 * bad handle is fatal. */
WINDOW *wn_move(WINDOW *wn, int row, int col);
/* Repaints wn: 1, or 0 when it cannot be raised; a bad handle is fatal. */
int wn_restore(WINDOW *wn);
/* Blanks the interior, output position home: 1, or 0 when it cannot be raised; a bad handle is
 * fatal. */
int wn_clr(WINDOW *wn);
/* Removes interior row row, rows below move up: 1, or 0 for a row outside or no raise; a bad
 * handle is fatal. */
int wn_delrow(WINDOW *wn, int row);
/* Lifts (lift 1) or drops wn's look through far slot slot: 1, or 0 out of far memory; wn
 * unchecked. */
int wns_float(WINDOW *wn, int slot, int lift);
/* Copies rows top..bottom, ncols wide from column left, between far save slot `slot`
 * and buf (a native pointer: near buffer or MK_FP address); tobuf 1: slot -> buf. */
void wns_slotrect(int top, int left, int ncols, int bottom, void *buf, int slot, int tobuf);
/* Opens a frameless window saving what lies under it: the handle, or null for a bad size or
 * place or no memory. */
WINDOW *wns_tmpwin(int page, int row, int col, int width, int height);
/* Copies (op 1) or blanks a rectangle of the active page, cut at the screen's edges. No result. */
void wns_block(int srow, int scol, int ncols, int nrows, int drow, int dcol, int op, int atrib);
/* Scrolls a rectangle of the active page up by lines (0 blanks it), cut at the edges. No result. */
void wns_scroll(int lines, int top, int left, int bottom, int right, int atrib);
/* Scrolls a rectangle down by lines (0 blanks it), cut at the edges; negative lines: nothing. */
void wns_scrolldn(int lines, int top, int left, int bottom, int right, int atrib);

/* ---- Text output ---- */
/* Sets the output position: 1, or 0 for a place outside the interior (home always works); a bad
 * handle is fatal. */
int wn_locate(WINDOW *wn, int row, int col);
/* Writes s at row, col, clipped at the right edge: 1, or 0 for a row outside or no raise; a bad
 * handle is fatal. */
int wn_puts(WINDOW *wn, int row, int col, const char *s);
/* As wn_puts, in attribute atrib: 1 or 0; a bad handle is fatal. */
int wn_putsa(WINDOW *wn, int row, int col, const char *s, int atrib);
/* Writes one character at row, col: 1 or 0 as wn_puts; a bad handle is fatal. */
int wn_putc(WINDOW *wn, int row, int col, int ch);
/* Writes one character in atrib at row, col: 1 or 0 as wn_puts; a bad handle is fatal. */
int wn_putca(WINDOW *wn, int row, int col, int ch, int atrib);
/* Returns the cell (attribute*256 + char) at row, col, or 0 outside the interior; a bad handle
 * is fatal. */
int wn_getca(WINDOW *wn, int row, int col);
/* Formats as printf at the output position, scrolling: 1, or 0 when wn cannot be raised; a bad
 * handle is fatal. */
#if defined(__GNUC__) || defined(__clang__)
int wn_printf(WINDOW *wn, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
#else
int wn_printf(WINDOW *wn, const char *fmt, ...);
#endif
/* Writes s at the output position as wn_printf does (its stream writer); a bad handle is fatal. */
void wns_wtext(WINDOW *wn, const char *s);
/* Turns wrapping of stream output at the right edge on or off; a bad handle is fatal. */
void wn_wrap(WINDOW *wn, int flag);
/* Makes the hardware cursor follow the output position (flag 1) or not; a bad handle is fatal. */
void wn_sync(WINDOW *wn, int flag);
/* Moves the output position one column back and blanks that cell; a bad handle is fatal. */
void wn_bksp(WINDOW *wn);

/* ---- Titles, borders and attributes ---- */
/* Centres s in the top frame row: 1, or 0 when it is wider than the window or no raise; a bad
 * handle is fatal. */
int wn_title(WINDOW *wn, const char *s);
/* As wn_title, in attribute atrib: 1 or 0; a bad handle is fatal. */
int wn_titlea(WINDOW *wn, const char *s, int atrib);
/* Gives the whole interior the text attribute atrib: 1, or 0 when it cannot be raised; a bad
 * handle is fatal. */
int wn_natrib(WINDOW *wn, int atrib);
/* Redraws the frame with the six characters: 1, or 0 when it cannot be raised; a bad handle is
 * fatal. */
int wn_dborder(WINDOW *wn, int ul, int ur, int hz, int vt, int ll, int lr);
/* Redraws the frame in style (1 single, else double lines): 1 or 0 as wn_dborder; a bad handle
 * is fatal. */
int wn_border(WINDOW *wn, int style);
/* Sets the frame characters of windows opened later by style (1 single, else double). */
void wn_bstyle(int style);
/* Sets the six frame characters of windows opened later (wn_bchars). No result. */
void wns_setbchars(int ul, int ur, int hz, int vt, int ll, int lr);

/* ---- Exploding open and drop shadows ---- */
/* Sets the pause divisor of the exploding open and returns it. */
uint32_t wn_explspeed(uint32_t divisor);
/* Draws wn's frame growing from its centre, pausing on the clock; wn is not checked. */
void wns_explode(WINDOW *wn);
/* Repaints wn's shadows, solid (1) or see-through (2) in atrib; no shadow: nothing. wn
 * unchecked. */
void wns_shadow(WINDOW *wn, int mode, int atrib);

WINLIB_API_END
#ifdef __cplusplus
}
#endif

#endif
