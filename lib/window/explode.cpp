// explode.cpp: the exploding open: frames growing from the middle of a window, with
// pauses measured in tick-count reads (calibrated once per run), and wn_explspeed.
#include "window/window_internal.h"

using namespace wn_detail;

namespace {
constexpr uint32_t kDefaultDivisor = 5;
}

uint32_t explode_div = kDefaultDivisor;
uint32_t tick_loops = 0;

void wn_detail::reset_timing() {
    explode_div = kDefaultDivisor;
    tick_loops = 0;
}

namespace {

// Tick-count reads in one full tick: reads until the count first changes (c1),
// then reads until it changes again (c2); the larger of the two.
void calibrate() {
    long start = wns_ticks(), now;
    uint32_t c1 = 0, c2 = 0;
    do {
        now = wns_ticks();
        ++c1;
    } while (now == start);
    start = now;
    do {
        now = wns_ticks();
        ++c2;
    } while (now == start);
    tick_loops = c2 < c1 ? c1 : c2;
}

// A pause of tick_loops / explode_div reads; none with a divisor of 0.
void pause() {
    if (!explode_div) return;
    for (uint32_t q = tick_loops / explode_div; q; --q)
        wns_ticks();
}

// One vertical character, kept inside the window's outer rectangle (the inner
// rectangle of a window narrower than two columns would reach left of it).
void side_cell(WINDOW *w, int r, int c) {
    if (c < w->col || c >= w->col + outer_width(w)) return;
    wns_cell(w, cell(wn_bchars[3], w->batrib), r, c);
}

// The vertical sides of a growing frame, from the bottom row up to just below the
// top row; a frame of one row gets them on the row below it.
void sides(WINDOW *w, int top, int left, int bottom, int right) {
    if (top == bottom) {
        side_cell(w, top + 1, left);
        side_cell(w, top + 1, right);
        return;
    }
    for (int r = bottom; r > top; --r) {
        side_cell(w, r, left);
        side_cell(w, r, right);
    }
}

void frame(WINDOW *w, int top, int left, int bottom, int right) {
    if (right < left) return; // a window narrower than its height: nothing to draw yet
    scroll_on(w->page, 0, top, left, bottom, right, w->atrib);
    wns_hline(w->page, wn_bchars[2], w->batrib, top, left, right - left + 1);
    wns_hline(w->page, wn_bchars[2], w->batrib, bottom, left, right - left + 1);
    sides(w, top, left, bottom, right);
}

} // namespace

uint32_t wn_explspeed(uint32_t divisor) {
    explode_div = divisor;
    return divisor;
}

void wns_explode(WINDOW *wn) {
    if (!tick_loops) calibrate();
    const int row = wn->row, col = wn->col, width = wn->width, height = wn->height;
    int k = 1;
    for (int n = height / 2; n > 0; --n, ++k) {
        frame(wn, row + n, col + n, row + height - n, col + width - n);
        if (k % 2 == 0) pause();
    }
    if (height % 2) {
        scroll_on(wn->page, 0, row, col, row + height, col + width, wn->atrib);
        wns_hline(wn->page, wn_bchars[2], wn->batrib, row, col, width + 2);
        wns_hline(wn->page, wn_bchars[2], wn->batrib, row + height, col, width + 2);
        sides(wn, row + 1, col + 1, row + height - 1, col + width - 1);
        sides(wn, row, col, row + height + 1, col + width + 1);
    }
}
