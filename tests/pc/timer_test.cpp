// timer_test.cpp: the tick count at 0040:006Ch on the virtual clock: 18.2 ticks a
// second, counted from midnight, the midnight wrap and flag, reads that move it.
#include <vector>

#include "pc_fixture.h"
#include "test_util.h"

namespace {

using Timer = PcTest;
constexpr uint64_t kSecond = 1000000;

TEST_F(Timer, CountsFromMidnightAtEighteenPointTwoHertz) {
    pc::test::set_time(0, 0, 0);
    EXPECT_EQ(pc::test::machine().ticks(), 0u);
    pc::test::set_time(12, 0, 0);
    EXPECT_EQ(pc::test::machine().ticks(), PC_TICKS_PER_DAY / 2);
    uint32_t t0 = pc::test::machine().ticks();
    pc::test::step_clock(10 * kSecond);
    EXPECT_EQ(pc::test::machine().ticks() - t0, 182u); // 10 s x 18.2065
    pc::test::step_clock(3600 * kSecond - 10 * kSecond);
    EXPECT_EQ(pc::test::machine().ticks() - t0, 65543u); // one hour
}

TEST_F(Timer, WrapsAtMidnightAndSetsTheFlag) {
    pc::test::set_time(23, 59, 59);
    EXPECT_EQ(peekb(0x40, 0x70), 0);
    uint32_t before = peekl(0x40, 0x6C);
    EXPECT_GE(before, PC_TICKS_PER_DAY - 19);
    EXPECT_LT(before, PC_TICKS_PER_DAY);
    pc::test::step_clock(2 * kSecond);
    uint32_t after = peekl(0x40, 0x6C);
    EXPECT_LT(after, 20u);
    EXPECT_EQ(peekb(0x40, 0x70), 1);
    // int 1Ah AH 00h answers the flag and clears it.
    REGS r = call(0x1A, 0x00);
    EXPECT_EQ(r.h.al, 1);
    EXPECT_LE(peekl(0x40, 0x6C) - (uint32_t(r.x.cx) << 16 | r.x.dx), 1u); // the same count
    EXPECT_EQ(call(0x1A, 0x00).h.al, 0);
}

TEST_F(Timer, LastTickOfTheDayIsOneBelowTheDailyCount) {
    pc::test::set_time_of_day(pc::kMicrosPerDay - 1);
    EXPECT_EQ(pc::test::machine().ticks(), PC_TICKS_PER_DAY - 1);
}

TEST_F(Timer, ALoopThatOnlyReadsTheCountSeesItChange) {
    uint16_t start = peekw(0x40, 0x6C);
    int reads = 0;
    while (peekw(0x40, 0x6C) == start && reads < 1000000)
        ++reads;
    EXPECT_LT(reads, 1000000);
    // A full tick takes many reads: a calibration loop counts well over ten.
    uint16_t next = peekw(0x40, 0x6C);
    reads = 0;
    while (peekw(0x40, 0x6C) == next)
        ++reads;
    EXPECT_GE(reads, 10);
}

TEST_F(Timer, TimedPauseOnTheVirtualClockPassesAtOnce) {
    // A five-second pause (91 ticks) completes with no real waiting.
    uint32_t start = peekl(0x40, 0x6C);
    while (peekl(0x40, 0x6C) - start < 91) {
    }
    EXPECT_GE(pc::test::now_us(), 4990 * kSecond / 1000);
    EXPECT_LT(pc::test::now_us(), 6 * kSecond);
}

// On the virtual clock every read is a 1 ms poll: a tick (54.9 ms) is the same
// few dozen reads from the same start, whatever the terminal's idle polls do,
// so a run repeats exactly and a calibration loop gets the same count.
std::vector<int> reads_per_tick() {
    pc::test::set_time(8, 0, 0);
    uint16_t t = peekw(0x40, 0x6C);
    while (peekw(0x40, 0x6C) == t) {
    }
    std::vector<int> counts;
    for (int tick = 0; tick < 20; ++tick) {
        uint16_t now = peekw(0x40, 0x6C);
        int reads = 0;
        while (peekw(0x40, 0x6C) == now)
            ++reads;
        counts.push_back(reads);
    }
    return counts;
}

TEST_F(Timer, EveryTickTakesTheSameReadsOnTheVirtualClock) {
    std::vector<int> first = reads_per_tick();
    for (int n : first) {
        EXPECT_GE(n, 52);
        EXPECT_LE(n, 55);
    }
    EXPECT_EQ(reads_per_tick(), first);
}

} // namespace
