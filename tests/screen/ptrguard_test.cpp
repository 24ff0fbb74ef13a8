// ptrguard_test.cpp: the mouse-pointer guard around the screen transfers: idle
// without a mouse, one hide before and one show after each access with one.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pc_fixture.h"
#include "winlib/screen.h"

namespace {

// The order of mouse calls and screen-touching calls, as one string: H hide, S show,
// B a BIOS cell read or write.
std::string trace() {
    std::string t;
    for (const pc::test::Call &c : pc::test::calls()) {
        if (c.intno == 0x33) t += c.in.x.ax == 2 ? 'H' : c.in.x.ax == 1 ? 'S' : '?';
        if (c.intno == 0x10 && (c.in.h.ah == 0x08 || c.in.h.ah == 0x09)) t += 'B';
    }
    return t;
}

class PointerGuard : public PcTest {};

TEST_F(PointerGuard, IdleWithoutAMouse) {
    pc::test::record_calls(true);
    uint16_t buf[4];
    wns_savres(0, 0, 0, 2, 1, buf, 1);
    ASSERT_EQ(wns_fsave(1), 1);
    wns_frest(1);
    EXPECT_TRUE(pc::test::calls_of(0x33).empty());
}

TEST_F(PointerGuard, HidesAroundEveryTransferWhenAMouseIsPresent) {
    mo_present = 1;
    uint16_t buf[4];
    pc::test::record_calls(true);
    wns_savres(0, 0, 0, 2, 1, buf, 1);
    EXPECT_EQ(trace(), "HS");
    pc::test::record_calls(true);
    wns_savres(0, 0, 0, 0, 1, buf, 1); // no columns: nothing moves, the pair stays
    EXPECT_EQ(trace(), "HS");
    pc::test::record_calls(true);
    ASSERT_EQ(wns_fsave(1), 1);
    EXPECT_EQ(trace(), "HS");
    pc::test::record_calls(true);
    wns_frest(1);
    EXPECT_EQ(trace(), "HS");

    direct_video = 0;
    pc::test::record_calls(true);
    wns_savres(0, 0, 0, 2, 0, buf, 0);
    EXPECT_EQ(trace(), "HBBS");
}

TEST_F(PointerGuard, CallsTheDriverDirectly) {
    pc::test::record_calls(true);
    mo_hideptr();
    mo_showptr();
    const auto calls = pc::test::calls_of(0x33);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].in.x.ax, 2);
    EXPECT_EQ(calls[1].in.x.ax, 1);
}

} // namespace
