// ports_test.cpp: the adapter ports: 3DAh retrace bits that come and go as the
// port is read, 3D8h video enable and blink, 3D9h border, the interrupt flag.
#include "pc_fixture.h"

namespace {

using Ports = PcAdapterTest;

// Reads the status until (value & mask) == want; the number of reads, or -1.
int reads_until(unsigned port, int mask, int want) {
    for (int n = 1; n <= 100000; ++n)
        if ((inp(port) & mask) == want) return n;
    return -1;
}

TEST_P(Ports, RetraceBitsComeAndGo) {
    const unsigned status = GetParam() == pc::Adapter::mono ? 0x3BA : 0x3DA;
    for (int round = 0; round < 5; ++round) {
        EXPECT_GT(reads_until(status, 0x01, 0x01), 0);
        EXPECT_GT(reads_until(status, 0x01, 0x00), 0);
        EXPECT_GT(reads_until(status, 0x08, 0x08), 0);
        EXPECT_GT(reads_until(status, 0x08, 0x00), 0);
    }
    // Horizontal retraces come often, vertical ones seldom.
    int horizontal = 0, vertical = 0, last = 0;
    for (int n = 0; n < 1000; ++n) {
        int s = inp(status);
        if ((s & 1) && !(last & 1)) ++horizontal;
        if ((s & 8) && !(last & 8)) ++vertical;
        last = s;
    }
    EXPECT_GT(horizontal, 100);
    EXPECT_GE(vertical, 2);
    EXPECT_LT(vertical, horizontal / 10);
}

INSTANTIATE_TEST_SUITE_P(All, Ports, pc_all_adapters(), pc_adapter_name);

using ColourPorts = PcTest;

TEST_F(ColourPorts, ModeControlSwitchesTheVideoSignal) {
    EXPECT_TRUE(pc::test::video_enabled());
    outp(0x3D8, 0x21);
    EXPECT_FALSE(pc::test::video_enabled());
    EXPECT_EQ(inp(0x3D8), 0x21);
    outp(0x3D8, 0x29);
    EXPECT_TRUE(pc::test::video_enabled());
}

TEST_F(ColourPorts, ColourSelectSetsTheBorder) {
    outp(0x3D9, 0x34);
    EXPECT_EQ(pc::test::border_colour(), 4);
    EXPECT_EQ(peekb(0x40, 0x66), 0x34);
}

TEST(CgaPorts, ModeControlBlinkBitOnCga) {
    pc::test::Options o;
    o.adapter = pc::Adapter::cga;
    pc::test::reset(o);
    outp(0x3D8, 0x09); // video on, blink off
    EXPECT_FALSE(pc::test::blink_enabled());
    outp(0x3D8, 0x29);
    EXPECT_TRUE(pc::test::blink_enabled());
}

TEST_F(ColourPorts, InterruptFlag) {
    EXPECT_TRUE(pc::test::interrupts_enabled());
    pc_disable();
    EXPECT_FALSE(pc::test::interrupts_enabled());
    pc_enable();
    EXPECT_TRUE(pc::test::interrupts_enabled());
}

TEST_F(ColourPorts, UnknownPortsReadAllOnes) {
    EXPECT_EQ(inp(0x3BA), 0xFF); // no monochrome card beside the colour card
    EXPECT_EQ(inp(0x278), 0xFF);
}

} // namespace
