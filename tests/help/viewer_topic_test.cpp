// viewer_topic_test.cpp: showing topics: paging forward and back, leaving with Esc,
// PgUp and after the end, key prefixes, the prompts, the Sorry page, the cursor.
#include <algorithm>
#include <gtest/gtest.h>

#include "winlib/help.h"
#include "winlib/screen.h"
#include "viewer_fixture.h"
#include "winlib/window.h"

namespace {

// Checks the help viewer from end to end: a test writes a help text and its index, sets up the
// window with wn_hlinit, scripts the keys, calls wn_help, and then compares the screens that
// shown() recorded. Each key the viewer takes accounts for one recorded screen, so the number of
// screens and script_remaining() tell where it stopped. The keys must be scripted first, because
// wn_help returns only after the viewer has left. The start of its argument picks the work: % asks
// for a topic, $ and @ are control keys, and a plain name loads another help set.
constexpr int kTextAttr = 0x17;
constexpr int kBorderAttr = 0x1E;
// 0x17 | 0x08 = 0x1F: the same colours with the intensity bit of the foreground set.
constexpr int kPromptAttr = kTextAttr | 0x08;
// 73 characters long, so a 78-column row has 5 blanks after it; kEnd has 68 and leaves 10.
const std::string kMore =
    " Esc to quit help, PgUp for previous screen, any other key to continue...";
const std::string kEnd = " End of help, PgUp for previous screen, any other key to continue...";

class HelpTopic : public HelpViewerTest {
  protected:
    // A full-height help window at (0, col): interior row r is screen row r + 1.
    void init(const std::string &text, int col = 0, int width = 78, int height = 23) {
        write_help({{"%a%", after(text, "%a%")}, {"%b%", after(text, "%b%")}}, text);
        ASSERT_EQ(wn_hlinit(0, col, width, height, kTextAttr, kBorderAttr, "t"), 1);
        col_ = col;
        width_ = width;
    }
    // The interior text of row r on a shown screen.
    std::string row(const Shown &s, int r) const { return s.text(r + 1, col_ + 1, width_); }
    // Topic %a% holding "line 1" .. "line n", then `more` (further pages).
    static std::string numbered_lines(int n, const std::string &more = "") {
        std::string text = "%a%\n";
        for (int i = 1; i <= n; ++i)
            text += "line " + std::to_string(i) + "\n";
        return text + more + "*END*\n";
    }
    static std::string pad(std::string s, int width) {
        s.resize(width, ' ');
        return s;
    }

