// stream.cpp: teletype-style output at a window's output position: wn_printf and
// its writer wns_wtext (control bytes, tabs, wrapping, scrolling), wn_bksp, and the
// wrap and cursor-sync switches.
#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "window/window_internal.h"

using namespace wn_detail;

namespace {

constexpr int kFormatBuffer = 256; // bytes of formatted text per wn_printf, NUL included
constexpr int kTabStop = 8;        // tab stops fall on screen columns 1, 9, 17, ...

enum : unsigned char {
    kBell = 0x07,
    kBackspace = 0x08,
    kTab = 0x09,
    kNewline = 0x0A,
    kReturn = 0x0D,
    kDelete = 0x7F,
};

// The first screen column v >= x + 2 with v mod 8 = 1.
int next_tab(int x) {
    const int v = x + 2;
    return v + ((1 - v) % kTabStop + kTabStop) % kTabStop;
}

} // namespace

int wn_printf(WINDOW *wn, const char *fmt, ...) {
    wns_chkhdl(wn, "wn_printf");
    if (!wn_activate(wn)) return 0;
    char text[kFormatBuffer];
    text[0] = 0; // a null format is an empty text
    if (fmt) {
        va_list args;
        va_start(args, fmt);
        const int n = std::vsnprintf(text, sizeof text, fmt, args); // longer output is cut
        va_end(args);
        if (n < 0) text[0] = 0;
    }
    wns_wtext(wn, text);
    return 1;
}

void wns_wtext(WINDOW *wn, const char *s) {
    wns_chkhdl(wn, "wns_wtext");
    if (!s) return;
    const uint8_t saved_retrace = retrace_mode;
    retrace_mode = 1;

    const int left = wn->col, top = wn->row, b = border(wn);
    const int first_col = left + b, right_limit = left + b + wn->width;
    const int last_stored_row = b + wn->height - 1;
    const int16_t a = mapped(wn->atrib);
    int x = left + wn->ccol, y = top + wn->crow;

    // Only cells of the interior are written: the output position may stand outside
    // it (a window of no rows or columns, a tab past the right edge).
    auto put = [&](int ch) {
        if (cell_inside(wn, y, x)) wns_cell(wn, cell(ch, a), y, x);
    };
    auto newline = [&] {
        if (++wn->crow > last_stored_row) {
            wn_delrow(wn, 0);
            --wn->crow;
        }
        y = top + wn->crow;
        x = first_col;
    };

    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(s); *p; ++p) {
        switch (*p) {
        case kBell: wns_tty(kBell); break;
        case kBackspace:
        case kDelete:
            // A tab may have left x past the right edge: the position moves back,
            // but only a cell of the interior is blanked.
            x = std::max(x - 1, first_col);
            put(kBlank);
            break;
        case kTab: x = std::min(next_tab(x), right_limit + kTabStop); break;
        case kNewline: newline(); break;
        case kReturn: x = first_col; break;
        default:
            if (x >= right_limit) {
                if (!wn->wrap) break;
                newline();
                if (x >= right_limit) break; // a window of no columns: nowhere to write
            }
            put(*p);
            ++x;
        }
        if (wn->sync) wns_cursor(wn->page, y, x);
    }
    wn->ccol = static_cast<int16_t>(x - left);
    retrace_mode = saved_retrace;
}

void wn_wrap(WINDOW *wn, int flag) {
    wns_chkhdl(wn, "wn_wrap");
    wn->wrap = flag != 0;
}

void wn_sync(WINDOW *wn, int flag) {
    wns_chkhdl(wn, "wn_sync");
    wn->sync = flag != 0;
}

void wn_bksp(WINDOW *wn) {
    wns_chkhdl(wn, "wn_bksp");
    wn_printf(wn, "%c", kBackspace);
    wn_printf(wn, "%c", kBlank);
    wn_printf(wn, "%c", kBackspace);
}
