// popup_test.cpp: text boxes and popup menus under scripted keys: the bar's
// moves and wrap, the first-letter search, Enter and Esc, the close flag.
#include "menu_fixture.h"

namespace {

constexpr int kTop = 5, kLeft = 10, kWidth = 20, kHeight = 6;
constexpr int kAtrib = 0x17, kBatrib = 0x1F;
constexpr int kHilite = 0x71; // the text attribute with its colours swapped

// Rows 1 to 4 are selectable; the title and the last line are shown only.
POPMENU make_menu() {
    return POPMENU{nullptr,
                   0,
                   0,
                   1,
                   4,
                   {{0, 1, "Pick a line", 0},
                    {1, 2, "Alpha", 1},
                    {2, 2, "Beta", 2},
                    {3, 2, " blank-led", 3},
                    {4, 2, "Gamma", 4},
                    {5, 1, "Esc leaves", 0},
                    {MENU_ENDROW, 0, nullptr, 0}}};
}

int popup(POPMENU &m, int close) {
    return wn_popup(0, kTop, kLeft, kWidth, kHeight, kAtrib, kBatrib, &m, close);
}

class PopupTest : public MenuTest {
  protected:
    // Checks row i of the table on the screen in the given attribute.
    static void expect_row(const POPMENU &m, int i, int atrib) {
        SCOPED_TRACE(::testing::Message() << "row " << i);
        const MENUITEM &r = m.rows[i];
        expect_run(kTop + 1 + r.row, kLeft + 1 + r.col, r.text, atrib);
    }
    // Every row in the text attribute except `bar`, which carries the highlight.
    static void expect_bar_on(const POPMENU &m, int bar) {
        for (int i = 0; i < 6; ++i)
            expect_row(m, i, i == bar ? kHilite : kAtrib);
    }
};

TEST_F(PopupTest, OpensWithEveryRowAndTheBarOnFirst) {
    POPMENU m = make_menu();
    type("Enter");
    EXPECT_EQ(popup(m, 0), 1);
    EXPECT_EQ(m.isopen, 1);
    ASSERT_NE(m.win, nullptr);
    EXPECT_EQ(m.win, wtop);
    EXPECT_EQ(m.cur, 1);
    expect_bar_on(m, 1);
    EXPECT_EQ(pc::test::cell(0, kTop, kLeft), 0xC9 + 256 * kBatrib); // the frame's corner
    // Cursor synchronisation is off: the hardware cursor stays parked.
    EXPECT_EQ(pc::test::cursor_row(), 25);
    EXPECT_EQ(pc::test::cursor_col(), 80);
}

TEST_F(PopupTest, KeysMoveTheBarAndEnterChooses) {
    struct Case {
        const char *keys;
        int value;
    };
    const Case cases[] = {
        {"Enter", 1},
        {"Down Down Down Down Enter", 1}, // Down on last wraps to first
        {"Up Enter", 4},                  // Up on first wraps to last
        {"Right Right Enter", 3},         // Right is Down
        {"Left Enter", 4},                // Left is Up
        {"Del Enter", 4},                 // Del is Up
        {"Down Del Enter", 1},
        {"Bksp Enter", 4},
        {"\"g\" Enter", 4}, // lower case finds the upper-case first letter
        {"\"G\" Enter", 4},
        {"\"b\" Enter", 2},                // "Beta", not the blank-led line
        {"Down Down Down \"a\" Enter", 1}, // the search starts at first
        {"\"p\" Enter", 1},                // the title is not selectable
        {"\"e\" Enter", 1},                // nor is the last line
        {"\"z\" Enter", 1},                // no line begins with Z
        {"Down Enter", 2},                 // Down is a move only, no search for a blank
        {"Space Enter", 3},                // Space moves down, then on to the blank-led line
        {"Down Down Down Space Enter", 3}, // wraps to Alpha, then the blank-led line
        {"\"g\" Esc", 99},                 // a letter moves the bar but chooses nothing
        {"Esc", 99},
        {"Down Down Esc", 99},
    };
    const std::vector<uint16_t> before = pc::test::cells();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        POPMENU m = make_menu();
        type(c.keys);
        EXPECT_EQ(popup(m, 1), c.value);
        EXPECT_EQ(pc::test::keys_waiting(), 0);
        EXPECT_EQ(m.isopen, 0);
        EXPECT_EQ(pc::test::cells(), before); // closed: the screen is as it was
    }
}

