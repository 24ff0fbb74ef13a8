// shadow_test.cpp: drop shadows (geometry, refusal at the screen edge, stack order,
// see-through repaint after a move) and the exploding open with its pauses.
#include <gtest/gtest.h>

#include "pc_fixture.h"
#include "screen_probe.h"
#include "winlib/window.h"

namespace {

using probe::cell;
using probe::cell_at;

class Shadow : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        base = probe::random_background(6);
        probe::paint(base);
    }
    uint16_t under(int r, int c) const { return base[r * 80 + c]; }
    probe::Screen base;
};

TEST_F(Shadow, SolidShadowGeometry) {
    WINDOW *w = wn_open(SHADOW, 3, 5, 40, 10, 0x1F, 0x1E);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->shadow, 1);
    const WINDOW *r = w->shad_r, *b = w->shad_b;
    EXPECT_EQ(r->row, 4);
    EXPECT_EQ(r->col, 47);
    EXPECT_EQ(r->width, 2);
    EXPECT_EQ(r->height, 12);
    EXPECT_EQ(b->row, 15);
    EXPECT_EQ(b->col, 7);
    EXPECT_EQ(b->width, 40);
    EXPECT_EQ(b->height, 1);
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col) {
            const bool in_window = row >= 3 && row <= 14 && col >= 5 && col <= 46;
            const bool in_right = row >= 4 && row <= 15 && (col == 47 || col == 48);
            const bool in_bottom = row == 15 && col >= 7 && col <= 46;
            if (in_right || in_bottom) {
                EXPECT_EQ(cell_at(row, col), cell(' ', shadow_atrib)) << row << "," << col;
            } else if (!in_window) {
                EXPECT_EQ(cell_at(row, col), under(row, col)) << row << "," << col;
            }
        }
    ASSERT_EQ(wn_close(w), 1);
    EXPECT_EQ(pc::test::cells(), base);
}

TEST_F(Shadow, ShadowPastTheEdgeIsRefused) {
    WINDOW *other = wn_open(0, 0, 0, 10, 3, 0x07, 0x07);
    const probe::Screen before = pc::test::cells();
    const size_t heap = pc::test::heap_in_use();
    const int crow = pc::test::cursor_row(), ccol = pc::test::cursor_col();
    struct Case {
        int code, row, col, width, height;
    } cases[] = {
        {SHADOW, 3, 40, 37, 5},  // the window ends at column 78, its shadow at 80
        {TSHADOW, 3, 41, 37, 5}, // the right shadow would start past the screen
        {SHADOW, 18, 5, 20, 5},  // the bottom shadow would be on row 25
    };
    for (const Case &c : cases) {
        EXPECT_EQ(wn_open(c.code, c.row, c.col, c.width, c.height, 0x70, 0x70), nullptr);
        EXPECT_EQ(pc::test::cells(), before);
        EXPECT_EQ(probe::stack(), std::vector<WINDOW *>{other});
        EXPECT_EQ(pc::test::heap_in_use(), heap) << "nothing left allocated";
        EXPECT_EQ(pc::test::cursor_row(), crow);
        EXPECT_EQ(pc::test::cursor_col(), ccol);
    }
    // The same windows without shadows fit.
    EXPECT_NE(wn_open(0, 3, 40, 37, 5, 0x70, 0x70), nullptr);
}

TEST_F(Shadow, ShadowsStayDirectlyUnderTheirOwner) {
    WINDOW *w = wn_open(TSHADOW, 2, 2, 20, 5, 0x1F, 0x1F);
    WINDOW *other = wn_open(0, 4, 10, 30, 8, 0x2F, 0x2F);
    EXPECT_EQ(probe::stack(), (std::vector<WINDOW *>{w, w->shad_r, w->shad_b, other}));
    ASSERT_EQ(wn_activate(w), 1);
    EXPECT_EQ(probe::stack(), (std::vector<WINDOW *>{other, w->shad_r, w->shad_b, w}));
    // The see-through shadow now shows what lies under it: parts of `other`.
    EXPECT_EQ(cell_at(3, 24), cell(probe::ch(under(3, 24)), 0x07)) << "the background";
    EXPECT_EQ(cell_at(4, 24), cell(0xCD, 0x07)) << "other's top frame row";
    EXPECT_EQ(cell_at(5, 25), cell(' ', 0x07)) << "other's blank interior";
    EXPECT_EQ(cell_at(9, 10), cell(0xBA, 0x07)) << "other's left side under the bottom shadow";
}