    int col_ = 0, width_ = 78;
};

// A .cp line ends a page and *END* ends the topic; neither is shown as text. The pages shrink from
// three lines to one, so leftovers of page one would be seen on page two.
const std::string kThreePages = "%a%\n"
                                "one first\none second\none third\n"
                                ".cp\n"
                                "two only\n"
                                ".cp\n"
                                "three last\n"
                                "*END*\n";

TEST_F(HelpTopic, PagesForwardAndBackAndLeavesTheScreenAsItWas) {
    init(kThreePages);
    const Shown before = screen_now();
    // The screens are page one, page two, page three with the end prompt, then page two again
    // after PgUp; Esc is taken there. That makes four keys and four screens.
    keys("Enter Enter PgUp Esc");
    EXPECT_EQ(wn_help("%a%"), 1);

    const auto s = shown();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(row(s[0], 0), pad("one first", 78));
    EXPECT_EQ(row(s[0], 2), pad("one third", 78));
    EXPECT_EQ(row(s[0], 22), pad(kMore, 78));
    // The window is cleared before the next page: nothing of page one is left.
    EXPECT_EQ(row(s[1], 0), pad("two only", 78));
    EXPECT_EQ(row(s[1], 1), pad("", 78));
    EXPECT_EQ(row(s[1], 2), pad("", 78));
    EXPECT_EQ(row(s[1], 22), pad(kMore, 78));
    EXPECT_EQ(row(s[2], 0), pad("three last", 78));
    EXPECT_EQ(row(s[2], 22), pad(kEnd, 78));
    // PgUp after the end goes back one page, with the page-break prompt again.
    EXPECT_EQ(row(s[3], 0), pad("two only", 78));
    EXPECT_EQ(row(s[3], 22), pad(kMore, 78));

    // Text in the window's attribute, the prompt with intensity, the rest blank.
    for (int c = 0; c < 78; ++c) {
        // Screen row 1 is interior row 0 and row 23 is interior row 22; column c + 1 skips the
        // left frame. On the prompt row columns 0-72 are bright and 73-77 keep the plain
        // attribute.
        ASSERT_EQ(s[0].attr(1, c + 1), kTextAttr) << c;
        const int prompt_len = static_cast<int>(kMore.size());
        ASSERT_EQ(s[0].attr(23, c + 1), c < prompt_len ? kPromptAttr : kTextAttr) << c;
    }
    EXPECT_EQ(s[0].attr(0, 0), kBorderAttr);

    const Shown after_help = screen_now();
    EXPECT_EQ(after_help.cells, before.cells);
    // No window is left on the window list, so the help window was closed and not just painted
    // over.
    EXPECT_EQ(wtop, nullptr);
    // The cursor was read after wn_open parked it, so it is left parked.
    EXPECT_EQ(pc::test::cursor_row(), 25);
    EXPECT_EQ(pc::test::cursor_col(), 80);
}

TEST_F(HelpTopic, PgUpOnTheFirstPageLeaves) {
    init(kThreePages);
    const Shown before = screen_now();
    // The extra Enter must stay in the script: it proves that PgUp ended the viewer, which did not
    // wait for another key.
    keys("PgUp Enter");
    EXPECT_EQ(wn_help("%a%"), 1);
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_EQ(pc::test::script_remaining(), 1u);
    EXPECT_EQ(screen_now().cells, before.cells);
}

TEST_F(HelpTopic, AfterTheEndAnyKeyButPgUpLeaves) {
    init("%a%\nfirst\n.cp\nsecond\n*END*\n");
    // The first Enter turns the page, "x" leaves at the end prompt, and the last Enter is never
    // read.
    keys("Enter \"x\" Enter");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(row(s[1], 0), pad("second", 78));
    EXPECT_EQ(row(s[1], 22), pad(kEnd, 78));
    EXPECT_EQ(pc::test::script_remaining(), 1u);
}

TEST_F(HelpTopic, EscLeavesFromAnyPage) {
    init(kThreePages);
    keys("Enter Esc Enter");
    EXPECT_EQ(wn_help("%a%"), 1);
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_EQ(pc::test::script_remaining(), 1u);
}

struct PrefixCase {
    const char *asked;
    const char *first_line; // of the topic shown
};

// Found by googletest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const PrefixCase &c, std::ostream *os) {
    *os << c.asked;
}

class HelpKeyPrefix : public HelpTopic, public testing::WithParamInterface<PrefixCase> {};

