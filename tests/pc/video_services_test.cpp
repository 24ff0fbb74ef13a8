// video_services_test.cpp: the EGA/VGA services as a PC gives them: the data
// area's bytes after every mode set on every adapter, the state read-back, the
// display combination, write string (AH 13h) and the font information (AX 1130h)
// with the ROM fonts it points at.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "pc_fixture.h"
#include "pc/rom_font.h"
#include "test_util.h"

namespace {

using pc::Adapter;

REGS call_bp(uint16_t ax, REGS r, SREGS &s, uint16_t &bp) {
    r.x.ax = ax;
    pc_int86bp(0x10, &r, &r, &s, &bp);
    return r;
}

const char *adapter_name(Adapter a) {
    const char *names[] = {"vga", "ega", "cga", "mono", "bw"};
    return names[int(a)];
}

// ---- The data area after a mode set ----

struct ModeSetCase {
    Adapter adapter;
    uint8_t request; // AL of AH 00h
    // What the PC gives after it (the EGA/VGA bytes were poked to 0 before it).
    uint8_t mode;                                // 0040:0049h
    uint16_t cols, page_bytes, crtc;             // 4Ah, 4Ch, 63h
    uint8_t char_height;                         // 85h
    uint8_t ctl, switches, vga_flags, dcc_index; // 87h-8Ah
    uint16_t equipment_video;                    // 0040:0010h bits 4-5
    uint8_t state_al;                            // AH 0Fh's AL
};

// A refused mode set leaves everything as it was: the boot mode's values, and
// the poked zeros in 87h-8Ah.
const ModeSetCase kModeSets[] = {
    // adapter       req   mode cols page    crtc   h   87h   88h   89h   8Ah   eq    0Fh
    {Adapter::vga, 0x00, 0x00, 40, 0x0800, 0x3D4, 16, 0x60, 0x09, 0x51, 0x0B, 0x20, 0x00},
    {Adapter::vga, 0x01, 0x01, 40, 0x0800, 0x3D4, 16, 0x60, 0x09, 0x51, 0x0B, 0x20, 0x01},
    {Adapter::vga, 0x02, 0x02, 80, 0x1000, 0x3D4, 16, 0x60, 0x09, 0x51, 0x0B, 0x20, 0x02},
    {Adapter::vga, 0x03, 0x03, 80, 0x1000, 0x3D4, 16, 0x60, 0x09, 0x51, 0x0B, 0x20, 0x03},
    {Adapter::vga, 0x07, 0x07, 80, 0x1000, 0x3B4, 16, 0x60, 0x09, 0x51, 0x0B, 0x30, 0x07},
    {Adapter::vga, 0x83, 0x03, 80, 0x1000, 0x3D4, 16, 0xE0, 0x09, 0x51, 0x0B, 0x20, 0x83},
    {Adapter::vga, 0x87, 0x07, 80, 0x1000, 0x3B4, 16, 0xE0, 0x09, 0x51, 0x0B, 0x30, 0x87},
    {Adapter::bw, 0x02, 0x02, 80, 0x1000, 0x3D4, 16, 0x60, 0x09, 0x51, 0x0B, 0x20, 0x02},
    {Adapter::bw, 0x81, 0x01, 40, 0x0800, 0x3D4, 16, 0xE0, 0x09, 0x51, 0x0B, 0x20, 0x81},
    {Adapter::ega, 0x00, 0x00, 40, 0x0800, 0x3D4, 14, 0x60, 0x09, 0x00, 0x00, 0x20, 0x00},
    {Adapter::ega, 0x03, 0x03, 80, 0x1000, 0x3D4, 14, 0x60, 0x09, 0x00, 0x00, 0x20, 0x03},
    {Adapter::ega, 0x83, 0x03, 80, 0x1000, 0x3D4, 14, 0xE0, 0x09, 0x00, 0x00, 0x20, 0x83},
    {Adapter::ega, 0x07, 0x03, 80, 0x1000, 0x3D4, 14, 0x00, 0x00, 0x00, 0x00, 0x20, 0x03},
    {Adapter::cga, 0x01, 0x01, 40, 0x0800, 0x3D4, 8, 0x00, 0x00, 0x00, 0x00, 0x20, 0x01},
    {Adapter::cga, 0x83, 0x03, 80, 0x1000, 0x3D4, 8, 0x00, 0x00, 0x00, 0x00, 0x20, 0x03},
    {Adapter::cga, 0x07, 0x03, 80, 0x1000, 0x3D4, 8, 0x00, 0x00, 0x00, 0x00, 0x20, 0x03},
    {Adapter::mono, 0x07, 0x07, 80, 0x1000, 0x3B4, 14, 0x00, 0x00, 0x00, 0x00, 0x30, 0x07},
    {Adapter::mono, 0x87, 0x07, 80, 0x1000, 0x3B4, 14, 0x00, 0x00, 0x00, 0x00, 0x30, 0x07},
    {Adapter::mono, 0x03, 0x07, 80, 0x1000, 0x3B4, 14, 0x00, 0x00, 0x00, 0x00, 0x30, 0x07},
};

class ModeSet : public ::testing::TestWithParam<ModeSetCase> {};

TEST_P(ModeSet, DataAreaIsAsThePcLeavesIt) {
    const ModeSetCase &c = GetParam();
    pc::test::Options o;
    o.adapter = c.adapter;
    reset_all(o);
    for (uint16_t off = 0x87; off <= 0x8A; ++off)
        pokeb(0x40, off, 0);
    REGS r{};
    r.h.al = c.request;
    video(0x00, r);
    EXPECT_EQ(peekb(0x40, 0x49), c.mode);
    EXPECT_EQ(peekw(0x40, 0x4A), c.cols);
    EXPECT_EQ(peekw(0x40, 0x4C), c.page_bytes);
    EXPECT_EQ(peekw(0x40, 0x63), c.crtc);
    EXPECT_EQ(peekb(0x40, 0x84), 24);
    EXPECT_EQ(peekw(0x40, 0x85), c.char_height);
    EXPECT_EQ(peekb(0x40, 0x87), c.ctl);
    EXPECT_EQ(peekb(0x40, 0x88), c.switches);
    EXPECT_EQ(peekb(0x40, 0x89), c.vga_flags);
    EXPECT_EQ(peekb(0x40, 0x8A), c.dcc_index);
    EXPECT_EQ(peekw(0x40, 0x10) & 0x30, c.equipment_video);
    const REGS state = video(0x0F);
    EXPECT_EQ(state.h.al, c.state_al);
    EXPECT_EQ(state.h.ah, c.cols);
}

std::string mode_set_name(const ::testing::TestParamInfo<ModeSetCase> &info) {
    char buf[32];
    snprintf(buf, sizeof buf, "%s_%02X", adapter_name(info.param.adapter), info.param.request);
    return buf;
}

INSTANTIATE_TEST_SUITE_P(EveryAdapter, ModeSet, ::testing::ValuesIn(kModeSets), mode_set_name);

// The VESA text modes and the fit mode are set through the same mode set: the
// VGA's bytes follow them too.
TEST(ModeSetVesa, SetsTheVgaBytesToo) {
    reset_all();
    for (uint16_t off = 0x87; off <= 0x8A; ++off)
        pokeb(0x40, off, 0);
    REGS r{};
    r.x.ax = 0x4F02;
    r.x.bx = 0x108;
    int86(0x10, &r, &r);
    ASSERT_EQ(r.x.ax, 0x004F);
    EXPECT_EQ(peekb(0x40, 0x84), 59);
    EXPECT_EQ(peekw(0x40, 0x85), 8);
    EXPECT_EQ(peekb(0x40, 0x87), 0x60);
    EXPECT_EQ(peekb(0x40, 0x88), 0x09);
    EXPECT_EQ(peekb(0x40, 0x89), 0x51);
    EXPECT_EQ(peekb(0x40, 0x8A), 0x0B);
    pc::test::set_screen(30, 100);
    EXPECT_EQ(peekb(0x40, 0x84), 29);
    EXPECT_EQ(peekb(0x40, 0x89), 0x51);
}

// The control byte's own settings (bits 0-2, 4) outlive a mode set; the memory,
// "active" and no-clear bits are the mode set's.
TEST(ModeSetControlByte, KeepsItsSettingsBits) {
    reset_all();
    pokeb(0x40, 0x87, 0x9F);
    REGS r{};
    r.h.al = 0x03;
    video(0x00, r);
    EXPECT_EQ(peekb(0x40, 0x87), 0x77);
}

TEST(ModeSeven, OnAVgaIsMonochromeTextAtB000WithItsOwnStatusPort) {
    reset_all();
    pc::test::set_cell(0, 0, 0, 0x1F41);
    REGS r{};
    r.h.al = 0x07;
    video(0x00, r);
    const pc::ScreenView v = pc::test::view();
    EXPECT_TRUE(v.mono);
    EXPECT_EQ(v.cells, static_cast<const uint8_t *>(MK_FP(0xB000, 0)));
    EXPECT_EQ(peekw(0xB000, 0), 0x0720) << "the mode set clears B000h";
    EXPECT_EQ(v.cursor_start, 0x0B);
    tty("mono");
    EXPECT_EQ(peekb(0xB000, 0), 'm');
    EXPECT_EQ(inp(0x3DA), 0xFF) << "no colour status port in mode 7";
    bool seen = false;
    for (int i = 0; i < 64 && !seen; ++i)
        seen = inp(0x3BA) != 0xFF;
    EXPECT_TRUE(seen);
    // Its pages lie 4 KiB apart in B000h, as the colour modes' do in B800h.
    r.h.al = 1;
    video(0x05, r);
    EXPECT_EQ(peekw(0x40, 0x4E), 0x1000);
    r.h.al = 0x03;
    video(0x00, r);
    EXPECT_FALSE(pc::test::view().mono);
    EXPECT_EQ(peekw(0x40, 0x10) & 0x30, 0x20);
}

// ---- Display combination ----

struct CombinationCase {
    uint8_t active, alternate;
    uint8_t index; // 0040:008Ah after it is set
};
const CombinationCase kCombinations[] = {
    {0x08, 0x00, 0x0B}, // VGA, colour display, no second adapter
    {0x07, 0x00, 0x0D}, // VGA, monochrome display
    {0x08, 0x01, 0x0C}, // VGA with an MDA beside it
    {0x01, 0x08, 0x0C}, // the same pair the other way round
    {0x02, 0x07, 0x0E}, // CGA active, the VGA monochrome the alternate
    {0x0A, 0x00, 0xFF}, // a pair the table does not have
};

class Combination : public ::testing::TestWithParam<CombinationCase> {};

TEST_P(Combination, SetIsReadBackAndIndexed) {
    reset_all();
    const CombinationCase &c = GetParam();
    REGS r{};
    r.h.al = 0x01;
    r.h.bl = c.active;
    r.h.bh = c.alternate;
    r = video(0x1A, r);
    EXPECT_EQ(r.h.al, 0x1A);
    EXPECT_EQ(peekb(0x40, 0x8A), c.index);
    r = REGS{};
    r.h.al = 0x00;
    r = video(0x1A, r);
    EXPECT_EQ(r.h.al, 0x1A);
    EXPECT_EQ(r.h.bl, c.active);
    EXPECT_EQ(r.h.bh, c.alternate);
    // A mode set keeps what was set.
    r = REGS{};
    r.h.al = 0x03;
    video(0x00, r);
    EXPECT_EQ(peekb(0x40, 0x8A), c.index);
    r = REGS{};
    EXPECT_EQ(video(0x1A, r).h.bl, c.active);
}

INSTANTIATE_TEST_SUITE_P(Pairs, Combination, ::testing::ValuesIn(kCombinations));

TEST(CombinationOnAnEga, IsNotThere) {
    pc::test::Options o;
    o.adapter = Adapter::ega;
    reset_all(o);
    const uint32_t before = pc::test::unhandled_video_calls();
    REGS r{};
    r.h.al = 0x01;
    r.h.bl = 0x08;
    r = video(0x1A, r);
    EXPECT_NE(r.h.al, 0x1A);
    EXPECT_EQ(peekb(0x40, 0x8A), 0);
    EXPECT_EQ(pc::test::unhandled_video_calls() - before, 1u);
}

// ---- Write string ----

constexpr uint16_t kStringSeg = 0x2000, kStringOff = 0x0010;

struct StringCase {
    const char *name;
    uint8_t al, bh, bl;
    uint8_t row, col;
    std::vector<uint8_t> bytes; // the string at ES:BP (pairs with AL 2/3)
    uint16_t count;             // CX
    // Cells (page, row, col, character + 256 x attribute) it leaves.
    std::vector<std::vector<int>> cells;
    int cursor_row, cursor_col; // page BH's cursor after it (from 0,0)
};

std::vector<uint8_t> text(const char *s) {
    return std::vector<uint8_t>(s, s + strlen(s));
}

const StringCase kStrings[] = {
    {"OneAttributeCursorStays",
     0,
     0,
     0x1E,
     3,
     5,
     text("Hi"),
     2,
     {{0, 3, 5, 0x1E48}, {0, 3, 6, 0x1E69}, {0, 3, 7, 0x0720}},
     0,
     0},
    {"OneAttributeCursorMoves",
     1,
     0,
     0x1E,
     3,
     5,
     text("Hi"),
     2,
     {{0, 3, 5, 0x1E48}, {0, 3, 6, 0x1E69}},
     3,
     7},
    {"PairsCursorStays",
     2,
     0,
     0x00,
     3,
     5,
     {'H', 0x4F, 'i', 0x2E},
     2,
     {{0, 3, 5, 0x4F48}, {0, 3, 6, 0x2E69}, {0, 3, 7, 0x0720}},
     0,
     0},
    {"PairsCursorMoves",
     3,
     0,
     0x00,
     3,
     5,
     {'H', 0x4F, 'i', 0x2E},
     2,
     {{0, 3, 5, 0x4F48}, {0, 3, 6, 0x2E69}},
     3,
     7},
    {"CountStopsTheString",
     1,
     0,
     0x1E,
     0,
     0,
     text("abcdef"),
     3,
     {{0, 0, 2, 0x1E63}, {0, 0, 3, 0x0720}},
     0,
     3},
    {"WrapsToTheNextRow",
     1,
     0,
     0x1E,
     3,
     78,
     text("abc"),
     3,
     {{0, 3, 78, 0x1E61}, {0, 3, 79, 0x1E62}, {0, 4, 0, 0x1E63}},
     4,
     1},
    {"ControlsActAndWriteNothing",
     1,
     0,
     0x1E,
     3,
     5,
     text("a\r\nb\bc\a"),
     7,
     {{0, 3, 5, 0x1E61}, {0, 3, 6, 0x0720}, {0, 4, 0, 0x1E63}, {0, 4, 1, 0x0720}},
     4,
     1},
    {"LastCellScrollsThePage",
     1,
     0,
     0x1E,
     24,
     79,
     text("xy"),
     2,
     {{0, 23, 79, 0x1E78}, {0, 24, 0, 0x1E79}, {0, 24, 79, 0x0720}},
     24,
     1},
    {"OtherPage", 1, 2, 0x1E, 1, 1, text("p"), 1, {{2, 1, 1, 0x1E70}, {0, 1, 1, 0x0720}}, 1, 2},
    {"NoCountNoChange", 1, 0, 0x1E, 3, 5, text("x"), 0, {{0, 3, 5, 0x0720}}, 0, 0},
};

class WriteString : public ::testing::TestWithParam<StringCase> {};

TEST_P(WriteString, CellsAndCursorAreThePcs) {
    reset_all();
    const StringCase &c = GetParam();
    memcpy(MK_FP(kStringSeg, kStringOff), c.bytes.data(), c.bytes.size());
    const uint32_t bells = pc::test::bells();
    REGS r{};
    r.h.bh = c.bh;
    r.h.bl = c.bl;
    r.x.cx = c.count;
    r.h.dh = c.row;
    r.h.dl = c.col;
    SREGS s{};
    s.es = kStringSeg;
    uint16_t bp = kStringOff;
    r = call_bp(uint16_t(0x1300 | c.al), r, s, bp);
    for (const auto &cell : c.cells)
        EXPECT_EQ(pc::test::cell(cell[0], cell[1], cell[2]), cell[3])
            << "page " << cell[0] << " row " << cell[1] << " col " << cell[2];
    EXPECT_EQ(pc::test::cursor_row(c.bh), c.cursor_row);
    EXPECT_EQ(pc::test::cursor_col(c.bh), c.cursor_col);
    EXPECT_EQ(pc::test::cursor_row(0) + pc::test::cursor_col(0),
              c.bh ? 0 : c.cursor_row + c.cursor_col)
        << "only page BH's cursor moves";
    const bool rings = std::string(c.name) == "ControlsActAndWriteNothing";
    EXPECT_EQ(pc::test::bells() - bells, rings ? 1u : 0u);
    EXPECT_EQ(bp, kStringOff);
    EXPECT_EQ(s.es, kStringSeg);
}

INSTANTIATE_TEST_SUITE_P(Modes, WriteString, ::testing::ValuesIn(kStrings),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WriteStringEdges, TheStringWrapsInsideItsSegment) {
    reset_all();
    pokeb(kStringSeg, 0xFFFF, 'A');
    pokeb(kStringSeg, 0x0000, 'B');
    REGS r{};
    r.h.bl = 0x07;
    r.x.cx = 2;
    SREGS s{};
    s.es = kStringSeg;
    uint16_t bp = 0xFFFF;
    call_bp(0x1300, r, s, bp);
    EXPECT_EQ(pc::test::row_text(0).substr(0, 2), "AB");
}

TEST(WriteStringEdges, BadModesAndPagesChangeNothing) {
    reset_all();
    memcpy(MK_FP(kStringSeg, 0), "zz", 2);
    const uint32_t before = pc::test::unhandled_video_calls();
    const std::string screen = pc::test::screen_text(true);
    for (uint16_t ax : {0x1304, 0x13FF}) {
        REGS r{};
        r.x.cx = 2;
        SREGS s{};
        s.es = kStringSeg;
        uint16_t bp = 0;
        call_bp(ax, r, s, bp);
    }
    REGS r{};
    r.h.bh = 8; // no such page
    r.x.cx = 2;
    SREGS s{};
    s.es = kStringSeg;
    uint16_t bp = 0;
    call_bp(0x1301, r, s, bp);
    EXPECT_EQ(pc::test::unhandled_video_calls() - before, 2u);
    EXPECT_EQ(pc::test::screen_text(true), screen);
    EXPECT_EQ(pc::test::cursor_col(0), 0);
}

// ---- Font information and the ROM fonts ----

struct FontCase {
    Adapter adapter;
    uint8_t font_switch; // AX=11xxh before it, 0 none
    uint8_t bh;
    uint16_t es, bp; // 0 0: not served (registers as they were)
    uint16_t cx;
    uint8_t dl;
};

const FontCase kFonts[] = {
    {Adapter::vga, 0, 0x00, 0xF000, 0xE200, 16, 24}, // vector 1Fh: 8 x 8, upper half
    {Adapter::vga, 0, 0x01, 0xF000, 0xDE00, 16, 24}, // vector 43h: 8 x 8
    {Adapter::vga, 0, 0x02, 0xF000, 0xD000, 16, 24},
    {Adapter::vga, 0, 0x03, 0xF000, 0xDE00, 16, 24},
    {Adapter::vga, 0, 0x04, 0xF000, 0xE200, 16, 24},
    {Adapter::vga, 0, 0x05, 0xF000, 0xE600, 16, 24},
    {Adapter::vga, 0, 0x06, 0xF000, 0xC000, 16, 24},
    {Adapter::vga, 0, 0x07, 0xF000, 0xE680, 16, 24},
    {Adapter::vga, 0x11, 0x06, 0xF000, 0xC000, 14, 27},
    {Adapter::vga, 0x12, 0x06, 0xF000, 0xC000, 8, 49},
    {Adapter::vga, 0x14, 0x02, 0xF000, 0xD000, 16, 24},
    {Adapter::bw, 0, 0x06, 0xF000, 0xC000, 16, 24},
    {Adapter::ega, 0, 0x02, 0xF000, 0xD000, 14, 24},
    {Adapter::ega, 0x12, 0x03, 0xF000, 0xDE00, 8, 42},
    {Adapter::ega, 0, 0x06, 0, 0, 0, 0}, // the EGA has no 8 x 16 font
    {Adapter::vga, 0, 0x08, 0, 0, 0, 0}, // no such font
    {Adapter::cga, 0, 0x02, 0, 0, 0, 0}, // no character generator service
};

class FontInformation : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontInformation, RegistersAreThePcs) {
    const FontCase &c = GetParam();
    pc::test::Options o;
    o.adapter = c.adapter;
    reset_all(o);
    if (c.font_switch) {
        REGS f{};
        f.h.al = c.font_switch;
        video(0x11, f);
    }
    const uint32_t before = pc::test::unhandled_video_calls();
    REGS r{};
    r.h.bh = c.bh;
    r.x.cx = 0x5555;
    r.h.dl = 0x55;
    SREGS s{};
    s.es = 0x1234;
    uint16_t bp = 0x5678;
    r = call_bp(0x1130, r, s, bp);
    if (!c.es) {
        EXPECT_EQ(pc::test::unhandled_video_calls() - before, 1u);
        EXPECT_EQ(s.es, 0x1234);
        EXPECT_EQ(bp, 0x5678);
        EXPECT_EQ(r.x.cx, 0x5555);
        return;
    }
    EXPECT_EQ(s.es, c.es);
    EXPECT_EQ(bp, c.bp);
    EXPECT_EQ(r.x.cx, c.cx);
    EXPECT_EQ(r.h.dl, c.dl);
}

