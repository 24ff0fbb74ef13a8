/* fit_terminal.h: the demonstrations' start on a terminal that is not 80 x 25: a
 * screen of the terminal's size (winlib's resize extension, int 10h AH=F0h) when
 * the terminal has room for their 80 x 24 layouts, so a new terminal window of
 * 80 x 24 shows them whole; a smaller terminal keeps 80 x 25 and the library's
 * notice. A screen chosen with WINLIB_SCREEN is kept. */
#ifndef DEMO_FIT_TERMINAL_H
#define DEMO_FIT_TERMINAL_H

#include "winlib/pc.h"
#include "winlib/screen.h"
#include "winlib/window.h"

enum {
    FIT_MIN_ROWS = 24,
    FIT_MIN_COLS = 80,
    FIT_QUERY = 0xF000,  /* BH rows, BL columns of the terminal */
    FIT_RESIZE = 0xF001, /* the same, after setting a text mode of that size */
    FIT_ANSWER = 0x00F0
};

/* After wn_init: true when the screen now has the terminal's size. */
static inline int fit_terminal_at_start(void) {
    union REGS r;
    if (scr_rows != 25 || scr_cols != 80) return 0; /* a size the user chose */
    r.x.ax = FIT_QUERY;
    int86(0x10, &r, &r);
    if (r.x.ax != FIT_ANSWER || (r.h.bh == 25 && r.h.bl == 80)) return 0;
    if (r.h.bh < FIT_MIN_ROWS || r.h.bl < FIT_MIN_COLS) return 0;
    r.x.ax = FIT_RESIZE;
    int86(0x10, &r, &r);
    if (r.x.ax != FIT_ANSWER) return 0;
    wn_scrsize(r.h.bh, r.h.bl);
    return 1;
}

#endif
