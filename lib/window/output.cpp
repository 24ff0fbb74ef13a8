// output.cpp: placed output: text and characters written at an interior row and
// column in one row transfer (wn_puts and its wrappers), wn_locate and wn_getca.
#include <algorithm>
#include <cstring>

#include "winlib/pc.h"
#include "window/window_internal.h"

using namespace wn_detail;

namespace {
int16_t saved_atrib; // the window's own attribute while wn_putsa writes in another
} // namespace

// The output position may be any interior cell, or just past the interior's right
// edge (where wn_puts leaves it after a clipped line); the home position (0, 0) is
// always accepted, even in a window of no cells. Anything else is refused.
int wn_locate(WINDOW *wn, int row, int col) {
    wns_chkhdl(wn, "wn_locate");
    const bool home = row == 0 && col == 0;
    if (!home && (!row_inside(wn, row) || col < 0 || col > wn->width)) return 0;
    if (!wn_activate(wn)) return 0;
    const int b = border(wn);
    if (wn->sync) wns_cursor(wn->page, wn->row + b + row, wn->col + b + col);
    wn->ccol = static_cast<int16_t>(b + col);
    wn->crow = static_cast<int16_t>(b + row);
    return 1;
}

int wn_puts(WINDOW *wn, int row, int col, const char *s) {
    wns_chkhdl(wn, "wn_puts");
    if (!s) s = ""; // a null text is an empty one
    const int16_t a = mapped(wn->atrib);
    const int b = border(wn);
    // Rows and columns are checked before the window is raised: a row outside the
    // interior, or a column left of it, is refused. A column at or past the right
    // edge writes nothing and leaves the position just past the edge.
    if (!row_inside(wn, row) || col < 0) return 0;
    col = std::min<int>(col, wn->width);
    if (!wn_activate(wn)) return 0;

    const size_t room = static_cast<size_t>(wn->width - col);
    const size_t n = std::min(std::strlen(s), room);
    auto *line = static_cast<uint16_t *>(pc_malloc(2 * (n + 1)));
    if (!line) return 0;

    wn->crow = static_cast<int16_t>(b + row);
    wn->ccol = static_cast<int16_t>(b + col + static_cast<int>(n));
    for (size_t i = 0; i < n; ++i)
        line[i] = cell(static_cast<unsigned char>(s[i]), a);
    const int srow = wn->row + b + row, scol = wn->col + b + col;
    if (n) wns_savres(wn->page, srow, scol, static_cast<int>(n), srow, line, 0);
    pc_free(line);
    if (wn->sync) wns_cursor(wn->page, wn->row + wn->crow, wn->col + wn->ccol);
    return 1;
}

int wn_putsa(WINDOW *wn, int row, int col, const char *s, int atrib) {
    wns_chkhdl(wn, "wn_putsa");
    if (!wn_activate(wn)) return 0;
    saved_atrib = wn->atrib;
    wn->atrib = mapped(atrib);
    const int result = wn_puts(wn, row, col, s);
    wn->atrib = saved_atrib;
    return result;
}

int wn_putc(WINDOW *wn, int row, int col, int ch) {
    wns_chkhdl(wn, "wn_putc");
    if (!wn_activate(wn)) return 0;
    const char s[2] = {static_cast<char>(ch), 0};
    return wn_puts(wn, row, col, s);
}

int wn_putca(WINDOW *wn, int row, int col, int ch, int atrib) {
    wns_chkhdl(wn, "wn_putca");
    if (!wn_activate(wn)) return 0;
    const char s[2] = {static_cast<char>(ch), 0};
    return wn_putsa(wn, row, col, s, atrib);
}

int wn_getca(WINDOW *wn, int row, int col) {
    wns_chkhdl(wn, "wn_getca");
    if (!row_inside(wn, row) || !col_inside(wn, col)) return 0; // no such cell
    if (!wn_activate(wn)) return 0;
    const int b = border(wn);
    return wns_rdcell(wn->page, wn->row + b + row, wn->col + b + col) & 0xFFFF;
}
