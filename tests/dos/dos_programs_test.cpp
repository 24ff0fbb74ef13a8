// dos_programs_test.cpp: what programs of the DOS compilers take for granted: a
// far heap as large as the PC's memory, random numbers that follow the PC's clock,
// the bit rotations, the BIOS's answer for a missing joystick, and the DOS
// commands CLS and PAUSE through system().
// The PC's test API first: the DOS keywords (interrupt ...) mean nothing after it.
#include "dos_fixture.h"
#include "program_run.h"

#include <alloc.h>
#include <dos.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace pc::test;

namespace {

class DosPrograms : public DosTest {};

// Upper bound for what the far heap may hand out: 655360 bytes.
constexpr unsigned long kConventional = 640ul * 1024;

TEST_F(DosPrograms, AllocatingUntilNullEndsWithinThePcsMemoryAndFreeingGivesItBack) {
    const unsigned long start = farcoreleft();
    std::vector<void *> blocks;
    unsigned long taken = 0;
    // The loop normally ends on null; the limit of four times conventional memory only stops it if
    // null never comes, and the check on taken then fails instead of the test running on.
    for (void *p; (p = farmalloc(1000)) != nullptr && taken < 4 * kConventional; taken += 1000)
        blocks.push_back(p);
    EXPECT_LE(taken, kConventional);
    // 1000 bytes plus 16 round up to 1024 in 16-byte paragraphs, so a start of 655360 gives 640
    // blocks and taken must exceed 639000; the 1000 subtracted tolerates one block fewer.
    EXPECT_GT(taken, start / 1024 * 1000 - 1000); // a block takes its bytes and DOS's 16
    EXPECT_GT(blocks.size(), 500u);
    EXPECT_LT(farcoreleft(), 1100ul);
    EXPECT_EQ(farmalloc(2000000ul), nullptr);
    for (void *p : blocks)
        farfree(p);
    EXPECT_EQ(farcoreleft(), start);
}

TEST_F(DosPrograms, FarBlocksTakeTheirRoomFromDosAndKeepTheirBytes) {
    const unsigned long start = farcoreleft();
    char *p = static_cast<char *>(farmalloc(100000ul));
    ASSERT_NE(p, nullptr);
    EXPECT_LE(farcoreleft(), start - 100000ul);
    // Seven is odd, so the pattern repeats only every 256 bytes, and bytes moved by a smaller
    // offset would not match.
    for (int i = 0; i < 100000; ++i)
        p[i] = char(i * 7);
    p = static_cast<char *>(farrealloc(p, 200000ul)); // grows: the bytes stay
    ASSERT_NE(p, nullptr);
    EXPECT_LE(farcoreleft(), start - 200000ul);
    bool same = true;
    for (int i = 0; i < 100000; ++i)
        same = same && p[i] == char(i * 7);
    EXPECT_TRUE(same);
    // Ten bytes need one paragraph plus 16 more, 32 in all, so a loss of up to 64 leaves some
    // slack.
    p = static_cast<char *>(farrealloc(p, 10)); // shrinks: the room comes back
    ASSERT_NE(p, nullptr);
    EXPECT_GE(farcoreleft(), start - 64);
    // The result is not assigned to p: null would lose the block, which is still read and freed
    // below.
    EXPECT_EQ(farrealloc(p, 5000000ul), nullptr); // too large: the block stays
    EXPECT_EQ(p[3], char(21));
    farfree(p);
    farfree(nullptr);
    EXPECT_EQ(farcoreleft(), start);
    char *z = static_cast<char *>(farcalloc(300, 10));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z[0] | z[2999], 0);
    farfree(z);
    EXPECT_EQ(farcalloc(~0ul / 2, 4), nullptr); // the product overflows
    EXPECT_EQ(farcoreleft(), start);
}

// The clock is set before randomize on each call, so equal arguments seed equally however much
// time has passed since the last call.
std::vector<int> draws_at(int hours, int minutes) {
    set_time(hours, minutes, 0);
    randomize();
    std::vector<int> v;
    for (int i = 0; i < 8; ++i)
        v.push_back(random(1000));
    return v;
}

TEST_F(DosPrograms, RandomizeSeedsFromThePcsClock) {
    EXPECT_EQ(draws_at(9, 30), draws_at(9, 30));
    EXPECT_NE(draws_at(9, 30), draws_at(17, 5));
}

// A headless run of the random program started at `time` (WINLIB_TIME).
std::string random_run(const char *time) {
    // Set before the program starts and removed right after, so the chosen time does not reach
    // later runs.
    setenv("WINLIB_TIME", time, 1);
    dostest::ProgramRun run = dostest::run_redirected(DOS_RANDOM_PROGRAM, "", "");
    unsetenv("WINLIB_TIME");
    EXPECT_EQ(run.status, 0) << run.terminal;
    return run.out;
}

