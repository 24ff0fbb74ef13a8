// winshow_test.cpp: the whole window show run headless with one key script, on
// a colour and on a monochrome adapter, checked at the moments a user looks.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>

#include "showcheck.h"
#include "showkeys.h"
#include "showrun.h"

namespace demo {
namespace {

struct Config {
    const char *name;
    const char *adapter;
    bool mono;
};

void PrintTo(const Config &c, std::ostream *os) {
    *os << c.name;
}

const RunResult &show_run(const Config &config, std::vector<std::string> args = {}) {
    static std::map<std::string, RunResult> runs;
    std::string key = std::string(config.name) + "/" + std::to_string(args.size());
    auto it = runs.find(key);
    if (it == runs.end()) {
        RunOptions o;
        o.keys = keys::whole_show();
        o.adapter = config.adapter;
        o.args = std::move(args);
        it = runs.emplace(key, run_headless(show_program("winshow"), o)).first;
    }
    return it->second;
}

// The screen at the first dump holding `text`, from screen `from` on.
const Screen &screen_with(const RunResult &run, const std::string &text, int from = 0) {
    int i = run.find(text, from);
    if (i < 0) {
        ADD_FAILURE() << "no screen shows \"" << text << "\"";
        static Screen blank;
        blank.chars.assign(kRows, std::string(kCols, ' '));
        blank.attrs.assign(kRows, std::vector<uint8_t>(kCols, 0));
        return blank;
    }
    return run.screens[i];
}

class WinshowShow : public ::testing::TestWithParam<Config> {
  protected:
    const RunResult &run() { return show_run(GetParam()); }
    bool mono() const { return GetParam().mono; }
    int bk() const { return mono() ? 0 : 1; }
};

TEST_P(WinshowShow, EndsWithStatusZeroAndTheStartUpScreen) {
    const RunResult &r = run();
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.screens.empty());

