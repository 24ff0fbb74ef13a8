// driver_test.cpp: the emulated mouse driver behind int 33h: no driver without a
// mouse, the reset's defaults, the show counter and the software pointer in video
// memory, counts and last positions, limits, motion counters and the user routine.
#include <gtest/gtest.h>

#include <vector>

#include "pc_fixture.h"
#include "winlib/pcmouse.h"

namespace {

REGS mouse(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    REGS r{};
    r.x.ax = ax, r.x.bx = bx, r.x.cx = cx, r.x.dx = dx;
    int86(0x33, &r, &r);
    return r;
}

REGS mouse_es(uint16_t ax, uint16_t cx, uint32_t far_address) {
    REGS r{};
    SREGS s{};
    segread(&s);
    r.x.ax = ax, r.x.cx = cx, r.x.dx = uint16_t(far_address);
    s.es = uint16_t(far_address >> 16);
    int86x(0x33, &r, &r, &s);
    return r;
}

class NoDriver : public PcTest {};

TEST_F(NoDriver, EveryFunctionAnswersAsNotInstalled) {
    EXPECT_EQ(mouse(0).x.ax, 0);
    for (uint16_t f = 1; f <= 0x0F; ++f) {
        REGS r = mouse(f, 0x1111, 0x2222, 0x3333);
        EXPECT_EQ(r.x.ax, f);
        EXPECT_EQ(r.x.bx, 0x1111);
        EXPECT_EQ(r.x.cx, 0x2222);
        EXPECT_EQ(r.x.dx, 0x3333);
    }
}

TEST_F(NoDriver, AMouseAttachedShowsNothingBeforeAReset) {
    pc::test::attach_mouse();
    pc::test::mouse_move_cell(0, 0);
    REGS r{};
    r.x.ax = 0x0003; // a mode set before any reset
    int86(0x10, &r, &r);
    EXPECT_EQ(pc::test::cell(0, 0, 0), 0x0720);
    EXPECT_EQ(pc::test::cell(0, 12, 40), 0x0720);
}

class Driver : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        pc::test::attach_mouse();
        REGS r = mouse(0);
        ASSERT_EQ(r.x.ax, 0xFFFF);
        ASSERT_EQ(r.x.bx, 2);
    }
    const pc::MouseState &s() const { return pc::test::mouse(); }
};

TEST_F(Driver, ResetPutsThePointerHiddenInTheMiddle) {
    REGS r = mouse(3);
    EXPECT_EQ(r.x.bx, 0);
    EXPECT_EQ(r.x.cx, 320);
    EXPECT_EQ(r.x.dx, 96 + 4); // 100: half of the 200 pixel rows
    EXPECT_EQ(s().shown, -1);
    EXPECT_EQ(s().min_x, 0);
    EXPECT_EQ(s().max_x, 639);
    EXPECT_EQ(s().min_y, 0);
    EXPECT_EQ(s().max_y, 199);
    EXPECT_EQ(s().ratio_x, 8);
    EXPECT_EQ(s().ratio_y, 16);

    // A second reset clears what the program set, except the buttons held down.
    mouse(7, 0, 100, 200);
    pc::test::mouse_press(0);
    mouse(1);
    mouse(0);
    EXPECT_EQ(s().max_x, 639);
    EXPECT_EQ(s().shown, -1);
    EXPECT_EQ(mouse(3).x.bx, 1);
    EXPECT_EQ(mouse(5, 0).x.bx, 0);
}

TEST_F(Driver, ShowCounterShowsAtZeroOnly) {
    pc::test::set_cell(0, 12, 40, 0x1E41);
    const uint16_t pointer = (0x1E41 & 0x77FF) ^ 0x7700; // the default masks
    mouse(2);
    mouse(2); // counter -3
    mouse(1);
    mouse(1);
    EXPECT_EQ(pc::test::cell(0, 12, 40), 0x1E41) << "shown at -1";
    mouse(1);
    EXPECT_EQ(pc::test::cell(0, 12, 40), pointer);
    mouse(1); // already shown: the counter stays at 0
    EXPECT_EQ(s().shown, 0);
    mouse(2);
    EXPECT_EQ(pc::test::cell(0, 12, 40), 0x1E41);
}