TEST(DosRandom, RunsStartedAtTheSameTimeDrawTheSameNumbers) {
    const std::string first = random_run("10:00");
    // Five lines must be there first, or two empty outputs would compare as equal.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 5) << first;
    EXPECT_EQ(random_run("10:00"), first);
    EXPECT_NE(random_run("14:30:07"), first);
}

TEST_F(DosPrograms, RotationsTurnSixteenAndThirtyTwoBits) {
    // rotl and rotr expect only the low 16 bits to turn, lrotl and lrotr the low 32, even where
    // unsigned long is wider. Counts wrap: 0x80000000 by 33 turns by 1, giving 0x1 to the left and
    // 0x40000000 to the right.
    struct Case {
        unsigned long value;
        int count;
        unsigned rotl, rotr;
        unsigned long lrotl, lrotr;
    };
    const Case cases[] = {
        {0x8001, 1, 0x0003, 0xC000, 0x10002ul, 0x80004000ul},
        {0x1234, 4, 0x2341, 0x4123, 0x12340ul, 0x40000123ul},
        {0x1234, 16, 0x1234, 0x1234, 0x12340000ul, 0x12340000ul},
        {0x1234, 0, 0x1234, 0x1234, 0x1234ul, 0x1234ul},
        {0xFFFF8001ul, 1, 0x0003, 0xC000, 0xFFFF0003ul, 0xFFFFC000ul},
        {0x80000000ul, 33, 0x0000, 0x0000, 0x1ul, 0x40000000ul},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value << " by " << std::dec << c.count);
        EXPECT_EQ(_rotl(unsigned(c.value), c.count), c.rotl);
        EXPECT_EQ(_rotr(unsigned(c.value), c.count), c.rotr);
        EXPECT_EQ(_lrotl(c.value, c.count), c.lrotl);
        EXPECT_EQ(_lrotr(c.value, c.count), c.lrotr);
    }
}

TEST_F(DosPrograms, TheJoystickReadFailsWithTheCarrySet) {
    REGS r{};
    r.h.ah = 0x84;
    r.x.dx = 1; // the positions
    // A marker that must survive, showing that the failed call stores no position in BX.
    r.x.bx = 0x5A5A;
    int86(0x15, &r, &r);
    EXPECT_EQ(r.x.cflag, 1);
    EXPECT_EQ(r.x.bx, 0x5A5A);
    EXPECT_EQ(r.h.ah, 0x84);
}

TEST_F(DosPrograms, ClsClearsTheScreenAndHomesTheCursor) {
    for (const char *command : {"cls", "CLS", "  Cls  "}) {
        SCOPED_TRACE(command);
        // Both the character and the attribute differ from the blank 0x0720, and each pass
        // refills, so every command has to clear the screen itself.
        fill(0, 0x1E41);
        REGS r{};
        r.h.ah = 0x02;
        r.h.dh = 12;
        r.h.dl = 40;
        int86(0x10, &r, &r);
        EXPECT_EQ(system(command), 0);
        bool blank = true;
        for (int row = 0; row < 25; ++row)
            for (int col = 0; col < 80; ++col)
                blank = blank && cell(0, row, col) == 0x0720;
        EXPECT_TRUE(blank);
        EXPECT_EQ(cursor_row(), 0);
        EXPECT_EQ(cursor_col(), 0);
    }
}

TEST_F(DosPrograms, PauseWaitsForAKeyAndTakesIt) {
    fill(0, 0x0720);
    // Queued before the call, because system returns only once pause has its key.
    ASSERT_TRUE(push_keys("\"x\""));
    EXPECT_EQ(system("pause"), 0);
    EXPECT_EQ(row_chars(0, 0, 32), "Press any key to continue . . . ");
    EXPECT_EQ(keys_waiting(), 0);
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(cursor_col(), 0);
}

TEST_F(DosPrograms, OtherCommandsStillGoToTheShell) {
    fill(0, 0x1E41);
    // system returns a wait status with the exit code in its high byte, so 3 comes back as 768.
    EXPECT_EQ(system("exit 3"), 3 << 8);
    // clsx begins with cls, so matching by prefix would wrongly clear the screen; exit 0 hides the
    // shell's own failure to find it.
    EXPECT_EQ(system("clsx >/dev/null 2>&1; exit 0"), 0);
    EXPECT_EQ(cell(0, 0, 0), 0x1E41); // the shell's commands leave the PC's screen alone
}

} // namespace
