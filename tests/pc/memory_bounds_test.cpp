// memory_bounds_test.cpp: no program action reaches outside the PC's 1 MiB:
// nonsense poked into the data area's geometry gives a nonsense screen but every
// service, the dump and the picture stay inside; far words and moves wrap at
// 1 MiB; int 21h AH=09h's string wraps too. The bytes behind the 1 MiB (the
// mapping's slack, then the key script) must stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "pc/headless/screen_dump.h"
#include "pc/picture/shot.h"
#include "pc_fixture.h"
#include "winlib/pc.h"

namespace {

using namespace pc::test;

constexpr uint32_t kTop = PC_MEMORY_BYTES;

// The bytes right after the 1 MiB: zero from power-on, and nothing may write there.
bool behind_memory_untouched() {
    const uint8_t *behind = machine().mem() + kTop;
    return std::all_of(behind, behind + pc::kMemorySlack, [](uint8_t b) { return b == 0; });
}

REGS call10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    REGS r{};
    r.x.ax = ax, r.x.bx = bx, r.x.cx = cx, r.x.dx = dx;
    int86(0x10, &r, &r);
    return r;
}

// What a program may poke into the data area's geometry.
struct Poke {
    const char *name;
    uint16_t off;
    uint16_t value;
    bool word;
};

const Poke kPokes[] = {
    {"columns_FFFF", 0x4A, 0xFFFF, true},      {"columns_0", 0x4A, 0, true},
    {"rows_minus1_FF", 0x84, 0xFF, false},     {"page_size_FFFF", 0x4C, 0xFFFF, true},
    {"page_start_FFFF", 0x4E, 0xFFFF, true},   {"active_page_FF", 0x62, 0xFF, false},
    {"mode_byte_mono", 0x49, 0x07, false},     {"char_height_FFFF", 0x85, 0xFFFF, true},
    {"cursor_page0_FFFF", 0x50, 0xFFFF, true}, {"cursor_page7_FFFF", 0x5E, 0xFFFF, true},
};

class MemoryBounds : public PcTest {};

class NonsenseGeometry : public PcTest, public ::testing::WithParamInterface<Poke> {};

// Every service that draws, and every reader of the screen, after the poke: the
// PC keeps to its mode's 80 x 25 and to its own memory.
TEST_P(NonsenseGeometry, StaysInsideThePcsMemory) {
    const Poke &p = GetParam();
    if (p.word)
        pokew(0x40, p.off, p.value);
    else
        pokeb(0x40, p.off, uint8_t(p.value));
    // The program sees what it poked.
    EXPECT_EQ(p.word ? peekw(0x40, p.off) : peekb(0x40, p.off), p.value);

    call10(0x0600, 0x1E00, 0x0000, 0x18FF); // clear the whole screen
    call10(0x0705, 0x1700, 0x0000, 0xFFFF); // scroll down 5 over a huge window
    call10(0x0601, 0x7100, 0x0A0A, 0x3232); // scroll up 1 inside
    call10(0x0941, 0x001F, 0xFFFF);         // 'A' as many times as it can
    call10(0x0A42, 0x0000, 0xFFFF);
    call10(0x0800);
    for (int i = 0; i < 3000; ++i) // teletype through many scrolls
        call10(uint16_t(0x0E00 | (i % 7 == 0 ? '\n' : 'a' + i % 26)));
    call10(0x0E07);
    call10(0x0500 | 0x07); // another page

    const pc::ScreenView v = view();
    EXPECT_EQ(v.rows, 25);
    EXPECT_EQ(v.cols, 80);
    const std::string dump = pc::format_screen(v, true);
    EXPECT_LT(dump.size(), 25u * (80 * 3 + 1) + 16 + 25 * 161); // one screen of 80 x 25
    const pc::picture::Shot shot = pc::picture::shot_of(machine());
    EXPECT_EQ(shot.rows * shot.cols, 25 * 80);
    EXPECT_TRUE(shot.char_height == 8 || shot.char_height == 14 || shot.char_height == 16);

    // The mouse pointer on the nonsense screen.
    attach_mouse();
    REGS r{};
    r.x.ax = 0x0000;
    int86(0x33, &r, &r);
    r.x.ax = 0x0001;
    int86(0x33, &r, &r);
    for (int y = 0; y < 400; y += 37)
        mouse_move(639, y), ticks();
    r.x.ax = 0x0002;
    int86(0x33, &r, &r);

    EXPECT_TRUE(behind_memory_untouched());
}

INSTANTIATE_TEST_SUITE_P(Pokes, NonsenseGeometry, ::testing::ValuesIn(kPokes),
                         [](const auto &info) { return std::string(info.param.name); });

// A mode set puts the data area's geometry back, and the services follow the mode.
TEST_F(MemoryBounds, AModeSetAfterNonsenseGivesTheModesGeometry) {
    pokew(0x40, 0x4A, 0xFFFF);
    pokeb(0x40, 0x84, 0xFF);
    call10(0x0003);
    EXPECT_EQ(peekw(0x40, 0x4A), 80);
    EXPECT_EQ(peekb(0x40, 0x84), 24);
    call10(0x0600, 0x1E00, 0x0000, 0x184F);
    EXPECT_EQ(cell(0, 24, 79), 0x1E20);
}