std::string font_name(const ::testing::TestParamInfo<FontCase> &info) {
    char buf[48];
    snprintf(buf, sizeof buf, "%s_%02X_bh%02X", adapter_name(info.param.adapter),
             info.param.font_switch, info.param.bh);
    return buf;
}

INSTANTIATE_TEST_SUITE_P(Pointers, FontInformation, ::testing::ValuesIn(kFonts), font_name);

TEST(FontVectors, AProgramsVectorIsAnsweredUntilTheNextModeSet) {
    reset_all();
    pokew(0, 0x43 * 4, 0x0100);
    pokew(0, 0x43 * 4 + 2, 0x3000);
    REGS r{};
    r.h.bh = 0x01;
    SREGS s{};
    uint16_t bp = 0;
    call_bp(0x1130, r, s, bp);
    EXPECT_EQ(s.es, 0x3000);
    EXPECT_EQ(bp, 0x0100);
    // The mode set points 43h at the ROM's 8 x 8 font again, and puts back a
    // ROM glyph a program wrote over.
    pokeb(0xF000, 0xC000 + 'A' * 16 + 5, 0x00);
    pokeb(0xF000, 0xC000 + 'A' * 16 + 6, 0x00);
    r = REGS{};
    r.h.al = 0x03;
    video(0x00, r);
    r = REGS{};
    r.h.bh = 0x01;
    call_bp(0x1130, r, s, bp);
    EXPECT_EQ(s.es, 0xF000);
    EXPECT_EQ(bp, 0xDE00);
    EXPECT_EQ(memcmp(MK_FP(0xF000, 0xC000), pc::rom_font::glyphs(16), 256 * 16), 0);
}

