// winshow_endings_test.cpp: the show's other ways: started from a directory that
// lacks the pulldown demonstration or the help files, ended by Ctrl-C in a pause.
#include <gtest/gtest.h>

#include "showcheck.h"
#include "showkeys.h"
#include "showrun.h"

namespace demo {
namespace {

// A copy of the program in its own folder, so that what lies beside the program
// is only what a case puts there.
TEST(WinshowFiles, WithoutMenushowItExplainsAndGoesOn) {
    TempDir dir;
    copy_from_show(dir.path(), {"corvhl.ndx", "corvhl.hlp", "winshow"});
    RunOptions o;
    o.cwd = dir.path();
    // Esc at once in the quick-help menu; the explanation waits for a key; in the
    // form a wrong date is refused, then Esc in that field abandons the form.
    o.keys =
        keys::window_show() + "Esc\nSpace\n\"130191\" Enter Space Esc Space\n" + keys::summary();
    RunResult r = run_headless(dir.path() / "winshow", o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("winlib: winshow: menushow is neither in"), std::string::npos) << r.err;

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

// Started from a folder without any of its files, the show finds the help files and
// menushow beside the program and runs whole: help pages, then the pulldown
// demonstration, then the form.
TEST(WinshowFiles, FromAnotherFolderItFindsItsFilesBesideItself) {
    TempDir dir;
    RunOptions o;
    o.cwd = dir.path();
    o.keys = keys::whole_show();
    RunResult r = run_headless(show_program("winshow"), o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    int menu = r.find("Quick - Help");
    ASSERT_GE(menu, 0);
    ASSERT_LT(menu + 1, static_cast<int>(r.screens.size()));
    std::string first = help_first_line("%general information%");
    first.resize(78, ' ');
    EXPECT_EQ(r.screens[menu + 1].text(1, 1, 78), first.substr(0, 78));
    int pulldown = r.find("PULLDOWN MENU DEMO PROGRAM", menu);
    EXPECT_GT(pulldown, menu);
    EXPECT_GT(r.find(" Sample Data Entry Form ", pulldown), pulldown);
    EXPECT_LT(r.find("Sorry, MENUSHOW.EXE"), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()))
        << "nothing is written in the starting folder";
}

struct MissingHelp {
    const char *name;
    std::vector<std::string> files; // besides the program
};

void PrintTo(const MissingHelp &m, std::ostream *os) {
    *os << m.name;
}

class WinshowWithoutHelp : public ::testing::TestWithParam<MissingHelp> {};

// Without the help files here or beside the program the show says so at once, with
// status 2, before it shows anything (it used to fail four minutes in).
TEST_P(WinshowWithoutHelp, SaysSoAtOnceWithStatusTwo) {
    TempDir dir;
    std::vector<std::string> files = GetParam().files;
    files.push_back("winshow");
    copy_from_show(dir.path(), files);
    RunOptions o;
    o.cwd = dir.path();
    o.keys = keys::window_show();
    RunResult r = run_headless(dir.path() / "winshow", o);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("winlib: winshow needs its help files corvhl.ndx and corvhl.hlp"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(dir.path().string()), std::string::npos) << "names the folders looked in";
    EXPECT_TRUE(r.screens.empty()) << "nothing was shown";
}

INSTANTIATE_TEST_SUITE_P(Files, WinshowWithoutHelp,
                         ::testing::Values(MissingHelp{"NoHelpFiles", {}},
                                           MissingHelp{"NoHelpText", {"corvhl.ndx"}},
                                           MissingHelp{"NoIndex", {"corvhl.hlp", "menushow"}}),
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
