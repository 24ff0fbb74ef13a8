// bounds_test.cpp: tables that break the rules: no end row in all 100 rows,
// first..last outside the rows, nothing selectable, empty entry texts. The
// library must stay inside the table (the sanitizer build checks the reads).
#include "menu_fixture.h"

namespace {

constexpr int kAtrib = 0x70, kHilite = 0x07;

using BoundsTest = MenuTest;

// A popup table on the heap, its 100 rows all in use and none of them the end.
std::unique_ptr<POPMENU> unterminated_popup() {
    auto m = std::make_unique<POPMENU>();
    for (int i = 0; i < MENU_MAXROWS; ++i)
        m->rows[i] = {static_cast<int16_t>(i % 4), 0, "Row", static_cast<int16_t>(i + 1)};
    m->first = -7;
    m->last = 500;
    return m;
}

TEST_F(BoundsTest, PopupWithoutEndRowStopsAtTheHundredthRow) {
    auto m = unterminated_popup();
    WINDOW *w = wn_textbox(0, 5, 5, 10, 4, kAtrib, kAtrib, m.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(wn_close(w), 1);

    struct Case {
        const char *keys;
        int value;
    };
    const Case cases[] = {
        {"Enter", 1},          // first is taken as row 0
        {"Up Enter", 100},     // last as row 99
        {"Up Down Enter", 1},  // and Down wraps there
        {"Up \"r\" Enter", 1}, // every row begins with R: the search finds row 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        type(c.keys);
        EXPECT_EQ(wn_popup(0, 5, 5, 10, 4, kAtrib, kAtrib, m.get(), 1), c.value);
    }
}

TEST_F(BoundsTest, PopupRangePastTheEndRowStopsAtTheLastRow) {
    POPMENU m{
        nullptr,
        0,
        0,
        0,
        40,
        {{0, 0, "One", 1}, {1, 0, "Two", 2}, {2, 0, "Three", 3}, {MENU_ENDROW, 0, nullptr, 0}}};
    type("Up Enter");
    EXPECT_EQ(wn_popup(0, 5, 5, 10, 4, kAtrib, kAtrib, &m, 1), 3);
    type("Down Down Down Enter");
    EXPECT_EQ(wn_popup(0, 5, 5, 10, 4, kAtrib, kAtrib, &m, 1), 1);
}

TEST_F(BoundsTest, PopupWithNothingSelectableWaitsForEsc) {
    POPMENU m{
        nullptr,
        0,
        0,
        5,
        2,
        {{0, 0, "One", 1}, {1, 0, "Two", 2}, {2, 0, "Three", 3}, {MENU_ENDROW, 0, nullptr, 0}}};
    type("Enter Down \"t\" Space Esc");
    EXPECT_EQ(wn_popup(0, 5, 5, 10, 4, kAtrib, kAtrib, &m, 0), 99);
    EXPECT_EQ(pc::test::keys_waiting(), 0);
    EXPECT_EQ(m.isopen, 0);

    POPMENU none{nullptr, 0, 0, 0, 0, {{MENU_ENDROW, 0, nullptr, 0}}};
    type("Enter Esc");
    EXPECT_EQ(wn_popup(0, 5, 5, 10, 4, kAtrib, kAtrib, &none, 0), 99);
}

// A pulldown table on the heap with 100 exclusive entries and no end row.
struct Unterminated {
    std::unique_ptr<PULLMENU> menu = std::make_unique<PULLMENU>();
    std::vector<std::unique_ptr<char[]>> texts;

    Unterminated() {
        for (int i = 0; i < MENU_MAXROWS; ++i) {
            texts.push_back(std::make_unique<char[]>(7));
            std::memcpy(texts.back().get(), " Item ", 7);
            menu->items[i] = {static_cast<int16_t>(i % 4), 0, texts.back().get(), 'I', 1, 'E',
                              static_cast<int16_t>(i + 1)};
        }
        menu->first = -3;
        menu->last = 1000;
    }
};

TEST_F(BoundsTest, PulldownWithoutEndRowStopsAtTheHundredthEntry) {
    Unterminated u;
    PULLMENU *m = u.menu.get();
    ASSERT_EQ(wn_pmopn(0, 5, 5, 8, 4, kAtrib, kAtrib, 0x7F, m, 1), 1);
    EXPECT_EQ(m->cur, 0);

    type("Up Enter Esc"); // Up wraps to entry 99, Enter marks it
    EXPECT_EQ(wn_pmget(m), 99);
    EXPECT_EQ(u.texts[99][0], kCheck);
    EXPECT_EQ(wn_pmchecked(m, -1), 100);
    EXPECT_EQ(wn_pmchecked(m, 100), 1);
    EXPECT_EQ(wn_pmchecked(m, 101), 0);

    ASSERT_EQ(wn_pmopn(0, 5, 5, 8, 4, kAtrib, kAtrib, 0x7F, m, 1), 1);
    type("\"i\" Esc"); // hot key I on entry 0 marks it and clears entry 99
    EXPECT_EQ(wn_pmget(m), 99);
    EXPECT_EQ(u.texts[0][0], kCheck);
    EXPECT_EQ(u.texts[99][0], ' ');

    wn_pmenable(m, 100, 0);
    EXPECT_EQ(m->items[99].active, 0);
    wn_pmenable(m, 555, 0); // not there: the search ends at the hundredth entry
    EXPECT_EQ(wn_pmtype(m, 100, 'A', 1), 0);
    EXPECT_EQ(wn_pmtype(m, 100, 0, 0), 'A');
    EXPECT_EQ(wn_pmtype(m, 555, 0, 0), 0);
    EXPECT_EQ(wns_pmcheck(m, MENU_MAXROWS), -1);
}

TEST_F(BoundsTest, PulldownRangePastTheEndRowStopsAtTheLastEntry) {
    PullTable t(0, 30,
                {{0, 0, " One ", 'O', 1, 'A', 1},
                 {1, 0, " Two ", 'T', 1, 'A', 2},
                 {2, 0, " Six ", 'S', 1, 'A', 6}});
    ASSERT_EQ(wn_pmopn(0, 5, 5, 8, 3, kAtrib, kAtrib, 0x7F, t.get(), 1), 1);
    type("Up Enter");
    EXPECT_EQ(wn_pmget(t.get()), 6);
    EXPECT_EQ(pc::test::attr(6 + 2, 6), kHilite);
    type("Down Enter");
    EXPECT_EQ(wn_pmget(t.get()), 1);
    EXPECT_EQ(wn_pmchecked(t.get(), -1), -1);
}

TEST_F(BoundsTest, CheckMarkNeedsACheckPosition) {
    auto empty = std::make_unique<char[]>(1); // just the terminator
    PullTable t(0, 1, {{0, 0, " Done ", 'D', 1, 'A', 2}});
    t->items[1] = {1, 0, empty.get(), 'X', 1, 'T', 1};
    t->items[2].row = MENU_ENDROW;
    EXPECT_EQ(wns_pmcheck(t.get(), 1), -1);
    EXPECT_EQ(empty[0], '\0');
    t->items[1].type = 'E';
    EXPECT_EQ(wns_pmcheck(t.get(), 1), -1);
    EXPECT_EQ(empty[0], '\0');

    ASSERT_EQ(wn_pmopn(0, 5, 5, 8, 2, kAtrib, kAtrib, 0x7F, t.get(), 1), 1);
    type("Down Enter \"d\"");
    EXPECT_EQ(wn_pmget(t.get()), 2);
    EXPECT_EQ(empty[0], '\0');
}

} // namespace
