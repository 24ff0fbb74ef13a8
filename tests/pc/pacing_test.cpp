// PC pacing: what the services and transfers cost on the virtual clock at each
// speed, the choice between WINLIB_SPEED and the program's own default, and the
// retrace and the tick count following the same clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "pc/pacing.h"
#include "pc/host/pctest.h"
#include "read_file.h"
#include "test_util.h"
#include "winlib/pc.h"

namespace {

namespace pt = pc::test;
using pc::pacing::Work;

class Pacing : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("WINLIB_SPEED");
        pt::reset();
    }
    void TearDown() override {
        unsetenv("WINLIB_SPEED");
        pt::reset();
    }
    // Microseconds the clock moves while `work` runs.
    template <class F> static uint64_t time_of(F work) {
        const uint64_t before = pt::now_us();
        work();
        return pt::now_us() - before;
    }
};

// A whole 80 x 25 screen into video memory by one block move.
void screen_transfer() {
    static std::vector<uint8_t> buffer(4000, 0x41);
    pc_moved(buffer.data(), MK_FP(0xB800, 0), 4000);
}

TEST_F(Pacing, TheLibraryDefaultIsMaxAndChargesNothing) {
    EXPECT_EQ(pc::pacing::speed_permille(), 0u);
    EXPECT_EQ(time_of([] {
                  screen_transfer();
                  REGS r{};
                  r.x.cx = 2000;
                  video(0x09, r);
                  inp(0x3DA);
              }),
              0u);
    EXPECT_EQ(pc::pacing::charged_ns(), 0u);
}

TEST_F(Pacing, AWholeScreenTransferTakesAboutATwentiethOfASecond) {
    ASSERT_EQ(pc_speed("pc"), 1);
    const uint64_t us = time_of(screen_transfer);
    EXPECT_GE(us, 40000u);
    EXPECT_LE(us, 60000u);
    // Into near memory it is only the copy: no video cell is written.
    static std::vector<uint8_t> a(4000), b(4000);
    const uint64_t near = time_of([] { pc_moved(a.data(), b.data(), 4000); });
    EXPECT_EQ(near, (pc::pacing::cost_ns(Work::transfer) +
                     2000 * uint64_t(pc::pacing::cost_ns(Work::moved_cell))) /
                        1000);
    EXPECT_LT(near * 10, us);
}

TEST_F(Pacing, FactorsScaleTheCharges) {
    struct Case {
        const char *speed;
        uint64_t permille;
    } cases[] = {{"pc", 1000}, {"2", 2000}, {"0.5", 500}, {"10", 10000}, {"max", 0}};
    for (const Case &c : cases) {
        pt::reset();
        ASSERT_EQ(pc_speed(c.speed), 1) << c.speed;
        EXPECT_EQ(pc::pacing::speed_permille(), c.permille) << c.speed;
        const uint64_t us = time_of(screen_transfer);
        const uint64_t at_pc = (pc::pacing::cost_ns(Work::transfer) +
                                2000ull * (pc::pacing::cost_ns(Work::moved_cell) +
                                           pc::pacing::cost_ns(Work::video_cell))) /
                               1000;
        EXPECT_EQ(us, c.permille ? at_pc * 1000 / c.permille : 0) << c.speed;
    }
}

TEST_F(Pacing, BadSpeedsAreRefused) {
    for (const char *bad : {"", "fast", "0", "-1", "2x", " 2", "1e9", "nan", "inf", "0.001"}) {
        EXPECT_EQ(pc_speed(bad), 0) << bad;
        EXPECT_EQ(pc::pacing::speed_permille(), 0u) << bad << ": nothing changed";
    }
    EXPECT_EQ(pc_speed(nullptr), 0);
    EXPECT_EXIT((setenv("WINLIB_SPEED", "fast", 1), pc::pacing::check_setting()),
                ::testing::ExitedWithCode(2),
                "^winlib: WINLIB_SPEED 'fast' is not a speed \\(choose max, pc or a factor from "
                "0.01 to 1000, such as 2\\)\n$");
}

