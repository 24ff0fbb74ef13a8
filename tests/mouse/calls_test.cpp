// calls_test.cpp: the mouse calls: the reset and mo_present, the registers each
// call loads (argument orders), the text-cell conversions, mo_setptr, mo_reigon,
// mo_wait, mo_nbuts and mo_getkey.
#include <gtest/gtest.h>

#include <utility>

#include "mouse_fixture.h"
#include "winlib/screen.h"

namespace {

// Nothing in these cases attaches a mouse, so there is no record to pass: they call only mo_reset
// and mo_getkey, which take none.
class NoMouse : public PcTest {};

TEST_F(NoMouse, ResetFindsNoDriver) {
    mo_present = 1; // a stale flag is cleared
    EXPECT_EQ(mo_reset(), nullptr);
    EXPECT_EQ(mo_present, 0);
}

TEST_F(MouseTest, ResetHandsOutTheRecord) {
    EXPECT_EQ(h->self, h);
    EXPECT_EQ(uint16_t(h->status), 0xFFFF);
    EXPECT_EQ(h->buttons, 2);
    EXPECT_EQ(mo_nbuts(h), 2);
    EXPECT_EQ(mo_present, 1);
    EXPECT_EQ(mo_reset(), h); // again: the same record

    // The old record must stay readable after the driver is gone: the failed reset returns null
    // but also clears self in the record h still points to.
    pc::test::attach_mouse(false); // the mouse goes: the next reset finds none
    EXPECT_EQ(mo_reset(), nullptr);
    EXPECT_EQ(mo_present, 0);
    EXPECT_EQ(h->self, nullptr);
}

// Each call as the driver sees it: function, BX, CX, DX (-1: not loaded).
struct Load {
    const char *name;
    void (*run)(MOUSE *);
    // These are int, wider than the 16-bit registers, so -1 cannot be mistaken for a loaded
    // 0xFFFF.
    int ax, bx, cx, dx;
};

// Differing arguments expose a swap: mo_move(h, 100, 300) takes y first, so 300 must arrive in CX
// and 100 in DX. The segment of mo_sgcursor's address has no column here; FarAddressesGoInEsDx
// checks it.
const Load kLoads[] = {
    {"mo_move_y_first", [](MOUSE *h) { mo_move(h, 100, 300); }, 4, -1, 300, 100},
    {"mo_clim_min_max", [](MOUSE *h) { mo_clim(h, 16, 320); }, 7, -1, 16, 320},
    {"mo_rlim_min_max", [](MOUSE *h) { mo_rlim(h, 8, 96); }, 8, -1, 8, 96},
    {"mo_ratio_y_first", [](MOUSE *h) { mo_ratio(h, 32, 4); }, 0x0F, -1, 4, 32},
    {"mo_pbinfo", [](MOUSE *h) { mo_pbinfo(h, 1); }, 5, 1, -1, -1},
    {"mo_rbinfo", [](MOUSE *h) { mo_rbinfo(h, 1); }, 6, 1, -1, -1},
    {"mo_scursor", [](MOUSE *h) { mo_scursor(h, 1, 6, 7); }, 0x0A, 1, 6, 7},
    {"mo_sgcursor_hot_spot", [](MOUSE *h) { mo_sgcursor(h, 3, 5, MK_FP(0x1234, 5)); }, 9, 3, 5, 5},
};

class Loads : public MouseTest, public ::testing::WithParamInterface<Load> {};

TEST_P(Loads, CallTheDriverWithTheArgumentsInTheirRegisters) {
    const Load &l = GetParam();
    // Recording starts after the fixture's setup, so the single call expected below is the one
    // made by the row's run.
    pc::test::record_calls(true);
    l.run(h);
    auto calls = pc::test::calls_of(0x33);
    ASSERT_EQ(calls.size(), 1u);
    const REGS &in = calls[0].in;
    EXPECT_EQ(in.x.ax, l.ax);
    // The first pair fixes the element type for the braced ones after it. A want of -1 skips the
    // register, whatever it holds.
    for (auto [got, want] : {std::pair{in.x.bx, l.bx}, {in.x.cx, l.cx}, {in.x.dx, l.dx}}) {
        if (want >= 0) {
            EXPECT_EQ(got, want);
        }
    }
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(All, Loads, ::testing::ValuesIn(kLoads),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MouseTest, FarAddressesGoInEsDx) {
    mo_sgcursor(h, 0, 0, MK_FP(0x1234, 5));
    EXPECT_EQ(driver().shape_seg, 0x1234);
    EXPECT_EQ(driver().shape_off, 5);
    mo_sgcursor(h, 0, 0, nullptr);
    EXPECT_EQ(driver().shape_seg, 0);
    MOUSE_TASK task = [](int, const REGS *) {};
    mo_task(h, 0x06, task);
    const uint32_t addr = pc_taskaddr(task);
    EXPECT_NE(addr, 0u);
    EXPECT_EQ(pc_taskaddr(task), addr); // the same routine, the same address
    // pc_taskaddr packs the segment in the high word and the offset in the low word.
    EXPECT_EQ(driver().task_seg, addr >> 16);
    EXPECT_EQ(driver().task_off, addr & 0xFFFF);
    EXPECT_EQ(driver().task_mask, 0x06);
}

// Eight pixels make a cell both ways: 199 / 8 gives row 24 and 639 / 8 gives column 79, both
// rounded down.
TEST_F(MouseTest, RcposOfTheLastPixelIsTheLastCell) {
    mo_move(h, 199, 639);
    int16_t state = -1, row = -1, col = -1;
    mo_rcpos(h, &state, &row, &col);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(row, 24);
    EXPECT_EQ(col, 79);
    EXPECT_EQ(h->x, 639); // the record keeps the pixels of the last call
    EXPECT_EQ(h->y, 199);
}

TEST_F(MouseTest, CmoveMultipliesByEight) {
    mo_cmove(h, 12, 40);
    // The record holds the position of the last call that read it, so mo_pos has to refresh it
    // before x and y are compared.
    mo_pos(h);
    EXPECT_EQ(h->x, 320);
    EXPECT_EQ(h->y, 96);
}

TEST_F(MouseTest, ReigonConfinesThePointerToTheBlock) {
    pc::test::record_calls(true);
    // Row 5, column 10, 20 wide, 3 high: the limits are the first pixels of the edge cells, so y
    // runs from 5 * 8 = 40 to (5 + 3 - 1) * 8 = 56 and x from 80 to (10 + 20 - 1) * 8 = 232.
    mo_reigon(h, 5, 10, 20, 3);
    auto calls = pc::test::calls_of(0x33);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].in.x.ax, 8); // vertical first
    EXPECT_EQ(driver().min_y, 40);
    EXPECT_EQ(driver().max_y, 56);
    EXPECT_EQ(driver().min_x, 80);
    EXPECT_EQ(driver().max_x, 232);
    mo_cmove(h, 0, 79); // outside: held at the block's nearest corner
    int16_t state, row, col;
    mo_rcpos(h, &state, &row, &col);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(col, 29);
}

