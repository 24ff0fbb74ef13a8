// tmux_test.cpp: the whole show in a real terminal: winshow runs in a tmux pane,
// is driven by keys as a user would (Esc for the long pauses), jumps into
// menushow and back, and leaves the pane as it found it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "showrun.h"
#include "showtmux.h"

namespace demo {
namespace {
using namespace std::chrono_literals;

TEST(WinshowTerminal, WholeShowInATmuxPane) {
    if (command_output("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    Tmux tmux;
    std::string cmd = "cd " + shell_quote(show_dir().string()) +
                      " && unset WINLIB_DISPLAY WINLIB_KEYS WINLIB_DUMP WINLIB_ADAPTER"
                      " && printf 'BEFORE-WINSHOW\\n' && ./winshow;"
                      " echo WINSHOW-STATUS=$?; sleep 600";
    ASSERT_TRUE(tmux.start(cmd));

    tmux.wait_for({"PLEASE NOTE", "Press any key to continue..."});
    tmux.keys("Space");

    // The three pages, each ended early; page 3 is looked at whole.
    tmux.skip_pause("is drawn by the library itself.", "reader poll");
    tmux.skip_pause("Screenwright Journal", "THE READERS HAVE SPOKEN:");
    std::string page3 = tmux.wait_for({"THE READERS HAVE SPOKEN:", "Text Mode Quarterly"});
    std::vector<std::string> rows = lines_of(cp437(page3));
    ASSERT_GE(rows.size(), 23u);
    for (int r : {8, 9, 10, 11, 12, 14, 15, 16, 17, 18})
        EXPECT_NE(rows[r].find('\xDB'), std::string::npos) << "banner row " << r << "\n" << page3;
    for (int r : {4, 7, 13, 19, 21})
        EXPECT_EQ(rows[r].find('\xDB'), std::string::npos) << r;
    tmux.skip_pause("Text Mode Quarterly", " Simple text output is very fast");

    tmux.skip_pause(" Watch this....", "Very fast screen output");
    tmux.skip_pause("Very fast screen output", "Another window full of fast text.");
    tmux.skip_pause("Another window full of fast text.", "supports a printf");
    tmux.skip_pause("Lets count (slowly) to 10...", "The count is: 1");
    tmux.skip_pause("full speed.. (counting to 25)", "The count is: 25");

    // The output window after the count: the last nine counts above the empty row.
    std::string counted = tmux.wait_for({"The count is: 25"});
    rows = lines_of(cp437(counted));
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(rows[6 + i].substr(6, 18), " The count is: " + std::to_string(17 + i) + " ")
            << counted;
    tmux.skip_pause("The count is: 25", "Full color support is provided.");

    tmux.skip_pause("As is window movement....watch...", "Lets put it back where we started");
    tmux.skip_pause("Lets put it back where we started", "Now, lets add a title");
    tmux.skip_pause("Now, lets add a title", "Pretty Powerful Stuff");
    tmux.skip_pause("Tiled windows are supported", "Press a key and watch TWO move");

    // The tiled windows, each raised at a key.
    tmux.keys("Space");
    tmux.wait_for({"Press a key and watch THREE move"});
    tmux.keys("Space");
    tmux.wait_for({"Press a key and watch ONE move"});
    tmux.keys("Space");
    tmux.wait_for({"and we will continue with the show!"});
    tmux.keys("Space");

    // The hundred windows.
    tmux.wait_for({"100 are as easy as 3!!"});
    tmux.keys("Space");
    tmux.wait_for({"When you hear the beep press a key..."});
    tmux.keys("Escape");
    for (int i = 0; i < 11; i++)
        tmux.keys("Space");
    tmux.wait_for({"Truly Powerful Stuff!!"});
    tmux.keys("Space");

    // Quick help: one topic, then out of the menu.
    tmux.wait_for({"Quick - Help", "1 General Information"}, 60s);
    tmux.keys("Enter");
    tmux.wait_for({"PgUp for previous screen"});
    tmux.keys("Escape");
    tmux.wait_for({"Quick - Help"});
    tmux.keys("Escape");

    // The pulldown demonstration: Load, then Exit past the two warnings.
    tmux.wait_for({"PULLDOWN MENU DEMO PROGRAM", "Main Program Is Running"});
    tmux.keys("/");
    tmux.wait_for({"<ESC Exits Menus>"});
    tmux.keys("F");
    tmux.wait_for({" Save As "});
    tmux.keys("L");
    tmux.wait_for({"User Would Load A Data File Here"});
    tmux.keys("Space");
    tmux.wait_for({"Data Loaded...Run And View/Input Are Now Active."});
    tmux.keys("Space");
    tmux.wait_for({"<Slash Key '/' Activates The Menu>"});
    tmux.keys("/");
    tmux.wait_for({"<ESC Exits Menus>"});
    tmux.keys("F");
    tmux.wait_for({" Save As "});
    tmux.keys("x");
    tmux.wait_for({"Current Data Has Not Been Saved"});
    tmux.keys("Space");
    tmux.wait_for({"User Should Be Given The Option To Save It"});
    tmux.keys("Space");

    // Back in the show: the form abandoned at once, its summary, the summary topic.
    std::string back = tmux.wait_for({"Lets try a small sample", "The Window QELM for C"});
    EXPECT_EQ(back.find("PULLDOWN MENU DEMO PROGRAM"), std::string::npos) << back;
    tmux.skip_pause("Lets try a small sample", "Sample Data Entry Form");
    tmux.wait_for({"Date: __/__/__"});
    tmux.keys("Escape");
    tmux.wait_for({"Data entered was:"});
    tmux.keys("Space");
    tmux.wait_for({"PgUp for previous screen"});
    tmux.keys("Escape");

    // The closing screen, then the pane as it was before the show.
    std::string closing = tmux.wait_for({"Thats all folks...", "the winlib team"});
    EXPECT_NE(closing.find(" The Window QELM for C "), std::string::npos) << closing;
    // The first credit line whole in the 50 columns of the output window, a blank
    // before the frame.
    EXPECT_NE(closing.find("       The Window QELM for C - the winlib library \u2551"),
              std::string::npos)
        << closing;
    tmux.keys("Escape");
    std::string after = tmux.wait_for({"WINSHOW-STATUS=0"});
    EXPECT_NE(after.find("BEFORE-WINSHOW"), std::string::npos) << after;
    EXPECT_EQ(after.find("QELM"), std::string::npos) << after;
    EXPECT_EQ(after.find("\u2591"), std::string::npos) << after;
}

// With one argument (snow check) and with two (every cell through the BIOS) the
// terminal shows the same picture as the headless PC; Ctrl-C in a pause ends the
// show with status 0 and the pane comes back.
class WinshowTerminalArgs : public ::testing::TestWithParam<int> {};

TEST_P(WinshowTerminalArgs, ShowTheSamePictureAndEndOnCtrlC) {
    if (command_output("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    std::string args;
    for (int i = 0; i < GetParam(); i++)
        args += " x";
    RunOptions o;
    o.keys = "Space\n";
    o.args.assign(GetParam(), "x");
    RunResult headless = run_headless(show_program("winshow"), o);
    ASSERT_FALSE(headless.screens.empty());

    Tmux tmux;
    ASSERT_TRUE(tmux.start("cd " + shell_quote(show_dir().string()) +
                           " && unset WINLIB_DISPLAY WINLIB_KEYS WINLIB_DUMP WINLIB_ADAPTER"
                           " && printf 'BEFORE-WINSHOW\\n' && ./winshow" +
                           args + "; echo WINSHOW-STATUS=$?; sleep 600"));
    std::string note = tmux.wait_for({"PLEASE NOTE", "Press any key to continue..."});
    std::vector<std::string> rows = lines_of(cp437(note));
    ASSERT_GE(rows.size(), static_cast<size_t>(kRows));
    for (int r = 0; r < kRows; r++) {
        std::string want = headless.screens.front().chars[r];
        while (!want.empty() && want.back() == ' ')
            want.pop_back();
        std::string got = rows[r];
        while (!got.empty() && got.back() == ' ')
            got.pop_back();
        EXPECT_EQ(got, want) << "row " << r;
    }
    tmux.keys("Space");
    tmux.wait_for({"is drawn by the library itself."});
    tmux.keys("C-c");
    std::string after = tmux.wait_for({"WINSHOW-STATUS=0"});
    EXPECT_NE(after.find("BEFORE-WINSHOW"), std::string::npos) << after;
    EXPECT_EQ(after.find("QELM"), std::string::npos) << after;
}

INSTANTIATE_TEST_SUITE_P(Arguments, WinshowTerminalArgs, ::testing::Values(1, 2),
                         [](const auto &info) { return info.param == 1 ? "One" : "Two"; });

} // namespace
} // namespace demo