struct Height {
    int lines;
    uint16_t off;
};
const Height kHeights[] = {{16, 0xC000}, {14, 0xD000}, {8, 0xDE00}};

class RomFont : public ::testing::TestWithParam<Height> {
  protected:
    void SetUp() override { reset_all(); }
    const uint8_t *glyph(int code) const {
        return static_cast<const uint8_t *>(
            MK_FP(0xF000, uint16_t(GetParam().off + code * GetParam().lines)));
    }
    bool blank(int code) const {
        for (int y = 0; y < GetParam().lines; ++y)
            if (glyph(code)[y]) return false;
        return true;
    }
};

// Every character has a glyph of its own; only the blanks (00h, 20h, FFh) share one.
TEST_P(RomFont, EveryCharacterHasItsOwnGlyph) {
    const int h = GetParam().lines;
    std::set<std::string> seen;
    for (int code = 0; code < 256; ++code) {
        const bool blank_code = code == 0x00 || code == 0x20 || code == 0xFF;
        EXPECT_EQ(blank(code), blank_code) << std::hex << code;
        if (blank_code) continue;
        const std::string g(reinterpret_cast<const char *>(glyph(code)), size_t(h));
        EXPECT_TRUE(seen.insert(g).second) << "glyph of " << std::hex << code << " repeats";
    }
}

