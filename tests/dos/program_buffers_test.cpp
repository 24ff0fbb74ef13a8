// program_buffers_test.cpp: the program's own buffers in BIOS and DOS calls. FP_SEG
// and FP_OFF of a static, stack or heap buffer give a pair that the PC's services
// read and write through, the pair MK_FP turns back into the pointer, and the
// far constants DOS programs write as numbers (0xB8000000L) reach the screen.
// The PC's test API first: the DOS keywords (interrupt ...) mean nothing after it.
#include "dos_fixture.h"
#include "program_run.h"

#include <cstdlib>
#include <cstring>
#include <dos.h>
#include <vector>

using namespace pc::test;

namespace {

class ProgramBuffers : public DosTest {};

#pragma pack(push, 1)
struct VbeInfo {
    char signature[4];
    uint16_t version;
    uint16_t oem_off, oem_seg;
    uint32_t capabilities;
    uint16_t modes_off, modes_seg;
    uint16_t memory_64k;
    uint8_t rest[236];
};
#pragma pack(pop)
static_assert(sizeof(VbeInfo) == 256);

TEST_F(ProgramBuffers, VbeInfoIntoALocalStructReadsVesaAndTheModeList) {
    struct {
        VbeInfo info;
        uint8_t after[64]; // a 256-byte caller's block ends before these
    } block;
    memset(&block, 0x5A, sizeof block);
    union REGS r {};
    struct SREGS s {};
    r.x.ax = 0x4F00;
    s.es = FP_SEG(&block.info);
    r.x.di = FP_OFF(&block.info);
    int86x(0x10, &r, &r, &s);
    EXPECT_EQ(r.x.ax, 0x004F);
    EXPECT_EQ(memcmp(block.info.signature, "VESA", 4), 0);
    std::vector<uint16_t> modes;
    const uint16_t far *list =
        static_cast<const uint16_t *>(MK_FP(block.info.modes_seg, block.info.modes_off));
    for (int i = 0; i < 64 && list[i] != 0xFFFF; ++i)
        modes.push_back(list[i]);
    EXPECT_EQ(modes, (std::vector<uint16_t>{0x108, 0x109, 0x10A, 0x10B, 0x10C}));
    EXPECT_STREQ(static_cast<const char *>(MK_FP(block.info.oem_seg, block.info.oem_off)),
                 "winlib emulated VGA");
    for (uint8_t b : block.after)
        ASSERT_EQ(b, 0x5A); // nothing written past the 256 bytes
    // Nothing went to the interrupt table either.
    EXPECT_NE(peekw(0, 0), 0x4556); // "VE"
}

TEST_F(ProgramBuffers, AVbe2BlockOnTheHeapGetsItsModeListInside) {
    auto *b = static_cast<uint8_t *>(malloc(512 + 16));
    memset(b, 0x5A, 512 + 16);
    memcpy(b, "VBE2", 4);
    union REGS r {};
    struct SREGS s {};
    r.x.ax = 0x4F00;
    s.es = FP_SEG(b);
    r.x.di = FP_OFF(b);
    int86x(0x10, &r, &r, &s);
    EXPECT_EQ(r.x.ax, 0x004F);
    EXPECT_EQ(memcmp(b, "VESA", 4), 0);
    const uint16_t seg = uint16_t(b[0x10] | b[0x11] << 8), off = uint16_t(b[0x0E] | b[0x0F] << 8);
    const auto *list = static_cast<const uint8_t *>(MK_FP(seg, off));
    EXPECT_GE(list, b);
    EXPECT_LT(list, b + 512);
    EXPECT_EQ(list[0] | list[1] << 8, 0x108);
    EXPECT_EQ(b[512], 0x5A);
    free(b);
}

TEST_F(ProgramBuffers, DosPrintsAndReadsLinesInProgramBuffers) {
    fill(0, 0x0720);
    static char in_data[] = "static$";
    char on_stack[] = " stack$";
    const char *constant = " const$";
    union REGS r {};
    struct SREGS s {};
    segread(&s);
    r.h.ah = 0x09;
    s.ds = FP_SEG(in_data); // DS from segread is the same in a program of DOS's size
    r.x.dx = FP_OFF(in_data);
    intdosx(&r, &r, &s);
    r.h.ah = 0x09;
    s.ds = FP_SEG(on_stack);
    r.x.dx = FP_OFF(on_stack);
    intdosx(&r, &r, &s);
    r.h.ah = 0x09;
    s.ds = FP_SEG(constant); // constants lie outside DS's window: they take their own
    r.x.dx = FP_OFF(constant);
    intdosx(&r, &r, &s);
    EXPECT_EQ(row_chars(0, 0, 19), "static stack const ");
    // AH=0Ah: the buffer's first byte is its room, the second the count read.
    char line[12] = {9};
    ASSERT_TRUE(push_keys("\"hello\" Enter"));
    r.h.ah = 0x0A;
    s.ds = FP_SEG(line);
    r.x.dx = FP_OFF(line);
    intdosx(&r, &r, &s);
    EXPECT_EQ(line[1], 5);
    EXPECT_EQ(std::string(line + 2, 5), "hello");
    EXPECT_EQ(line[7], '\r');
}

TEST_F(ProgramBuffers, APairThatNamesNothingIsRefusedAndWritesNothing) {
    fill(0, 0x0720);
    union REGS r {};
    struct SREGS s {};
    r.h.ah = 0x09;
    s.ds = 0xE123; // never given by FP_SEG
    r.x.dx = 0;
    intdosx(&r, &r, &s);
    EXPECT_EQ(cell(0, 0, 0), 0x0720);
    r.x.ax = 0x4F00;
    s.es = 0xE123;
    r.x.di = 0;
    int86x(0x10, &r, &r, &s);
    EXPECT_EQ(peekw(0, 0), 0); // not the interrupt table
}

TEST(ProgramBuffersRun, AProgramsStaticLocalAndVbeBuffersReachThePc) {
    dostest::ProgramRun run = dostest::run_on_pty(DOS_BUFFERS_PROGRAM, "\"x\"");
    ASSERT_EQ(run.status, 0) << run.terminal;
    const demo::Screen *s = run.last("key");
    ASSERT_NE(s, nullptr);
    EXPECT_TEXT(*s, 0, 0, "static by segread and local ");
    EXPECT_TEXT(*s, 2, 0, "VESA 1.2 with 5 text modes");
}

// The far constants are mapped where nothing else is; a sanitizer's shadow
// memory takes those addresses, and then they stay out of reach.
bool far_constants_mapped() {
    return FP_SEG(reinterpret_cast<void *>(0xB8000000ul)) == 0xB800;
}

TEST_F(ProgramBuffers, FarPointersMadeFromNumbersReachTheScreen) {
    if (!far_constants_mapped()) GTEST_SKIP() << "the addresses of the far constants are taken";
    fill(0, 0x0720);
    char far *colour = (char far *)0xB8000000ul;
    colour[0] = 'A';
    colour[1] = 0x1E;
    char far *seen_from_b000 = (char far *)0xB0008000ul;
    seen_from_b000[2] = 'B';
    EXPECT_EQ(cell(0, 0, 0), 0x1E41);
    EXPECT_EQ(chr(0, 1), 'B');
    EXPECT_EQ(FP_SEG(seen_from_b000), 0xB000);
    EXPECT_EQ(FP_OFF(seen_from_b000), 0x8000);
    EXPECT_EQ(FP_SEG(colour + 160), 0xB800);
    EXPECT_EQ(FP_OFF(colour + 160), 160);
    unsigned short far *cells = (unsigned short far *)0xB8000000ul;
    cells[80] = 0x2F43; // row 1, column 0
    EXPECT_EQ(cell(0, 1, 0), 0x2F43);
}

} // namespace
