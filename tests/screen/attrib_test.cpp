// attrib_test.cpp: composing, swapping and mapping attribute bytes on every class
// of display.
#include <gtest/gtest.h>

#include "pc_fixture.h"
#include "winlib/screen.h"
#include "screen_helpers.h"

namespace {

using namespace screen_test;

// The arguments are background, foreground, blink and bright, the last two given as bit values and
// not as flags: 4, 7, 0, 8 gives 40h + 07h + 08h = 4Fh. A foreground above 7 carries the intensity
// bit itself, as 14 does in the last case.
TEST(MakeAttribute, ComposesBackgroundForegroundBlinkAndBright) {
    EXPECT_EQ(wn_mkatrib(7, 4, 0, 0), 0x74);
    EXPECT_EQ(wn_mkatrib(4, 7, 0, 8), 0x4F);
    EXPECT_EQ(wn_mkatrib(7, 0, 0, 8), 0x78);
    EXPECT_EQ(wn_mkatrib(1, 14, 0x80, 0), 0x9E);
}

// Only the two three-bit colours change places. CFh is blink, background 4, intensity and
// foreground 7, so it becomes 80h + 70h + 08h + 04h = FCh.
TEST(ReverseAttribute, SwapsColoursKeepsBlinkAndIntensity) {
    EXPECT_EQ(wn_revatrib(0x74), 0x47);
    EXPECT_EQ(wn_revatrib(0xCF), 0xFC);
    EXPECT_EQ(wn_revatrib(0x07), 0x70);
    EXPECT_EQ(wn_revatrib(0x1074), 0x47); // only the low byte counts
}

struct MapCase {
    pc::Adapter adapter;
    int in, out;
};

class MapAttribute : public ::testing::TestWithParam<MapCase> {
  protected:
    // The mapping call takes no display argument, so the adapter has to be set up before the test
    // body runs.
    void SetUp() override { pc::test::reset(on_adapter(GetParam().adapter)); }
};

TEST_P(MapAttribute, MapsForTheDisplay) {
    int16_t a = static_cast<int16_t>(GetParam().in);
    wns_mapatrib(&a);
    EXPECT_EQ(a, GetParam().out);
}

using pc::Adapter;
// Monochrome CEh shows the steps: foreground 6 on 4 becomes 7 on 0, and the kept bits 88h make it
// 8Fh. Blue on white, 71h, does not become reverse video but loses its background.
INSTANTIATE_TEST_SUITE_P(Examples, MapAttribute,
                         ::testing::Values(
                             // Colour displays keep every attribute.
                             MapCase{Adapter::vga, 0x4F, 0x4F}, MapCase{Adapter::ega, 0x71, 0x71},
                             MapCase{Adapter::cga, 0x4F, 0x4F},
                             MapCase{Adapter::cga, 0x1234, 0x1234},
                             // Monochrome.
                             MapCase{Adapter::mono, 0x4F, 0x0F}, MapCase{Adapter::mono, 0x1F, 0x0F},
                             MapCase{Adapter::mono, 0x74, 0x70}, MapCase{Adapter::mono, 0x17, 0x07},
                             MapCase{Adapter::mono, 0x71, 0x01}, MapCase{Adapter::mono, 0x41, 0x01},
                             MapCase{Adapter::mono, 0x70, 0x70}, MapCase{Adapter::mono, 0x07, 0x07},
                             MapCase{Adapter::mono, 0x0F, 0x0F}, MapCase{Adapter::mono, 0x01, 0x01},
                             MapCase{Adapter::mono, 0x00, 0x00}, MapCase{Adapter::mono, 0xCE, 0x8F},
                             // Black and white: blue becomes white.
                             MapCase{Adapter::bw, 0x41, 0x07}, MapCase{Adapter::bw, 0x71, 0x07},
                             MapCase{Adapter::bw, 0x74, 0x70}, MapCase{Adapter::bw, 0x1F, 0x0F}),
                         [](const ::testing::TestParamInfo<MapCase> &info) {
                             // Test names come from adapter and input alone, so a second case with
                             // the same pair would clash.
                             return pc_adapter_label(info.param.adapter) + "_attr" +
                                    pc_name_number(info.param.in, true);
                         });

// The rule table, row by row: (foreground in, background in) -> (out, out) per class.
struct Rule {
    int fg_out_mono, fg_out_bw, bg_out;
};
// The order matters: foregrounds 7 and 1 are settled before the white background is looked at, so
// 77h becomes 07h while 74h becomes 70h.
Rule table_rule(int fg, int bg) {
    if (fg == 7) return {7, 7, 0};
    if (fg == 1) return {1, 7, 0};
    if (fg == 0) return bg == 7 ? Rule{0, 0, 7} : Rule{0, 0, 0};
    if (bg == 7) return {0, 0, 7}; // 2 to 6 on white: reverse video
    return {7, 7, 0};
}

class MapAttributeTable : public PcAdapterTest {};

TEST_P(MapAttributeTable, EveryAttributeFollowsTheTableAndMapsToItself) {
    const bool mono = GetParam() == Adapter::mono;
    for (int a = 0; a < 256; ++a) {
        int16_t v = static_cast<int16_t>(a);
        wns_mapatrib(&v);
        const Rule r = table_rule(a & 7, (a >> 4) & 7);
        // Blink and intensity pass through unchanged, outside the table: F4h gives 70h from the
        // colours plus 80h, so F0h.
        const int expect = (mono ? r.fg_out_mono : r.fg_out_bw) | r.bg_out << 4 | (a & 0x88);
        ASSERT_EQ(v, expect) << "attribute " << std::hex << a;
        // Mapping a mapped value must change nothing, so code may map an attribute twice: 74h
        // gives 70h, and 70h stays.
        int16_t again = v;
        wns_mapatrib(&again);
        ASSERT_EQ(again, v) << "not idempotent for " << std::hex << a;
    }
}

// Just these two classes fit here, because the test takes every adapter other than mono as black
// and white.
INSTANTIATE_TEST_SUITE_P(MonoAndBw, MapAttributeTable,
                         ::testing::Values(Adapter::mono, Adapter::bw), pc_adapter_name);

} // namespace
