// settings_test.cpp: bad values of the picture and recording variables: a clear
// message and status 2 at start, or, for a file that cannot be written, a message
// and a run that goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

#include "showrun.h"

namespace {

struct Setting {
    const char *name, *variable, *value;
    int status;
    const char *says;
};

const Setting kSettings[] = {
    {"shot_extension", "WINLIB_SHOT", "screen.gif", 2, "names no picture"},
    {"shot_key", "WINLIB_SHOT_KEY", "NoSuchKey", 2, "is not a key name"},
    {"shot_key_two_keys", "WINLIB_SHOT_KEY", "F1 F2", 2, "is not a key name"},
    {"time_hour", "WINLIB_TIME", "24:00", 2, "is not a time of day"},
    {"time_words", "WINLIB_TIME", "noon", 2, "is not a time of day"},
    {"record_unwritable", "WINLIB_RECORD", "/no/such/dir/x.cast", 0, "cannot write the recording"},
    {"shot_unwritable", "WINLIB_SHOT", "/no/such/dir/x.png", 0, "picture of the screen"},
    {"record_full_device", "WINLIB_RECORD", "/dev/full", 0, "No space left on device"},
};

class BadSetting : public ::testing::TestWithParam<Setting> {};

TEST_P(BadSetting, GetsAClearMessage) {
    const Setting &k = GetParam();
    setenv(k.variable, k.value, 1);
    demo::RunOptions o;
    o.keys = "Esc Esc Esc";
    demo::RunResult r = demo::run_headless(demo::show_program("menushow"), o);
    unsetenv(k.variable);
    EXPECT_EQ(r.status == 0 || r.status == 3 ? 0 : r.status, k.status) << r.err;
    EXPECT_NE(r.err.find(std::string("winlib: ")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(k.says), std::string::npos) << r.err;
    if (k.status == 0) {
        EXPECT_FALSE(r.screens.empty()) << "the run went on";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadSetting, ::testing::ValuesIn(kSettings),
                         [](const auto &info) { return std::string(info.param.name); });

// A recording into a FIFO that no program reads: refused at once with a
// message, instead of the open waiting for a reader for ever.
TEST(RecordSetting, FifoWithoutReaderIsRefusedAtOnce) {
    demo::TempDir dir;
    const std::string fifo = (dir.path() / "cast").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    setenv("WINLIB_RECORD", fifo.c_str(), 1);
    demo::RunOptions o;
    o.keys = "Esc Esc Esc";
    o.timeout_secs = 20;
    demo::RunResult r = demo::run_headless(demo::show_program("menushow"), o);
    unsetenv("WINLIB_RECORD");
    EXPECT_NE(r.err.find("a FIFO that no program reads"), std::string::npos) << r.err;
    EXPECT_FALSE(r.screens.empty()) << "the run went on";
}

} // namespace
