/* layout.cpp: where the scenes go: each is laid out for 80 x 25 and placed in the
 * middle of the screen as it is (no shift on 80 x 24, whose scenes fit as they are). */
#include "winshow.h"

namespace {
constexpr int layout_rows = 25, layout_cols = 80;
int centred(int at, int size, int layout) {
    return size > layout ? at + (size - layout) / 2 : at;
}
} // namespace

int scene_row(int row) {
    return centred(row, scr_rows, layout_rows);
}

int scene_col(int col) {
    return centred(col, scr_cols, layout_cols);
}
