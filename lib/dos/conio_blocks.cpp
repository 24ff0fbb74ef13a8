// conio_blocks.cpp: screen blocks: gettext, puttext and movetext, two bytes a
// cell (character, attribute), rectangles in 1-based screen coordinates.
#include <cstring>
#include <vector>

#include "conio.h"
#include "dos/conio_state.h"

namespace {

// Whether the rectangle lies on the screen, corners in order.
bool on_screen(int left, int top, int right, int bottom) {
    // Both ends are inclusive: with 80 columns a right edge of 80 passes and 81 fails. The order
    // tests also keep left and top within the screen, and copy_out and copy_in rely on this check
    // for their sizes and addresses.
    return left >= 1 && top >= 1 && left <= right && top <= bottom && right <= dos::screen_cols() &&
           bottom <= dos::screen_rows();
}

// Packs the rows one after another, so dst must hold width times height times two bytes: columns
// 10 to 19 of rows 5 to 7 take 3 rows of 20 bytes, 60 in all.
void copy_out(int left, int top, int right, int bottom, uint8_t *dst) {
    size_t row_bytes = size_t(right - left + 1) * 2;
    // The address is taken anew for each row, since rows on the screen lie a full screen width
    // apart.
    for (int y = top; y <= bottom; ++y, dst += row_bytes)
        memcpy(dst, dos::cell_ptr(y - 1, left - 1), row_bytes);
}

void copy_in(int left, int top, int right, int bottom, const uint8_t *src) {
    size_t row_bytes = size_t(right - left + 1) * 2;
    for (int y = top; y <= bottom; ++y, src += row_bytes)
        memcpy(dos::cell_ptr(y - 1, left - 1), src, row_bytes);
}

} // namespace

extern "C" {

int winlib_gettext(int left, int top, int right, int bottom, void *destin) {
    dos::conio();
    if (!destin || !on_screen(left, top, right, bottom)) return 0;
    copy_out(left, top, right, bottom, static_cast<uint8_t *>(destin));
    return 1;
}

int puttext(int left, int top, int right, int bottom, void *source) {
    // Called for its first-time setup, which must read the start-up attribute before this block
    // can overwrite the cell under the cursor.
    dos::conio();
    if (!source || !on_screen(left, top, right, bottom)) return 0;
    copy_in(left, top, right, bottom, static_cast<const uint8_t *>(source));
    return 1;
}

int movetext(int left, int top, int right, int bottom, int destleft, int desttop) {
    dos::conio();
    // The source is checked first, so its size is small; the destination's corner
    // is checked before the far corner is computed from it.
    if (!on_screen(left, top, right, bottom) || destleft < 1 || desttop < 1 ||
        destleft > dos::screen_cols() || desttop > dos::screen_rows())
        return 0;
    int destright = destleft + right - left, destbottom = desttop + bottom - top;
    if (!on_screen(destleft, desttop, destright, destbottom)) return 0;
    // Through a copy, so overlapping blocks move whole.
    std::vector<uint8_t> cells(size_t(right - left + 1) * size_t(bottom - top + 1) * 2);
    copy_out(left, top, right, bottom, cells.data());
    copy_in(destleft, desttop, destright, destbottom, cells.data());
    return 1;
}
}
