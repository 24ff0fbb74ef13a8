// smoke_test.cpp: the PC powers up and its main services answer.
#include "pc_fixture.h"

using PcSmoke = PcTest;

TEST_F(PcSmoke, PowersUpInColourTextMode) {
    REGS r{};
    r.h.ah = 0x0F;
    int86(0x10, &r, &r);
    EXPECT_EQ(r.h.al, 3);
    EXPECT_EQ(r.h.ah, 80);
    EXPECT_EQ(pc::test::cell(0, 0, 0), 0x0720);
    EXPECT_EQ(MK_FP(0xB800, 0), (void *)pc::test::machine().at(0xB800, 0));
}

TEST_F(PcSmoke, KeyPushedIsRead) {
    ASSERT_TRUE(pc::test::push_key(0x1E61));
    REGS r{};
    r.h.ah = 0x00;
    int86(0x16, &r, &r);
    EXPECT_EQ(r.x.ax, 0x1E61);
}
