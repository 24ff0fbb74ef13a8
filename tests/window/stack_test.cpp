// stack_test.cpp: raising, moving and restoring windows, the stack order they leave,
// and what happens when far memory runs out in the middle of a raise or move.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "pc_fixture.h"
#include "screen_probe.h"
#include "winlib/window.h"

namespace {

using probe::Screen;

class Stack : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        base = probe::random_background(3);
        probe::paint(base);
    }
    // Three overlapping windows, each with its name inside.
    void open_three() {
        one = wn_open(0, 2, 2, 30, 10, 0x17, 0x1F);
        two = wn_open(0, 5, 10, 30, 10, 0x27, 0x2F);
        three = wn_open(0, 8, 18, 30, 10, 0x37, 0x3F);
        ASSERT_TRUE(one && two && three);
        wn_puts(one, 0, 0, "ONE");
        wn_puts(two, 0, 0, "TWO");
        wn_puts(three, 0, 0, "THREE");
    }
    Screen base;
    WINDOW *one = nullptr, *two = nullptr, *three = nullptr;
};

TEST_F(Stack, RaisingTheMiddleOfThreeWindows) {
    open_three();
    ASSERT_EQ(wn_activate(two), 1);
    EXPECT_EQ(probe::stack(), (std::vector<WINDOW *>{one, three, two}));
    EXPECT_EQ(wtop, two);
    // TWO whole: its name and all of its frame.
    EXPECT_EQ(probe::text_at(6, 11, 3), "TWO");
    EXPECT_EQ(probe::cell_at(5, 10), probe::cell(0xC9, 0x2F));
    EXPECT_EQ(probe::cell_at(16, 41), probe::cell(0xBC, 0x2F));
    for (int c = 11; c <= 40; ++c)
        EXPECT_EQ(probe::cell_at(16, c), probe::cell(0xCD, 0x2F));
    // THREE where TWO does not cover it; its name, covered by TWO, is in TWO's
    // picture no more and comes back when TWO goes.
    EXPECT_EQ(probe::cell_at(8, 49), probe::cell(0xBB, 0x3F));
    EXPECT_EQ(probe::cell_at(19, 20), probe::cell(0xCD, 0x3F));
    EXPECT_EQ(probe::ch(probe::cell_at(9, 19)), ' ');
    ASSERT_EQ(wn_activate(three), 1);
    EXPECT_EQ(probe::text_at(9, 19, 5), "THREE");
}

