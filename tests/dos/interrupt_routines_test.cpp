// interrupt_routines_test.cpp: a program's routines of the timer (08h), the
// keyboard (09h) and the timer tick (1Ch): they see what a PC's would (18.2
// ticks a second, a make and a break code in port 60h for every key), chain to
// the BIOS's, and run while the program spins in a loop that calls nothing.
// The PC's test API first: the DOS keywords (interrupt ...) mean nothing after it.
#include "dos_fixture.h"

#include <bios.h>
#include <chrono>
#include <dos.h>
#include <vector>

using namespace pc::test;

namespace {

class InterruptRoutines : public DosTest {};

std::vector<int> g_codes;
winlib_dos_vector g_old_keyboard = nullptr;
volatile int g_ticks = 0;
volatile int g_flag = 0;
bool g_chain = true;

void interrupt keyboard_routine(...) {
    g_codes.push_back(inportb(0x60));
    if (g_chain) g_old_keyboard();
    outportb(0x20, 0x20); // end of interrupt, as a PC's routine says it
}

void interrupt count_ticks(...) {
    g_ticks = g_ticks + 1;
}

winlib_dos_vector g_old_timer = nullptr;
volatile int g_ticks_1c = 0;
void interrupt count_1c(...) {
    g_ticks_1c = g_ticks_1c + 1;
}

void interrupt timer_routine(...) {
    g_ticks = g_ticks + 1;
    g_old_timer();
}

void interrupt flag_on_escape(...) {
    if (inportb(0x60) == 0x01) g_flag = 1; // the Esc key's make code
    g_old_keyboard();
}

void reset_globals() {
    g_codes.clear();
    g_ticks = 0;
    g_flag = 0;
    g_chain = true;
}

TEST_F(InterruptRoutines, TheKeyboardRoutineSeesMakeAndBreakCodesAndChainsToTheBios) {
    reset_globals();
    g_old_keyboard = getvect(0x09);
    ASSERT_NE(g_old_keyboard, nullptr);
    setvect(0x09, keyboard_routine);
    EXPECT_EQ(getvect(0x09), keyboard_routine);
    ASSERT_EQ(set_script("\"a\" F1 Esc"), "");
    EXPECT_EQ(bioskey(0), 0x1E61);
    EXPECT_EQ(bioskey(0), 0x3B00);
    EXPECT_EQ(bioskey(0), 0x011B);
    EXPECT_EQ(g_codes, (std::vector<int>{0x1E, 0x9E, 0x3B, 0xBB, 0x01, 0x81}));
    // Without the chain the BIOS never sees the key: the program took it.
    g_chain = false;
    g_codes.clear();
    ASSERT_EQ(set_script("!\"q\" \"w\""), "");
    EXPECT_EQ(bioskey(1), 0);
    EXPECT_EQ(g_codes, (std::vector<int>{0x10, 0x90}));
    // The BIOS's routine back: keys go straight into its buffer again.
    setvect(0x09, g_old_keyboard);
    g_codes.clear();
    EXPECT_EQ(bioskey(0), 0x1177);
    EXPECT_TRUE(g_codes.empty());
}

TEST_F(InterruptRoutines, TheTimerRoutineCountsEighteenPointTwoASecondAndChainsTo1Ch) {
    reset_globals();
    g_old_timer = getvect(0x08);
    setvect(0x08, timer_routine);
    g_ticks_1c = 0;
    setvect(0x1C, count_1c);
    (void)ticks();
    const int before = g_ticks;
    for (int s = 0; s < 10; ++s) {
        step_clock(1000000);
        (void)ticks();
    }
    EXPECT_NEAR(g_ticks - before, 182, 1);
    EXPECT_EQ(g_ticks_1c, g_ticks - before); // the BIOS's work after each 08h: 1Ch
}

// Spins without calling the PC until `done` or a real-time bound.
template <typename Done> bool spin_until(Done done) {
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done())
        if (std::chrono::steady_clock::now() > bound) return false;
    return true;
}

TEST_F(InterruptRoutines, ALoopThatCallsNothingEndsOnATickCounterAndOnAKeyFlag) {
    reset_globals();
    setvect(0x1C, count_ticks);
    const uint32_t start = ticks();
    EXPECT_TRUE(spin_until([] { return g_ticks >= 36; }));
    EXPECT_GE(ticks() - start, 36u); // the virtual clock moved on while it spun
    g_old_keyboard = getvect(0x09);
    setvect(0x09, flag_on_escape);
    ASSERT_EQ(set_script("!\"x\" !Esc"), "");
    EXPECT_TRUE(spin_until([] { return g_flag != 0; }));
    EXPECT_EQ(bioskey(0), 0x2D78); // the chained keys are in the buffer
    EXPECT_EQ(bioskey(0), 0x011B);
}

TEST_F(InterruptRoutines, NoRoutineRunsWhileInterruptsAreOff) {
    reset_globals();
    setvect(0x1C, count_ticks);
    (void)ticks();
    disable();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (std::chrono::steady_clock::now() < until) {
    }
    const int while_off = g_ticks;
    enable();
    EXPECT_EQ(while_off, 0);
    EXPECT_TRUE(spin_until([] { return g_ticks > 0; }));
}

} // namespace
