// checkmark_test.cpp: the state programs keep in pulldown tables: toggles and
// exclusive groups with their check marks, enabling entries, entry types.
#include "menu_fixture.h"

namespace {

constexpr int kAtrib = 0x70, kBatrib = 0x70, kHatrib = 0x7F;
constexpr int kTop = 2, kLeft = 1; // interior of a pulldown opened at (1, 0)

int open(PullTable &t, int height) {
    return wn_pmopn(0, 1, 0, 9, height, kAtrib, kBatrib, kHatrib, t.get(), 1);
}

PullTable make_toggles() {
    return PullTable(0, 2,
                     {{0, 0, " Color   ", 'C', 1, 'T', 1},
                      {1, 0, " Sound   ", 'S', 1, 'T', 2},
                      {2, 0, " Done    ", 'D', 1, 'A', 3}});
}

// Three exclusive entries, one that an exclusive entry never unchecks, an action.
PullTable make_group(const char *keep_text = " Keep    ") {
    return PullTable(0, 4,
                     {{0, 0, " Amdex   ", 'A', 1, 'E', 1},
                      {1, 0, " Epson   ", 'E', 1, 'E', 2},
                      {2, 0, " HP      ", 'H', 1, 'E', 3},
                      {3, 0, keep_text, 'K', 1, 'S', 4},
                      {4, 0, " Done    ", 'D', 1, 'A', 5}});
}

// The check position of entry i, in the table and on the screen.
void expect_mark(PullTable &t, int i, bool marked) {
    SCOPED_TRACE(::testing::Message() << "entry " << i);
    const char want = marked ? kCheck : ' ';
    EXPECT_EQ(t.text(i)[0], want);
    EXPECT_EQ(pc::test::chr(kTop + t->items[i].row, kLeft + t->items[i].col),
              static_cast<uint8_t>(want));
}

using CheckMarkTest = MenuTest;

TEST_F(CheckMarkTest, ToggleFlipsItsMarkAndTheMenuStaysUp) {
    struct Case {
        const char *keys;
        bool color, sound;
    };
    const Case cases[] = {
        {"Enter \"d\"", true, false},
        {"Enter Enter \"d\"", false, false}, // twice: as it was
        {"\"s\" \"d\"", false, true},        // by hot key, without Enter
        {"\"s\" \"s\" \"d\"", false, false},
        {"Enter Down Enter \"d\"", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        PullTable t = make_toggles();
        ASSERT_EQ(open(t, 3), 1);
        type(c.keys);
        EXPECT_EQ(wn_pmget(t.get()), 3);
        EXPECT_EQ(pc::test::keys_waiting(), 0);
        expect_mark(t, 0, c.color);
        expect_mark(t, 1, c.sound);
        EXPECT_EQ(wn_pmchecked(t.get(), 1), c.color ? 1 : 0);
        EXPECT_EQ(wn_pmchecked(t.get(), 2), c.sound ? 1 : 0);
        EXPECT_EQ(pc::test::attr(kTop, kLeft), kAtrib); // Color drawn normal again
        EXPECT_EQ(wn_pmcls(t.get()), 1);
    }
}

TEST_F(CheckMarkTest, MarksLiveInTheTableAcrossOpenings) {
    PullTable t = make_toggles();
    ASSERT_EQ(open(t, 3), 1);
    type("Enter Esc");
    EXPECT_EQ(wn_pmget(t.get()), 99);
    ASSERT_EQ(open(t, 3), 1);
    expect_mark(t, 0, true);
}

TEST_F(CheckMarkTest, ExclusiveEntryClearsTheOthersAndItsOwnMark) {
    struct Case {
        const char *keys;
        int checked; // wn_pmchecked(-1) afterwards
        bool amdex, epson, hp;
    };
    const Case cases[] = {
        {"\"d\"", -1, false, false, false}, // an empty group
        {"Enter \"d\"", 1, true, false, false},
        // Epson clears Amdex, which is redrawn without its mark.
        {"Enter Down Enter \"d\"", 2, false, true, false},
        {"Enter Enter \"d\"", -1, false, false, false}, // the marked one again clears it
        {"\"e\" \"h\" \"d\"", 3, false, false, true},   // by hot keys
        {"\"e\" \"e\" \"d\"", -1, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        PullTable t = make_group();
        ASSERT_EQ(open(t, 5), 1);
        type(c.keys);
        EXPECT_EQ(wn_pmget(t.get()), 5);
        expect_mark(t, 0, c.amdex);
        expect_mark(t, 1, c.epson);
        expect_mark(t, 2, c.hp);
        EXPECT_EQ(wn_pmchecked(t.get(), -1), c.checked);
        EXPECT_EQ(wn_pmcls(t.get()), 1);
    }
}

TEST_F(CheckMarkTest, ExclusiveEntryKeepsTheMarkOfAnSEntry) {
    PullTable t = make_group("\xFBKeep    ");
    ASSERT_EQ(open(t, 5), 1);
    EXPECT_EQ(wn_pmchecked(t.get(), -1), 4);
    type("Down Enter \"d\"");
    EXPECT_EQ(wn_pmget(t.get()), 5);
    expect_mark(t, 1, true);
    expect_mark(t, 3, true);
    EXPECT_EQ(wn_pmchecked(t.get(), -1), 2);
}

TEST_F(CheckMarkTest, EveryMarkAnExclusiveEntryClearsIsRedrawn) {
    // Two toggles already marked share the range with an exclusive entry.
    PullTable t(0, 3,
                {{0, 0, "\xFBX axis  ", 'X', 1, 'T', 1},
                 {1, 0, "\xFBY axis  ", 'Y', 1, 'T', 2},
                 {2, 0, " Neither ", 'N', 1, 'E', 3},
                 {3, 0, " Done    ", 'D', 1, 'A', 4}});
    ASSERT_EQ(open(t, 4), 1);
    expect_mark(t, 0, true);
    expect_mark(t, 1, true);
    type("\"n\" \"d\"");
    EXPECT_EQ(wn_pmget(t.get()), 4);
    expect_mark(t, 0, false);
    expect_mark(t, 1, false);
    expect_mark(t, 2, true);
}

TEST_F(CheckMarkTest, CheckReportsTheEntryItUnmarked) {
    PullTable t = make_group();
    EXPECT_EQ(wns_pmcheck(t.get(), 0), -1); // marks Amdex
    EXPECT_EQ(wns_pmcheck(t.get(), 2), 0);  // marks HP, clears Amdex
    EXPECT_EQ(t.text(0)[0], ' ');
    EXPECT_EQ(t.text(2)[0], kCheck);
    EXPECT_EQ(wns_pmcheck(t.get(), 2), -1); // clears HP itself
    EXPECT_EQ(t.text(2)[0], ' ');
    EXPECT_EQ(wns_pmcheck(t.get(), 4), -1); // an action: unchanged
    EXPECT_EQ(t.text(4)[0], ' ');
    EXPECT_EQ(wns_pmcheck(t.get(), 5), -1); // the end row
    EXPECT_EQ(wns_pmcheck(t.get(), -1), -1);
}

TEST_F(CheckMarkTest, EnableChangesNothingOnTheScreenUntilTheNextDraw) {
    PullTable t(0, 3,
                {{0, 0, " Open    ", 'O', 1, 'A', 1},
                 {1, 0, " Save    ", 'S', 1, 'A', 2},
                 {2, 0, " Print   ", 'P', 0, 'A', 3},
                 {3, 0, " Quit    ", 'Q', 1, 'A', 4}});
    ASSERT_EQ(open(t, 4), 1);
    const std::vector<uint16_t> drawn = pc::test::cells();
    wn_pmenable(t.get(), 3, 1);
    EXPECT_EQ(t->items[2].active, 1);
    EXPECT_EQ(pc::test::cells(), drawn);
    EXPECT_EQ(pc::test::attr(kTop + 2, kLeft + 1), kAtrib); // no hot key yet

    ASSERT_EQ(open(t, 4), 1); // drawn again
    EXPECT_EQ(pc::test::attr(kTop + 2, kLeft + 1), kHatrib);
    type("Down Down Enter");
    EXPECT_EQ(wn_pmget(t.get()), 3);

    wn_pmenable(t.get(), 2, 0);
    EXPECT_EQ(t->items[1].active, 0);
    wn_pmenable(t.get(), 4, 7); // anything but 1 disables
    EXPECT_EQ(t->items[3].active, 0);
    wn_pmenable(t.get(), 42, 1); // no such value: nothing changes
    type("Up Enter");
    EXPECT_EQ(wn_pmget(t.get()), 1);
}

TEST_F(CheckMarkTest, EntriesAreFoundByValueWithinFirstToLast) {
    PullTable t(1, 2,
                {{0, 0, " Title   ", ' ', 0, 'A', 9},
                 {1, 0, " One     ", 'O', 1, 'A', 1},
                 {2, 0, " Two     ", 'T', 1, 'A', 2},
                 {3, 0, " Note    ", ' ', 0, 'A', 3}});
    EXPECT_EQ(wn_pmtype(t.get(), 2, 0, 0), 'A');
    EXPECT_EQ(wn_pmtype(t.get(), 2, 'S', 1), 0);
    EXPECT_EQ(wn_pmtype(t.get(), 2, 0, 0), 'S');
    EXPECT_EQ(t->items[2].type, 'S');
    EXPECT_EQ(wn_pmtype(t.get(), 1, 0x4554, 1), 0); // the low byte only
    EXPECT_EQ(t->items[1].type, 0x54);

    // Values outside first..last are not found.
    wn_pmenable(t.get(), 9, 1);
    wn_pmenable(t.get(), 3, 1);
    EXPECT_EQ(t->items[0].active, 0);
    EXPECT_EQ(t->items[3].active, 0);
    EXPECT_EQ(wn_pmtype(t.get(), 3, 'E', 1), 0);
    EXPECT_EQ(t->items[3].type, 'A');
    EXPECT_EQ(wn_pmchecked(t.get(), 3), 0);
}

} // namespace
