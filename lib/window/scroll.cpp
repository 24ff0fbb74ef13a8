// scroll.cpp: the library's block move and fill, the block scrolls built on them,
// and clearing and scrolling a window's interior (wn_clr, wn_delrow).
#include <algorithm>

#include "window/window_internal.h"

using namespace wn_detail;

namespace {

constexpr int kBlockMove = 1; // wns_block op: move; any other value fills

// The interior rectangle of a window, in screen coordinates.
struct Interior {
    int top, left, bottom, right;
};

Interior interior(const WINDOW *w) {
    const int b = border(w);
    return {w->row + b, w->col + b, w->row + b + w->height - 1, w->col + b + w->width - 1};
}

// A rectangle given in screen rows and columns, cut to the screen: false when its
// upper-left corner is off the screen or nothing of it is left. Every value is
// compared before any difference is taken, so no int can overflow.
bool clip_to_screen(int top, int left, int &bottom, int &right) {
    if (!on_screen(top, left)) return false;
    bottom = std::min<int>(bottom, scr_rows - 1);
    right = std::min<int>(right, scr_cols - 1);
    return bottom >= top && right >= left;
}

// The BIOS scroll of a rectangle, with the mouse pointer out of the way.
void bios_scroll_up(int lines, const Interior &r, int atrib) {
    if (r.bottom < r.top || r.right < r.left) return;
    if (mo_present) mo_hideptr();
    wns_bscrlup(lines, r.top, r.left, r.bottom, r.right, atrib);
    if (mo_present) mo_showptr();
}

int active_page() {
    int16_t page, mode, cols;
    wns_vmode(&page, &mode, &cols);
    return page;
}

// A window on a page that is not shown is scrolled on its own page: the BIOS
// scroll works on the active page only.
bool block_scroll(const WINDOW *w) {
    return (direct_video && w->clrmode == kClrModeBlock) || w->page != active_page();
}

} // namespace

void wn_detail::block_on(int page, int srow, int scol, int ncols, int nrows, int drow, int dcol,
                         int op, int atrib) {
    // Both corners on the screen and the size no larger than it, checked before any
    // sum is formed.
    if (!on_screen(srow, scol) || ncols <= 0 || nrows <= 0) return;
    if (op == kBlockMove && !on_screen(drow, dcol)) return;
    ncols = std::min<int>(ncols, scr_cols);
    nrows = std::min<int>(nrows, scr_rows);
    if (op == kBlockMove) {
        // Only the part of the source block on the screen is moved.
        nrows = std::min(nrows, scr_rows - srow);
        ncols = std::min(ncols, scr_cols - scol);
        if (ncols <= 0 || nrows <= 0) return;
        // A temporary window whose outer rectangle is the source block saves it;
        // restoring it at the destination pastes it there (overlap is harmless).
        WINDOW *t = wns_tmpwin(page, srow, scol, ncols - 2, nrows - 2);
        if (!t) return;
        t->row = static_cast<int16_t>(drow);
        t->col = static_cast<int16_t>(dcol);
        wn_restore(t);
        return;
    }
    // Blank rows from a fixed run of cells: filling never fails for want of memory.
    // A block reaching past the screen's bottom or right edge is cut there.
    uint16_t run[kRunCells];
    std::fill_n(run, kRunCells, cell(kBlank, atrib));
    for (int r = srow; r < srow + nrows && r < scr_rows; ++r)
        for (int c = 0; c < ncols && scol + c < scr_cols; c += kRunCells)
            wns_savres(page, r, scol + c, std::min(kRunCells, ncols - c), r, run, 0);
}

// A rectangle reaching past the screen's bottom or right edge is scrolled as the part
// of it on the screen, so no cell from off the screen is moved in.
void wn_detail::scroll_on(int page, int lines, int top, int left, int bottom, int right,
                          int atrib) {
    if (!clip_to_screen(top, left, bottom, right) || lines < 0) return;
    const int w = right - left + 1, h = bottom - top + 1;
    if (lines == 0 || lines >= h) {
        block_on(page, top, left, w, h, top, left, 0, atrib);
        return;
    }
    block_on(page, top + lines, left, w, h - lines, top, left, kBlockMove, atrib);
    block_on(page, top + h - lines, left, w, lines, top + h - lines, left, 0, atrib);
}

void wns_block(int srow, int scol, int ncols, int nrows, int drow, int dcol, int op, int atrib) {
    block_on(active_page(), srow, scol, ncols, nrows, drow, dcol, op, atrib);
}

void wns_scroll(int lines, int top, int left, int bottom, int right, int atrib) {
    scroll_on(active_page(), lines, top, left, bottom, right, atrib);
}

void wns_scrolldn(int lines, int top, int left, int bottom, int right, int atrib) {
    if (!clip_to_screen(top, left, bottom, right) || lines < 0) return;
    const int w = right - left + 1, h = bottom - top + 1;
    const int page = active_page();
    if (lines == 0 || lines >= h) {
        block_on(page, top, left, w, h, top, left, 0, atrib);
        return;
    }
    block_on(page, top, left, w, h - lines, top + lines, left, kBlockMove, atrib);
    block_on(page, top, left, w, lines, top, left, 0, atrib);
}

int wn_clr(WINDOW *wn) {
    wns_chkhdl(wn, "wn_clr");
    if (!wn_activate(wn)) return 0;
    const Interior r = interior(wn);
    if (block_scroll(wn))
        scroll_on(wn->page, 0, r.top, r.left, r.bottom, r.right, wn->atrib);
    else
        bios_scroll_up(0, r, wn->atrib);
    wn->ccol = wn->crow = static_cast<int16_t>(border(wn));
    if (wn->sync) wns_cursor(wn->page, r.top, r.left);
    return 1;
}

int wn_delrow(WINDOW *wn, int row) {
    wns_chkhdl(wn, "wn_delrow");
    if (!row_inside(wn, row)) return 0; // no such interior row: nothing to delete
    if (!wn_activate(wn)) return 0;
    Interior r = interior(wn);
    r.top += row;
    if (r.top == r.bottom) {
        // The last row only needs blanking: BIOS write of a run of blanks at it.
        int16_t crow, ccol;
        wns_getcur(wn->page, &crow, &ccol);
        if (mo_present) mo_hideptr();
        wns_cursor(wn->page, r.top, r.left);
        if (r.right >= r.left) wns_wrchars(wn->page, kBlank, wn->atrib, r.right - r.left + 1);
        wns_cursor(wn->page, crow, ccol);
        if (mo_present) mo_showptr();
    } else if (block_scroll(wn)) {
        scroll_on(wn->page, 1, r.top, r.left, r.bottom, r.right, wn->atrib);
    } else {
        bios_scroll_up(1, r, wn->atrib);
    }
    return 1;
}
