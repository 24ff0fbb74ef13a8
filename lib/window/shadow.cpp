// shadow.cpp: drop shadows: two borderless windows right of and below their owner,
// opened, closed, raised and moved with it, painted solid or see-through.
#include "window/window_internal.h"

using namespace wn_detail;

namespace {

constexpr int kSolid = 1, kSeeThrough = 2; // shadow modes

bool overlaps(const WINDOW *a, const WINDOW *b) {
    return a->row <= last_row(b) && b->row <= last_row(a) && a->col < b->col + outer_width(b) &&
           b->col < a->col + outer_width(a);
}

// Whether any window above s in the stack covers part of it.
bool covered(const WINDOW *s) {
    for (const WINDOW *p = wtop; p && p != s; p = p->prev)
        if (overlaps(p, s)) return true;
    return false;
}

// Shows, in atrib, the characters that lie under the shadow window s (its saved
// picture), the NUL character included. s must not be covered.
void see_through(WINDOW *s, int atrib) {
    const int16_t a = mapped(atrib);
    for (int r = 0; r < s->height; ++r)
        for (int c = 0; c < s->width; ++c)
            wns_cell(s, cell(s->image[r * s->width + c], a), s->row + r, s->col + c);
    s->crow = static_cast<int16_t>(s->height - 1);
    s->ccol = s->width;
}

} // namespace

WINDOW *wn_detail::open_shadow(WINDOW *w, bool see_through_mode) {
    w->shadow = kSolid;
    const int ow = outer_width(w), oh = outer_height(w);
    WINDOW *right = wn_open(NOBORDER, w->row + 1, w->col + ow, 2, oh, shadow_atrib, 0);
    WINDOW *bottom =
        right ? wn_open(NOBORDER, w->row + oh, w->col + 2, ow - 2, 1, shadow_atrib, 0) : nullptr;
    if (!bottom) {
        // Off the screen edge or out of memory: take back the window and what was
        // opened of its shadow; each is the top window when it is closed.
        w->shadow = 0;
        if (right) wn_close(right);
        wn_close(w);
        return nullptr;
    }
    w->shad_r = right;
    w->shad_b = bottom;
    if (see_through_mode) {
        w->shadow = kSeeThrough;
        wns_shadow(w, kSeeThrough, kPlainAtrib);
    }
    return w;
}

int wn_detail::close_shadow(WINDOW *w) {
    if (w->shad_b) {
        if (!wn_close(w->shad_b)) return 0;
        w->shad_b = nullptr;
    }
    if (w->shad_r) {
        if (!wn_close(w->shad_r)) return 0;
        w->shad_r = nullptr;
    }
    w->shadow = 0;
    return 1;
}

int wn_detail::raise_shadow(WINDOW *w) {
    if (w->shad_r && !wn_activate(w->shad_r)) return 0;
    if (w->shad_b && !wn_activate(w->shad_b)) return 0;
    if (w->shadow == kSeeThrough) wns_shadow(w, kSeeThrough, kPlainAtrib);
    return 1;
}

int wn_detail::move_shadow(WINDOW *w) {
    const int ow = outer_width(w), oh = outer_height(w);
    if (w->shad_r && !wn_move(w->shad_r, w->row + 1, w->col + ow)) return 0;
    if (w->shad_b && !wn_move(w->shad_b, w->row + oh, w->col + 2)) return 0;
    if (w->shadow == kSeeThrough) wns_shadow(w, kSeeThrough, kPlainAtrib);
    return 1;
}

void wns_shadow(WINDOW *wn, int mode, int atrib) {
    WINDOW *right = wn->shad_r, *bottom = wn->shad_b;
    if (!right || !bottom) return;
    if (mode == kSolid) {
        wn_clr(right);
        wn_clr(bottom);
    } else if (mode == kSeeThrough) {
        // The two shadow windows never overlap each other; they are raised (right,
        // then bottom) only when some other window covers one of them.
        if (covered(right) || covered(bottom)) {
            if (!wn_activate(right) || !wn_activate(bottom)) return;
        }
        see_through(right, atrib);
        see_through(bottom, atrib);
    }
}