TEST_F(Pacing, TheSettingOverridesTheProgramsDefault) {
    struct Case {
        const char *env; // null: unset
        const char *program;
        uint32_t permille;
    } cases[] = {
        {nullptr, nullptr, 0}, {nullptr, "pc", 1000}, {"max", "pc", 0}, {"pc", nullptr, 1000},
        {"3", "pc", 3000},     {"pc", "max", 1000},   {"", "pc", 1000}, // empty is not set
    };
    for (const Case &c : cases) {
        if (c.env)
            setenv("WINLIB_SPEED", c.env, 1);
        else
            unsetenv("WINLIB_SPEED");
        pt::reset();
        if (c.program) pc_speed(c.program);
        EXPECT_EQ(pc::pacing::speed_permille(), c.permille)
            << (c.env ? c.env : "unset") << " / " << (c.program ? c.program : "none");
    }
}

TEST_F(Pacing, BiosCallsChargeTheCallAndTheCellsTheyWrite) {
    pc_speed("pc");
    const uint64_t call_ns = pc::pacing::cost_ns(Work::video_call);
    const uint64_t cell = pc::pacing::cost_ns(Work::video_cell);
    struct Case {
        const char *what;
        uint8_t ah, al;
        uint16_t cx, dx;
        uint64_t cells;
    } cases[] = {
        {"cursor", 0x02, 0, 0, 0x0505, 0},
        {"characters", 0x09, 'x', 80, 0, 80},
        {"characters past the screen", 0x09, 'x', 0xFFFF, 0, 2000},
        {"scroll of a window", 0x06, 1, 0x0000, 0x0409, 50},
        {"scroll clamped to the screen", 0x07, 0, 0x1800, 0xFFFF, 80},
        {"teletype", 0x0E, 'a', 0, 0, 1},
        {"mode set", 0x00, 3, 0, 0, 2000},
    };
    for (const Case &c : cases) {
        REGS r{};
        r.h.al = c.al;
        r.h.bl = 0x07;
        r.x.cx = c.cx;
        r.x.dx = c.dx;
        const uint64_t us = time_of([&] { video(c.ah, r); });
        EXPECT_EQ(us, (call_ns + c.cells * cell) / 1000) << c.what;
    }
    // DOS and the keyboard charge their own call.
    EXPECT_EQ(time_of([] { call(0x21, 0x30); }), pc::pacing::cost_ns(Work::dos_call) / 1000);
}

TEST_F(Pacing, RetraceAndTicksFollowThePacedClock) {
    pc_speed("pc");
    // Vertical retraces begin a frame time apart on the clock, not after a count of reads.
    std::vector<uint64_t> starts;
    bool high = false;
    for (int i = 0; i < 100000 && starts.size() < 4; ++i) {
        const bool v = inp(0x3DA) & 0x08;
        if (v && !high) starts.push_back(pt::now_us());
        high = v;
    }
    ASSERT_EQ(starts.size(), 4u);
    for (size_t i = 1; i < starts.size(); ++i) {
        EXPECT_GE(starts[i] - starts[i - 1], 16000u);
        EXPECT_LE(starts[i] - starts[i - 1], 17500u);
    }
    // One second of BIOS work moves the tick count by about 18.
    const uint32_t before = pt::ticks();
    REGS r{};
    r.h.al = 'x';
    r.x.cx = 2000;
    for (int i = 0; i < 22; ++i)
        video(0x09, r); // 22 x 46 ms
    const uint32_t ticks = pt::ticks() - before;
    EXPECT_GE(ticks, 17u);
    EXPECT_LE(ticks, 20u);
}

