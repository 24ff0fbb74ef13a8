// keyboard_test.cpp: the BIOS type-ahead buffer and int 16h: 15 keys, peek versus
// read, the zero flag, the ring in the BIOS data area; the 84-key reads against
// the extended ones, the stored key (05h) and the extended shift flags (12h).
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
    // One slot of the 16-word ring stays free, since equal head and tail mean empty; a full buffer
    // therefore holds 15 keys.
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
    // Each push moves the tail, at 1Ch, on by one word: here from 1Eh to 20h.
    EXPECT_EQ(peekw(0x40, 0x1C), 0x20);
    // Many pushes and reads go round the 16-word ring many times.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(pc::test::push_key(uint16_t(i)));
        // The 2D78h pushed above is still waiting, so each read returns the key pushed one round
        // earlier: round 0 gives 2D78h, round 1 gives 0, and 99 is left after the loop.
        ASSERT_EQ(read_key(), i == 0 ? 0x2D78 : i - 1);
        uint16_t head = peekw(0x40, 0x1A);
        ASSERT_GE(head, 0x1E);
        // 16 words of 2 bytes from 1Eh end at 3Eh.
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

namespace {

// ---- The 84-key services (00h, 01h) and the extended ones (10h, 11h) ----

struct ExtendedKey {
    const char *name;
    uint16_t stored; // in the buffer, as the enhanced keyboard's BIOS keeps it
    uint16_t plain;  // what 00h and 01h give; 0: they skip it
};

const ExtendedKey kExtendedKeys[] = {
    {"GreyUp", 0x48E0, 0x4800},
    {"GreyLeft", 0x4BE0, 0x4B00},
    {"GreyHome", 0x47E0, 0x4700},
    {"GreyDel", 0x53E0, 0x5300},
    {"GreyCtrlRight", 0x74E0, 0x7400},
    {"PadEnter", 0xE00D, 0x1C0D},
    {"PadCtrlEnter", 0xE00A, 0x1C0A},
    {"PadSlash", 0xE02F, 0x352F},
    {"F11", 0x8500, 0},
    {"F12", 0x8600, 0},
    {"ShiftF11", 0x8700, 0},
    {"AltF12", 0x8C00, 0},
    {"CtrlUp", 0x8D00, 0},
    {"AltF0Form", 0x1AF0, 0},
    {"PlainUp", 0x4800, 0x4800},
    {"CtrlBreak", 0x0000, 0x0000},
};

class KeyServices : public ::testing::TestWithParam<ExtendedKey> {
  protected:
    void SetUp() override { reset_all(); }
};

TEST_P(KeyServices, PlainReadsTranslateOrSkipExtendedReadsGiveAsStored) {
    const ExtendedKey &k = GetParam();
    const uint16_t after = 0x1E61; // 'a' behind it
    const bool skipped = k.plain == 0 && k.stored != 0;

    // 10h/11h: the key as stored, then the one behind it.
    ASSERT_TRUE(pc::test::push_key(k.stored));
    ASSERT_TRUE(pc::test::push_key(after));
    REGS r = call(0x16, 0x11);
    EXPECT_EQ(r.x.zflag, 0);
    EXPECT_EQ(r.x.ax, k.stored);
    EXPECT_EQ(call(0x16, 0x10).x.ax, k.stored);
    EXPECT_EQ(call(0x16, 0x10).x.ax, after);

    // 01h/00h: the compatible form, or the key behind a skipped one.
    ASSERT_TRUE(pc::test::push_key(k.stored));
    ASSERT_TRUE(pc::test::push_key(after));
    r = call(0x16, 0x01);
    EXPECT_EQ(r.x.zflag, 0);
    EXPECT_EQ(r.x.ax, skipped ? after : k.plain);
    EXPECT_EQ(pc::test::keys_waiting(), skipped ? 1 : 2) << "01h drops a skipped key";
    EXPECT_EQ(call(0x16, 0x00).x.ax, skipped ? after : k.plain);
    if (!skipped) {
        EXPECT_EQ(call(0x16, 0x00).x.ax, after);
    }
    EXPECT_EQ(pc::test::keys_waiting(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyServices, ::testing::ValuesIn(kExtendedKeys),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Keyboard, OnlyExtendedKeysWaitingReadsAsEmptyToThePlainPoll) {
    pc::test::push_key(0x8500);
    pc::test::push_key(0x8600);
    EXPECT_EQ(call(0x16, 0x01).x.zflag, 1);
    EXPECT_EQ(pc::test::keys_waiting(), 0);
    pc::test::push_key(0x8500);
    EXPECT_EQ(call(0x16, 0x11).x.zflag, 0);
    EXPECT_EQ(pc::test::keys_waiting(), 1) << "the extended poll leaves it";
}

// Named keys of a key script, read the way the library reads (00h) and the
// extended way: F11 and F12 reach only the extended read.
TEST_F(Keyboard, ScriptedFunctionKeysThroughBothReads) {
    ASSERT_TRUE(pc::test::push_keys("F10 F11 F12 Up"));
    EXPECT_EQ(read_key(), 0x4400);
    EXPECT_EQ(read_key(), 0x4800);
    ASSERT_TRUE(pc::test::push_keys("F10 F11 F12 Up"));
    for (uint16_t code : {0x4400, 0x8500, 0x8600, 0x4800})
        EXPECT_EQ(call(0x16, 0x10).x.ax, code);
}

// ---- 05h: a key stored as if typed ----

TEST_F(Keyboard, StoreKeyFillsTheBufferAndSaysWhenItIsFull) {
    for (int i = 0; i < 15; ++i) {
        REGS r{};
        r.x.cx = uint16_t(0x1E61 + i);
        EXPECT_EQ(call(0x16, 0x05, r).h.al, 0x00) << i;
    }
    REGS r{};
    r.x.cx = 0x011B;
    EXPECT_EQ(call(0x16, 0x05, r).h.al, 0x01) << "a full buffer";
    EXPECT_EQ(pc::test::keys_waiting(), 15);
    EXPECT_EQ(read_key(), 0x1E61);
    // A stored key behind the ring's end wraps like a typed one.
    r.x.cx = 0x8500;
    EXPECT_EQ(call(0x16, 0x05, r).h.al, 0x00);
    for (int i = 1; i < 15; ++i)
        EXPECT_EQ(read_key(), 0x1E61 + i);
    EXPECT_EQ(call(0x16, 0x10).x.ax, 0x8500);
}

// ---- 12h: the extended shift flags ----

TEST_F(Keyboard, ExtendedShiftFlagsCombineTheThreeBytes) {
    struct Case {
        uint8_t flags, held, right; // 0040:0017h, 0018h, 0096h
        uint8_t ah;
    };
    const Case cases[] = {
        {0x00, 0x00, 0x10, 0x00}, // nothing held (bit 4 of 96h: a 101-key board)
        {0x04, 0x01, 0x10, 0x01}, // left Ctrl
        {0x08, 0x02, 0x10, 0x02}, // left Alt
        {0x04, 0x00, 0x14, 0x04}, // right Ctrl
        {0x08, 0x00, 0x18, 0x08}, // right Alt
        {0x10, 0x10, 0x10, 0x10}, // Scroll Lock held
        {0x20, 0x20, 0x10, 0x20}, // Num Lock held
        {0x40, 0x40, 0x10, 0x40}, // Caps Lock held
        {0x00, 0x04, 0x10, 0x80}, // SysRq held
        {0x0F, 0x8B, 0x1C, 0x0F}, // both Ctrls and Alts; Insert held has no bit
    };
    EXPECT_EQ(peekb(0x40, 0x96) & 0x10, 0x10) << "the PC has a 101-key keyboard";
    for (const Case &c : cases) {
        pokeb(0x40, 0x17, c.flags);
        pokeb(0x40, 0x18, c.held);
        pokeb(0x40, 0x96, c.right);
        const REGS r = call(0x16, 0x12);
        EXPECT_EQ(r.h.al, c.flags);
        EXPECT_EQ(r.h.ah, c.ah) << std::hex << int(c.held) << " " << int(c.right);
        EXPECT_EQ(call(0x16, 0x02).h.al, c.flags);
    }
}

} // namespace
