/* mousedemo.c: the mouse calls at work: a window goes to where the left button
 * is clicked (its upper-left corner to the clicked cell), the right button
 * changes its colours, the bottom line shows the pointer's cell and buttons,
 * Esc ends. Without a mouse the program says so and waits for Esc. */
#include <stdio.h>

#include "winlib/winlib.h"

#define WIN_WIDTH 34
#define WIN_HEIGHT 5

static const int colours[] = {0x1F, 0x2F, 0x4F, 0x5E, 0x70, 0x3F};
#define NCOLOURS ((int)(sizeof colours / sizeof colours[0]))

static int clamp(int v, int lo, int hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

static void fill_window(WINDOW *w) {
    wn_clr(w);
    wn_puts(w, 0, 1, "Left click: the window goes there");
    wn_puts(w, 1, 1, "Right click: other colours");
    wn_puts(w, 3, 1, "Esc ends");
}

static void show_status(WINDOW *status, int row, int col, int state, int moves) {
    char line[81];
    snprintf(line, sizeof line, " pointer at row %2d, column %2d   buttons %c%c%c   moves %d ", row,
             col, state & 1 ? 'L' : '-', state & 4 ? 'M' : '-', state & 2 ? 'R' : '-', moves);
    wn_clr(status);
    wn_puts(status, 0, 0, line);
}

int main(void) {
    MOUSE *h;
    WINDOW *w, *status;
    int16_t state = 0, row = 0, col = 0, count = 0;
    int last_row = -1, last_col = -1, last_state = -1, moves = 0, colour = 0, status_row;

    wn_init();
    /* Laid out for the screen it has: the status line at the bottom across the whole
     * width, the window where it stands on 80 x 25 moved by half the extra size. */
    status_row = scr_rows - 1;
    status = wn_open(NOBORDER, status_row, 0, scr_cols, 1, 0x70, 0);
    w = wn_open(SHADOW, 6 + (scr_rows - 25) / 2, 20 + (scr_cols - 80) / 2, WIN_WIDTH, WIN_HEIGHT,
                colours[0], colours[0]);
    if (!w || !status) {
        wn_exit();
        printf("mousedemo: the windows cannot be opened\n");
        return 1;
    }
    wn_title(w, " mouse demo ");
    fill_window(w);

    h = mo_reset();
    if (!h) {
        wn_puts(status, 0, 1,
                "No mouse here: run mousedemo in a terminal that reports the mouse. "
                "Esc ends.");
        while (wns_getkey() != KEY_ESC)
            ;
        wn_exit();
        return 0;
    }
    mo_reigon(h, 0, 0, scr_cols, status_row); /* the pointer stays above the status line */
    mo_show(h);
    for (;;) {
        if (wns_keyhit() && wns_getkey() == KEY_ESC) break;
        mo_rcpos(h, &state, &row, &col);
        if (row != last_row || col != last_col || state != last_state) {
            last_row = row, last_col = col, last_state = state;
            show_status(status, row, col, state, moves);
        }
        mo_press(h, MO_LEFT, &state, &count, &row, &col);
        if (count > 0) {
            /* The whole window, frame and shadow, stays above the status line. */
            int r = clamp(row, 0, status_row - WIN_HEIGHT - 3);
            int c = clamp(col, 0, scr_cols - WIN_WIDTH - 4); /* frame and shadow */
            WINDOW *moved = wn_move(w, r, c);
            if (moved) w = moved, ++moves;
            last_state = -1;
        }
        mo_press(h, MO_RIGHT, &state, &count, &row, &col);
        if (count > 0) {
            colour = (colour + 1) % NCOLOURS;
            wn_natrib(w, colours[colour]);
            fill_window(w);
        }
    }
    mo_hide(h);
    wn_exit();
    return 0;
}