// A headless recording while the PC is paced: frames at least a frame time apart,
// and the last picture of a burst of drawing recorded though it came sooner.
class PacedRecording : public Pacing {
  protected:
    void SetUp() override {
        path_ = ::testing::TempDir() + "paced_" + std::to_string(getpid()) + ".cast";
        setenv("WINLIB_RECORD", path_.c_str(), 1);
        Pacing::SetUp();
        pc_speed("pc");
    }
    void TearDown() override {
        unsetenv("WINLIB_RECORD");
        Pacing::TearDown(); // the recording closed with its machine
        std::remove(path_.c_str());
    }
    // Writes `ch` at (0, col) and charges the move that wrote it.
    static void draw(int col, char ch, unsigned charged_bytes) {
        pt::set_cell(0, 0, col, uint16_t(0x0700 | uint8_t(ch)));
        static std::vector<uint8_t> buffer(4000);
        pc_moved(buffer.data(), MK_FP(0xB800, 0), charged_bytes);
    }
    // The recording ends with its machine (the next one records nothing).
    static void finish() {
        unsetenv("WINLIB_RECORD");
        pt::reset();
    }
    // The times and texts of the recording's frames.
    std::vector<std::pair<double, std::string>> frames() {
        std::ifstream in(path_);
        std::string line;
        std::getline(in, line); // the header
        std::vector<std::pair<double, std::string>> out;
        while (std::getline(in, line))
            out.emplace_back(std::stod(line.substr(1)), line);
        return out;
    }
    std::string path_;
};

TEST_F(PacedRecording, TheLastPictureOfABurstIsKept) {
    draw(0, 'A', 4000); // 48 ms: a frame
    draw(1, 'B', 2);    // 74 us later: too soon for a frame of its own
    for (int i = 0; i < 30; ++i)
        pt::ticks(); // the program idles: polls
    finish();
    auto f = frames();
    ASSERT_GE(f.size(), 2u);
    EXPECT_NE(f.front().second.find('A'), std::string::npos) << f.front().second;
    EXPECT_EQ(f.front().second.find('B'), std::string::npos) << f.front().second;
    EXPECT_NE(f.back().second.find('B'), std::string::npos) << f.back().second;
}

TEST_F(PacedRecording, AtMostOneFramePerFrameTime) {
    // A cell changed every 650 us (50 us a move and 25 cells) for 1.3 s of the PC's time.
    for (int i = 0; i < 2000; ++i)
        draw(i % 80, char('a' + i % 26), 50);
    const double seconds = double(pt::now_us()) / 1e6;
    EXPECT_NEAR(seconds, 1.3, 0.01);
    finish();
    auto f = frames();
    ASSERT_GE(f.size(), 10u);
    EXPECT_LE(double(f.size()), seconds * 60 + 1); // 60 a second, and the last
    EXPECT_GE(double(f.size()), seconds * 60 - 2); // each frame time that drew has its frame
    for (size_t i = 1; i < f.size(); ++i)
        EXPECT_GE(f[i].first - f[i - 1].first, 1 / 60.0 - 1e-6) << "frame " << i;
}

// The documentation's table of costs says what the code charges, row for row.
TEST(PacingCosts, TheDocumentedTableIsTheCodes) {
    const std::string readme = read_file(PC_README);
    ASSERT_FALSE(readme.empty()) << PC_README;
    for (const pc::pacing::Cost &c : pc::pacing::cost_table()) {
        const std::string row =
            "| " + std::string(c.name) + " | " + std::to_string(c.ns / 1000) + " \u00b5s | ";
        EXPECT_NE(readme.find(row), std::string::npos) << "no row \"" << row << "\"";
        EXPECT_EQ(c.ns % 1000, 0u) << c.name << ": whole microseconds, as documented";
    }
    EXPECT_EQ(pc::pacing::cost_table().size(), size_t(Work::count));
    for (size_t i = 0; i < pc::pacing::cost_table().size(); ++i)
        EXPECT_EQ(size_t(pc::pacing::cost_table()[i].work), i) << "the table is in Work's order";
}

} // namespace