TEST_P(HelpKeyPrefix, FirstEntryBeginningWithTheKeyWins) {
    // The longer key stands first on purpose. "%terminal" is a prefix of both keys and gets the
    // first entry, while "%terminal%" differs from "%terminals%" at its last character and so
    // falls through to the second.
    const std::string text = "%terminals%\nall terminals\n*END*\n"
                             "%terminal%\none terminal\n*END*\n";
    write_help(
        {{"%terminals%", after(text, "%terminals%")}, {"%terminal%", after(text, "%terminal%")}},
        text);
    ASSERT_EQ(wn_hlinit(0, 0, 78, 23, kTextAttr, kBorderAttr, "t"), 1);
    keys("Esc");
    EXPECT_EQ(wn_help(GetParam().asked), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(row(s[0], 0), pad(GetParam().first_line, 78));
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpKeyPrefix,
                         testing::Values(PrefixCase{"%terminal%", "one terminal"},
                                         PrefixCase{"%terminals%", "all terminals"},
                                         PrefixCase{"%termin", "all terminals"},
                                         PrefixCase{"%terminal", "all terminals"},
                                         PrefixCase{"%", "all terminals"}),
                         [](const testing::TestParamInfo<PrefixCase> &info) {
                             // The key as a name: each % as _ ("%termin" is _termin).
                             std::string name = info.param.asked;
                             std::replace(name.begin(), name.end(), '%', '_');
                             return name;
                         });

TEST_F(HelpTopic, IndexWithBlankAndCommentLinesLoads) {
    const std::string text = "%a%\nfirst topic\n*END*\n%b%\nsecond topic\n*END*\n";
    write_file("t.hlp", text);
    // An entry is two lines, the key and then its offset. Blank lines, a line of spaces, and lines
    // starting with ; or # may stand between entries.
    write_file("t.ndx", "; index of t.hlp\n\n%a%\n" + std::to_string(after(text, "%a%")) +
                            "\n\n# comment line\n   \n%b%\n" + std::to_string(after(text, "%b%")) +
                            "\n\n");
    ASSERT_EQ(wn_hlinit(0, 0, 78, 23, kTextAttr, kBorderAttr, "t"), 1);
    keys("Esc Esc");
    // The later topic is asked for first, so the second call has to go back in the text file.
    EXPECT_EQ(wn_help("%b%"), 1);
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(row(s[0], 0), pad("second topic", 78));
    EXPECT_EQ(row(s[1], 0), pad("first topic", 78));
    // Comment lines are no entries: a key that begins like one is not found.
    keys("Esc");
    EXPECT_EQ(wn_help("%;"), 0);
}

TEST_F(HelpTopic, SecondInitReturnsOneAtOnceAndOpensNothingAgain) {
    init(kThreePages);
    std::remove("t.ndx");
    std::remove("t.hlp");
    testing::internal::CaptureStdout();
    // Every argument differs from the first call, so taking over any of them would show up below
    // as another place, size, colour or text.
    EXPECT_EQ(wn_hlinit(3, 3, 20, 5, 0x70, 0x70, "elsewhere"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(pc::test::dump_count(), 0u);
    // The first set-up still holds: its geometry, its index, its open help text file.
    keys("Esc");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(row(s[0], 0), pad("one first", 78));
}

TEST_F(HelpTopic, TwentyTwoLinePageFillsRowsZeroToTwentyOne) {
    // 22 lines take interior rows 0-21 and leave row 22, the last of 23, to the prompt.
    init(numbered_lines(22));
    keys("Esc");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 1u);
    for (int r = 0; r < 22; ++r)
        EXPECT_EQ(row(s[0], r), pad("line " + std::to_string(r + 1), 78));
    EXPECT_EQ(row(s[0], 22), pad(kEnd, 78));
    EXPECT_EQ(s[0].chr(24, 0), 0xC8); // the bottom frame is untouched
    EXPECT_EQ(s[0].chr(24, 1), 0xCD);
}

TEST_F(HelpTopic, OnA132By50ScreenAWindowOfItsSizeShowsFullLinesAndEveryRow) {
    // The size has to change before init: a 130 x 48 window with its frame needs 132 columns and
    // 50 rows.
    pc::test::set_screen(50, 132);
    ASSERT_EQ(wns_vidseg(), 0xB800);
    // Running digits make a lost, shifted or wrapped character visible, which a row of equal
    // letters would hide.
    std::string wide;
    for (int i = 0; i < 130; ++i)
        wide += static_cast<char>('0' + i % 10);
    std::string text = "%a%\n" + wide + "\n";
    // With the wide line this makes 47 lines for rows 0-46; the prompt then takes row 47, the last
    // interior row.
    for (int i = 2; i <= 47; ++i)
        text += "line " + std::to_string(i) + "\n";
    init(text + "*END*\n", 0, 130, 48);
    keys("Esc");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 1u);
    ASSERT_EQ(s[0].cells.size(), 50u);
    ASSERT_EQ(s[0].cells[0].size(), 132u);
    EXPECT_EQ(row(s[0], 0), wide) << "a line of the window's width on one row";
    for (int r = 1; r < 47; ++r)
        EXPECT_EQ(row(s[0], r), pad("line " + std::to_string(r + 1), 130));
    EXPECT_EQ(row(s[0], 47), pad(kEnd, 130));
    EXPECT_EQ(s[0].chr(49, 0), 0xC8); // the bottom frame on the last row
    EXPECT_EQ(s[0].chr(49, 131), 0xBC);
}

// On 80 x 24 a full-height window has 22 rows inside: a page of 22 lines fills them
// all and the prompt goes in the bottom frame, cut at its corners, the frame's own
// cells back under a shorter prompt and the screen as it was after the topic.
TEST_F(HelpTopic, OnAn80By24ScreenAFullHeightWindowShowsEveryLineAndThePromptInItsFrame) {
    pc::test::set_screen(24, 80);
    ASSERT_EQ(wns_vidseg(), 0xB800);
    wn_scrsize(24, 80); // a smaller screen than 25 rows is the program's choice
    ASSERT_EQ(scr_rows, 24);
    init(numbered_lines(22, ".cp\nlast page\n"), 0, 78, 22);
    const Shown before = screen_now();
    keys("Enter Enter");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 2u);
    ASSERT_EQ(s[0].cells.size(), 24u);
    for (int r = 0; r < 22; ++r)
        EXPECT_EQ(row(s[0], r), pad("line " + std::to_string(r + 1), 78)) << r;
    EXPECT_EQ(row(s[1], 0), pad("last page", 78));
    const struct {
        int page;
        const std::string &prompt;
    } cases[] = {{0, kMore}, {1, kEnd}};
    for (const auto &c : cases) {
        const Shown &shot = s[c.page];
        const int n = static_cast<int>(c.prompt.size());
        EXPECT_EQ(shot.text(23, 1, n), c.prompt) << c.page;
        EXPECT_EQ(shot.chr(23, 0), 0xC8) << c.page; // the corners stay
        EXPECT_EQ(shot.chr(23, 79), 0xBC) << c.page;
        for (int col = 1; col <= 78; ++col) {
            const bool in_prompt = col <= n;
            ASSERT_EQ(shot.attr(23, col), in_prompt ? kPromptAttr : kBorderAttr) << c.page << col;
            if (!in_prompt) {
                ASSERT_EQ(shot.chr(23, col), 0xCD) << c.page << col;
            }
        }
    }
    // The topic's window is gone: every cell is as it was.
    const Shown after = screen_now();
    for (int r = 0; r < 24; ++r)
        for (int col = 0; col < 80; ++col)
            ASSERT_EQ(after.cells[r][col], before.cells[r][col]) << r << col;
}

