// title.cpp: titles in a window's top border (wn_title, wn_titlea) and recolouring
// a whole interior without touching its text (wn_natrib).
#include <algorithm>
#include <cstring>

#include "window/window_internal.h"

using namespace wn_detail;

namespace {
constexpr int kRowCells = 160; // cells of the static row buffer of wn_natrib
uint16_t row_buffer[kRowCells];
} // namespace

int wn_title(WINDOW *wn, const char *s) {
    wns_chkhdl(wn, "wn_title");
    if (!s) s = ""; // a null title is an empty one
    if (!wn_activate(wn)) return 0;
    const int ow = outer_width(wn);
    const size_t n = std::strlen(s);
    // The title must fit the window's top row: a window of no rows has none.
    if (n > static_cast<size_t>(ow) || (n && outer_height(wn) == 0)) return 0;
    const int start = wn->col + ow / 2 - static_cast<int>(n) / 2;
    for (size_t i = 0; i < n; ++i)
        wns_cell(wn, cell(static_cast<unsigned char>(s[i]), wn->batrib), wn->row,
                 start + static_cast<int>(i));
    wns_hidecur();
    return 1;
}

int wn_titlea(WINDOW *wn, const char *s, int atrib) {
    wns_chkhdl(wn, "wn_titlea");
    const int16_t saved = wn->batrib;
    wn->batrib = mapped(atrib);
    const int result = wn_title(wn, s);
    wn->batrib = saved;
    return result;
}

int wn_natrib(WINDOW *wn, int atrib) {
    wns_chkhdl(wn, "wn_natrib");
    if (!wn_activate(wn)) return 0;
    const int16_t a = mapped(atrib);
    const int b = border(wn), top = wn->row + b, left = wn->col + b;
    for (int r = top; r < top + wn->height; ++r) {
        for (int c = 0; c < wn->width; c += kRowCells) {
            const int n = std::min(kRowCells, wn->width - c);
            wns_savres(wn->page, r, left + c, n, r, row_buffer, 1);
            for (int i = 0; i < n; ++i)
                row_buffer[i] = cell(row_buffer[i], a);
            wns_savres(wn->page, r, left + c, n, r, row_buffer, 0);
        }
    }
    wn->atrib = a;
    return 1;
}