TEST_F(Driver, SoftwarePointerFollowsAndPutsTheCellBack) {
    pc::test::fill(0, 0x0720);
    pc::test::set_cell(0, 2, 3, 0x1E41);
    mouse(0x0A, 0, 0x00FF, 0x7F00); // keep the character, colours 7Fh
    mouse(4, 0, 3 * 8, 2 * 8);
    mouse(1);
    EXPECT_EQ(pc::test::cell(0, 2, 3), 0x7F41);
    pc::test::mouse_move_cell(10, 70);
    EXPECT_EQ(pc::test::cell(0, 2, 3), 0x1E41);
    EXPECT_EQ(pc::test::cell(0, 10, 70), 0x7F20);
    // A new shape while shown: redrawn with it, from the covered cell.
    mouse(0x0A, 0, 0, 0x4F58);
    EXPECT_EQ(pc::test::cell(0, 10, 70), 0x4F58);
    // The hardware cursor draws nothing in video memory and keeps its lines.
    mouse(0x0A, 1, 6, 7);
    EXPECT_EQ(pc::test::cell(0, 10, 70), 0x0720);
    EXPECT_EQ(s().pointer_type, 1);
    EXPECT_EQ(s().screen_mask, 6);
    EXPECT_EQ(s().cursor_mask, 7);
    mouse(0x0A, 5, 0, 0); // no such type: ignored
    EXPECT_EQ(s().pointer_type, 1);
}

TEST_F(Driver, HardwarePointerIsTheCursorWhileShown) {
    int row, col;
    uint8_t start, end;
    mouse(0x0A, 1, 6, 7);
    pc::test::mouse_move_cell(3, 9);
    EXPECT_FALSE(pc::mouse_hardware_cursor(pc::test::machine(), row, col, start, end));
    mouse(1);
    ASSERT_TRUE(pc::mouse_hardware_cursor(pc::test::machine(), row, col, start, end));
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 9);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 7);
    mouse(0x0A, 0, 0x77FF, 0x7700); // the software pointer: the cursor is the BIOS's again
    EXPECT_FALSE(pc::mouse_hardware_cursor(pc::test::machine(), row, col, start, end));
}

TEST_F(Driver, AModeSetTakesThePointerOffTheOldScreen) {
    pc::test::set_cell(0, 12, 40, 0x1E41);
    mouse(1);
    REGS r{};
    r.x.ax = 0x0083; // mode 3, video memory kept
    int86(0x10, &r, &r);
    EXPECT_EQ(pc::test::cell(0, 12, 40), (0x1E41 & 0x77FF) ^ 0x7700) << "drawn again";
    EXPECT_EQ(s().drawn_under, 0x1E41);
    r.x.ax = 0x0003; // cleared: the pointer is drawn on the new blank screen
    int86(0x10, &r, &r);
    EXPECT_EQ(s().drawn_under, 0x0720);
    pc::test::mouse_move_cell(0, 0); // moving on puts back the blank, not the old cell
    EXPECT_EQ(pc::test::cell(0, 12, 40), 0x0720);
}

TEST_F(Driver, PointerIsDrawnOnTheShownPage) {
    REGS r{};
    r.x.ax = 0x0501; // page 1
    int86(0x10, &r, &r);
    pc::test::set_cell(1, 12, 40, 0x1E41);
    mouse(1);
    EXPECT_EQ(pc::test::cell(1, 12, 40), (0x1E41 & 0x77FF) ^ 0x7700);
    EXPECT_EQ(pc::test::cell(0, 12, 40), 0x0720);
}

TEST_F(Driver, CountsAndPositionsOfTheLastPressAndRelease) {
    pc::test::mouse_move(16, 8);
    pc::test::mouse_press(0);
    pc::test::mouse_move(24, 40);
    pc::test::mouse_release(0);
    pc::test::mouse_press(0);
    pc::test::mouse_press(0); // already down: not a press
    pc::test::mouse_move(100, 50);
    pc::test::mouse_press(2); // the middle button is the third
    REGS r = mouse(5, 0);
    EXPECT_EQ(r.x.ax, 0b101);
    EXPECT_EQ(r.x.bx, 2);
    EXPECT_EQ(r.x.cx, 24);
    EXPECT_EQ(r.x.dx, 40);
    EXPECT_EQ(mouse(5, 0).x.bx, 0); // counted since the last ask
    r = mouse(6, 0);
    EXPECT_EQ(r.x.bx, 1);
    EXPECT_EQ(r.x.cx, 24);
    r = mouse(5, 2);
    EXPECT_EQ(r.x.bx, 1);
    EXPECT_EQ(r.x.cx, 100);
    EXPECT_EQ(r.x.dx, 50);
    r = mouse(5, 7); // no such button
    EXPECT_EQ(r.x.bx, 0);
    EXPECT_EQ(mouse(3).x.bx, 0b101);
}

TEST_F(Driver, LimitsClampThePointer) {
    mouse(7, 0, 400, 80); // either way round
    mouse(8, 0, 16, 64);
    EXPECT_EQ(s().min_x, 80);
    EXPECT_EQ(s().max_x, 400);
    REGS r = mouse(3); // the middle (320, 100) is held at the bottom limit
    EXPECT_EQ(r.x.cx, 320);
    EXPECT_EQ(r.x.dx, 64);
    mouse(4, 0, 0, 639);
    r = mouse(3);
    EXPECT_EQ(r.x.cx, 80);
    EXPECT_EQ(r.x.dx, 64);
    pc::test::mouse_move(639, 0);
    r = mouse(3);
    EXPECT_EQ(r.x.cx, 400);
    EXPECT_EQ(r.x.dx, 16);
    // Presses are at the clamped position.
    pc::test::mouse_press(1);
    EXPECT_EQ(mouse(5, 1).x.cx, 400);
}