    RunOptions o;
    o.adapter = GetParam().adapter;
    RunResult first = run_headless(DEMO_FIRST_SCREEN, o);
    ASSERT_FALSE(first.screens.empty());
    const Screen &start = first.screens.front();
    const Screen &end = r.screens.back();
    EXPECT_EQ(end.why, "exit");
    EXPECT_EQ(differences(start, end), "") << end.utf8();
    EXPECT_EQ(end.cursor_row, start.cursor_row);
    EXPECT_EQ(end.cursor_col, start.cursor_col);
}

TEST_P(WinshowShow, NoteOnPausesInTheSecondTitleBox) {
    const Screen &s = screen_with(run(), "PLEASE NOTE");
    // The second box ends at (7, 42) after its seven moves; its title is centred
    // on the top border in the plain border attribute.
    EXPECT_TEXT(s, 7, 52, " PLEASE NOTE ");
    if (!mono()) {
        EXPECT_EQ(s.attr(7, 52), 0x4F);
    }
    const char *lines[] = {"This demo contains reading", "time delays that you can",
                           "shorten by pressing the ESC", "key."};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(s.text(9 + i, 43, static_cast<int>(strlen(lines[i]))), lines[i]);
    EXPECT_TEXT(s, 14, 43, "Press any key to continue...");
    EXPECT_EQ(s.attr(9, 43), bk() * 16 + 0x0F);
    // The first box ends at (10, 20).
    EXPECT_TEXT(s, 12, 23, "Presenting");
    if (!mono()) {
        EXPECT_EQ(s.attr(12, 23), 0x74);
    }
}

TEST_P(WinshowShow, MainWindowKeepsPageThreeInItsOwnColour) {
    const Screen &s = screen_with(run(), " 100 are as easy as 3!!");
    // Framed, bright title, and around it the shaded background.
    EXPECT_TEXT(s, 1, 29, " The Window QELM for C ");
    EXPECT_EQ(s.attr(1, 29), (bk() * 16 + 0x07) | 0x08);
    EXPECT_EQ(s.attr(1, 9), bk() * 16 + 0x07);
    EXPECT_EQ(static_cast<uint8_t>(s.ch(0, 0)), 0xB0);
    if (!mono()) {
        EXPECT_EQ(s.attr(0, 0), 0x78);
    }
    // Page 3 where the output window does not cover it: every interior cell back in
    // 70h after the recolouring, the heading on line 1, blank separator lines, and
    // the banner made of full blocks on lines 6-10 and 12-16.
    int blocks = 0;
    for (int r = kMainInterior.top; r <= kMainInterior.bottom; r++) {
        for (int c = kMainInterior.left; c <= kMainInterior.right; c++) {
            if (kOutputOuter.holds(r, c)) continue;
            EXPECT_EQ(s.attr(r, c), 0x70) << r << "," << c;
            int line = r - 2;
            bool banner = (line >= 6 && line <= 10) || (line >= 12 && line <= 16);
            uint8_t ch = static_cast<uint8_t>(s.ch(r, c));
            if (ch == 0xDB) blocks++;
            if (ch == 0xDB) {
                EXPECT_TRUE(banner) << "full block off the banner at " << r << "," << c;
            }
            if (banner) {
                EXPECT_TRUE(ch == 0xDB || ch == ' ') << r << "," << c;
            }
            bool blank_line = line == 0 || line == 2 || line == 5 || line == 11 || line == 17 ||
                              line == 19 || line == 20;
            if (blank_line) {
                EXPECT_EQ(ch, ' ') << r << "," << c;
            }
        }
    }
    EXPECT_GT(blocks, 15);
    EXPECT_NE(s.text(3, 11, 58), std::string(58, ' '));
    EXPECT_NE(s.text(20, 11, 58), std::string(58, ' '));
}

TEST_P(WinshowShow, TiledWindowsRaisedInTurn) {
    const RunResult &r = run();
    int a = r.find(" Press a key and watch TWO move");
    ASSERT_GE(a, 0);
    ASSERT_LT(a + 3, static_cast<int>(r.screens.size()));
    const Screen &three = r.screens[a], &two = r.screens[a + 1], &three_again = r.screens[a + 2],
                 &one = r.screens[a + 3];

    // THREE on top: its frame, its text, its see-through shadow (attribute 07h over
    // what lies beneath).
    EXPECT_TEXT(three, 10, 12, "THREE");
    EXPECT_TEXT(three, 11, 12, " Press a key and watch TWO move");
    EXPECT_TEXT(three, 12, 12, " To the top!!");
    EXPECT_EQ(three.attr(15, 53), 0x07);
    EXPECT_EQ(three.attr(21, 30), 0x07);
    if (!mono()) {
        EXPECT_EQ(three.attr(9, 11), 0x2F);
    }

    // TWO raised over THREE: TWO's interior now covers THREE's upper-left part.
    EXPECT_TEXT(two, 7, 9, "TWO");
    EXPECT_TEXT(two, 8, 9, " Press a key and watch THREE move");
    EXPECT_EQ(two.attr(12, 20), bk() * 16 + 0x0F);
    EXPECT_EQ(two.text(11, 12, 31), std::string(31, ' '));

    // THREE raised again, its earlier text intact.
    EXPECT_TEXT(three_again, 11, 12, " Press a key and watch TWO move");
    EXPECT_TEXT(three_again, 13, 12, " Press a key and watch ONE move");
    EXPECT_EQ(three_again.attr(12, 20), three.attr(12, 20));

    // ONE on top, over TWO's corner.
    EXPECT_TEXT(one, 4, 6, "ONE");
    EXPECT_TEXT(one, 5, 6, " Ok..Press a key");
    EXPECT_TEXT(one, 6, 6, " and we will continue with the show!");
    EXPECT_EQ(one.text(8, 9, 33), std::string(33, ' '));
    if (!mono()) {
        EXPECT_EQ(one.attr(7, 9), 0x4E);
    }
}

TEST_P(WinshowShow, HundredWindowsAtTheirGeneratedPlaces) {
    const RunResult &r = run();
    int beep = r.find(" When you hear the beep press a key...");
    ASSERT_GE(beep, 0);
    ASSERT_LT(beep + 10, static_cast<int>(r.screens.size()));
    std::vector<RandomWindow> ws = hundred_windows(mono());

    // The generator's first two windows.
    EXPECT_EQ(ws[0].row, 8);
    EXPECT_EQ(ws[0].col, 55);
    EXPECT_EQ(ws[1].row, 8);
    EXPECT_EQ(ws[1].col, 40);
    if (!mono()) {
        EXPECT_EQ(ws[0].batrib, 0x0E);
        EXPECT_EQ(ws[0].atrib, 0x04);
        EXPECT_EQ(ws[1].batrib, 0x06);
        EXPECT_EQ(ws[1].atrib, 0x2E);
    }

    // All hundred open: wherever they lie (outside the output window, which the
    // new text raised) the cells are theirs; on monochrome all in 0Fh.
    const Screen &all = r.screens[beep];
    for (int row = 0; row < kRows; row++)
        for (int col = 0; col < kCols; col++) {
            bool covered = false;
            for (const RandomWindow &w : ws)
                covered = covered || w.outer().holds(row, col);
            if (!covered || kOutputOuter.holds(row, col)) continue;
            if (mono()) {
                EXPECT_EQ(all.attr(row, col), 0x0F) << row << "," << col;
            } else {
                EXPECT_NE(static_cast<uint8_t>(all.ch(row, col)), 0xB0) << row << "," << col;
            }
        }

    // The bottom ten raised one at a time: each on top with its frame and number.
    for (int i = 0; i < 10; i++) {
        const Screen &s = r.screens[beep + 1 + i];
        const RandomWindow &w = ws[i];
        SCOPED_TRACE("window " + std::to_string(i));
        EXPECT_EQ(s.attr(w.row, w.col), w.batrib);
        // The number, then the new text cut at the right edge (no wrapping).
        EXPECT_EQ(s.text(w.row + 1, w.col + 1, 11), std::to_string(i) + " Activated");
        EXPECT_EQ(s.attr(w.row + 1, w.col + 1), w.atrib);
    }
}

TEST_P(WinshowShow, HundredClosedLeaveNoTrace) {
    const RunResult &r = run();
    int before = r.find(" 100 are as easy as 3!!");
    int popup = r.find("Quick - Help", before);
    ASSERT_GE(before, 0);
    ASSERT_GE(popup, 0);
    // Apart from the output window's text and the popup now open over the corner,
    // the screen is the one from before the first of the hundred opened.
    EXPECT_EQ(differences(r.screens[before], r.screens[popup], {kOutputInterior, kPopup}), "");
}

TEST_P(WinshowShow, QuickHelpMenuAndItsHelpPages) {
    const RunResult &r = run();
    int menu = r.find("Quick - Help");
    ASSERT_GE(menu, 0);
    const Screen &m = r.screens[menu];
    const char *items[] = {"1 General Information  ", "2 Terminal Mode Options",
                           "3 XMODEM File Send     ", "4 XMODEM File Receive  ",
                           "5 CompuServe Exec Mode "};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(m.text(5 + i, 6, 23), items[i]);
    EXPECT_TEXT(m, 2, 3, "         Corvane");
    EXPECT_TEXT(m, 11, 3, "Press: ESC to quit or Cursor");
    // The bar on the first choice: reversed text attribute.
    EXPECT_EQ(m.attr(5, 6), 0x07);
    EXPECT_EQ(m.attr(6, 6), 0x70);
    EXPECT_EQ(m.attr(0, 0), bk() * 16 + 0x07);

    // Enter shows the topic in a 78 x 23 window at the top left corner.
    ASSERT_LT(menu + 2, static_cast<int>(r.screens.size()));
    const Screen &help = r.screens[menu + 1];
    std::string first = help_first_line("%general information%");
    first.resize(78, ' ');
    EXPECT_EQ(help.text(1, 1, 78), first.substr(0, 78)) << help.utf8();
    EXPECT_TRUE(help.text(23, 1, 17) == " Esc to quit help" ||
                help.text(23, 1, 12) == " End of help")
        << help.utf8();
    if (!mono()) {
        EXPECT_EQ(help.attr(23, 1), 0x1F);
    }

    // Back in the menu after Esc, the same line highlighted; Down and Enter give
    // the second topic.
    const Screen &again = r.screens[menu + 2];
    EXPECT_EQ(differences(m, again), "");
    int second = menu + 4;
    ASSERT_LT(second, static_cast<int>(r.screens.size()));
    std::string t = help_first_line("%terminal%");
    t.resize(78, ' ');
    EXPECT_EQ(r.screens[second].text(1, 1, 78), t.substr(0, 78)) << r.screens[second].utf8();
}

TEST_P(WinshowShow, PulldownDemonstrationRunsInsideTheShow) {
    const RunResult &r = run();
    int start = r.find("PULLDOWN MENU DEMO PROGRAM");
    ASSERT_GE(start, 0);
    int load = r.find("User Would Load A Data File Here", start);
    int warn = r.find("Current Data Has Not Been Saved", start);
    EXPECT_GE(load, 0);
    EXPECT_GT(warn, load);
    EXPECT_GT(r.find("User Should Be Given The Option To Save It", start), warn);

    // When menushow has ended, the show's screen is back as it was.
    int before = r.find(" 100 are as easy as 3!!");
    int form = r.find(" Sample Data Entry Form ", warn);
    ASSERT_GE(form, 0);
    EXPECT_EQ(differences(r.screens[before], r.screens[form], {kOutputInterior, kForm}), "");
}

TEST_P(WinshowShow, SampleFormAndItsSummary) {
    const RunResult &r = run();
    int form = r.find(" Sample Data Entry Form ");
    ASSERT_GE(form, 0);
    const Screen &f = r.screens[form];
    // Every field blank: the mask of fill characters in the field attribute.
    EXPECT_TEXT(f, 12, 12, "Date: __/__/__");
    EXPECT_TEXT(f, 12, 34, "Time: __:__:__");
    EXPECT_TEXT(f, 14, 12, "Name: ");
    EXPECT_EQ(f.text(14, 18, 30), std::string(30, '_'));
    EXPECT_TEXT(f, 16, 34, "ST: __");
    EXPECT_TEXT(f, 18, 12, "Tele: (___) ___-____");
    EXPECT_TEXT(f, 18, 34, "Age : __");
    if (!mono()) {
        EXPECT_EQ(f.attr(12, 18), 0x1F);
        EXPECT_EQ(f.attr(12, 12), 0x1E);
    }

    // The state typed in lower case shows in upper case as soon as it is typed.
    int refused = r.find("Age must be between 1 and 99, press any key to continue...", form);
    ASSERT_GE(refused, 0);
    int state = r.find("ST: NY", form);
    EXPECT_GE(state, 0);
    EXPECT_LT(state, refused);

    // A blank age is refused with its message on the bottom row.
    EXPECT_TEXT(r.screens[refused], 24, 0,
                "Age must be between 1 and 99, press any key to continue...");

    EXPECT_GE(r.find("[Press ENTER to Accept, any other key to Edit]", refused), 0);

    int summary = r.find("Data entered was:", refused);
    ASSERT_GE(summary, 0);
    const Screen &s = r.screens[summary];
    const std::string rows[] = {
        "Data entered was:",
        "Date: 01/02/91  Time: 12:34:56",
        "Name: Ann Example" + std::string(19, ' '),
        "Adr:  40 Cell Row" + std::string(19, ' '),
        "City: Springfield     ST: NY Zip: 12345",
        "Tele: (555) 123-4567",
        "Age:  42",
        "",
        "Press any key to continue..",
    };
    for (int i = 0; i < 9; i++) {
        std::string want = rows[i];
        want.resize(42, ' ');
        EXPECT_EQ(s.text(11 + i, 11, 42), want) << "summary row " << i;
    }
}

TEST_P(WinshowShow, SummaryTopicUnderTheNewTitle) {
    const RunResult &r = run();
    int summary = r.find("Data entered was:");
    ASSERT_GE(summary, 0);
    ASSERT_LT(summary + 1, static_cast<int>(r.screens.size()));
    // Leaving the form's summary leads to the library summary topic, whose window
    // covers the output window and its new title.
    const Screen &s = r.screens[summary + 1];
    std::string first = help_first_line("%qelminfo%");
    first.resize(78, ' ');
    EXPECT_EQ(s.text(1, 1, 78), first.substr(0, 78)) << s.utf8();
}

// The guide's text picture of the hundred windows is the screen of the headless run
// when the tenth of the bottom ten has been raised, as its label says.
TEST(WinshowGuide, HundredWindowPictureIsTheTenthRaise) {
    const std::string label = "The hundred windows, after the bottom ten have been raised";
    std::ifstream in(WINLIB_GUIDE);
    std::string line, picture;
    bool found = false, inside = false;
    while (std::getline(in, line)) {
        if (!found) {
            found = line.starts_with(label);
        } else if (line == "```") {
            if (inside) break;
            inside = true;
        } else if (inside) {
            picture += line + "\n";
        }
    }
    ASSERT_TRUE(found) << "no picture labelled \"" << label << "\" in the guide";
    const RunResult &r = show_run(Config{"colour", "", false});
    const int tenth = r.find("9 Activated");
    ASSERT_GE(tenth, 0);
    EXPECT_GE(r.find("0 Activated"), 0);
    EXPECT_EQ(picture, r.screens[tenth].utf8());
}

INSTANTIATE_TEST_SUITE_P(Adapters, WinshowShow,
                         ::testing::Values(Config{"colour", "", false},
                                           Config{"mono", "mono", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// One argument switches the snow check on, two also send every cell through the
// BIOS: the show looks the same, screen for screen.
TEST(WinshowArguments, SnowCheckAndBiosOutputShowTheSameScreens) {
    Config colour{"colour", "", false};
    const RunResult &plain = show_run(colour);
    ASSERT_EQ(plain.status, 0);
    for (size_t n : {1u, 2u}) {
        SCOPED_TRACE(std::to_string(n) + " argument(s)");
        std::vector<std::string> args(n, "x");
        const RunResult &r = show_run(colour, args);
        EXPECT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.screens.size(), plain.screens.size());
        for (size_t i = 0; i < r.screens.size(); i++) {
            std::string d = differences(plain.screens[i], r.screens[i]);
            EXPECT_EQ(d, "") << "screen " << i + 1 << "\n" << r.screens[i].utf8();
            if (!d.empty()) break;
        }
    }
}

// Keys typed during the pauses are consumed there: Esc ends a pause at once, any
// other key leaves it running. None is left over for a later wait, so the show
// goes on exactly as without them.
TEST(WinshowPacing, KeysTypedDuringPausesChangeNothingOnScreen) {
    Config colour{"colour", "", false};
    const RunResult &plain = show_run(colour);
    RunOptions o;
    o.keys = "Space\n!Esc !\"a\" !0x009B !Esc !\"q\" !Esc\n" +
             keys::whole_show().substr(keys::whole_show().find("# tiled"));
    RunResult r = run_headless(show_program("winshow"), o);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.screens.size(), plain.screens.size());
    for (size_t i = 0; i < r.screens.size(); i++) {
        std::string d = differences(plain.screens[i], r.screens[i]);
        EXPECT_EQ(d, "") << "screen " << i + 1 << "\n" << r.screens[i].utf8();
        if (!d.empty()) break;
    }
}

} // namespace
} // namespace demo
