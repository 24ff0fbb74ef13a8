// viewer_setup_test.cpp: setting help up: the missing, irregular and oversized files,
// memory failures with their wn_hlerror codes, and help used before a set-up.
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "winlib/help.h"
#include "winlib/screen.h"
#include "viewer_fixture.h"
#include "winlib/window.h"

namespace {

const std::string kText = "%a%\ntopic a\n*END*\n";

class HelpSetup : public HelpViewerTest {
  protected:
    void files() const { write_help({{"%a%", 4}}, kText); }
    static int init() { return wn_hlinit(0, 0, 78, 23, 0x17, 0x17, "t"); }
};

TEST_F(HelpSetup, MissingIndexFilePrintsTwoMessagesAndWaitsForAKey) {
    write_file("t.hlp", kText);
    keys("\"q\" Enter");
    testing::internal::CaptureStdout();
    EXPECT_EQ(init(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Can't find index file\nPress any key to continue...");
    EXPECT_EQ(pc::test::script_remaining(), 1u); // one key was read
    EXPECT_EQ(wn_hlerror, 0);
    // Help is not ready: a key shows nothing.
    const Shown before = screen_now();
    const uint32_t screens = pc::test::dump_count();
    EXPECT_EQ(wn_help("%a%"), 0);
    EXPECT_EQ(pc::test::dump_count(), screens);
    EXPECT_EQ(screen_now().cells, before.cells);
}

TEST_F(HelpSetup, MissingHelpTextFileFailsSilently) {
    write_file("t.ndx", "%a%\n4\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(init(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(pc::test::dump_count(), 0u); // no key was waited for
    EXPECT_EQ(wn_help("%a%"), 0);
    EXPECT_EQ(pc::test::dump_count(), 0u);
    // The tables were allocated, so a second set-up answers 1 at once, but help
    // stays unusable without its text file.
    EXPECT_EQ(init(), 1);
    EXPECT_EQ(wn_help("%a%"), 0);
}

// Files that never end or never start (a device, a FIFO without a writer) and files
// past the limits are refused at once with a message, as a missing index is.
TEST_F(HelpSetup, FilesThatAreNotRegularOrTooLargeAreRefusedWithAMessage) {
    struct Case {
        const char *name;
        const char *message;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"index a link to /dev/zero", "Index file is not a regular file\n",
         [this] {
             write_file("t.hlp", kText);
             ASSERT_EQ(symlink("/dev/zero", "t.ndx"), 0);
         }},
        {"index a FIFO", "Index file is not a regular file\n",
         [this] {
             write_file("t.hlp", kText);
             ASSERT_EQ(mkfifo("t.ndx", 0600), 0);
         }},
        {"index a directory", "Index file is not a regular file\n",
         [this] {
             write_file("t.hlp", kText);
             ASSERT_EQ(mkdir("t.ndx", 0700), 0);
         }},
        {"index of more than 1 MiB", "Index file is too large\n",
         [this] {
             write_file("t.hlp", kText);
             write_file("t.ndx", "%a%\n4\n" + std::string(1 << 20, '\n'));
         }},
        {"text a link to /dev/zero", "Help file is not a regular file\n",
         [this] {
             write_file("t.ndx", "%a%\n4\n");
             ASSERT_EQ(symlink("/dev/zero", "t.hlp"), 0);
         }},
        {"text a FIFO", "Help file is not a regular file\n",
         [this] {
             write_file("t.ndx", "%a%\n4\n");
             ASSERT_EQ(mkfifo("t.hlp", 0600), 0);
         }},
    };
    files();
    ASSERT_EQ(init(), 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *name : {"t.ndx", "t.hlp"})
            if (unlink(name) != 0) rmdir(name);
        c.make();
        keys("\"q\"");
        const uint32_t remaining = pc::test::script_remaining();
        testing::internal::CaptureStdout();
        EXPECT_EQ(wn_help("t"), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::string(c.message) + "Press any key to continue...");
        EXPECT_EQ(pc::test::script_remaining(), remaining - 1); // the key was read
        EXPECT_EQ(wn_help("%a%"), 0);
    }
    // Sound files afterwards work again.
    for (const char *name : {"t.ndx", "t.hlp"})
        if (unlink(name) != 0) rmdir(name);
    files();
    EXPECT_EQ(wn_help("t"), 1);
}

TEST_F(HelpSetup, HelpBeforeAnySetUpDoesNothing) {
    files();
    const Shown before = screen_now();
    EXPECT_EQ(wn_help("%a%"), 0);
    EXPECT_EQ(wn_help("@"), 0); // no geometry recorded yet
    EXPECT_EQ(wn_help("t"), 0); // no tables yet
    EXPECT_EQ(pc::test::dump_count(), 0u);
    EXPECT_EQ(screen_now().cells, before.cells);
    EXPECT_EQ(init(), 1); // and the set-up still works afterwards
}

TEST_F(HelpSetup, BaseNamesOfMoreThan75CharactersAreRefused) {
    const std::string base75(75, 'b');
    write_file(base75 + ".ndx", "%a%\n4\n");
    write_file(base75 + ".hlp", kText);
    testing::internal::CaptureStdout();
    EXPECT_EQ(wn_hlinit(0, 0, 78, 23, 0x17, 0x17, (base75 + "b").c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(wn_help(base75.c_str()), 1); // loading the 75-character name works
    keys("Esc");
    EXPECT_EQ(wn_help("%a%"), 1);
}

TEST_F(HelpSetup, GeometryWithoutRoomForALineIsRefused) {
    files();
    EXPECT_EQ(wn_hlinit(0, 0, 0, 23, 0x17, 0x17, "t"), 0);
    EXPECT_EQ(wn_hlinit(0, 0, 78, -1, 0x17, 0x17, "t"), 0);
    EXPECT_EQ(wn_hlerror, 0);
    EXPECT_EQ(init(), 1); // nothing was recorded: a sound set-up follows
}

struct AllocFailure {
    const char *name;
    long nth;      // allocation that fails, counted from the start of wn_hlinit
    int error;     // wn_hlerror afterwards
    bool retry_ok; // a later wn_hlinit starts again and succeeds
};

void PrintTo(const AllocFailure &c, std::ostream *os) {
    *os << c.name;
}

class HelpSetupMemory : public HelpSetup, public testing::WithParamInterface<AllocFailure> {};

// Allocation order: the page-line array, the read buffer, 255 key buffers, then
// height + 1 page line buffers.
TEST_P(HelpSetupMemory, FailureSetsTheErrorCodeAndPrintsNothing) {
    const AllocFailure &c = GetParam();
    files();
    pc::test::fail_allocation(c.nth);
    testing::internal::CaptureStdout();
    EXPECT_EQ(init(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(wn_hlerror, c.error);
    EXPECT_EQ(wn_help("%a%"), 0);
    EXPECT_EQ(pc::test::dump_count(), 0u);
    EXPECT_EQ(init(), c.retry_ok ? 1 : 0);
    if (c.retry_ok) {
        keys("Esc");
        EXPECT_EQ(wn_help("%a%"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, HelpSetupMemory,
    testing::Values(AllocFailure{"LineArray", 1, HLERR_LINE_ARRAY, true},
                    AllocFailure{"ReadBuffer", 2, HLERR_READ_BUF, true},
                    AllocFailure{"FirstKeyBuffer", 3, HLERR_KEY_BUF, false},
                    AllocFailure{"LastKeyBuffer", 2 + 255, HLERR_KEY_BUF, false},
                    AllocFailure{"FirstLineBuffer", 2 + 255 + 1, HLERR_LINE_BUF, false},
                    AllocFailure{"LastLineBuffer", 2 + 255 + 24, HLERR_LINE_BUF, false}),
    [](const testing::TestParamInfo<AllocFailure> &info) { return info.param.name; });

TEST_F(HelpSetup, SetUpNeedsOnlyItsOwnBuffersAndAllOfThemStay) {
    files();
    const size_t before = pc::test::heap_in_use();
    ASSERT_EQ(init(), 1);
    const size_t held = pc::test::heap_in_use() - before;
    EXPECT_EQ(held, 24 * sizeof(char *) + 80 + 255 * 25 + 24 * 80);
    keys("Esc");
    EXPECT_EQ(wn_help("%a%"), 1);
    EXPECT_EQ(pc::test::heap_in_use() - before, held); // the topic's window was given back
}

} // namespace
