// pulldown_test.cpp: menu bars and pulldown menus under scripted keys: drawing
// with and without hot keys, moving over enabled entries, choosing, leaving.
#include "menu_fixture.h"

namespace {

constexpr int kAtrib = 0x70, kBatrib = 0x70, kHatrib = 0x7F;
constexpr int kHiText = 0x07; // text attribute with its colours swapped
constexpr int kHiHot = 0x0F;  // (NOT text AND 70h) OR (hot-key AND 0Fh)

// A bar on screen row 0; Run is disabled.
PullTable make_bar() {
    return PullTable(0, 3,
                     {{0, 0, " File ", 'F', 1, 'A', 1},
                      {0, 6, " Edit ", 'E', 1, 'A', 2},
                      {0, 12, " Run ", 'R', 0, 'N', 3},
                      {0, 17, " Help ", 'H', 1, 'A', 4}});
}
int open_bar(PullTable &t, int show) {
    return wn_pmopn(NOBORDER, 0, 0, 80, 1, kAtrib, kBatrib, kHatrib, t.get(), show);
}

// A pulldown with a separator and a disabled entry; interior at screen (2, 1).
constexpr int kDropRow = 1, kDropCol = 0;
PullTable make_drop() {
    return PullTable(0, 4,
                     {{0, 0, " Open    ", 'O', 1, 'A', 1},
                      {1, 0, " Save    ", 'S', 1, 'A', 2},
                      {2, 0, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", ' ', 0, 'A', 0},
                      {3, 0, " Print   ", 'P', 0, 'A', 3},
                      {4, 0, " Quit    ", 'Q', 1, 'A', 4}});
}
int open_drop(PullTable &t, int code = 0) {
    return wn_pmopn(code, kDropRow, kDropCol, 9, 5, kAtrib, kBatrib, kHatrib, t.get(), 1);
}

class PulldownTest : public MenuTest {
  protected:
    // Checks entry i at its screen place: text in `text`, and its hot key in
    // `hot` at the first occurrence of the hot-key character.
    static void expect_entry(PullTable &t, int i, int top, int left, int text, int hot) {
        SCOPED_TRACE(::testing::Message() << "entry " << i);
        const PULLITEM &it = t->items[i];
        const std::string s = it.text;
        const int row = top + it.row, col = left + it.col;
        EXPECT_EQ(chars(row, col, static_cast<int>(s.size())), s);
        const size_t p = s.find(static_cast<char>(it.hotkey));
        for (size_t k = 0; k < s.size(); ++k)
            EXPECT_EQ(pc::test::attr(row, col + static_cast<int>(k)), k == p ? hot : text)
                << "cell " << k;
    }
    static void expect_bar_entry(PullTable &t, int i, int text, int hot) {
        expect_entry(t, i, 0, 0, text, hot);
    }
    static void expect_drop_entry(PullTable &t, int i, int text, int hot) {
        expect_entry(t, i, kDropRow + 1, kDropCol + 1, text, hot);
    }
};

TEST_F(PulldownTest, ShowZeroDrawsPlainlyAndShowOneAddsHotKeysToTheOpenMenu) {
    PullTable bar = make_bar();
    ASSERT_EQ(open_bar(bar, 0), 1);
    EXPECT_EQ(bar->isopen, 1);
    EXPECT_EQ(bar->cur, -1);
    WINDOW *win = bar->win;
    EXPECT_EQ(wtop, win);
    EXPECT_EQ(bar->atrib, kAtrib);
    EXPECT_EQ(bar->batrib, kBatrib);
    EXPECT_EQ(bar->hatrib, kHatrib);
    for (int i = 0; i < 4; ++i)
        expect_bar_entry(bar, i, kAtrib, kAtrib);

    // Other position and attributes: ignored, the stored ones are used.
    ASSERT_EQ(wn_pmopn(0, 5, 5, 20, 3, 0x1E, 0x1E, 0x1C, bar.get(), 1), 1);
    EXPECT_EQ(bar->win, win);
    EXPECT_EQ(wtop, win);
    EXPECT_EQ(bar->cur, 0);
    expect_bar_entry(bar, 0, kAtrib, kHatrib);
    expect_bar_entry(bar, 1, kAtrib, kHatrib);
    expect_bar_entry(bar, 2, kAtrib, kAtrib); // disabled: no hot key
    expect_bar_entry(bar, 3, kAtrib, kHatrib);
}

TEST_F(PulldownTest, BarMovesAlongEnabledEntriesAndChooses) {
    struct Case {
        const char *keys;
        int value;
    };
    const Case cases[] = {
        {"Enter", 1},
        {"Down", 1}, // Down chooses in a bar
        {"Right Enter", 2},
        {"Right Right Enter", 4},       // Run is skipped
        {"Right Right Right Enter", 1}, // wraps from the last to the first
        {"Left Enter", 4},              // and back
        {"Left Left Enter", 2},
        {"Up Up Enter", 1}, // Up does nothing
        {"\"h\"", 4},       // a hot key chooses at once
        {"\"E\"", 2},
        {"\"r\" Enter", 1}, // a disabled entry's hot key does nothing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        PullTable bar = make_bar();
        ASSERT_EQ(open_bar(bar, 1), 1);
        type(c.keys);
        const int chosen = wn_pmget(bar.get());
        EXPECT_EQ(chosen, c.value);
        EXPECT_EQ(pc::test::keys_waiting(), 0);
        // The bar stays up with the chosen entry highlighted and current.
        EXPECT_EQ(bar->isopen, 1);
        const int idx = chosen - 1;
        EXPECT_EQ(bar->cur, idx);
        for (int i = 0; i < 4; ++i) {
            if (i == idx)
                expect_bar_entry(bar, i, kHiText, kHiHot);
            else
                expect_bar_entry(bar, i, kAtrib, i == 2 ? kAtrib : kHatrib);
        }
        EXPECT_EQ(wn_pmcls(bar.get()), 1);
    }
}

TEST_F(PulldownTest, WrapsPassOverDisabledEntriesAtBothEnds) {
    // Disabled entries at both ends of first..last: a wrap crosses them.
    struct Case {
        bool bar;
        const char *keys;
        int value;
    };
    const Case cases[] = {
        {true, "Right Right Enter", 2}, // from C past D and A to B
        {true, "Left Enter", 3},        // from B past A and D to C
        {false, "Down Down Enter", 2},
        {false, "Up Enter", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        const int r = c.bar ? 0 : 1; // a bar keeps every entry on one row
        PullTable t(0, 3,
                    {{0, 0, " A ", 'A', 0, 'A', 1},
                     {r, c.bar ? 4 : 0, " B ", 'B', 1, 'A', 2},
                     {2 * r, c.bar ? 8 : 0, " C ", 'C', 1, 'A', 3},
                     {3 * r, c.bar ? 12 : 0, " D ", 'D', 0, 'A', 4}});
        if (c.bar)
            ASSERT_EQ(open_bar(t, 1), 1);
        else
            ASSERT_EQ(wn_pmopn(0, kDropRow, kDropCol, 3, 4, kAtrib, kBatrib, kHatrib, t.get(), 1),
                      1);
        EXPECT_EQ(t->cur, 1); // the first enabled entry
        type(c.keys);
        EXPECT_EQ(wn_pmget(t.get()), c.value);
        for (int i = 0; i < 4; ++i) {
            const bool on = i == c.value - 1;
            const bool enabled = i == 1 || i == 2;
            const int text = on ? kHiText : kAtrib;
            const int hot = on ? kHiHot : enabled ? kHatrib : kAtrib;
            if (c.bar)
                expect_bar_entry(t, i, text, hot);
            else
                expect_drop_entry(t, i, text, hot);
        }
        EXPECT_EQ(wn_pmcls(t.get()), 1);
    }
}

TEST_F(PulldownTest, BarKeepsItsEntryBetweenCallsAndEscClosesIt) {
    PullTable bar = make_bar();
    const std::vector<uint16_t> before = pc::test::cells();
    ASSERT_EQ(open_bar(bar, 1), 1);
    type("Right Enter");
    EXPECT_EQ(wn_pmget(bar.get()), 2);
    type("Enter");
    EXPECT_EQ(wn_pmget(bar.get()), 2);
    type("Right Esc");
    EXPECT_EQ(wn_pmget(bar.get()), 99);
    EXPECT_EQ(bar->isopen, 0);
    EXPECT_EQ(bar->cur, 1); // leaving does not change it
    EXPECT_EQ(wtop, nullptr);
    EXPECT_EQ(pc::test::cells(), before);
    EXPECT_EQ(wn_pmget(bar.get()), -1);
}

TEST_F(PulldownTest, PulldownMovesOverEnabledEntriesOnly) {
    struct Case {
        const char *keys;
        int value;
    };
    const Case cases[] = {
        {"Enter", 1},
        {"Down Enter", 2},
        {"Down Down Enter", 4},      // the separator and Print are skipped
        {"Down Down Down Enter", 1}, // wraps from the last to the first
        {"Up Enter", 4},             // and back
        {"Up Up Enter", 2},
        {"\"q\"", 4},
        {"\"S\"", 2},
        {"\"p\" Enter", 1}, // disabled hot key ignored
        {"Space Enter", 1}, // the separator's blank hot key: disabled
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        PullTable drop = make_drop();
        ASSERT_EQ(open_drop(drop), 1);
        EXPECT_EQ(drop->cur, 0);
        type(c.keys);
        const int chosen = wn_pmget(drop.get());
        EXPECT_EQ(chosen, c.value);
        EXPECT_EQ(pc::test::keys_waiting(), 0);
        EXPECT_EQ(drop->isopen, 1);
        const int idx = chosen == 4 ? 4 : chosen - 1;
        EXPECT_EQ(drop->cur, idx);
        expect_drop_entry(drop, idx, kHiText, kHiHot);
        // Separators and disabled entries are never highlighted.
        expect_drop_entry(drop, 2, kAtrib, kAtrib);
        expect_drop_entry(drop, 3, kAtrib, kAtrib);
        EXPECT_EQ(wn_pmcls(drop.get()), 1);
    }
}

TEST_F(PulldownTest, LeftRightAndEscLeaveWithThePulldownClosed) {
    struct Case {
        const char *keys;
        int code;
    };
    const Case cases[] = {{"Left", 97}, {"Right", 98}, {"Esc", 99}, {"Down Down Left", 97}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        const std::vector<uint16_t> before = pc::test::cells();
        PullTable drop = make_drop();
        ASSERT_EQ(open_drop(drop, TSHADOW), 1);
        type(c.keys);
        EXPECT_EQ(wn_pmget(drop.get()), c.code);
        EXPECT_EQ(drop->isopen, 0);
        EXPECT_EQ(drop->cur, 0);
        EXPECT_EQ(wtop, nullptr);
        EXPECT_EQ(pc::test::cells(), before); // the window and its shadow are gone
        EXPECT_EQ(wn_pmcls(drop.get()), 0);
    }
}

TEST_F(PulldownTest, EveryOpeningStartsOnTheFirstEnabledEntry) {
    PullTable drop = make_drop();
    ASSERT_EQ(open_drop(drop), 1);
    type("Down Enter");
    EXPECT_EQ(wn_pmget(drop.get()), 2);
    EXPECT_EQ(wn_pmcls(drop.get()), 1);
    ASSERT_EQ(open_drop(drop), 1);
    EXPECT_EQ(drop->cur, 0);
    EXPECT_EQ(wn_pmcls(drop.get()), 1);

    drop->items[0].active = 0;
    ASSERT_EQ(open_drop(drop), 1);
    EXPECT_EQ(drop->cur, 1);
}

TEST_F(PulldownTest, WithoutAnEnabledCurrentEntryOnlyTheWaysOutWork) {
    // Drawn without hot keys, the menu has no current entry.
    PullTable drop = make_drop();
    ASSERT_EQ(wn_pmopn(0, kDropRow, kDropCol, 9, 5, kAtrib, kBatrib, kHatrib, drop.get(), 0), 1);
    ASSERT_EQ(drop->cur, -1);
    type("Enter Down \"o\" Up Right");
    EXPECT_EQ(wn_pmget(drop.get()), 98);

    PullTable bar = make_bar();
    ASSERT_EQ(open_bar(bar, 0), 1);
    type("Enter Down \"f\" Right Left Esc");
    EXPECT_EQ(wn_pmget(bar.get()), 99);
}

TEST_F(PulldownTest, ItemDrawsOneEntryHighlightedOrNormal) {
    PullTable drop = make_drop();
    EXPECT_EQ(wn_pmitem(drop.get(), 1, PM_HILITE), 0); // not open
    ASSERT_EQ(open_drop(drop), 1);
    EXPECT_EQ(wn_pmitem(drop.get(), 1, PM_HILITE), 1);
    expect_drop_entry(drop, 1, kHiText, kHiHot);
    expect_drop_entry(drop, 0, kAtrib, kHatrib);
    EXPECT_EQ(wn_pmitem(drop.get(), 1, PM_NORMAL), 1);
    expect_drop_entry(drop, 1, kAtrib, kHatrib);
    EXPECT_EQ(wn_pmitem(drop.get(), 5, PM_HILITE), 0); // the end row
    EXPECT_EQ(wn_pmitem(drop.get(), -1, PM_HILITE), 0);
}

TEST_F(PulldownTest, AMenuThatCannotOpenStaysClosed) {
    PullTable drop = make_drop();
    const std::vector<uint16_t> before = pc::test::cells();
    EXPECT_EQ(wn_pmopn(0, 20, 0, 9, 5, kAtrib, kBatrib, kHatrib, drop.get(), 1), 0);
    EXPECT_EQ(drop->isopen, 0);
    EXPECT_EQ(drop->win, nullptr);
    EXPECT_EQ(wn_pmget(drop.get()), -1);
    EXPECT_EQ(pc::test::cells(), before);
}

TEST_F(PulldownTest, AWindowThatCannotBeClosedStaysTheMenus) {
    PullTable drop = make_drop();
    const std::vector<uint16_t> before = pc::test::cells();
    ASSERT_EQ(open_drop(drop), 1);
    WINDOW *win = drop->win;
    WINDOW *cover = wn_open(0, 3, 3, 10, 3, 0x4F, 0x4F);
    ASSERT_NE(cover, nullptr);

    const std::vector<uint16_t> hog = hog_far_memory();
    EXPECT_EQ(wn_pmcls(drop.get()), 0);
    EXPECT_EQ(drop->isopen, 1);
    EXPECT_EQ(drop->win, win);
    type("Left");
    EXPECT_EQ(wn_pmget(drop.get()), 97);
    EXPECT_EQ(drop->isopen, 1);

    release_far_memory(hog);
    EXPECT_EQ(wn_pmcls(drop.get()), 1);
    EXPECT_EQ(drop->isopen, 0);
    EXPECT_EQ(drop->win, nullptr);
    EXPECT_EQ(wn_close(cover), 1);
    EXPECT_EQ(pc::test::cells(), before);
}

} // namespace