TEST_F(Shadow, MovingCarriesASeeThroughShadowAndRepaintsIt) {
    WINDOW *w = wn_open(TSHADOW, 2, 2, 20, 5, 0x1F, 0x1F);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->shadow, 2);
    for (int r = 3; r <= 9; ++r)
        for (int c : {24, 25})
            EXPECT_EQ(cell_at(r, c), cell(probe::ch(under(r, c)), 0x07));
    ASSERT_EQ(wn_move(w, 10, 30), w);
    EXPECT_EQ(w->shad_r->row, 11);
    EXPECT_EQ(w->shad_r->col, 52);
    EXPECT_EQ(w->shad_b->row, 17);
    EXPECT_EQ(w->shad_b->col, 32);
    for (int r = 11; r <= 17; ++r)
        for (int c : {52, 53})
            EXPECT_EQ(cell_at(r, c), cell(probe::ch(under(r, c)), 0x07));
    for (int c = 32; c <= 51; ++c)
        EXPECT_EQ(cell_at(17, c), cell(probe::ch(under(17, c)), 0x07));
    // The old place is the background again, shadow included.
    for (int r = 2; r <= 9; ++r)
        for (int c = 2; c <= 25; ++c)
            EXPECT_EQ(cell_at(r, c), under(r, c)) << r << "," << c;
    ASSERT_EQ(wn_close(w), 1);
    EXPECT_EQ(pc::test::cells(), base);
}

// ---- Exploding open ----

class Explode : public Shadow {
  protected:
    // The screen a plain open of the same window leaves.
    probe::Screen plain(int row, int col, int width, int height) {
        WINDOW *w = wn_open(0, row, col, width, height, 0x1F, 0x4E);
        const probe::Screen s = pc::test::cells();
        wn_close(w);
        return s;
    }
    // Tick-count reads an exploding open makes: the headless clock moves 1 ms at each
    // poll, and a read polls twice (low word, high word).
    long reads(int row, int col, int width, int height) {
        const uint64_t t0 = pc::test::now_us();
        WINDOW *w = wn_open(EXPLODE, row, col, width, height, 0x1F, 0x4E);
        const long n = static_cast<long>((pc::test::now_us() - t0) / 2000);
        EXPECT_NE(w, nullptr);
        wn_close(w);
        return n;
    }
};

TEST_F(Explode, CalibratesOnceAndEndsAsAPlainOpen) {
    EXPECT_EQ(tick_loops, 0u);
    const probe::Screen want = plain(2, 2, 30, 9);
    WINDOW *w = wn_open(EXPLODE, 2, 2, 30, 9, 0x1F, 0x4E);
    EXPECT_EQ(pc::test::cells(), want);
    EXPECT_GE(tick_loops, 10u) << "tick reads per tick";
    wn_close(w);
    tick_loops = 12345;
    w = wn_open(EXPLODE, 2, 2, 30, 9, 0x1F, 0x4E);
    EXPECT_EQ(tick_loops, 12345u) << "measured once per run";
    EXPECT_EQ(pc::test::cells(), want);
}

TEST_F(Explode, PausesAfterEverySecondFrame) {
    tick_loops = 1000;
    EXPECT_EQ(wn_explspeed(4), 4u);
    struct Case {
        int height;
        long pauses;
    } cases[] = {{1, 0}, {2, 0}, {4, 1}, {5, 1}, {9, 2}};
    for (const Case &c : cases) {
        EXPECT_EQ(reads(3, 3, 30, c.height), c.pauses * 250) << "height " << c.height;
        EXPECT_EQ(pc::test::cells(), base);
    }
    EXPECT_EQ(wn_explspeed(0), 0u);
    EXPECT_EQ(reads(3, 3, 30, 9), 0) << "a divisor of 0: no pauses";
}

// Frames of a window narrower than it is high, and of every small size, stay in
// the window's rectangle (at the screen's right edge, any cell past it would end
// the program).
TEST_F(Explode, NarrowAndSmallWindowsStayInTheirRectangle) {
    wn_explspeed(0);
    for (int width = 0; width <= 4; ++width)
        for (int height = 2; height <= 7; ++height) {
            const int col = 80 - width - 2, row = 25 - height - 2;
            const probe::Screen want = plain(row, col, width, height);
            WINDOW *w = wn_open(EXPLODE, row, col, width, height, 0x1F, 0x4E);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(pc::test::cells(), want) << width << " x " << height;
            wn_close(w);
        }
}

} // namespace
