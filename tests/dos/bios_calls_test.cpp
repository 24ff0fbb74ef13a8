// bios_calls_test.cpp: bios.h on the headless PC: bioskey gives the BIOS
// keyboard's own codes and polls without taking; equipment, memory, the timer.
// The PC's test API first: the DOS keywords (interrupt ...) mean nothing after it.
#include "dos_fixture.h"

#include <bios.h>

using namespace pc::test;

namespace {

class BiosCalls : public DosTest {};

uint16_t bios_read() {
    REGS r{};
    r.h.ah = 0x00;
    int86(0x16, &r, &r);
    return r.x.ax;
}

TEST_F(BiosCalls, BioskeyCodesAreTheBiosKeyboards) {
    const char *keys[] = {"\"a\"", "\"A\"", "Enter", "Esc", "F1",    "F10", "Up",      "PgDn",
                          "C-a",   "A-x",   "Bksp",  "Tab", "S-Tab", "Del", "C-Right", "Space"};
    for (const char *k : keys) {
        SCOPED_TRACE(k);
        std::string twice = std::string(k) + " " + k;
        ASSERT_TRUE(push_keys(twice));
        uint16_t from_bios = bios_read();
        EXPECT_EQ(bioskey(1), from_bios); // a poll: the key stays
        EXPECT_EQ(bioskey(0x11), from_bios);
        EXPECT_EQ(_bios_keybrd(_KEYBRD_READY), from_bios);
        EXPECT_EQ(keys_waiting(), 1);
        EXPECT_EQ(bioskey(0), from_bios);
        EXPECT_EQ(bioskey(1), 0);
        EXPECT_EQ(keys_waiting(), 0);
    }
    ASSERT_TRUE(push_keys("F5"));
    EXPECT_EQ(_bios_keybrd(_NKEYBRD_READ), 0x3F00u);
    EXPECT_EQ(bioskey(0x10 + 1), 0);
    // F12 is the enhanced keyboard's own: the extended calls give it, the plain
    // ones pass over it to the key after it.
    ASSERT_TRUE(push_keys("F12 F12 Esc"));
    EXPECT_EQ(bioskey(0x11), 0x8600);
    EXPECT_EQ(bioskey(0x10), 0x8600);
    EXPECT_EQ(bioskey(1), 0x011B) << "the plain poll drops F12";
    EXPECT_EQ(keys_waiting(), 1);
    EXPECT_EQ(bioskey(0), 0x011B);
}

TEST_F(BiosCalls, ShiftFlagsEquipmentMemoryAndTicks) {
    pokeb(0x40, 0x17, 0x03);
    EXPECT_EQ(bioskey(2), 0x03);
    EXPECT_EQ(_bios_keybrd(_NKEYBRD_SHIFTSTATUS), 0x03u);
    EXPECT_EQ(biosequip(), peekw(0x40, 0x10));
    EXPECT_EQ(_bios_equiplist(), peekw(0x40, 0x10));
    EXPECT_EQ(biosmemory(), 640);
    EXPECT_EQ(_bios_memsize(), 640u);
    EXPECT_NEAR(biostime(0, 0), long(ticks()), 1);
    biostime(1, 1000);
    EXPECT_NEAR(biostime(0, 0), 1000, 1);
}

TEST_F(BiosCalls, WaitingCtrlBreakPollsAsMinusOne) {
    ASSERT_TRUE(push_key(0x0000));
    EXPECT_EQ(bioskey(1), -1);
    EXPECT_EQ(_bios_keybrd(_KEYBRD_READY), 0u);
}

} // namespace