// The line characters reach the cell's edges where their arms go, so that a
// frame drawn of them joins; the blocks fill their halves.
TEST_P(RomFont, LinesMeetAtTheEdgesAndBlocksFillTheirHalves) {
    const int h = GetParam().lines;
    struct Arms {
        uint8_t code;
        bool up, down, left, right;
    };
    const Arms arms[] = {
        {0xB3, true, true, false, false}, {0xC4, false, false, true, true},
        {0xDA, false, true, false, true}, {0xBF, false, true, true, false},
        {0xC0, true, false, false, true}, {0xD9, true, false, true, false},
        {0xC5, true, true, true, true},   {0xCD, false, false, true, true},
        {0xBA, true, true, false, false}, {0xC9, false, true, false, true},
        {0xBC, true, false, true, false}, {0xCE, true, true, true, true},
        {0xD1, false, true, true, true},  {0xB6, true, true, true, false},
    };
    for (const Arms &a : arms) {
        SCOPED_TRACE(std::to_string(a.code));
        const uint8_t *g = glyph(a.code);
        EXPECT_EQ(g[0] != 0, a.up);
        EXPECT_EQ(g[h - 1] != 0, a.down);
        bool left = false, right = false;
        for (int y = 0; y < h; ++y)
            left |= (g[y] & 0x80) != 0, right |= (g[y] & 0x01) != 0;
        EXPECT_EQ(left, a.left);
        EXPECT_EQ(right, a.right);
    }
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(glyph(0xDB)[y], 0xFF);
        EXPECT_EQ(glyph(0xDD)[y], 0xF0);
        EXPECT_EQ(glyph(0xDE)[y], 0x0F);
        EXPECT_EQ(glyph(0xDC)[y], y >= h / 2 ? 0xFF : 0x00);
        EXPECT_EQ(glyph(0xDF)[y], y < h / 2 ? 0xFF : 0x00);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, RomFont, ::testing::ValuesIn(kHeights),
                         [](const auto &info) { return std::to_string(info.param.lines); });

} // namespace

