// output_test.cpp: placed and stream output in windows: clipping, tabs, wrapping,
// scrolling, control bytes, the output position and the cursor.
#include <gtest/gtest.h>

#include <string>

#include "pc_fixture.h"
#include "screen_probe.h"
#include "winlib/window.h"

namespace {

using probe::cell;
using probe::cell_at;
using probe::text_at;

class Output : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        base = probe::random_background(8);
        probe::paint(base);
    }
    probe::Screen base;
};

// Tab stops are screen columns 1, 9, 17, ...: "a\tb" from screen column 0 and 7.
TEST_F(Output, TabsCountScreenColumns) {
    struct Case {
        int col, a_at, b_at;
    } cases[] = {{0, 0, 9}, {7, 7, 17}};
    for (const Case &c : cases) {
        WINDOW *w = wn_open(NOBORDER, 2, c.col, 40, 3, 0x07, 0);
        ASSERT_NE(w, nullptr);
        wn_printf(w, "a\tb");
        EXPECT_EQ(probe::ch(cell_at(2, c.a_at)), 'a');
        EXPECT_EQ(probe::ch(cell_at(2, c.b_at)), 'b') << "window at column " << c.col;
        for (int x = c.a_at + 1; x < c.b_at; ++x)
            EXPECT_EQ(probe::ch(cell_at(2, x)), ' ');
        wn_close(w);
    }
    // The stops after a tab at x: 0 -> 9, 6 -> 9, 8 -> 17, 15 -> 17.
    WINDOW *w = wn_open(NOBORDER, 5, 0, 40, 1, 0x07, 0);
    for (int x : {0, 6, 8, 15}) {
        wn_locate(w, 0, x);
        wn_printf(w, "\t");
        EXPECT_EQ(w->ccol, x <= 7 ? 9 : 17) << x;
    }
}

TEST_F(Output, WrapOffDropsTheRestOfTheLineWrapOnContinues) {
    WINDOW *w = wn_open(0, 0, 0, 5, 3, 0x1F, 0x1F);
    wn_printf(w, "abcdefgh\rX\nij");
    EXPECT_EQ(text_at(1, 1, 5), "Xbcde");
    EXPECT_EQ(text_at(2, 1, 5), "ij   ");
    EXPECT_EQ(w->ccol, 3);

    wn_clr(w);
    wn_wrap(w, 1);
    wn_printf(w, "abcdefghijklmnopq");
    // Three rows of five; the fourth row scrolled the first away.
    EXPECT_EQ(text_at(1, 1, 5), "fghij");
    EXPECT_EQ(text_at(2, 1, 5), "klmno");
    EXPECT_EQ(text_at(3, 1, 5), "pq   ");
    EXPECT_EQ(cell_at(3, 0), cell(0xBA, 0x1F)) << "the frame is not touched";
    EXPECT_EQ(cell_at(4, 1), cell(0xCD, 0x1F));
}

TEST_F(Output, NewlineOnTheLastRowScrollsOneRowWindowBlanks) {
    for (int dv : {1, 0}) {
        direct_video = static_cast<int16_t>(dv);
        WINDOW *w = wn_open(0, 10, 10, 6, 3, 0x2E, 0x2F);
        wn_printf(w, "one\ntwo\nthree\nfour");
        EXPECT_EQ(text_at(11, 11, 6), "two   ") << dv;
        EXPECT_EQ(text_at(12, 11, 6), "three ");
        EXPECT_EQ(text_at(13, 11, 6), "four  ");
        EXPECT_EQ(w->crow, 3);
        EXPECT_EQ(cell_at(13, 16), cell(' ', 0x2E));
        EXPECT_EQ(text_at(14, 10, 8), "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xBC");

        WINDOW *one = wn_open(0, 0, 40, 8, 1, 0x3E, 0x3F);
        wn_printf(one, "hello\n");
        EXPECT_EQ(text_at(1, 41, 8), "        ");
        wn_printf(one, "x");
        EXPECT_EQ(text_at(1, 41, 2), "x ");
        wn_close(one);
        wn_close(w);
        EXPECT_EQ(pc::test::cells(), base);
    }
}

