// samples_test.cpp: the sample programs of demo/dos run headless on a
// pseudo-terminal with key scripts, checked on their dumped screens.
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "program_run.h"

namespace {

using dostest::ProgramRun;

std::string sample(const char *name) {
    return std::string(DOS_DEMO_DIR) + "/" + name;
}

// Screens dumped while the program waited for a key, in order.
std::vector<const demo::Screen *> key_screens(const ProgramRun &run) {
    std::vector<const demo::Screen *> out;
    for (const demo::Screen &s : run.screens)
        if (s.why == "key") out.push_back(&s);
    return out;
}

TEST(Samples, ViewerScrollsByBiosAndWritesVideoMemory) {
    demo::TempDir dir;
    std::string file = (dir.path() / "text.txt").string();
    {
        std::ofstream f(file);
        for (int i = 1; i <= 100; ++i)
            f << "line " << i << " of the file\n";
    }
    ProgramRun run = dostest::run_on_pty(sample("dosview"), "Down Down PgDn Up End Esc", {file});
    ASSERT_EQ(run.status, 0) << run.terminal;
    auto keys = key_screens(run);
    ASSERT_EQ(keys.size(), 6u);
    const int first_shown[] = {1, 2, 3, 26, 25, 78}; // before each key
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        const demo::Screen &s = *keys[i];
        int n = first_shown[i];
        EXPECT_TEXT(s, 1, 0, "line " + std::to_string(n) + " of the file ");
        EXPECT_TEXT(s, 23, 0, "line " + std::to_string(n + 22) + " of the file ");
        EXPECT_TRUE(s.contains("Line " + std::to_string(n) + " of 100")) << s.utf8();
        EXPECT_EQ(s.attr(0, 3), 0x70);
        EXPECT_EQ(s.attr(12, 70), 0x1F); // scrolled-in blanks in the text colour too
    }
    const demo::Screen *end = run.last("exit");
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->contains("line"));
}

TEST(Samples, BannerWritesStringsThroughTheBiosWithIntr) {
    ProgramRun run = dostest::run_on_pty(sample("dosbanner"), "Enter");
    ASSERT_EQ(run.status, 0) << run.terminal;
    auto keys = key_screens(run);
    ASSERT_EQ(keys.size(), 1u);
    const demo::Screen &s = *keys[0];
    EXPECT_TEXT(s, 2, 10, "Written by the BIOS, from ES:BP ");
    for (int col = 10; col < 41; ++col)
        EXPECT_EQ(s.attr(2, col), 0x1E) << col;
    EXPECT_EQ(s.attr(2, 41), 0x07) << "the CR LF wrote no cell";
    EXPECT_TEXT(s, 5, 10, "RAINBOW ");
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.attr(5, 10 + i), 0x09 + i) << i;
    EXPECT_TEXT(s, 7, 10, "ROM font 8x16 at F000:C000, screen font 16 lines, 25 rows");
    EXPECT_EQ(s.cursor_row, 9);
    EXPECT_EQ(s.cursor_col, 12);
}

TEST(Samples, CardFileUsesWindowsSavedScreensAndScanf) {
    ProgramRun run = dostest::run_on_pty(
        sample("dosform"),
        "Enter \"Ada\" Enter \"36\" Enter Down Enter \"x\" \"1\" \"Bob\" Enter \"7\" Enter "
        "\"2\" \"y\" \"3\"");
    ASSERT_EQ(run.status, 0) << run.terminal;
    auto keys = key_screens(run);
    ASSERT_GE(keys.size(), 10u);
    const demo::Screen &menu = *keys[0];
    EXPECT_TRUE(menu.contains(" 1  Add a record")) << menu.utf8();
    EXPECT_EQ(menu.attr(9, 31), 0x2F); // the chosen item
    EXPECT_EQ(menu.attr(10, 31), 0x1F);
    // While the name is typed: the pop-up, the echo in its colours.
    int typing = run.find("Name: Ada");
    ASSERT_GE(typing, 0);
    const demo::Screen &pop = run.screens[size_t(typing)];
    EXPECT_EQ(pop.attr(10, 20), 0x3F);
    // Back at the menu, the screen under the pop-up is as it was.
    int back = run.find(" 2  List records", typing + 1);
    ASSERT_GE(back, 0);
    const demo::Screen &after = run.screens[size_t(back)];
    EXPECT_EQ(demo::differences(menu, after), "");
    int list = run.find("Ada                   36");
    ASSERT_GE(list, 0) << run.screens.back().utf8();
    EXPECT_EQ(run.screens[size_t(list)].attr(5, 12), 0x4F);
    int both = run.find("Bob                    7");
    ASSERT_GE(both, 0);
    EXPECT_TRUE(run.screens[size_t(both)].contains("Ada                   36"));
    const demo::Screen *end = run.last("exit");
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->contains("2 record(s) entered.")) << end->utf8();
}

class Game : public ::testing::TestWithParam<const char *> {};

TEST_P(Game, MovesOnTypedKeysAndCountsTicks) {
    // Forty idle keys (a frame each, some 50 ms) before the moves: two seconds of
    // play on the virtual clock, counted by the game's timer-tick routine.
    std::string idle;
    for (int i = 0; i < 40; ++i)
        idle += "!Space ";
    ProgramRun run =
        dostest::run_on_pty(sample(GetParam()), idle + "!Right !Right !Right !Down !Esc \"x\"");
    ASSERT_EQ(run.status, 0) << run.terminal;
    auto keys = key_screens(run);
    ASSERT_EQ(keys.size(), 1u);
    const demo::Screen &over = *keys[0];
    EXPECT_TRUE(over.contains("Game over:")) << over.utf8();
    // The player started in the middle (30, 10) of the field at column 10, row 3.
    EXPECT_EQ(over.ch(2 + 11, 9 + 33), '@') << over.utf8();
    EXPECT_EQ(over.attr(2 + 11, 9 + 33), 0x1F);
    EXPECT_TEXT(over, 0, 0, " STARS   Score:");
    EXPECT_TEXT(over, 0, 22, "Time:   2 s");
    EXPECT_EQ(over.attr(5, 20) & 0xF0, 0x10);
}

INSTANTIATE_TEST_SUITE_P(CAndCpp, Game, ::testing::Values("dosgame", "dosgame_cpp"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param);
                         });

} // namespace

namespace {

TEST(Samples, RaceLoopSpinsOnItsOwnKeyboardAndTickRoutines) {
    ProgramRun run =
        dostest::run_on_pty(sample("dosrace"), "\"s\" !Right !Right !Right !Left !Esc \"x\"");
    ASSERT_EQ(run.status, 0) << run.terminal;
    const demo::Screen *end = run.last("key");
    ASSERT_NE(end, nullptr);
    EXPECT_TEXT(*end, 19, 0, "Race over at column 43; the BIOS kept 9 keys.");
    EXPECT_EQ(uint8_t(end->ch(12, 42)), 0xDB); // the car, two steps right of the start
    EXPECT_EQ(end->attr(12, 42), 0x0E);
    EXPECT_EQ(end->ch(12, 40), ' ');
}

} // namespace
