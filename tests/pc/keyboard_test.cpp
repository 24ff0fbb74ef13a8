// keyboard_test.cpp: the BIOS type-ahead buffer and int 16h: 15 keys, peek versus
// read, the zero flag, the ring in the BIOS data area.
#include "pc_fixture.h"
#include "test_util.h"

namespace {

using Keyboard = PcTest;

uint16_t read_key() {
    return call(0x16, 0x00).x.ax;
}

TEST_F(Keyboard, BufferHoldsFifteenKeysInOrder) {
    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(pc::test::push_key(uint16_t(0x1E61 + i))) << i;
    EXPECT_FALSE(pc::test::push_key(0x011B)); // the sixteenth is dropped
    EXPECT_EQ(pc::test::keys_waiting(), 15);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(read_key(), 0x1E61 + i);
    EXPECT_EQ(pc::test::keys_waiting(), 0);
}

TEST_F(Keyboard, PeekLeavesTheKeyAndSetsZeroFlagOnlyWhenEmpty) {
    REGS r = call(0x16, 0x01);
    EXPECT_EQ(r.x.zflag, 1);
    pc::test::push_key(0x3B00);
    pc::test::push_key(0x1C0D);
    r = call(0x16, 0x01);
    EXPECT_EQ(r.x.zflag, 0);
    EXPECT_EQ(r.x.ax, 0x3B00);
    r = call(0x16, 0x01);
    EXPECT_EQ(r.x.ax, 0x3B00); // still there
    EXPECT_EQ(read_key(), 0x3B00);
    EXPECT_EQ(call(0x16, 0x01).x.ax, 0x1C0D);
    EXPECT_EQ(read_key(), 0x1C0D);
    EXPECT_EQ(call(0x16, 0x01).x.zflag, 1);
}

TEST_F(Keyboard, RingLivesInTheBiosDataAreaAndWraps) {
    EXPECT_EQ(peekw(0x40, 0x1A), 0x1E);
    EXPECT_EQ(peekw(0x40, 0x1C), 0x1E);
    pc::test::push_key(0x2D78);
    EXPECT_EQ(peekw(0x40, 0x1E), 0x2D78);
    EXPECT_EQ(peekw(0x40, 0x1C), 0x20);
    // Many pushes and reads go round the 16-word ring many times.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(pc::test::push_key(uint16_t(i)));
        ASSERT_EQ(read_key(), i == 0 ? 0x2D78 : i - 1);
        uint16_t head = peekw(0x40, 0x1A);
        ASSERT_GE(head, 0x1E);
        ASSERT_LT(head, 0x3E);
    }
    EXPECT_EQ(read_key(), 99);
}

TEST_F(Keyboard, TypedCharactersHaveUsKeyboardCodes) {
    ASSERT_TRUE(pc::test::push_keys("\"aZ1!/ \" Enter Esc Tab S-Tab Bksp C-c A-x F12"));
    const uint16_t expected[] = {0x1E61, 0x2C5A, 0x0231, 0x0221, 0x352F, 0x3920, 0x1C0D,
                                 0x011B, 0x0F09, 0x0F00, 0x0E08, 0x2E03, 0x2D00, 0x8600};
    // The extended read gives every key; F12 is one the 84-key read skips.
    for (uint16_t code : expected)
        EXPECT_EQ(call(0x16, 0x10).x.ax, code);
}

TEST_F(Keyboard, ShiftFlagsReadZero) {
    EXPECT_EQ(call(0x16, 0x02).h.al, 0);
}

} // namespace