// Closing the three in every order restores the screen from before ONE.
TEST_F(Stack, ClosingThreeWindowsInAnyOrderRestoresTheScreen) {
    std::array<int, 3> order{0, 1, 2};
    do {
        open_three();
        ASSERT_EQ(wn_activate(two), 1);
        WINDOW *w[3] = {one, two, three};
        for (int i : order)
            ASSERT_EQ(wn_close(w[i]), 1);
        EXPECT_EQ(wtop, nullptr);
        EXPECT_EQ(pc::test::cells(), base) << order[0] << order[1] << order[2];
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(Stack, RaisingTheTopWindowOnlyMovesTheCursor) {
    open_three();
    const Screen before = pc::test::cells();
    wn_sync(three, 1);
    wn_locate(three, 2, 3);
    wns_setcur(0, 0, 0);
    ASSERT_EQ(wn_activate(three), 1);
    EXPECT_EQ(pc::test::cursor_row(), 8 + 1 + 2);
    EXPECT_EQ(pc::test::cursor_col(), 18 + 1 + 3);
    EXPECT_EQ(pc::test::cells(), before);
    // With sync on, a window being raised takes the cursor along.
    wn_sync(one, 1);
    wn_locate(one, 4, 5);
    ASSERT_EQ(wn_activate(two), 1);
    ASSERT_EQ(wn_activate(one), 1);
    EXPECT_EQ(pc::test::cursor_row(), 2 + 1 + 4);
    EXPECT_EQ(pc::test::cursor_col(), 2 + 1 + 5);
}

TEST_F(Stack, MovingToTheSamePlaceAndByOneColumn) {
    open_three();
    ASSERT_EQ(wn_activate(one), 1);
    const Screen before = pc::test::cells();
    ASSERT_EQ(wn_move(one, 2, 2), one);
    EXPECT_EQ(pc::test::cells(), before);

    ASSERT_EQ(wn_move(one, 2, 3), one);
    EXPECT_EQ(one->col, 3);
    for (int r = 2; r <= 13; ++r) {
        // The uncovered column is the background again, the window one column on.
        EXPECT_EQ(probe::cell_at(r, 2), base[r * 80 + 2]) << r;
        for (int c = 3; c <= 34; ++c)
            EXPECT_EQ(probe::cell_at(r, c), before[r * 80 + c - 1]);
    }
    // Output position and contents travel with it.
    EXPECT_EQ(probe::text_at(3, 4, 3), "ONE");
    wn_printf(one, "!");
    EXPECT_EQ(probe::ch(probe::cell_at(3, 7)), '!');
}

TEST_F(Stack, MovesOffTheScreenAreRefused) {
    open_three();
    WINDOW *shadowed = wn_open(SHADOW, 1, 1, 20, 5, 0x70, 0x70);
    ASSERT_NE(shadowed, nullptr);
    ASSERT_EQ(wn_activate(one), 1);
    const Screen before = pc::test::cells();
    const std::vector<WINDOW *> order = probe::stack();
    struct Case {
        WINDOW **w;
        int row, col;
    } cases[] = {
        {&one, 14, 2},      // bottom frame row would be 25
        {&one, 2, 49},      // right frame column would be 80
        {&one, -1, 2},      // above the screen
        {&one, 2, -1},      // left of the screen
        {&shadowed, 18, 1}, // the window fits, its bottom shadow would be on row 25
        {&shadowed, 1, 57}, // the window fits, its right shadow would reach column 80
    };
    for (const Case &c : cases) {
        const int row = (*c.w)->row, col = (*c.w)->col;
        EXPECT_EQ(wn_move(*c.w, c.row, c.col), nullptr) << c.row << "," << c.col;
        EXPECT_EQ((*c.w)->row, row);
        EXPECT_EQ((*c.w)->col, col);
        EXPECT_EQ(probe::stack(), order);
        EXPECT_EQ(pc::test::cells(), before);
    }
    // The last places that do fit are taken.
    EXPECT_EQ(wn_move(one, 13, 48), one);
    EXPECT_EQ(wn_move(shadowed, 17, 56), shadowed);
}

TEST_F(Stack, RestorePastesThePictureWhereTheRecordPoints) {
    WINDOW *w = wn_open(NOBORDER, 3, 4, 5, 2, 0x1E, 0);
    ASSERT_NE(w, nullptr);
    w->row = 10;
    w->col = 20;
    ASSERT_EQ(wn_restore(w), 1);
    EXPECT_EQ(wtop, nullptr);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(probe::cell_at(10 + r, 20 + c), base[(3 + r) * 80 + 4 + c]);
            EXPECT_EQ(probe::cell_at(3 + r, 4 + c), probe::cell(' ', 0x1E)); // left as it was
        }
}

// Fills, scrolls and runs that start on the screen and reach past its bottom or
// right edge are cut there like any other rectangle; the program goes on.
TEST_F(Stack, LongFillsAndRunsAreCutAtTheScreenEdges) {
    wns_block(3, 70, 300, 2, 3, 70, 0, 0x4F);
    wns_scroll(0, 22, 0, 40, 5, 0x2A);
    wns_hline(0, '-', 0x1E, 6, 50, 500);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            uint16_t want = base[r * 80 + c];
            if ((r == 3 || r == 4) && c >= 70) want = probe::cell(' ', 0x4F);
            if (r >= 22 && c <= 5) want = probe::cell(' ', 0x2A);
            if (r == 6 && c >= 50) want = probe::cell('-', 0x1E);
            EXPECT_EQ(probe::cell_at(r, c), want) << r << "," << c;
        }
    // Moving such a block moves the part on the screen; nothing else is written.
    probe::paint(base);
    wns_block(22, 70, 20, 6, 10, 30, 1, 0x07);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            const bool moved = r >= 10 && r <= 12 && c >= 30 && c <= 39;
            const uint16_t want = moved ? base[(r + 12) * 80 + c + 40] : base[r * 80 + c];
            EXPECT_EQ(probe::cell_at(r, c), want) << "move " << r << "," << c;
        }
    // Scrolling such a rectangle scrolls the part on the screen: the rows below move
    // up (or down) and the row that enters is blank, not cells from off the screen.
    struct Case {
        bool down;
        int blank_row;
    } cases[] = {{false, 24}, {true, 20}};
    for (const Case &k : cases) {
        probe::paint(base);
        if (k.down)
            wns_scrolldn(1, 20, 60, 30, 90, 0x2A);
        else
            wns_scroll(1, 20, 60, 30, 90, 0x2A);
        for (int r = 20; r < 25; ++r)
            for (int c = 60; c < 80; ++c) {
                const int from = k.down ? r - 1 : r + 1;
                const uint16_t want =
                    r == k.blank_row ? probe::cell(' ', 0x2A) : base[from * 80 + c];
                EXPECT_EQ(probe::cell_at(r, c), want) << k.down << " " << r << "," << c;
            }
    }
}

