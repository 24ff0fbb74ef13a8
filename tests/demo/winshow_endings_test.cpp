// winshow_endings_test.cpp: the show's other ways: started from a directory that
// lacks the pulldown demonstration or the help files, ended by Ctrl-C in a pause.
#include <gtest/gtest.h>

#include "showcheck.h"
#include "showkeys.h"
#include "showrun.h"

namespace demo {
namespace {

TEST(WinshowFiles, WithoutMenushowItExplainsAndGoesOn) {
    TempDir dir;
    copy_from_show(dir.path(), {"corvhl.ndx", "corvhl.hlp"});
    RunOptions o;
    o.cwd = dir.path();
    // Esc at once in the quick-help menu; the explanation waits for a key; in the
    // form a wrong date is refused, then Esc in that field abandons the form.
    o.keys =
        keys::window_show() + "Esc\nSpace\n\"130191\" Enter Space Esc Space\n" + keys::summary();
    RunResult r = run_headless(show_program("winshow"), o);
    ASSERT_EQ(r.status, 0) << r.err;

    int before = r.find(" 100 are as easy as 3!!");
    int menu = r.find("Quick - Help");
    int sorry = r.find("Sorry, MENUSHOW.EXE is not in");
    ASSERT_GE(before, 0);
    ASSERT_GE(menu, 0);
    EXPECT_EQ(sorry, menu + 1) << "Esc as the first key in the menu shows no help";
    ASSERT_GE(sorry, 0);
    const Screen &s = r.screens[sorry];
    EXPECT_TEXT(s, 6, 6, "Sorry, MENUSHOW.EXE is not in");
    EXPECT_TEXT(s, 7, 6, "the current directory.  Pulldown");
    EXPECT_TEXT(s, 8, 6, "demo can not be conducted.");
    EXPECT_TEXT(s, 9, 6, "                              ");
    EXPECT_TEXT(s, 10, 6, "Press any key to continue..");
    // Nothing else has changed since before the hundred windows: they, the popup
    // menu and the help pages have all gone without a trace.
    EXPECT_EQ(differences(r.screens[before], s, {kOutputInterior}), "");

    // The show goes on. A wrong date is refused on the bottom row, and after a key
    // the date field is edited again with the wrong date still in it.
    int invalid = r.find("Invalid date, press any key to continue...", sorry);
    ASSERT_GE(invalid, 0);
    EXPECT_TEXT(r.screens[invalid], 24, 0, "Invalid date, press any key to continue...");
    ASSERT_LT(invalid + 1, static_cast<int>(r.screens.size()));
    EXPECT_TEXT(r.screens[invalid + 1], 12, 12, "Date: 13/01/91");
    EXPECT_FALSE(r.screens[invalid + 1].contains("Invalid date"));

    // The form abandoned there shows zeros and empty texts.
    int summary = r.find("Data entered was:", sorry);
    ASSERT_GE(summary, 0);
    const Screen &f = r.screens[summary];
    EXPECT_TEXT(f, 12, 11, "Date: 00/00/00  Time: 00:00:00");
    EXPECT_TEXT(f, 13, 11, "Name:                                     ");
    EXPECT_TEXT(f, 16, 11, "Tele: (000) 000-0000");
    EXPECT_TEXT(f, 17, 11, "Age:   0");
    EXPECT_EQ(r.screens.back().why, "exit");
}

struct MissingHelp {
    const char *name;
    std::vector<std::string> files;
    bool index_message;
};

void PrintTo(const MissingHelp &m, std::ostream *os) {
    *os << m.name;
}

class WinshowWithoutHelp : public ::testing::TestWithParam<MissingHelp> {};

TEST_P(WinshowWithoutHelp, EndsWithItsMessageAndStatusZero) {
    TempDir dir;
    copy_from_show(dir.path(), GetParam().files);
    RunOptions o;
    o.cwd = dir.path();
    o.keys = keys::window_show() + "# the index message waits for a key\nSpace\n";
    RunResult r = run_headless(show_program("winshow"), o);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("wn_hlinit failed!\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Can't find index file\n") != std::string::npos, GetParam().index_message)
        << r.out;
    // The screen is left as the show had it, the cursor at the top left corner.
    ASSERT_FALSE(r.screens.empty());
    const Screen &end = r.screens.back();
    EXPECT_EQ(end.why, "exit");
    EXPECT_EQ(end.cursor_row, 0);
    EXPECT_EQ(end.cursor_col, 0);
    EXPECT_TRUE(end.contains(" The Window QELM for C ")) << end.utf8();
    EXPECT_TRUE(end.contains(" Popup Menus are a breeze.")) << end.utf8();
    EXPECT_FALSE(end.contains("Quick - Help")) << "no menu without help";
}

INSTANTIATE_TEST_SUITE_P(Files, WinshowWithoutHelp,
                         ::testing::Values(MissingHelp{"NoHelpFiles", {}, true},
                                           MissingHelp{"NoHelpText", {"corvhl.ndx"}, false}),
                         [](const auto &info) { return std::string(info.param.name); });

struct CtrlC {
    const char *name;
    const char *key;
};

void PrintTo(const CtrlC &c, std::ostream *os) {
    *os << c.name;
}

class WinshowCtrlC : public ::testing::TestWithParam<CtrlC> {};

// Ctrl-C typed during the pause after the note: the screen is cleared, the cursor
// put at the top left corner, and the show ends with status 0. A character code
// whose low seven bits are 3 counts as Ctrl-C.
TEST_P(WinshowCtrlC, InAPauseClearsTheScreenAndEnds) {
    RunOptions o;
    o.keys = std::string("Space !") + GetParam().key + "\n";
    RunResult r = run_headless(show_program("winshow"), o);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_GE(r.screens.size(), 2u);
    const Screen &end = r.screens.back();
    EXPECT_EQ(end.why, "exit");
    EXPECT_EQ(end.cursor_row, 0);
    EXPECT_EQ(end.cursor_col, 0);
    for (int row = 0; row < kRows; row++)
        for (int col = 0; col < kCols; col++) {
            ASSERT_EQ(end.ch(row, col), ' ') << row << "," << col;
            ASSERT_EQ(end.attr(row, col), 0x07) << row << "," << col;
        }
}

INSTANTIATE_TEST_SUITE_P(Keys, WinshowCtrlC,
                         ::testing::Values(CtrlC{"CtrlC", "C-c"}, CtrlC{"HighBit", "0x0083"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace demo
