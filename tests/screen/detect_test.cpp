// detect_test.cpp: display detection on every adapter, the EGA information call and
// the snow-check switch.
#include <gtest/gtest.h>

#include "pc_fixture.h"
#include "winlib/screen.h"
#include "screen_helpers.h"

namespace {

using namespace screen_test;

using pc::Adapter;

// One machine set-up with the class and segment that detection must report for it.
struct DetectCase {
    Adapter adapter;
    int mode; // -1: the adapter's start-up mode
    int vid_class;
    int segment;
};

// The adapter is a property of the machine, so each case resets with its own before any library
// call runs.
class Detection : public ::testing::TestWithParam<DetectCase> {
  protected:
    void SetUp() override { pc::test::reset(on_adapter(GetParam().adapter)); }
};

TEST_P(Detection, FindsClassAndSegmentOnceAndCachesThem) {
    const DetectCase &c = GetParam();
    // The mode has to be set before the first wns_vidseg call, since that call fixes the answer
    // for good.
    if (c.mode >= 0) wns_setmode(c.mode);
    // Zero means that detection has not run yet; a segment left by an earlier test would make the
    // call below skip it.
    EXPECT_EQ(vid_seg, 0);
    EXPECT_EQ(wns_vidseg(), c.segment);
    EXPECT_EQ(vid_class, c.vid_class);
    // B000h and B800h have their top bit set; the cast keeps the comparison unsigned at 16 bits.
    EXPECT_EQ(static_cast<uint16_t>(vid_seg), c.segment);
    // Later calls answer from the cache, even when the mode has changed since.
    wns_setmode(c.segment == 0xB000 ? 7 : 3);
    // A planted value: a second detection would overwrite the 5 with a real class.
    vid_class = 5;
    EXPECT_EQ(wns_vidseg(), c.segment);
    EXPECT_EQ(vid_class, 5);
}

INSTANTIATE_TEST_SUITE_P(Adapters, Detection,
                         ::testing::Values(DetectCase{Adapter::vga, -1, VID_EGA, 0xB800},
                                           DetectCase{Adapter::ega, -1, VID_EGA, 0xB800},
                                           DetectCase{Adapter::cga, -1, VID_CGA, 0xB800},
                                           DetectCase{Adapter::mono, -1, VID_MONO, 0xB000},
                                           DetectCase{Adapter::bw, -1, VID_BW, 0xB800},
                                           // The black-and-white modes override the EGA answer.
                                           DetectCase{Adapter::ega, 2, VID_BW, 0xB800},
                                           DetectCase{Adapter::vga, 0, VID_BW, 0xB800},
                                           DetectCase{Adapter::cga, 2, VID_BW, 0xB800}),
                         [](const ::testing::TestParamInfo<DetectCase> &info) {
                             const DetectCase &c = info.param;
                             // The suffix keeps test names distinct where an adapter occurs twice,
                             // as the EGA does with its start-up mode and with mode 2.
                             return pc_adapter_label(c.adapter) +
                                    (c.mode < 0 ? "_start" : "_mode" + pc_name_number(c.mode));
                         });

class EgaCheck : public PcAdapterTest {};

TEST_P(EgaCheck, AnswersOnlyOnEgaClassAdapters) {
    int16_t mem = -1, mono = -1, features = -1, switches = -1;
    // The bw adapter answers the EGA information call too, although detection gives it the class
    // VID_BW.
    const bool ega =
        GetParam() == Adapter::vga || GetParam() == Adapter::ega || GetParam() == Adapter::bw;
    EXPECT_EQ(wns_egachk(&mem, &mono, &features, &switches), ega ? 1 : 0);
    if (ega) {
        EXPECT_GE(mem, 0);
        EXPECT_LE(mem, 3);
        EXPECT_EQ(mono, 0);
    } else {
        // The memory size is returned in BL, which went in as 10h. Without the service it comes
        // back unchanged, outside the 0 to 3 of a real answer.
        EXPECT_EQ(mem, 0x10); // the BIOS left BL as it was
    }
    // Each value is a byte register with a zero high byte.
    for (int16_t v : {mem, mono, features, switches})
        EXPECT_EQ(v & 0xFF00, 0);
}

INSTANTIATE_TEST_SUITE_P(All, EgaCheck, pc_all_adapters(), pc_adapter_name);

// A switch value for wn_snowck and the two globals expected afterwards.
struct SnowCase {
    Adapter adapter;
    int mode;
    int vid_class;     // after the call
    int retrace_after; // 5: left as the test set it
};

class SnowCheck : public ::testing::TestWithParam<SnowCase> {
  protected:
    void SetUp() override { pc::test::reset(on_adapter(GetParam().adapter)); }
};

TEST_P(SnowCheck, SetsClassAndRetraceMode) {
    const SnowCase &c = GetParam();
    // 5 is neither of the values wn_snowck stores (8 or 1), so finding it afterwards proves that
    // the mono and bw cases leave retrace_mode alone.
    retrace_mode = 5;
    // Nothing has called wns_vidseg yet, so wn_snowck must trigger detection itself before it can
    // decide by class.
    wn_snowck(c.mode);
    EXPECT_NE(vid_seg, 0) << "detection must have run";
    EXPECT_EQ(vid_class, c.vid_class);
    EXPECT_EQ(retrace_mode, c.retrace_after);
}

// Switch value 1 puts the VGA, EGA and CGA in class VID_CGA with retrace mode 8. The values 0 and
// 2 give them their detected class and retrace mode 1. Mono and bw keep both class and retrace
// mode whatever the switch says.
INSTANTIATE_TEST_SUITE_P(
    Adapters, SnowCheck,
    ::testing::Values(SnowCase{Adapter::vga, 1, VID_CGA, 8}, SnowCase{Adapter::vga, 0, VID_EGA, 1},
                      SnowCase{Adapter::ega, 1, VID_CGA, 8}, SnowCase{Adapter::ega, 2, VID_EGA, 1},
                      SnowCase{Adapter::cga, 1, VID_CGA, 8}, SnowCase{Adapter::cga, 0, VID_CGA, 1},
                      SnowCase{Adapter::mono, 1, VID_MONO, 5},
                      SnowCase{Adapter::mono, 0, VID_MONO, 5}, SnowCase{Adapter::bw, 1, VID_BW, 5},
                      SnowCase{Adapter::bw, 0, VID_BW, 5}),
    [](const ::testing::TestParamInfo<SnowCase> &info) {
        return pc_adapter_label(info.param.adapter) + "_snow" + pc_name_number(info.param.mode);
    });

// The first call overwrites vid_class with VID_CGA, so the second cannot rely on that variable to
// learn what the adapter is; it has to arrive at VID_EGA again.
TEST(SnowCheckSwitch, TurnsSnowAvoidanceOffAgainOnAnEga) {
    pc::test::reset(on_adapter(Adapter::ega));
    wn_snowck(1);
    EXPECT_EQ(vid_class, VID_CGA);
    wn_snowck(0);
    EXPECT_EQ(vid_class, VID_EGA);
    EXPECT_EQ(retrace_mode, 1);
}

} // namespace
