// setup_test.cpp: geometry, saving and restoring the start-up screen, the field-help
// key, the video-signal switches and the two fatal reports.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include <string>

#include "pc_fixture.h"
#include "winlib/screen.h"
#include "screen_helpers.h"
#include "read_file.h"

namespace {

using namespace screen_test;
using pc::Adapter;

// Checks the library's life cycle around a program: the size it works with, the screen and cursor
// that wn_init saves and wn_exit puts back, and the reports that end the program. The size can
// change only while wtop is null, and wn_inited tells whether a start-up image is held. The
// Geometry tests point wtop at a local variable, so TearDown clears it before the next test. The
// fatal reports run in a child process, and a dump file carries its last screen back to the test.
class Geometry : public PcTest {
  protected:
    void TearDown() override { wtop = nullptr; }
};

TEST_F(Geometry, DefaultsAre25By80) {
    EXPECT_EQ(scr_rows, 25);
    EXPECT_EQ(scr_cols, 80);
    // A cell takes two bytes: 80 columns make a row of 160, 25 rows make 4000, and a chunk is two
    // rows.
    EXPECT_EQ(scr_size, 4000);
    EXPECT_EQ(scr_rowlen, 160);
    EXPECT_EQ(scr_chunk, 320);
}

TEST_F(Geometry, ScreenSizeChangesOnlyWhileNoWindowIsOpen) {
    int dummy = 0;
    // A wtop that is not null counts as an open window, so the size call below must change
    // nothing.
    wtop = reinterpret_cast<WINDOW *>(&dummy);
    wn_scrsize(43, 80);
    EXPECT_EQ(scr_rows, 25);
    EXPECT_EQ(scr_size, 4000);
    wtop = nullptr;
    wn_scrsize(43, 80);
    EXPECT_EQ(scr_rows, 43);
    EXPECT_EQ(scr_cols, 80);
    EXPECT_EQ(scr_size, 6880);
    EXPECT_EQ(scr_rowlen, 160);
    EXPECT_EQ(scr_chunk, 320);
    wn_scrsize(50, 40);
    // Row length and chunk follow the columns alone: 40 columns give 80 and 160, while 50 such
    // rows again come to 4000 bytes.
    EXPECT_EQ(scr_size, 4000);
    EXPECT_EQ(scr_rowlen, 80);
    EXPECT_EQ(scr_chunk, 160);
}

TEST_F(Geometry, SizesWrapIn16Bits) {
    wn_scrsize(200, 200); // 80000 bytes
    // 80000 - 65536 leaves 14464.
    EXPECT_EQ(scr_size, static_cast<int16_t>(80000 & 0xFFFF));
}

TEST_F(Geometry, InitWithSizeRefusesWhileSavedOrWindowOpen) {
    EXPECT_EQ(wn_initsz(43, 80), 1);
    EXPECT_EQ(scr_size, 6880);
    EXPECT_EQ(wn_initsz(50, 80), 0);
    EXPECT_EQ(scr_rows, 43);
    // Giving up the saved image leaves the open window as the only reason for the next refusal.
    EXPECT_EQ(wn_exit(), 1);
    int dummy = 0;
    wtop = reinterpret_cast<WINDOW *>(&dummy);
    EXPECT_EQ(wn_initsz(50, 80), 0);
    EXPECT_EQ(scr_rows, 43);
    EXPECT_EQ(wn_inited, 0);
}

// A row or column count the BIOS cannot hold (one byte each) is refused by both
// calls, and the geometry stays as it was.
TEST_F(Geometry, SizesOutsideOneTo255AreRefused) {
    const struct {
        int rows, cols;
    } refused[] = {{0, 80}, {25, 0}, {-1, 80}, {256, 80}, {25, 256}, {70000, 80}};
    for (auto r : refused) {
        SCOPED_TRACE(std::to_string(r.rows) + "x" + std::to_string(r.cols));
        wn_scrsize(r.rows, r.cols);
        EXPECT_EQ(scr_rows, 25);
        EXPECT_EQ(scr_cols, 80);
        EXPECT_EQ(scr_size, 4000);
        EXPECT_EQ(wn_initsz(r.rows, r.cols), 0);
        EXPECT_EQ(scr_rows, 25);
        EXPECT_EQ(wn_inited, 0);
    }
    wn_scrsize(255, 255); // the largest the BIOS holds
    EXPECT_EQ(scr_rows, 255);
    EXPECT_EQ(scr_cols, 255);
}

TEST(HelpKey, SetsAndAnswersTheKey) {
    EXPECT_EQ(help_key, KEY_F1);
    // The answer is the key just set, not the one before it.
    EXPECT_EQ(wn_helpkey(KEY_F2), KEY_F2);
    EXPECT_EQ(help_key, KEY_F2);
}

// Start-up save and restore, straight in video memory and through the BIOS, on
// a snowy and a plain adapter.
struct InitCase {
    Adapter adapter;
    int direct;
};

class InitExit : public ::testing::TestWithParam<InitCase> {
  protected:
    void SetUp() override {
        pc::test::reset(on_adapter(GetParam().adapter));
        direct_video = static_cast<int16_t>(GetParam().direct);
    }
};

TEST_P(InitExit, ExitRestoresTheFirstSavedScreenAndCursor) {
    paint(1);
    // The cursor is placed before wn_init, which records it together with the screen.
    wns_cursor(0, 5, 7);
    EXPECT_EQ(wn_init(), 1);
    EXPECT_EQ(wn_inited, 1);
    EXPECT_EQ(mismatches(1), 0) << "saving changed the screen";

    paint(2);
    wns_cursor(0, 10, 10);
    EXPECT_EQ(wn_init(), 0) << "a second wn_init keeps the first image";
    // A third pattern is on the screen at the exit, so the check can tell the first image from
    // both later ones.
    paint(3);
    wns_cursor(0, 20, 3);

    EXPECT_EQ(wn_exit(), 1);
    EXPECT_EQ(wn_inited, 0);
    EXPECT_EQ(mismatches(1), 0);
    EXPECT_EQ(pc::test::cursor_row(), 5);
    EXPECT_EQ(pc::test::cursor_col(), 7);
    EXPECT_EQ(wn_exit(), 0) << "nothing saved any more";

    // It can start again after the exit.
    paint(4);
    // The new start must take a fresh image: pattern 4 has to come back, not pattern 1.
    EXPECT_EQ(wn_init(), 1);
    paint(5);
    EXPECT_EQ(wn_exit(), 1);
    EXPECT_EQ(mismatches(4), 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, InitExit,
                         ::testing::Values(InitCase{Adapter::vga, 1}, InitCase{Adapter::cga, 1},
                                           InitCase{Adapter::mono, 1}, InitCase{Adapter::vga, 0},
                                           InitCase{Adapter::cga, 0}),
                         [](const ::testing::TestParamInfo<InitCase> &info) {
                             return pc_adapter_label(info.param.adapter) +
                                    (info.param.direct ? "_direct" : "_bios");
                         });

TEST(InitExitPage, RemembersTheActivePageAndItsCursor) {
    pc::test::reset();
    wns_setpage(1);
    wns_cursor(1, 3, 4);
    ASSERT_EQ(wn_init(), 1);
    EXPECT_EQ(start_page, 1);
    EXPECT_EQ(start_row, 3);
    EXPECT_EQ(start_col, 4);
    // Moved away, so that the exit has to put the cursor of page 1 back to row 3, column 4.
    wns_cursor(1, 9, 9);
    wn_exit();
    EXPECT_EQ(pc::test::cursor_row(1), 3);
    EXPECT_EQ(pc::test::cursor_col(1), 4);
}

TEST(InitExitMemory, InitFailsWithoutFarMemoryAndChangesNothing) {
    // 100 paragraphs are 1600 bytes, less than the 4000 the image needs.
    pc::test::reset(with_arena(100));
    wns_cursor(0, 6, 6);
    EXPECT_EQ(wn_init(), 0);
    EXPECT_EQ(wn_inited, 0);
    // The cursor stands in row 6, so a zero shows that a failed start does not record it.
    EXPECT_EQ(start_row, 0);
    EXPECT_EQ(fsave_ok[0], 0);
    EXPECT_EQ(wn_exit(), 0);
}

TEST(InitExitMemory, ExitAfterTheScreenGrewRestoresOnlyWhatWasSaved) {
    pc::test::reset();
    paint(1);
    ASSERT_EQ(wn_init(), 1);
    // The size is now 6880 bytes, but the image saved above has only 4000. The exit must go by the
    // image.
    wn_scrsize(43, 80); // allowed: no window is open
    uint8_t *video = pc::test::machine().at(0xB800, 0);
    for (int off = 4000; off < 6880; off += 2) {
        video[off] = 0x58;
        video[off + 1] = 0x1E;
    }
    // This covers 25 rows only, so the marks from byte 4000 on stay in place.
    paint(2);
    ASSERT_EQ(wn_exit(), 1);
    EXPECT_EQ(mismatches(1), 0);
    // Rows past the saved image were not filled from whatever follows the block.
    for (int off = 4000; off < 6880; off += 2)
        ASSERT_EQ(video[off] | video[off + 1] << 8, 0x1E58) << "offset " << off;
}

class VideoSignal : public PcAdapterTest {};

TEST_P(VideoSignal, SwitchesOnlyTheSnowyAdapterAndOnlyWhenAllowed) {
    const bool cga = GetParam() == Adapter::cga;
    wns_vidoff();
    EXPECT_EQ(pc::test::video_enabled(), !cga);
    wns_vidon();
    EXPECT_TRUE(pc::test::video_enabled());
    // With cga_blank at 0 the signal stays on even on the snowy adapter.
    cga_blank = 0;
    wns_vidoff();
    EXPECT_TRUE(pc::test::video_enabled());
}

INSTANTIATE_TEST_SUITE_P(All, VideoSignal, pc_all_adapters(), pc_adapter_name);

TEST(Overscan, WritesTheLowByteToTheColourSelectRegister) {
    pc::test::reset(on_adapter(Adapter::cga));
    wns_overscan(0x1204);
    // Only the 04 of 0x1204 reaches the register; its low four bits are the border colour.
    EXPECT_EQ(pc::test::colour_select(), 0x04);
    EXPECT_EQ(pc::test::border_colour(), 4);
}

// The fatal reports: run in a child whose standard output goes to standard error
// (where the death test looks), with a dump file to see the screen it left.
class FatalReport : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = (std::filesystem::temp_directory_path() / "winlib_fatalXXXXXX").string();
        const int fd = mkstemp(name.data());
        ASSERT_GE(fd, 0);
        close(fd);
        dump_ = name;
        pc::test::Options o = on_adapter(Adapter::cga);
        o.dump_path = dump_;
        pc::test::reset(o);
        paint(1);
        wns_cursor(0, 12, 40);
    }
    // The PC writes its exit screen when it goes: it goes first, then its dump file.
    void TearDown() override {
        pc::test::reset();
        std::remove(dump_.c_str());
    }
    static void stdout_to_stderr() {
        std::fflush(stdout);
        dup2(2, 1);
    }
    // The last screen of the dump: its header and its rows.
    std::string last_screen() const {
        const std::string text = read_file(dump_);
        const size_t at = text.rfind("=== ");
        return at == std::string::npos ? "" : text.substr(at);
    }
    std::string dump_;
};

TEST_F(FatalReport, BadHandleClearsScreenPrintsAndExitsWith1) {
    wns_vidseg();
    wns_vidoff(); // the report switches the signal back on
    EXPECT_EXIT(
        {
            stdout_to_stderr();
            wns_hdlerr("wn_puts");
        },
        ::testing::ExitedWithCode(1), "^wn_puts called with a bad handle!!\n$");
    const std::string screen = last_screen();
    ASSERT_FALSE(screen.empty());
    EXPECT_EQ(screen.substr(0, screen.find('\n')), "=== 1 exit cursor=0,0");
    EXPECT_EQ(screen.find_first_not_of(" \n", screen.find('\n')), std::string::npos)
        << "the screen was not cleared:\n"
        << screen;
}

TEST_F(FatalReport, BadFormPrintsItsOwnMessage) {
    EXPECT_EXIT(
        {
            stdout_to_stderr();
            wns_badform("wn_frmget");
        },
        ::testing::ExitedWithCode(1), "^wn_frmget called with a bad data entry form handle!!\n$");
    // The header has 21 characters; the 22nd is the line's end, which rules out a longer cursor
    // position.
    EXPECT_EQ(last_screen().substr(0, 22), "=== 1 exit cursor=0,0\n");
}

} // namespace
