/* tiled.cpp: three tiled windows with see-through shadows, each raised to the
 * top in turn at a key. */
#include "winshow.h"

namespace {
WINDOW *open_named(int row, int col, int atrib, int batrib, const char *name) {
    WINDOW *w = wn_open(TSHADOW, scene_row(row), scene_col(col), 40, 10, atrib, batrib);
    wn_sync(w, 1);
    wn_printf(w, "%s", name);
    return w;
}

// Writes the two lines of text into w, waits for a key, then raises next.
void raise_after_key(WINDOW *w, const char *line1, const char *line2, WINDOW *next) {
    wn_printf(w, "%s", line1);
    wn_printf(w, "%s", line2);
    wns_getkey();
    if (next != nullptr) wn_activate(next);
}
} // namespace

void show_tiled(void) {
    retrace_mode = 1; // one word per horizontal retrace
    WINDOW *one = open_named(3, 5, 0x4E, 0x4F, "ONE\n");
    WINDOW *two = open_named(6, 8, bkcolor * 16 + 0x0F, bkcolor * 16 + 0x0A, "TWO\n");
    WINDOW *three = open_named(9, 11, 0x2F, 0x2F, "THREE\n");

    raise_after_key(three, " Press a key and watch TWO move\n", " To the top!!\n", two);
    raise_after_key(two, " Press a key and watch THREE move\n", " To the top!!\n", three);
    raise_after_key(three, " Press a key and watch ONE move\n", " To the top!!\n", one);
    raise_after_key(one, " Ok..Press a key\n", " and we will continue with the show!", nullptr);

    wn_close(one);
    wn_close(three);
    wn_close(two);
}
