// screen_helpers.h: patterns written into video memory and checked back, for the
// screen layer's tests.
#ifndef WINLIB_TESTS_SCREEN_HELPERS_H
#define WINLIB_TESTS_SCREEN_HELPERS_H

#include <cstdint>

#include "pc/host/pctest.h"

namespace screen_test {

// Machine options with one setting changed.
inline pc::test::Options on_adapter(pc::Adapter adapter) {
    pc::test::Options o;
    o.adapter = adapter;
    return o;
}
inline pc::test::Options with_arena(uint32_t paragraphs) {
    pc::test::Options o;
    o.arena_paragraphs = paragraphs;
    return o;
}

// A cell that differs at every position and between patterns (`seed`).
inline uint16_t pattern_cell(int seed, int row, int col) {
    return static_cast<uint16_t>(((seed * 7 + row * 3 + col) % 200 + 33) |
                                 (((seed + row + col) % 127) + 1) << 8);
}

inline void paint(int seed, int rows = 25, int cols = 80, int page = 0) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            pc::test::set_cell(page, r, c, pattern_cell(seed, r, c));
}

// Number of cells of the rectangle that do not show the pattern.
inline int mismatches(int seed, int rows = 25, int cols = 80, int page = 0) {
    int bad = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (pc::test::cell(page, r, c) != pattern_cell(seed, r, c)) ++bad;
    return bad;
}

} // namespace screen_test

#endif
