// frame.cpp: frame drawing: single cells and horizontal runs, redrawing a window's
// frame with any six box characters, and the two built-in line styles.
#include <algorithm>

#include "winlib/pc_facts.h"
#include "window/window_internal.h"

using namespace wn_detail;

namespace {

// Box characters in the order of wn_bchars: upper-left, upper-right, horizontal,
// vertical, lower-left, lower-right.
constexpr int kSingleLine[6] = PC_BOX_SINGLE;
constexpr int kDoubleLine[6] = PC_BOX_DOUBLE;
constexpr int kStyleSingle = 1;

const int *style_chars(int style) {
    return style == kStyleSingle ? kSingleLine : kDoubleLine;
}

// Frame drawing clipped to the window's outer rectangle: on a borderless window
// the frame positions lie partly outside it, and nothing is drawn there.
struct Clip {
    WINDOW *w;
    bool inside(int r, int c) const {
        return r >= w->row && r <= last_row(w) && c >= w->col && c < w->col + outer_width(w);
    }
    void put(int ch, int r, int c) const {
        if (inside(r, c)) wns_cell(w, cell(ch, w->batrib), r, c);
    }
    void run(int ch, int r, int c, int count) const {
        if (r < w->row || r > last_row(w)) return;
        count = std::min(count, w->col + outer_width(w) - c);
        wns_hline(w->page, ch, w->batrib, r, c, count);
    }
};

} // namespace

void wns_cell(WINDOW *wn, int cellval, int row, int col) {
    uint16_t c = static_cast<uint16_t>(cellval);
    wns_savres(wn->page, row, col, 1, row, &c, 0);
    wns_hidecur();
}

// The run is drawn from a fixed row of cells, so a frame never misses a line for
// want of memory; like any rectangle it is cut at the screen's right edge.
void wns_hline(int page, int ch, int atrib, int row, int col, int count) {
    if (!on_screen(row, col) || count <= 0) return;
    count = std::min<int>(count, scr_cols - col);
    const int16_t a = mapped(atrib);
    uint16_t run[kRunCells];
    std::fill_n(run, kRunCells, cell(ch, a));
    for (int c = 0; c < count; c += kRunCells)
        wns_savres(page, row, col + c, std::min(kRunCells, count - c), row, run, 0);
}

void wn_detail::draw_frame(WINDOW *wn, int ul, int ur, int hz, int vt, int ll, int lr) {
    const Clip clip{wn};
    const int top = wn->row, left = wn->col;
    const int bottom = top + wn->height + 1, right = left + wn->width + 1;
    clip.put(ul, top, left);
    clip.run(hz, top, left + 1, wn->width);
    clip.put(ur, top, right);
    for (int r = top + 1; r <= top + wn->height; ++r) {
        clip.put(vt, r, left);
        clip.put(vt, r, right);
    }
    clip.put(ll, bottom, left);
    clip.run(hz, bottom, left + 1, wn->width);
    clip.put(lr, bottom, right);
}

int wn_dborder(WINDOW *wn, int ul, int ur, int hz, int vt, int ll, int lr) {
    wns_chkhdl(wn, "wn_dborder");
    if (!wn_activate(wn)) return 0;
    draw_frame(wn, ul, ur, hz, vt, ll, lr);
    return 1;
}

int wn_border(WINDOW *wn, int style) {
    wns_chkhdl(wn, "wn_border");
    const int *c = style_chars(style);
    return wn_dborder(wn, c[0], c[1], c[2], c[3], c[4], c[5]);
}

void wn_bstyle(int style) {
    const int *c = style_chars(style);
    wns_setbchars(c[0], c[1], c[2], c[3], c[4], c[5]);
}

void wns_setbchars(int ul, int ur, int hz, int vt, int ll, int lr) {
    const int chars[6] = {ul, ur, hz, vt, ll, lr};
    for (int i = 0; i < 6; ++i)
        wn_bchars[i] = static_cast<int16_t>(chars[i]);
}
