// open.cpp: the window record's life: the handle check, wn_open (save the background,
// draw the frame, clear the interior, push on the stack) and wn_close.
#include <cstddef>

#include "winlib/pc.h"
#include "window/window_internal.h"
#include "pc/windows_probe.h"

using namespace wn_detail;

namespace {

// Open codes and what they ask for.
struct OpenOptions {
    int page = 0;
    int bwidth = 2;
    bool explode = false;
    bool shadow = false;
    bool see_through = false;
};

OpenOptions decode(int page, int height) {
    OpenOptions o;
    o.page = page;
    if (page == NOBORDER) {
        o.bwidth = 0;
        o.page = 0;
    } else if (page == EXPLODE) {
        o.explode = height > 1;
        o.page = 0;
    } else if (page == TSHADOW) {
        o.shadow = o.see_through = true;
        o.page = 0;
    } else if (page == SHADOW) {
        o.shadow = true;
        o.page = 0;
    }
    return o;
}

} // namespace

void wn_detail::put_back_and_free(WINDOW *w) {
    wns_savres(w->page, w->row, w->col, outer_width(w), last_row(w), w->image, 0);
    wns_cursor(w->page, w->oldrow, w->oldcol);
    wtop = w->prev;
    if (wtop) wtop->next = nullptr;
    w->check = nullptr;
    pc_free(w->image);
    pc_free(w);
}

void wn_detail::drop_all_windows() {
    while (WINDOW *w = wtop) {
        wtop = w->prev;
        w->check = nullptr;
        pc_free(w->image);
        pc_free(w);
    }
}

int16_t wn_detail::mapped(int atrib) {
    int16_t a = static_cast<int16_t>(atrib);
    wns_mapatrib(&a);
    return a;
}

// A handle is good only if it is one of the open windows, found by walking the stack
// from the top, and its check copy still equals its picture pointer. The walk reads
// only records that are open, so a closed or made-up pointer is never dereferenced.
void wns_chkhdl(WINDOW *wn, const char *name) {
    if (wn) {
        for (const WINDOW *p = wtop; p; p = p->prev) {
            if (p == wn) {
                if (wn->check == wn->image) return;
                break;
            }
        }
    }
    wns_hdlerr(name);
}

namespace wn_detail {

// A zero-filled record and picture buffer for a window of this place and size,
// with its geometry filled in; null (nothing kept) when the near heap refuses either.
WINDOW *new_window(int page, int row, int col, int width, int height, int bwidth) {
    const size_t cells = static_cast<size_t>(height + bwidth) * (width + bwidth);
    auto *w = static_cast<WINDOW *>(pc_calloc(1, sizeof(WINDOW)));
    auto *image = static_cast<uint16_t *>(pc_calloc(cells ? cells : 1, sizeof(uint16_t)));
    if (!w || !image) {
        pc_free(image);
        pc_free(w);
        return nullptr;
    }
    w->col = static_cast<int16_t>(col);
    w->row = static_cast<int16_t>(row);
    w->width = static_cast<int16_t>(width);
    w->height = static_cast<int16_t>(height);
    w->bwidth = static_cast<int16_t>(bwidth);
    w->page = static_cast<int16_t>(page);
    w->image = image;
    w->clrmode = kClrModeBlock;
    return w;
}

// Notes the page's cursor, to be put back at close, and saves what lies under the
// window's outer rectangle as its picture; the handle is good from here on.
void save_under(WINDOW *w) {
    wns_getcur(w->page, &w->oldrow, &w->oldcol);
    wns_savres(w->page, w->row, w->col, outer_width(w), last_row(w), w->image, 1);
    w->check = w->image;
}

int windows_open() {
    return wtop != nullptr;
}

// Puts a window on top of the stack.
void push(WINDOW *w) {
    pc_windows_probe(windows_open); // a child program leaving windows open is noticed
    w->prev = wtop;
    if (wtop) wtop->next = w;
    wtop = w;
}

} // namespace wn_detail

WINDOW *wn_open(int page, int row, int col, int width, int height, int atrib, int batrib) {
    const int16_t a = mapped(atrib), ba = mapped(batrib);
    wns_vidseg();
    const OpenOptions o = decode(page, height);

    // A page the adapter does not have, or a window off the screen: refused. Each
    // argument is checked in its full width before any sum is formed. The corner
    // must be on the screen even for a borderless window of no rows or columns,
    // whose picture is still saved from there.
    if (o.page < 0 || o.page >= wns_pages()) return nullptr;
    if (width < 0 || height < 0 || width > scr_cols || height > scr_rows) return nullptr;
    if (!on_screen(row, col)) return nullptr;
    if (row + height + o.bwidth > scr_rows || col + width + o.bwidth > scr_cols) return nullptr;

    WINDOW *w = new_window(o.page, row, col, width, height, o.bwidth);
    if (!w) return nullptr;
    w->atrib = a;
    w->batrib = ba;
    push(w);
    save_under(w);

    if (o.bwidth) {
        if (o.explode) wns_explode(w);
        draw_frame(w, wn_bchars[0], wn_bchars[1], wn_bchars[2], wn_bchars[3], wn_bchars[4],
                   wn_bchars[5]);
    }
    wn_clr(w);
    wns_hidecur();

    if (o.shadow) return open_shadow(w, o.see_through);
    return w;
}

int wn_close(WINDOW *wn) {
    wns_chkhdl(wn, "wn_close");
    if (wn->shadow && !close_shadow(wn)) return 0;
    if (!wn_activate(wn)) return 0;
    put_back_and_free(wn);
    return 1;
}