TEST_F(Output, DeleteRowInBothPaths) {
    for (int dv : {1, 0}) {
        direct_video = static_cast<int16_t>(dv);
        WINDOW *w = wn_open(0, 3, 3, 4, 5, 0x47, 0x4F);
        for (int r = 0; r < 5; ++r)
            wn_putc(w, r, 0, '0' + r);
        ASSERT_EQ(wn_delrow(w, 0), 1);
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(probe::ch(cell_at(4 + r, 4)), '1' + r) << dv;
        EXPECT_EQ(cell_at(8, 4), cell(' ', 0x47));
        wn_putc(w, 4, 0, '9');
        ASSERT_EQ(wn_delrow(w, 4), 1); // the last row: blanked, nothing moves
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(probe::ch(cell_at(4 + r, 4)), '1' + r) << dv;
        EXPECT_EQ(cell_at(8, 4), cell(' ', 0x47));
        EXPECT_EQ(cell_at(9, 3), cell(0xC8, 0x4F));
        wn_close(w);
        EXPECT_EQ(pc::test::cells(), base);
    }
}

TEST_F(Output, PlacedTextIsClippedAtTheRightEdge) {
    WINDOW *w = wn_open(0, 5, 5, 10, 4, 0x1E, 0x1F);
    ASSERT_EQ(wn_puts(w, 1, 6, "abcdefgh"), 1);
    EXPECT_EQ(text_at(7, 12, 4), "abcd");
    EXPECT_EQ(cell_at(7, 16), cell(0xBA, 0x1F)) << "the frame stays";
    EXPECT_EQ(w->ccol, 1 + 10) << "output position just past the interior";
    wn_printf(w, "Z"); // dropped: wrap is off
    EXPECT_EQ(cell_at(7, 16), cell(0xBA, 0x1F));
    wn_wrap(w, 1);
    wn_printf(w, "Z");
    EXPECT_EQ(probe::ch(cell_at(8, 6)), 'Z');

    // Columns at or past the edge write nothing; an empty string only moves.
    const probe::Screen before = pc::test::cells();
    EXPECT_EQ(wn_puts(w, 0, 10, "xyz"), 1);
    EXPECT_EQ(wn_puts(w, 0, 40, "xyz"), 1);
    EXPECT_EQ(wn_puts(w, 2, 3, ""), 1);
    EXPECT_EQ(pc::test::cells(), before);
    EXPECT_EQ(w->crow, 1 + 2);
    EXPECT_EQ(w->ccol, 1 + 3);
    // A bordered window refuses its row H and does not move the position.
    EXPECT_EQ(wn_puts(w, 4, 0, "no"), 0);
    EXPECT_EQ(w->crow, 1 + 2);
    EXPECT_EQ(pc::test::cells(), before);
}

// The rows below a borderless window belong to whatever lies there: a row at or
// past its height is refused as for a bordered window.
TEST_F(Output, BorderlessWindowRefusesTheRowsBelowIt) {
    WINDOW *w = wn_open(NOBORDER, 20, 30, 10, 2, 0x5F, 0);
    const probe::Screen before = pc::test::cells();
    EXPECT_EQ(wn_puts(w, 2, 0, "below"), 0);
    EXPECT_EQ(wn_puts(w, 4, 0, "last"), 0);
    EXPECT_EQ(wn_puts(w, 5, 0, "off"), 0) << "row 25 is off the screen";
    EXPECT_EQ(pc::test::cells(), before);
    EXPECT_EQ(wn_puts(w, 1, 0, "in"), 1);
    EXPECT_EQ(text_at(21, 30, 2), "in");
}

TEST_F(Output, ControlBytesBackspaceAndGlyphs) {
    WINDOW *w = wn_open(0, 0, 0, 20, 3, 0x07, 0x07);
    // Placed output shows every byte as its glyph.
    wn_puts(w, 0, 0, "\x07\x08\x09\x0A\x0D\x7F\x80\xFF");
    EXPECT_EQ(text_at(1, 1, 8), "\x07\x08\x09\x0A\x0D\x7F\x80\xFF");
    // Stream output interprets 07h, 08h, 09h, 0Ah, 0Dh and 7Fh, shows the rest.
    wn_locate(w, 1, 0);
    wn_printf(w, "\x01\x1B\xB0"
                 "ab\x08");
    EXPECT_EQ(text_at(2, 1, 6), "\x01\x1B\xB0"
                                "a  ");
    EXPECT_EQ(w->ccol, 1 + 4);
    wn_printf(w, "\x7F\x7F\x7F\x7F\x7F\x7F");
    EXPECT_EQ(w->ccol, 1) << "not past the first interior column";
    EXPECT_EQ(text_at(2, 1, 4), "    ");
    wn_printf(w, "q");
    wn_bksp(w);
    EXPECT_EQ(w->ccol, 1);
    EXPECT_EQ(cell_at(2, 1), cell(' ', 0x07));
}