// A window shorter than the screen's full height on 80 x 24 keeps its bottom frame
// and shows no prompt, as a short window does on 25 rows.
class HelpTopicShortOn24 : public HelpTopic, public ::testing::WithParamInterface<int> {};

TEST_P(HelpTopicShortOn24, KeepsItsBottomFrameAndShowsNoPrompt) {
    const int height = GetParam();
    pc::test::set_screen(24, 80);
    ASSERT_EQ(wns_vidseg(), 0xB800);
    wn_scrsize(24, 80);
    init(numbered_lines(3), 0, 78, height);
    keys("Esc");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(row(s[0], 2), pad("line 3", 78));
    EXPECT_EQ(s[0].text(height + 1, 0, 3), "\xC8\xCD\xCD");
    EXPECT_EQ(s[0].text(height + 1, 77, 3), "\xCD\xCD\xBC");
    for (int r = 3; r < height; ++r)
        EXPECT_EQ(row(s[0], r), pad("", 78)) << r;
}

INSTANTIATE_TEST_SUITE_P(Heights, HelpTopicShortOn24, ::testing::Values(10, 21));

TEST_F(HelpTopic, TwentyThirdLineIsCoveredByThePromptAndLaterLinesAreNotShown) {
    init(numbered_lines(24));
    keys("Esc");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(row(s[0], 21), pad("line 22", 78));
    EXPECT_EQ(row(s[0], 22), pad(kEnd, 78)); // 24 lines fit the page's 23 + 1 line buffers
    EXPECT_EQ(s[0].text(24, 0, 3), "\xC8\xCD\xCD");
}

TEST_F(HelpTopic, PromptsAreCutInANarrowerWindow) {
    // The frame stands in columns 10 and 51 with the text in 11-50, so columns 52-79, 28 cells,
    // must stay blank.
    init("%a%\nfirst\n.cp\nsecond\n*END*\n", 10, 40);
    keys("Enter Esc");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(row(s[0], 22), kMore.substr(0, 40));
    EXPECT_EQ(row(s[1], 22), kEnd.substr(0, 40));
    EXPECT_EQ(s[0].chr(23, 51), 0xBA); // the right frame is untouched
    EXPECT_EQ(s[0].text(23, 52, 28), std::string(28, ' '));
}