TEST_F(Stack, BlockScrollsMoveAndBlankRectangles) {
    wns_scroll(1, 5, 10, 9, 20, 0x07);
    for (int r = 5; r <= 9; ++r)
        for (int c = 0; c < 80; ++c) {
            uint16_t want = base[r * 80 + c];
            if (c >= 10 && c <= 20) want = r < 9 ? base[(r + 1) * 80 + c] : probe::cell(' ', 7);
            ASSERT_EQ(probe::cell_at(r, c), want) << r << "," << c;
        }
    probe::paint(base);
    wns_scrolldn(2, 5, 10, 9, 20, 0x4F);
    for (int r = 5; r <= 9; ++r)
        for (int c = 10; c <= 20; ++c) {
            const uint16_t want = r < 7 ? probe::cell(' ', 0x4F) : base[(r - 2) * 80 + c];
            ASSERT_EQ(probe::cell_at(r, c), want) << r << "," << c;
        }
    wns_scroll(0, 5, 10, 9, 20, 0x07);
    for (int r = 5; r <= 9; ++r)
        for (int c = 10; c <= 20; ++c)
            ASSERT_EQ(probe::cell_at(r, c), probe::cell(' ', 7));
    EXPECT_EQ(wtop, nullptr) << "the temporary windows are gone";
}

// ---- Far memory running out ----

struct Saved {
    std::vector<WINDOW *> order;
    std::vector<std::vector<uint16_t>> images;
    Screen screen;
    unsigned free_paragraphs;
};

Saved save_state() {
    Saved s{probe::stack(), {}, pc::test::cells(), probe::largest_free()};
    for (WINDOW *w : s.order)
        s.images.emplace_back(w->image,
                              w->image + (w->width + w->bwidth) * (w->height + w->bwidth));
    return s;
}

void expect_unchanged(const Saved &s) {
    EXPECT_EQ(probe::stack(), s.order);
    EXPECT_EQ(wtop, s.order.back());
    EXPECT_EQ(pc::test::cells(), s.screen);
    EXPECT_EQ(probe::largest_free(), s.free_paragraphs) << "a far block was kept";
    for (size_t i = 0; i < s.order.size(); ++i) {
        WINDOW *w = s.order[i];
        EXPECT_EQ(std::vector<uint16_t>(w->image, w->image + s.images[i].size()), s.images[i]);
        EXPECT_EQ(w->farseg, 0);
        EXPECT_EQ(w->next, i + 1 < s.order.size() ? s.order[i + 1] : nullptr);
    }
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(fsave_ok[slot], 0) << slot;
}

// Each window's lifted look takes (width + 2) x (height + 2) x 2 bytes: 30 x 10 gives
// 768 bytes (49 paragraphs with the control block), the screen 252.
TEST_F(Stack, OutOfFarMemoryMidLiftPutsEverythingBack) {
    open_three();
    probe::settle_far_memory();
    for (unsigned leave : {0u, 200u, 252u, 310u, 360u}) {
        probe::Hog hog(leave);
        const Saved s = save_state();
        EXPECT_EQ(wn_activate(one), 0) << leave;
        expect_unchanged(s);
        EXPECT_EQ(wn_close(one), 0) << "a window that cannot be raised stays open";
        EXPECT_EQ(wn_puts(one, 1, 0, "lost"), 0);
        EXPECT_EQ(wn_move(one, 0, 0), nullptr);
        EXPECT_EQ(wn_title(one, "T"), 0);
        expect_unchanged(s);
    }
    // With memory the same calls work and the pictures are still exact.
    ASSERT_EQ(wn_activate(one), 1);
    EXPECT_EQ(probe::text_at(3, 3, 3), "ONE");
    for (WINDOW *w : {one, two, three})
        ASSERT_EQ(wn_close(w), 1);
    EXPECT_EQ(pc::test::cells(), base);
}

TEST_F(Stack, OutOfFarMemoryForAMoveChangesNothingButTheRaise) {
    open_three();
    probe::settle_far_memory();
    ASSERT_EQ(wn_activate(two), 1);
    probe::Hog hog(300); // the screen, but not the screen and the window's look
    const Saved s = save_state();
    EXPECT_EQ(wn_move(two, 0, 0), nullptr);
    expect_unchanged(s);
    EXPECT_EQ(two->row, 5);
    hog.release();
    EXPECT_EQ(wn_move(two, 0, 0), two);
}

} // namespace