TEST_F(PopupTest, CloseFlagZeroKeepsTheMenuAndResumesOnTheSameLine) {
    POPMENU m = make_menu();
    const std::vector<uint16_t> before = pc::test::cells();
    type("Down Down Enter");
    EXPECT_EQ(popup(m, 0), 3);
    EXPECT_EQ(m.isopen, 1);
    EXPECT_EQ(m.cur, 3);
    expect_bar_on(m, 3);
    WINDOW *win = m.win;

    // Scribble over two other lines: the next call must not redraw them.
    ASSERT_EQ(wn_putsa(win, 4, 2, "#####", 0x4E), 1);
    ASSERT_EQ(wn_putsa(win, 1, 2, "*****", 0x4E), 1);
    type("Enter");
    // Position and size are ignored while the menu is open.
    EXPECT_EQ(wn_popup(0, 0, 0, 5, 5, kAtrib, kBatrib, &m, 0), 3);
    EXPECT_EQ(m.win, win);
    EXPECT_EQ(wtop, win);
    EXPECT_EQ(pc::test::cell(0, kTop, kLeft), 0xC9 + 256 * kBatrib);
    expect_run(kTop + 1 + 4, kLeft + 3, "#####", 0x4E);
    expect_run(kTop + 1 + 1, kLeft + 3, "*****", 0x4E);
    expect_row(m, 3, kHilite);

    type("Up Enter");
    EXPECT_EQ(popup(m, 0), 2);
    expect_row(m, 3, kAtrib);
    expect_row(m, 2, kHilite);

    // Esc closes the window whatever the close flag says.
    type("Esc");
    EXPECT_EQ(popup(m, 0), 99);
    EXPECT_EQ(m.isopen, 0);
    EXPECT_EQ(wtop, nullptr);
    EXPECT_EQ(pc::test::cells(), before);

    // Reopened: all lines drawn afresh and the bar on first again.
    type("Enter");
    EXPECT_EQ(popup(m, 0), 1);
    expect_bar_on(m, 1);
}

TEST_F(PopupTest, EveryOpeningStartsOnFirst) {
    POPMENU m = make_menu();
    type("Down Down Enter");
    EXPECT_EQ(popup(m, 1), 3);
    EXPECT_EQ(m.cur, 3);
    EXPECT_EQ(m.isopen, 0);
    type("Enter");
    EXPECT_EQ(popup(m, 1), 1); // after Enter with a non-zero close flag

    type("Down Down Enter");
    EXPECT_EQ(popup(m, 0), 3);
    type("Esc");
    EXPECT_EQ(popup(m, 0), 99);
    type("Enter");
    EXPECT_EQ(popup(m, 1), 1); // after Esc
}

TEST_F(PopupTest, AWindowThatCannotOpenReturnsEscWithoutReadingKeys) {
    POPMENU m = make_menu();
    const std::vector<uint16_t> before = pc::test::cells();
    type("Enter");
    EXPECT_EQ(wn_popup(0, 20, kLeft, kWidth, kHeight, kAtrib, kBatrib, &m, 1), 99);
    EXPECT_EQ(m.isopen, 0);
    EXPECT_EQ(m.win, nullptr);
    EXPECT_EQ(pc::test::keys_waiting(), 1);
    EXPECT_EQ(pc::test::cells(), before);
}

TEST_F(PopupTest, TextBoxWritesEveryRowInTheWindowAttributeAndStaysOpen) {
    POPMENU m = make_menu();
    const std::vector<uint16_t> before = pc::test::cells();
    WINDOW *w = wn_textbox(0, kTop, kLeft, kWidth, kHeight, kAtrib, kBatrib, &m);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(wtop, w);
    for (int i = 0; i < 6; ++i)
        expect_row(m, i, kAtrib);
    EXPECT_EQ(m.isopen, 0); // the header is not touched
    EXPECT_EQ(m.win, nullptr);
    EXPECT_EQ(wn_close(w), 1);
    EXPECT_EQ(pc::test::cells(), before);

    EXPECT_EQ(wn_textbox(0, 20, kLeft, kWidth, kHeight, kAtrib, kBatrib, &m), nullptr);
    EXPECT_EQ(pc::test::cells(), before);
}

TEST_F(PopupTest, AWindowThatCannotBeClosedStaysTheMenus) {
    POPMENU m = make_menu();
    const std::vector<uint16_t> before = pc::test::cells();
    type("Enter");
    ASSERT_EQ(popup(m, 0), 1);
    WINDOW *cover = wn_open(0, kTop + 2, kLeft + 2, 10, 3, 0x4F, 0x4F);
    ASSERT_NE(cover, nullptr);

    // Without far memory the covered menu window can be neither raised nor closed.
    const std::vector<uint16_t> hog = hog_far_memory();
    type("Esc");
    EXPECT_EQ(popup(m, 0), 99);
    EXPECT_EQ(m.isopen, 1);
    ASSERT_NE(m.win, nullptr);

    release_far_memory(hog);
    type("Esc");
    EXPECT_EQ(popup(m, 0), 99);
    EXPECT_EQ(m.isopen, 0);
    EXPECT_EQ(m.win, nullptr);
    EXPECT_EQ(wn_close(cover), 1);
    EXPECT_EQ(pc::test::cells(), before);
}

} // namespace
