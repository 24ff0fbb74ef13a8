// frame_test.cpp: titles, redrawn frames, line styles and recolouring a window.
#include <gtest/gtest.h>

#include <string>

#include "pc_fixture.h"
#include "screen_probe.h"
#include "winlib/window.h"

namespace {

using probe::cell;
using probe::cell_at;
using probe::text_at;

// Checks the window library by its effect on an emulated 80x25 text screen: titles, frames and
// attributes are read back cell by cell as a character with its attribute. Before each test the
// screen is filled with a random background, and a copy stays in base. A test that closes all its
// windows can then compare the screen with base, which shows both that closing restored what was
// covered and that no stray cell was written.
class Frame : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        base = probe::random_background(4);
        probe::paint(base);
    }
    probe::Screen base;
};

// Outer width 12 (interior 10) at column 5.
TEST_F(Frame, TitlesAreCentredAndMayCoverBothCorners) {
    struct Case {
        const char *title;
        // A start of -1 means no column of the row may change, either because the title is refused
        // (result 0) or because it is empty. "Title" leaves 12 - 5 = 7 columns over, and the odd
        // one goes to the left: 4 before it, 3 after.
        int result, start;
    } cases[] = {
        {"ABCDEFGHIJKL", 1, 5}, // exactly the outer width: from corner to corner
        {"ABCDEFGHIJKLM", 0, -1},
        {"Title", 1, 5 + 4},
        {"", 1, -1},
    };
    for (const Case &c : cases) {
        WINDOW *w = wn_open(0, 2, 5, 10, 3, 0x17, 0x1E);
        // Taken after the window opens, so the row's expected cells include its frame as well as
        // the background on both sides.
        const probe::Screen before = pc::test::cells();
        EXPECT_EQ(wn_title(w, c.title), c.result) << c.title;
        const int n = static_cast<int>(std::string(c.title).size());
        for (int col = 0; col < 80; ++col) {
            const bool titled = c.start >= 0 && col >= c.start && col < c.start + n;
            const uint16_t want =
                titled ? cell(c.title[col - c.start], 0x1E) : before[2 * 80 + col];
            EXPECT_EQ(cell_at(2, col), want) << c.title << " column " << col;
        }
        // Row 25 is just below the last visible row, 24, so setting a title must not bring the
        // cursor into view.
        EXPECT_EQ(pc::test::cursor_row(), 25);
        wn_close(w);
    }
}

TEST_F(Frame, TitleInItsOwnAttributeLeavesTheFrameColour) {
    WINDOW *w = wn_open(0, 2, 5, 20, 3, 0x17, 0x1E);
    EXPECT_EQ(wn_titlea(w, "Hi", 0x4F), 1);
    EXPECT_EQ(cell_at(2, 5 + 11 - 1), cell('H', 0x4F));
    EXPECT_EQ(cell_at(2, 5 + 11), cell('i', 0x4F));
    EXPECT_EQ(w->batrib, 0x1E);
    EXPECT_EQ(cell_at(2, 5), cell(0xC9, 0x1E));
    // 23 characters are one more than the outer width of 20 + 2.
    EXPECT_EQ(wn_titlea(w, std::string(23, 'x').c_str(), 0x4F), 0);
    EXPECT_EQ(w->batrib, 0x1E);
    // A borderless window carries its title on its first row.
    WINDOW *b = wn_open(NOBORDER, 10, 10, 6, 2, 0x17, 0x5A);
    EXPECT_EQ(wn_title(b, "ab"), 1);
    EXPECT_EQ(cell_at(10, 12), cell('a', 0x5A));
}

TEST_F(Frame, NewAttributeKeepsEveryCharacter) {
    WINDOW *w = wn_open(0, 3, 3, 12, 4, 0x17, 0x1E);
    for (int r = 0; r < 4; ++r)
        wn_puts(w, r, 0, "0123456789ab");
    wn_locate(w, 2, 5);
    ASSERT_EQ(wn_natrib(w, 0x4E), 1);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 12; ++c)
            EXPECT_EQ(cell_at(4 + r, 4 + c), cell("0123456789ab"[c], 0x4E)) << r << "," << c;
    EXPECT_EQ(cell_at(3, 3), cell(0xC9, 0x1E)) << "the frame keeps its colour";
    // crow and ccol count from the window's outer corner, so the frame adds 1 to the row and
    // column given to wn_locate.
    EXPECT_EQ(w->crow, 1 + 2);
    EXPECT_EQ(w->ccol, 1 + 5);
    wn_printf(w, "Z");
    EXPECT_EQ(cell_at(6, 9), cell('Z', 0x4E));
}

TEST_F(Frame, LineStylesForNewWindowsAndRedrawnFrames) {
    wn_bstyle(1);
    WINDOW *s = wn_open(0, 0, 0, 3, 1, 0x07, 0x07);
    EXPECT_EQ(text_at(0, 0, 5), "\xDA\xC4\xC4\xC4\xBF");
    EXPECT_EQ(text_at(1, 0, 5), "\xB3   \xB3");
    EXPECT_EQ(text_at(2, 0, 5), "\xC0\xC4\xC4\xC4\xD9");
    // Styles 2 and 0 both give double lines.
    for (int style : {2, 0}) {
        wn_bstyle(style);
        WINDOW *d = wn_open(0, 5, 0, 3, 1, 0x07, 0x07);
        EXPECT_EQ(text_at(5, 0, 5), "\xC9\xCD\xCD\xCD\xBB") << style;
        EXPECT_EQ(text_at(7, 0, 5), "\xC8\xCD\xCD\xCD\xBC");
        wn_close(d);
    }
    // Open windows keep their frame; a redrawn one replaces its title.
    EXPECT_EQ(text_at(0, 0, 5), "\xDA\xC4\xC4\xC4\xBF");
    WINDOW *t = wn_open(0, 10, 10, 8, 2, 0x07, 0x3F);
    wn_title(t, "name");
    ASSERT_EQ(wn_border(t, 1), 1);
    EXPECT_EQ(text_at(10, 10, 10), "\xDA" + std::string(8, '\xC4') + "\xBF");
    EXPECT_EQ(cell_at(11, 19), cell(0xB3, 0x3F));
    ASSERT_EQ(wn_dborder(t, '1', '2', '-', '|', '3', '4'), 1);
    EXPECT_EQ(text_at(10, 10, 10), "1--------2");
    EXPECT_EQ(text_at(12, 10, 10), "|        |");
    EXPECT_EQ(text_at(13, 10, 10), "3--------4");
    wn_close(t);
    wn_close(s);
    EXPECT_TRUE(probe::same_screen(base, pc::test::cells()));
}

// A borderless window's frame positions lie partly outside it; only the cells
// inside the window are drawn, so a window at the screen's corner is safe too.
TEST_F(Frame, BorderlessFrameStaysInsideTheWindow) {
    WINDOW *w = wn_open(NOBORDER, 20, 70, 10, 5, 0x17, 0x1E);
    ASSERT_EQ(wn_border(w, 1), 1);
    EXPECT_EQ(text_at(20, 70, 10), "\xDA" + std::string(9, '\xC4'));
    EXPECT_EQ(cell_at(21, 70), cell(0xB3, 0x1E));
    wn_close(w);
    // Column 80 of a row is column 0 of the next in the cell array, so a frame drawn past the
    // right edge would leave a difference here.
    EXPECT_TRUE(probe::same_screen(base, pc::test::cells()));
}

} // namespace
