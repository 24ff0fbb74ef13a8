// stack.cpp: changing a window's place in the stack or on the screen: wn_activate
// (lift and drop in a composed screen), wn_move, wn_restore and temporary windows.
#include <iterator>

#include "winlib/pc.h"
#include "window/window_internal.h"

using namespace wn_detail;

namespace {

void *far_block(const WINDOW *w) {
    return MK_FP(static_cast<uint16_t>(w->farseg), static_cast<uint16_t>(w->faroff));
}

void free_far_block(WINDOW *w) {
    wns_dosfree(static_cast<uint16_t>(w->farseg), static_cast<uint16_t>(w->faroff));
    w->farseg = w->faroff = 0;
}

} // namespace

void wn_detail::drop_slot(int slot) {
    wns_dosfree(fsave_seg[slot], fsave_off[slot]);
    fsave_seg[slot] = fsave_off[slot] = fsave_ok[slot] = 0;
}

void wn_detail::place_cursor(WINDOW *w) {
    if (w->sync)
        wns_cursor(w->page, w->row + w->crow, w->col + w->ccol);
    else
        wns_hidecur();
}

void wns_slotrect(int top, int left, int ncols, int bottom, void *buf, int slot, int tobuf) {
    // Rows and columns of the screen only, and a slot that exists.
    if (slot < 0 || slot >= static_cast<int>(std::size(fsave_seg))) return;
    if (!on_screen(top, left) || ncols < 0 || ncols > scr_cols - left || bottom >= scr_rows) return;
    if (mo_present) mo_hideptr();
    const unsigned len = static_cast<unsigned>(ncols) * 2;
    auto *b = static_cast<uint8_t *>(buf);
    for (int r = top; r <= bottom; ++r, b += len) {
        const auto off = static_cast<uint16_t>(fsave_off[slot] + r * scr_rowlen + left * 2);
        void *s = MK_FP(fsave_seg[slot], off);
        if (tobuf)
            wns_farmove(s, b, len);
        else
            wns_farmove(b, s, len);
    }
    if (mo_present) mo_showptr();
}

// Lifting takes the window's look out of the composed screen into a far block and
// puts what lies under it in its place; dropping captures what now lies under it as
// its picture and puts the look back on top.
int wns_float(WINDOW *wn, int slot, int lift) {
    const int top = wn->row, left = wn->col, ncols = outer_width(wn), bottom = last_row(wn);
    if (lift) {
        uint16_t seg, off, ok;
        const auto bytes = static_cast<unsigned>((wn->width + 2) * (wn->height + 2) * 2);
        if (!wns_dosalloc(bytes, &seg, &off, &ok)) return 0;
        wn->farseg = static_cast<int16_t>(seg);
        wn->faroff = static_cast<int16_t>(off);
        wns_slotrect(top, left, ncols, bottom, far_block(wn), slot, 1);
        wns_slotrect(top, left, ncols, bottom, wn->image, slot, 0);
    } else {
        if (!wn->farseg) return 0;
        wns_slotrect(top, left, ncols, bottom, wn->image, slot, 1);
        wns_slotrect(top, left, ncols, bottom, far_block(wn), slot, 0);
        free_far_block(wn);
    }
    return 1;
}

int wn_activate(WINDOW *wn) {
    wns_chkhdl(wn, "wn_activate");
    if (wn == wtop) {
        if (wn->sync) wns_cursor(wn->page, wn->row + wn->crow, wn->col + wn->ccol);
        return 1;
    }
    if (wn->shadow && !raise_shadow(wn)) return 0;
    if (!wns_fsave(kSlotRaise)) return 0;

    // Lift from the top down to wn; each window above has already been replaced by
    // its background, so the composed screen shows the whole of the next one. Out of
    // far memory, give back what was taken: nothing else has changed yet.
    for (WINDOW *p = wtop;; p = p->prev) {
        if (!wns_float(p, kSlotRaise, 1)) {
            for (WINDOW *q = wtop; q != p; q = q->prev)
                free_far_block(q);
            drop_slot(kSlotRaise);
            return 0;
        }
        if (p == wn) break;
    }

    // Unlink wn, drop the windows that were above it in their old order (each
    // captures a background without wn), then drop wn itself on top.
    WINDOW *below = wn->prev, *p = wn->next, *old_top = wtop;
    p->prev = below;
    if (below) below->next = p;
    for (; p; p = p->next)
        wns_float(p, kSlotRaise, 0);
    old_top->next = wn;
    wn->prev = old_top;
    wn->next = nullptr;
    wns_float(wn, kSlotRaise, 0);
    wtop = wn;

    wns_frest(kSlotRaise);
    place_cursor(wn);
    return 1;
}

bool wn_detail::fits_on_screen(const WINDOW *w, int row, int col) {
    const int extra_rows = w->shadow ? 1 : 0, extra_cols = w->shadow ? 2 : 0;
    return row >= 0 && col >= 0 && row < scr_rows && col < scr_cols &&
           row + outer_height(w) + extra_rows <= scr_rows &&
           col + outer_width(w) + extra_cols <= scr_cols;
}

WINDOW *wn_move(WINDOW *wn, int row, int col) {
    wns_chkhdl(wn, "wn_move");
    if (!fits_on_screen(wn, row, col)) return nullptr;
    if (!wn_activate(wn)) return nullptr;
    if (!wns_fsave(kSlotMove)) return nullptr;
    if (!wns_float(wn, kSlotMove, 1)) {
        drop_slot(kSlotMove);
        return nullptr;
    }
    wn->row = static_cast<int16_t>(row);
    wn->col = static_cast<int16_t>(col);
    wns_float(wn, kSlotMove, 0);
    wns_frest(kSlotMove);
    place_cursor(wn);
    if (wn->shadow && !move_shadow(wn)) return nullptr;
    return wn;
}

int wn_restore(WINDOW *wn) {
    wns_chkhdl(wn, "wn_restore");
    if (wn != wtop && !wn_activate(wn)) return 0;
    put_back_and_free(wn);
    return 1;
}

// A record pushed over a rectangle of (height + 2) x (width + 2) cells, saving it,
// with nothing drawn: wn_restore pastes the saved cells wherever row and col point.
WINDOW *wns_tmpwin(int page, int row, int col, int width, int height) {
    wns_vidseg();
    // Sizes checked in full before the frame allowance is added: a block from one
    // cell to the whole screen, with its corner on the screen.
    if (width < -1 || height < -1 || width > scr_cols || height > scr_rows) return nullptr;
    if (!on_screen(row, col)) return nullptr;
    WINDOW *w = new_window(page, row, col, width, height, 2);
    if (!w) return nullptr;
    w->atrib = w->batrib = kPlainAtrib;
    w->sync = w->wrap = 1;
    save_under(w);
    push(w);
    return w;
}
