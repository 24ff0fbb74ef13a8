// fit_shot_test.cpp: the exit picture (WINLIB_SHOT) of the largest fit screen,
// 255 x 100, decoded again: every cell's pixels are its own glyph in its own
// colours, in its own place.
#include <gtest/gtest.h>

#include <cstdlib>

#include "pc/host/pctest.h"
#include "pc/picture/live_pictures.h"
#include "picture_support.h"
#include "showrun.h"

namespace {

using namespace pictest;
using pc::term::kVgaPalette;

TEST(FitShot, EveryCellOfA255x100ScreenIsInPlace) {
    constexpr int kRows = 100, kCols = 255;
    pc::test::reset();
    pc::test::set_screen(kRows, kCols);
    ASSERT_EQ(pc::test::view().rows, kRows);
    ASSERT_EQ(pc::test::view().cols, kCols);
    // Cell i holds the test screen's cell i: no two neighbours, along a row or a
    // column, look alike, so a wrong stride or a crop shows.
    for (int i = 0; i < kRows * kCols; ++i)
        pc::test::set_cell(0, i / kCols, i % kCols, uint16_t(test_char(i) | test_attr(i) << 8));
    demo::TempDir dir;
    const std::string out = (dir.path() / "fit.png").string();
    setenv("WINLIB_SHOT", out.c_str(), 1);
    pc::picture::save_exit_picture(pc::test::machine());
    unsetenv("WINLIB_SHOT");

    Image img;
    ASSERT_TRUE(decode_png(out, img));
    ASSERT_EQ(img.width, kCols * 8);
    ASSERT_EQ(img.height % kRows, 0);
    Reference ref;
    ASSERT_TRUE(load_reference(img.height / kRows, ref)) << "cells of " << img.height / kRows;
    const int h = ref.height;
    const int crow = pc::test::cursor_row(), ccol = pc::test::cursor_col();
    int wrong = 0;
    for (int i = 0; i < kRows * kCols && wrong < 5; ++i) {
        int r = i / kCols, c = i % kCols;
        if (r == crow && c == ccol) continue; // the cursor's lines are drawn over it
        uint8_t ch = test_char(i), a = test_attr(i);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 8; ++x) {
                pc::term::Rgb want = kVgaPalette[ref.pixel(ch, x, y) ? a & 15 : (a >> 4) & 7];
                if (!same(img.at(c * 8 + x, r * h + y), want)) {
                    ADD_FAILURE() << "cell " << r << "," << c << " char " << int(ch) << " attr "
                                  << std::hex << int(a) << std::dec << " pixel " << x << "," << y;
                    ++wrong;
                    y = h, x = 8;
                }
            }
    }
    pc::test::reset();
}

} // namespace