TEST_F(HelpTopic, ShortWindowShowsNoPromptAndOnlyItsRows) {
    init(numbered_lines(11), 0, 30, 10);
    const Shown before = screen_now();
    keys("Esc");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 1u);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(row(s[0], r), pad("line " + std::to_string(r + 1), 30));
    EXPECT_EQ(s[0].text(11, 0, 3), "\xC8\xCD\xCD");
    // Nothing below the window or beside it changed.
    for (int r = 12; r < 25; ++r)
        for (int c = 0; c < 80; ++c)
            ASSERT_EQ(s[0].cells[r][c], before.cells[r][c]) << r << c;
}

TEST_F(HelpTopic, UnknownKeyShowsTheSorryPageAndPutsTheCursorBack) {
    init(kThreePages);
    // Set after init, so that the viewer finds a known position. A topic that is shown leaves the
    // cursor parked at 25, 80; this path gives back 5, 7.
    wns_cursor(0, 5, 7);
    const Shown before = screen_now();
    keys("Enter");
    EXPECT_EQ(wn_help("%nothing%"), 0);
    const auto s = shown();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(row(s[0], 0), pad(" Sorry... No info on %nothing%", 78));
    EXPECT_EQ(row(s[0], 1), pad(" Press any key to continue...", 78));
    EXPECT_EQ(row(s[0], 2), pad("", 78));
    EXPECT_EQ(screen_now().cells, before.cells);
    // wn_close put back the cursor that wn_open found.
    EXPECT_EQ(pc::test::cursor_row(), 5);
    EXPECT_EQ(pc::test::cursor_col(), 7);
}

TEST_F(HelpTopic, AVeryLongUnknownKeyIsCutToTheLine) {
    init(kThreePages);
    keys("Enter");
    const std::string key = "%" + std::string(600, 'k');
    EXPECT_EQ(wn_help(key.c_str()), 0);
    const auto s = shown();
    ASSERT_EQ(s.size(), 1u);
    // The fixed text takes 21 columns and % one more, which leaves 78 - 22 = 56 for the k's.
    EXPECT_EQ(row(s[0], 0), " Sorry... No info on %" + std::string(56, 'k'));
}

TEST_F(HelpTopic, ControlKeysOfTheDispatcher) {
    init(kThreePages);
    EXPECT_EQ(wn_help("$"), 0);
    EXPECT_EQ(wn_help("$anything"), 0);
    EXPECT_EQ(wn_help(nullptr), 0);
    EXPECT_EQ(wn_help("@"), 1); // the tables exist already: nothing is taken again
    EXPECT_EQ(pc::test::dump_count(), 0u);
}

TEST_F(HelpTopic, WindowThatCannotOpenShowsNothing) {
    write_help({{"%a%", after(kThreePages, "%a%")}}, kThreePages);
    // Row 5 plus 23 + 2 rows ends far below row 24. The set-up still returns 1; the refusal comes
    // only when wn_help tries to open the window.
    ASSERT_EQ(wn_hlinit(5, 0, 78, 23, kTextAttr, kBorderAttr, "t"), 1); // does not fit
    const Shown before = screen_now();
    EXPECT_EQ(wn_help("%a%"), 0);
    EXPECT_EQ(pc::test::dump_count(), 0u);
    EXPECT_EQ(screen_now().cells, before.cells);
}

TEST_F(HelpTopic, ABaseNameMayBeLoadedAgainDirectly) {
    init(kThreePages);
    const std::string other = "%z%\nanother set\n*END*\n";
    write_file("u.hlp", other);
    // The offset 4 is the length of "%z%" and its line end.
    write_file("u.ndx", "%z%\n4\n");
    EXPECT_EQ(wn_help("u"), 1);
    // One Esc is for the Sorry page of %a%, the other for the topic %z%; this is also why the last
    // check looks at back().
    keys("Esc Esc");
    EXPECT_EQ(wn_help("%a%"), 0); // the old index was replaced
    EXPECT_EQ(wn_help("%z%"), 1);
    EXPECT_EQ(row(shown().back(), 0), pad("another set", 78));
}

} // namespace