// Far values whose bytes run past FFFF:000F wrap to 0000:0000, byte by byte.
TEST_F(MemoryBounds, FarWordsWrapAtOneMebibyte) {
    pokew(0xFFFF, 0x000F, 0x1234);
    EXPECT_EQ(peekb(0xFFFF, 0x000F), 0x34);
    EXPECT_EQ(peekb(0x0000, 0x0000), 0x12);
    EXPECT_EQ(peekw(0xFFFF, 0x000F), 0x1234);
    pokew(0x0000, 0x0001, 0x5678);
    EXPECT_EQ(peekl(0xFFFF, 0x000E), 0x78123400u | peekb(0xFFFF, 0x000E));
    pokeb(0xFFFF, 0x0010, 0xAB); // FFFF:0010 is 0000:0000
    EXPECT_EQ(peekb(0, 0), 0xAB);
    EXPECT_TRUE(behind_memory_untouched());
}

// Moves with an end at or past the top: each end wraps, overlaps move whole, and a
// count over 1 MiB moves the space's size only. Checked against a model that moves
// byte by byte through a copy.
struct Move {
    const char *name;
    uint32_t dst, src;
    size_t n;
};

const Move kMoves[] = {
    {"destination_wraps", 0xFFFF0, 0x90000, 0x20000},
    {"source_wraps", 0x10000, 0xFFFF0, 0x20000},
    {"both_wrap", 0xFFF00, 0xFFFF8, 0x300},
    {"overlap_forward", 0x20010, 0x20000, 0x1000},
    {"overlap_backward", 0x20000, 0x20010, 0x1000},
    {"overlap_across_the_top", 0xFFFF8, 0xFFFF0, 0x40},
    {"longer_than_the_space", 0x00000, 0x80000, size_t(3) << 20},
    {"nothing", 0xFFFFF, 0x12345, 0},
};

class FarMoves : public PcTest, public ::testing::WithParamInterface<Move> {};

TEST_P(FarMoves, WrapAtOneMebibyteAsMemmoveDoes) {
    const Move &k = GetParam();
    uint8_t *mem = machine().mem();
    for (uint32_t i = 0; i < kTop; ++i)
        mem[i] = uint8_t(i * 7 + (i >> 8) * 3);
    std::vector<uint8_t> want(mem, mem + kTop);
    const size_t n = std::min<size_t>(k.n, kTop);
    std::vector<uint8_t> moved(n);
    for (size_t i = 0; i < n; ++i)
        moved[i] = want[(k.src + i) % kTop];
    for (size_t i = 0; i < n; ++i)
        want[(k.dst + i) % kTop] = moved[i];

    pc_memmove(mem + k.dst, mem + k.src, k.n);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), mem))
        << "first difference at "
        << std::mismatch(want.begin(), want.end(), mem).first - want.begin();
    EXPECT_TRUE(behind_memory_untouched());
}

INSTANTIATE_TEST_SUITE_P(Cases, FarMoves, ::testing::ValuesIn(kMoves),
                         [](const auto &info) { return std::string(info.param.name); });

// A move between the program's own memory and the space wraps on the space's end.
TEST_F(MemoryBounds, MovesToAndFromTheProgramsMemoryWrapOnTheSpacesEnd) {
    uint8_t *mem = machine().mem();
    std::vector<uint8_t> own(64);
    for (size_t i = 0; i < own.size(); ++i)
        own[i] = uint8_t(0xC0 + i);
    pc_memmove(mem + 0xFFFE0, own.data(), own.size());
    EXPECT_EQ(mem[0xFFFFF], 0xC0 + 31);
    EXPECT_EQ(mem[0x00000], 0xC0 + 32);
    EXPECT_EQ(mem[0x0001F], 0xC0 + 63);
    std::vector<uint8_t> back(64);
    pc_memmove(back.data(), mem + 0xFFFE0, back.size());
    EXPECT_EQ(back, own);
    EXPECT_TRUE(behind_memory_untouched());
}

// int 21h AH=09h: a string that runs past the top goes on at 0000:0000.
TEST_F(MemoryBounds, DosStringOutputWrapsAtOneMebibyte) {
    call10(0x0200, 0, 0, 0x0500); // the cursor at row 5
    const char head[] = "wrap", tail[] = "ped$";
    for (int i = 0; i < 4; ++i)
        pokeb(0xFFFF, uint16_t(0x000C + i), uint8_t(head[i]));
    // 0000:0000 on holds the interrupt vectors' bytes: put the rest of the string there.
    for (int i = 0; i < 4; ++i)
        pokeb(0x0000, uint16_t(i), uint8_t(tail[i]));
    REGS r{};
    SREGS s{};
    r.h.ah = 0x09;
    r.x.dx = 0x000C;
    s.ds = 0xFFFF;
    int86x(0x21, &r, &r, &s);
    EXPECT_EQ(row_text(5).substr(0, 7), "wrapped");
    EXPECT_EQ(cursor_col(), 7);
    EXPECT_TRUE(behind_memory_untouched());
}

// AH=09h at every segment near the top of memory, over memory without a '$':
// each call prints at most one segment and reads nothing outside the PC (the
// sanitizer builds would see a read past it; the slack behind stays zero).
TEST_F(MemoryBounds, DosStringOutputNearTheTopOfMemoryStaysInside) {
    for (uint32_t a = 0xF0000; a < kTop; ++a)
        machine().mem()[a] = 'x';
    const uint16_t offsets[] = {0x0000, 0x0010, 0x7FFF, 0xFFF0, 0xFFFF};
    for (uint32_t seg = 0xFFF0; seg <= 0xFFFF; ++seg) {
        for (uint16_t off : offsets) {
            SCOPED_TRACE(testing::Message() << std::hex << seg << ":" << off);
            REGS r{};
            SREGS s{};
            r.h.ah = 0x09;
            r.x.dx = off;
            s.ds = uint16_t(seg);
            int86x(0x21, &r, &r, &s);
            EXPECT_EQ(r.h.al, '$');
            ASSERT_TRUE(behind_memory_untouched());
        }
    }
}

} // namespace