TEST_F(MouseTest, SetptrReplacesTheCellUnderThePointer) {
    mo_setptr(h, 'X', 0x70);
    EXPECT_EQ(driver().pointer_type, 0);
    EXPECT_EQ(driver().screen_mask, 0);
    // The driver shows (cell & screen mask) ^ cursor mask. A zero screen mask drops the covered
    // cell, leaving attribute 0x70 over 'X' (0x58).
    EXPECT_EQ(driver().cursor_mask, 0x7058);
    pc::test::set_cell(0, 3, 4, 0x1E41);
    mo_cmove(h, 3, 4);
    mo_show(h);
    EXPECT_EQ(pc::test::cell(0, 3, 4), 0x7058);
    mo_hide(h);
    EXPECT_EQ(pc::test::cell(0, 3, 4), 0x1E41);
}

TEST_F(MouseTest, PressAndReleaseGiveCellsAndCounts) {
    pc::test::mouse_move_cell(7, 33);
    pc::test::mouse_press(MO_RIGHT);
    // Moving between press and release gives each its own position, so the two asks must answer
    // different cells. The state is 0 because the button is already up when asked.
    pc::test::mouse_move(639, 199);
    pc::test::mouse_release(MO_RIGHT);
    int16_t state = -1, count = -1, row = -1, col = -1;
    mo_press(h, MO_RIGHT, &state, &count, &row, &col);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(col, 33);
    mo_release(h, MO_RIGHT, &state, &count, &row, &col);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(row, 24);
    EXPECT_EQ(col, 79);
    mo_release(h, MO_RIGHT, &state, &count, &row, &col);
    EXPECT_EQ(count, 0); // counted since the last ask
}