TEST_F(Driver, MotionCountersInMickeys) {
    pc::test::mouse_move(0, 0);
    mouse(0x0B);
    pc::test::mouse_move(80, 24);
    REGS r = mouse(0x0B);
    EXPECT_EQ(r.x.cx, 80);
    EXPECT_EQ(r.x.dx, 48); // 16 mickeys per 8 pixels vertically
    r = mouse(0x0B);
    EXPECT_EQ(r.x.cx, 0) << "read and cleared";
    mouse(0x0F, 0, 3, 0); // 3 per 8 horizontally, the vertical ratio kept
    pc::test::mouse_move(84, 24);
    pc::test::mouse_move(88, 24); // 1.5 + 1.5 mickeys
    pc::test::mouse_move(80, 16); // back 8: -3 mickeys, up 8: -16
    r = mouse(0x0B);
    EXPECT_EQ(int16_t(r.x.cx), 0);
    EXPECT_EQ(int16_t(r.x.dx), -16);
    // Motion counts even where a limit holds the pointer.
    mouse(7, 0, 80, 80);
    pc::test::mouse_move(160, 16);
    EXPECT_EQ(mouse(0x0B).x.cx, 30);
    EXPECT_EQ(mouse(3).x.cx, 80);
}

struct Seen {
    int events;
    REGS regs;
};
std::vector<Seen> seen;
void remember(int events, const REGS *regs) {
    seen.push_back({events, *regs});
}

TEST_F(Driver, UserRoutineRunsAtTheNextPollForTheEventsItAskedFor) {
    seen.clear();
    mouse_es(0x0C, 0x02 | 0x10, pc_taskaddr(remember)); // left press, right release
    pc::test::mouse_move(40, 16);
    pc::test::mouse_press(0);
    pc::test::mouse_release(0);
    EXPECT_TRUE(seen.empty()) << "called before a poll";
    pc::test::keys_waiting(); // not a poll
    EXPECT_TRUE(seen.empty());
    REGS r{};
    r.h.ah = 0x01;
    int86(0x16, &r, &r); // a keyboard test is a poll
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].events, 0x02); // the movement and the release were not asked for
    EXPECT_EQ(seen[0].regs.x.ax, 0x02);
    EXPECT_EQ(seen[0].regs.x.bx, 0);
    EXPECT_EQ(seen[0].regs.x.cx, 40);
    EXPECT_EQ(seen[0].regs.x.dx, 16);
    pc::test::ticks(); // another poll, nothing new
    EXPECT_EQ(seen.size(), 1u);
    pc::test::mouse_press(1);
    pc::test::mouse_move(48, 16);
    pc::test::mouse_release(1);
    mouse(3); // a mouse call is a poll too
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].events, 0x10);
    EXPECT_EQ(seen[1].regs.x.cx, 48);

    mouse_es(0x0C, 0x7F, 0); // no routine
    pc::test::mouse_press(0);
    pc::test::ticks();
    mouse_es(0x0C, 0x7F, pc_taskaddr(remember));
    pc::test::ticks(); // the earlier press is not reported to the new routine
    EXPECT_EQ(seen.size(), 2u);
    mouse(0); // a reset takes the routine away
    pc::test::mouse_release(0);
    pc::test::ticks();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Driver, ReadingTheMouseIsAPollShowingAndHidingIsNot) {
    seen.clear();
    mouse_es(0x0C, 0x01, pc_taskaddr(remember));
    pc::test::mouse_move(8, 8);
    const uint64_t before = pc::test::now_us();
    for (uint16_t f : {1, 2, 4, 7, 8, 0x0A, 0x0D, 0x0E, 0x0F})
        mouse(f, 0, 0, 639);
    EXPECT_EQ(pc::test::now_us(), before) << "the virtual clock moves only at polls";
    EXPECT_TRUE(seen.empty());
    for (uint16_t f : {3, 5, 6, 0x0B}) {
        const uint64_t t = pc::test::now_us();
        mouse(f);
        EXPECT_GT(pc::test::now_us(), t) << f;
    }
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Driver, GraphicsPointerAndLightPenAreAccepted) {
    mouse_es(0x09, 0, 0xB8000010);
    REGS r{};
    r.x.ax = 9, r.x.bx = 7, r.x.cx = 3;
    int86(0x33, &r, &r);
    EXPECT_EQ(s().hot_x, 7);
    EXPECT_EQ(s().hot_y, 3);
    mouse(0x0E);
    EXPECT_EQ(s().light_pen, 0);
    mouse(0x0D);
    EXPECT_EQ(s().light_pen, 1);
    mouse(0x0F, 0, 0, 0); // zero ratios are refused
    EXPECT_EQ(s().ratio_x, 8);
}

} // namespace