// A tab can leave the position past the right edge; a backspace there moves it back
// one column but blanks nothing outside the interior (the cells right of a window
// belong to whatever lies there).
TEST_F(Output, BackspacePastTheRightEdgeWritesNothingOutside) {
    WINDOW *w = wn_open(0, 2, 0, 8, 3, 0x07, 0x07); // interior columns 1 to 8
    wn_locate(w, 0, 7);                             // screen column 8
    wn_printf(w, "\t\b");                           // tab to 17, back to 16
    EXPECT_EQ(w->ccol, 16);
    for (int c = 10; c < 80; ++c)
        EXPECT_EQ(cell_at(3, c), base[3 * 80 + c]) << "column " << c;
    // Back inside the interior the backspace blanks again.
    wn_printf(w, "\b\b\b\b\b\b\b\b");
    EXPECT_EQ(w->ccol, 8);
    EXPECT_EQ(cell_at(3, 8), cell(' ', 0x07));
    EXPECT_EQ(cell_at(3, 9), cell(0xBA, 0x07)) << "the frame is kept";
}

// A borderless window of no columns has no cell to write in: wrapping onto its next
// row still leaves the byte outside it, so the byte is dropped.
TEST_F(Output, WrapInAWindowOfNoColumnsWritesNothing) {
    WINDOW *w = wn_open(NOBORDER, 5, 30, 0, 3, 0x4F, 0x4F);
    ASSERT_NE(w, nullptr);
    wn_wrap(w, 1);
    wn_printf(w, "abc\ndef");
    EXPECT_EQ(pc::test::cells(), base);
    EXPECT_EQ(wn_close(w), 1);
    EXPECT_EQ(pc::test::cells(), base);
}

TEST_F(Output, AttributesPositionAndCursor) {
    WINDOW *w = wn_open(0, 4, 4, 10, 3, 0x1F, 0x1F);
    ASSERT_EQ(wn_putca(w, 0, 0, 'X', 0x4E), 1);
    EXPECT_EQ(wn_getca(w, 0, 0), 0x4E58);
    EXPECT_EQ(w->atrib, 0x1F) << "wn_putca leaves the window's attribute";
    wn_putsa(w, 1, 0, "hi", 0x70);
    EXPECT_EQ(cell_at(6, 5), cell('h', 0x70));
    wn_puts(w, 2, 0, "lo");
    EXPECT_EQ(cell_at(7, 5), cell('l', 0x1F));

    // Without sync the cursor is parked; with it the cursor follows the output.
    wn_printf(w, "!");
    EXPECT_EQ(pc::test::cursor_row(), 25);
    EXPECT_EQ(pc::test::cursor_col(), 80);
    wn_sync(w, 1);
    wn_printf(w, "ab");
    EXPECT_EQ(pc::test::cursor_row(), 7);
    EXPECT_EQ(pc::test::cursor_col(), 5 + 5);
    wn_locate(w, 0, 7);
    EXPECT_EQ(pc::test::cursor_col(), 5 + 7);
    wn_clr(w);
    EXPECT_EQ(pc::test::cursor_row(), 5);
    EXPECT_EQ(pc::test::cursor_col(), 5);
}

TEST_F(Output, FormattedTextIsCutAt255Characters) {
    WINDOW *w = wn_open(NOBORDER, 0, 0, 80, 25, 0x07, 0);
    wn_wrap(w, 1);
    const std::string long_text(1000, 'w');
    ASSERT_EQ(wn_printf(w, "%s|%d", long_text.c_str(), 42), 1);
    EXPECT_EQ(text_at(3, 0, 15), std::string(15, 'w'));
    EXPECT_EQ(probe::ch(cell_at(3, 15)), ' ') << "255 characters, no more";
    EXPECT_EQ(w->crow, 3);
    EXPECT_EQ(w->ccol, 15);
}

} // namespace