TEST_F(MouseTest, MotionFillsTheMickeyFields) {
    pc::test::mouse_move(100, 100);
    // This first read empties the counters, so the second one reports only the move from (100,
    // 100) to (124, 90).
    mo_motion(h);
    pc::test::mouse_move(124, 90); // 3 cells right, 10 pixels up
    mo_motion(h);
    EXPECT_EQ(h->mickey_x, 24);  // 8 mickeys per 8 pixels
    EXPECT_EQ(h->mickey_y, -20); // 16 per 8 vertically
}

TEST_F(MouseTest, WaitReturnsOnceTheButtonsAreUpAndDrained) {
    pc::test::mouse_press(MO_LEFT);
    pc::test::mouse_release(MO_LEFT);
    pc::test::mouse_press(MO_RIGHT); // still down: released while mo_wait polls
    ASSERT_EQ(pc::test::set_script("RUp"), "");
    mo_wait(h);
    EXPECT_EQ(driver().buttons, 0);
    // A release count left over here would look like a fresh click to a later poll.
    EXPECT_EQ(driver().button[MO_LEFT].releases, 0);
    EXPECT_EQ(driver().button[MO_RIGHT].releases, 0);
}

// mo_getkey: what happens while it polls, and what it answers.
struct GetkeyCase {
    const char *name;
    void (*user)(int poll); // acts after the nth keyboard test
    int expected;
};

// No poll comes between the two calls, so a poller never sees the button down; only the driver's
// release count tells of the click.
void click(int button) {
    pc::test::mouse_press(button);
    pc::test::mouse_release(button);
}

// Actions start at the second keyboard test or later, once mo_getkey is already polling. Where the
// mouse event must be ignored, a key pushed at the fifth test ends the call, and its word as the
// answer shows that the event was passed over.
const GetkeyCase kGetkey[] = {
    {"left_release",
     [](int n) {
         if (n == 2) click(MO_LEFT);
     },
     0},
    {"right_release",
     [](int n) {
         if (n == 2) click(MO_RIGHT);
     },
     0},
    {"key",
     [](int n) {
         if (n == 3) pc::test::push_key(0x1C0D);
     },
     0x1C0D},
    {"press_alone_is_not_a_click",
     [](int n) {
         if (n == 2) pc::test::mouse_press(MO_LEFT);
         if (n == 5) pc::test::push_key(0x011B);
     },
     0x011B},
    {"middle_button_is_not_taken",
     [](int n) {
         if (n == 2) click(MO_MIDDLE);
         if (n == 5) pc::test::push_key(0x011B);
     },
     0x011B},
};

class Getkey : public MouseTest, public ::testing::WithParamInterface<GetkeyCase> {};

TEST_P(Getkey, AnswersTheKeyWordOrZeroForARelease) {
    // The hook has to be in place before mo_getkey, which does not return until a key or a click
    // arrives.
    at_key_polls(GetParam().user);
    EXPECT_EQ(mo_getkey(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(All, Getkey, ::testing::ValuesIn(kGetkey),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MouseTest, GetkeyPrefersAWaitingKeyToAClick) {
    // Both come after mo_wait and the first round of polls (four release asks).
    after_calls(0x33, 0x06, [](int n) {
        // The comma puts both actions under the one if, so click and key arrive at the same moment
        // and only the order of mo_getkey's checks decides the answer.
        if (n == 4) click(MO_LEFT), pc::test::push_key(0x3B00);
    });
    EXPECT_EQ(mo_getkey(), 0x3B00);
    EXPECT_EQ(driver().button[MO_LEFT].releases, 1); // the click was not taken
}

TEST_F(MouseTest, GetkeyDoesNotTakeAClickInProgressAsANewOne) {
    click(MO_LEFT); // before the call: drained by its first wait
    // The key comes a few polls later, so an old release still counted would be answered first, as
    // 0.
    at_key_polls([](int n) {
        if (n == 3) pc::test::push_key(0x1C0D);
    });
    EXPECT_EQ(mo_getkey(), 0x1C0D);
}

TEST_F(NoMouse, GetkeyWithoutAMouseReadsKeys) {
    pc::test::record_calls(true);
    // The key is queued beforehand because no click can end the call here.
    pc::test::push_key(0x4800);
    EXPECT_EQ(mo_getkey(), 0x4800);
    EXPECT_TRUE(pc::test::calls_of(0x33).empty());
}

} // namespace