namespace {

// After a font switch the BIOS recalculates the rows, the character height and
// the page size (0040:004Ch): rows x columns x 2, in whole 256-byte units here.
TEST(FontSwitch, RecalculatesRowsHeightAndPageSize) {
    struct Case {
        pc::Adapter adapter;
        uint8_t mode, font;
        int rows;
        uint16_t height, page_bytes;
    };
    const Case cases[] = {
        {pc::Adapter::vga, 0x03, 0x11, 28, 14, 0x1200},
        {pc::Adapter::vga, 0x03, 0x12, 50, 8, 0x2000},
        {pc::Adapter::vga, 0x03, 0x14, 25, 16, 0x1000},
        {pc::Adapter::vga, 0x01, 0x12, 50, 8, 0x1000},
        {pc::Adapter::vga, 0x07, 0x12, 50, 8, 0x2000},
        {pc::Adapter::ega, 0x03, 0x11, 25, 14, 0x1000},
        {pc::Adapter::ega, 0x03, 0x12, 43, 8, 0x1B00},
        {pc::Adapter::ega, 0x03, 0x14, 25, 14, 0x1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(adapter_name(c.adapter)) + " mode " + std::to_string(c.mode) +
                     " font " + std::to_string(c.font));
        pc::test::Options o;
        o.adapter = c.adapter;
        reset_all(o);
        REGS r{};
        r.h.al = c.mode;
        video(0x00, r);
        r.h.al = c.font;
        video(0x11, r);
        EXPECT_EQ(peekb(0x40, 0x84) + 1, c.rows);
        EXPECT_EQ(peekw(0x40, 0x85), c.height);
        EXPECT_EQ(peekw(0x40, 0x4C), c.page_bytes);
        EXPECT_EQ(pc::test::view().rows, c.rows);
    }
}

} // namespace

