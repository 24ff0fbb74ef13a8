// open_test.cpp: opening and closing windows: what fits on the screen, the state a
// new window starts in, and near-heap refusals that leave nothing behind.
#include <gtest/gtest.h>

#include "pc_fixture.h"
#include "screen_probe.h"
#include "winlib/window.h"

namespace {

using probe::cell;
using probe::cell_at;

class Open : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        base = probe::random_background(2);
        probe::paint(base);
    }
    probe::Screen base;
};

TEST_F(Open, WhatFitsOnTheScreen) {
    struct Case {
        int code, row, col, width, height;
        bool fits;
    } cases[] = {
        {0, 0, 0, 78, 23, true},        {0, 0, 0, 79, 23, false},
        {0, 0, 0, 78, 24, false},       {NOBORDER, 0, 0, 80, 25, true},
        {NOBORDER, 0, 0, 81, 1, false}, {NOBORDER, 24, 79, 1, 1, true},
        {NOBORDER, 25, 0, 5, 0, false}, {NOBORDER, 0, 80, 0, 5, false},
        {0, 3, 3, -1, 2, false},        {EXPLODE, 0, 0, 78, 23, true},
        {SHADOW, 0, 0, 76, 22, true},   {SHADOW, 0, 0, 77, 22, false},
    };
    for (const Case &c : cases) {
        WINDOW *w = wn_open(c.code, c.row, c.col, c.width, c.height, 0x1F, 0x1E);
        EXPECT_EQ(w != nullptr, c.fits)
            << c.code << " " << c.row << "," << c.col << " " << c.width << "x" << c.height;
        if (w) {
            ASSERT_EQ(wn_close(w), 1);
        }
        EXPECT_EQ(pc::test::cells(), base);
        EXPECT_EQ(wtop, nullptr);
    }
}

TEST_F(Open, ANewWindowIsOnTopFramedAndClear) {
    wns_cursor(0, 7, 9);
    WINDOW *w = wn_open(0, 2, 3, 4, 2, 0x1F, 0x4E);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(wtop, w);
    EXPECT_EQ(w->page, 0);
    EXPECT_EQ(w->bwidth, 2);
    EXPECT_EQ(w->crow, 1);
    EXPECT_EQ(w->ccol, 1);
    EXPECT_EQ(w->wrap, 0);
    EXPECT_EQ(w->sync, 0);
    EXPECT_EQ(w->clrmode, 2);
    EXPECT_EQ(w->check, w->image);
    EXPECT_EQ(w->oldrow, 7);
    EXPECT_EQ(w->oldcol, 9);
    EXPECT_EQ(pc::test::cursor_row(), 25) << "cursor parked";
    EXPECT_EQ(pc::test::cursor_col(), 80);
    EXPECT_EQ(probe::text_at(2, 3, 6), "\xC9\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(probe::text_at(3, 3, 6), "\xBA    \xBA");
    EXPECT_EQ(probe::text_at(5, 3, 6), "\xC8\xCD\xCD\xCD\xCD\xBC");
    EXPECT_EQ(cell_at(3, 4), cell(' ', 0x1F));
    EXPECT_EQ(cell_at(2, 3), cell(0xC9, 0x4E));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(w->image[r * 6 + c], base[(2 + r) * 80 + 3 + c]);
    // Pages other than the codes are pages; closing puts the cursor back.
    WINDOW *p = wn_open(1, 0, 0, 3, 1, 0x07, 0x07);
    EXPECT_EQ(p->page, 1);
    EXPECT_EQ(probe::cell_at(0, 0, 1) & 0xFF, 0xC9);
    wn_close(p);
    ASSERT_EQ(wn_close(w), 1);
    EXPECT_EQ(pc::test::cursor_row(), 7);
    EXPECT_EQ(pc::test::cursor_col(), 9);
    EXPECT_EQ(pc::test::cells(), base);
}

// The first, second, ... allocation of an open refused: nothing drawn, nothing kept.
TEST_F(Open, NearHeapRefusalsLeaveNothing) {
    WINDOW *other = wn_open(0, 10, 10, 10, 3, 0x07, 0x07);
    const probe::Screen before = pc::test::cells();
    const size_t heap = pc::test::heap_in_use();
    for (int code : {0, SHADOW, TSHADOW}) {
        for (int n = 1;; ++n) {
            pc::test::fail_allocation(n);
            WINDOW *w = wn_open(code, 1, 1, 20, 5, 0x1F, 0x1E);
            pc::test::fail_allocation(0);
            if (w) {
                // Record and picture, and the same for each shadow window.
                EXPECT_EQ(n, code ? 7 : 3);
                ASSERT_EQ(wn_close(w), 1);
                break;
            }
            EXPECT_EQ(pc::test::cells(), before) << code << " " << n;
            EXPECT_EQ(pc::test::heap_in_use(), heap) << code << " " << n;
            EXPECT_EQ(probe::stack(), std::vector<WINDOW *>{other});
            ASSERT_LT(n, 50);
        }
    }
    // Placed output with no room for its row image draws nothing.
    pc::test::fail_allocation(1);
    EXPECT_EQ(wn_puts(other, 0, 0, "text"), 0);
    EXPECT_EQ(pc::test::cells(), before);
    EXPECT_EQ(other->ccol, 1);
}

// Pages 0 to 4 on a colour adapter; the monochrome adapter has page 0 only, and a
// window on a page it lacks is refused (not drawn into memory that is not there).
// The display is detected once per run: each case detects its own adapter afresh
// and leaves none behind for the cases that follow in the same process.
class OpenPages : public PcAdapterTest {
  protected:
    void SetUp() override {
        vid_seg = vid_class = 0;
        PcAdapterTest::SetUp();
    }
    void TearDown() override { vid_seg = vid_class = 0; }
};

TEST_P(OpenPages, OnlyPagesTheAdapterHas) {
    const bool mono = GetParam() == pc::Adapter::mono;
    for (int page = -1; page <= 5; ++page) {
        const bool exists = page == 0 || (!mono && page >= 1 && page <= 4);
        WINDOW *w = wn_open(page, 2, 3, 10, 4, 0x70, 0x70);
        EXPECT_EQ(w != nullptr, exists) << "page " << page;
        if (w) {
            ASSERT_EQ(wn_close(w), 1);
        }
        EXPECT_EQ(wtop, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(All, OpenPages, pc_all_adapters(), pc_adapter_name);

} // namespace