namespace {

// Double lines turn and branch without crossing their own tracks, and a single
// line stops at the track it joins (the 8 x 8 set, dot by dot).
TEST(RomFontLines, DoubleLinesJoinCleanly) {
    reset_all();
    struct Case {
        uint8_t code;
        const char *rows[8];
    };
    const Case cases[] = {
        {0xC9,
         {"........", "........", ".#######", ".##.....", ".##..###", ".##..##.", ".##..##.",
          ".##..##."}},
        {0xCE,
         {".##..##.", ".##..##.", "###..###", "........", "###..###", ".##..##.", ".##..##.",
          ".##..##."}},
        {0xD1,
         {"........", "........", "########", "........", "########", "...##...", "...##...",
          "...##..."}},
        {0xB6,
         {".##..##.", ".##..##.", ".##..##.", "###..##.", ".##..##.", ".##..##.", ".##..##.",
          ".##..##."}},
        {0xB8,
         {"........", "........", "#####...", "...##...", "#####...", "...##...", "...##...",
          "...##..."}},
        {0xC5,
         {"...##...", "...##...", "...##...", "########", "...##...", "...##...", "...##...",
          "...##..."}},
    };
    for (const Case &c : cases) {
        for (int y = 0; y < 8; ++y) {
            std::string row;
            const uint8_t bits = peekb(0xF000, uint16_t(0xDE00 + c.code * 8 + y));
            for (int x = 0; x < 8; ++x)
                row += (bits & (0x80 >> x)) ? '#' : '.';
            EXPECT_EQ(row, c.rows[y]) << "glyph " << std::hex << int(c.code) << " row " << y;
        }
    }
}

} // namespace
