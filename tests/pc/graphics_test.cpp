// graphics_test.cpp: the graphics modes: which adapters have them, mode 13h's
// linear memory and DAC, pixels and text through int 10h, the planar write and
// read paths against plane contents, and the CGA's interleaved rows.
#include <cstring>

#include "pc/rom_font.h"
#include "pc/video_graphics.h"
#include "pc_fixture.h"
#include "test_util.h"

namespace {

using pc::Adapter;

void set_mode(uint8_t mode) {
    REGS r{};
    r.h.al = mode;
    video(0x00, r);
}

pc::PixelFrame frame() {
    pc::PixelFrame f;
    EXPECT_TRUE(pc::video::graphics_frame(pc::test::machine(), f));
    return f;
}

// 8-bit colour of palette index i in a frame.
struct Rgb8 {
    int r, g, b;
    bool operator==(const Rgb8 &) const = default;
};
Rgb8 colour_of(const pc::PixelFrame &f, int index) {
    return {f.rgb[size_t(3 * index)], f.rgb[size_t(3 * index + 1)], f.rgb[size_t(3 * index + 2)]};
}

void put_pixel(int x, int y, uint8_t colour, int page = 0) {
    REGS r{};
    r.h.al = colour;
    r.h.bh = uint8_t(page);
    r.x.cx = uint16_t(x);
    r.x.dx = uint16_t(y);
    video(0x0C, r);
}

uint8_t get_pixel(int x, int y, int page = 0) {
    REGS r{};
    r.h.bh = uint8_t(page);
    r.x.cx = uint16_t(x);
    r.x.dx = uint16_t(y);
    return video(0x0D, r).h.al;
}

// ---- The mode table ----

struct ModeRow {
    uint8_t mode;
    Adapter adapter;
    bool has;
    int width, height, cols, rows;
};

class GraphicsModes : public PcTest {};

TEST_F(GraphicsModes, EachModeOnTheAdaptersThatHaveIt) {
    const ModeRow rows[] = {
        {0x13, Adapter::vga, true, 320, 200, 40, 25}, {0x13, Adapter::bw, true, 320, 200, 40, 25},
        {0x13, Adapter::ega, false, 0, 0, 0, 0},      {0x13, Adapter::cga, false, 0, 0, 0, 0},
        {0x12, Adapter::vga, true, 640, 480, 80, 30}, {0x12, Adapter::ega, false, 0, 0, 0, 0},
        {0x10, Adapter::vga, true, 640, 350, 80, 25}, {0x10, Adapter::ega, true, 640, 350, 80, 25},
        {0x10, Adapter::cga, false, 0, 0, 0, 0},      {0x0D, Adapter::ega, true, 320, 200, 40, 25},
        {0x0E, Adapter::vga, true, 640, 200, 80, 25}, {0x04, Adapter::cga, true, 320, 200, 40, 25},
        {0x04, Adapter::vga, true, 320, 200, 40, 25}, {0x04, Adapter::mono, false, 0, 0, 0, 0},
        {0x06, Adapter::cga, true, 640, 200, 80, 25}, {0x06, Adapter::ega, true, 640, 200, 80, 25},
    };
    for (const ModeRow &row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << std::hex << int(row.mode) << " adapter " << int(row.adapter));
        pc::test::Options o;
        o.adapter = row.adapter;
        reset_all(o);
        const uint8_t before = peekb(0x40, 0x49);
        set_mode(row.mode);
        pc::PixelFrame f;
        const bool graphics = pc::video::graphics_frame(pc::test::machine(), f);
        EXPECT_EQ(graphics, row.has);
        if (!row.has) {
            EXPECT_EQ(peekb(0x40, 0x49), before); // refused: the mode stays
            continue;
        }
        EXPECT_EQ(peekb(0x40, 0x49), row.mode);
        EXPECT_EQ(f.width, row.width);
        EXPECT_EQ(f.height, row.height);
        EXPECT_EQ(peekw(0x40, 0x4A), row.cols);
        EXPECT_EQ(peekb(0x40, 0x84) + 1, row.rows);
        EXPECT_TRUE(pc::test::machine().screen().graphics);
        // Back to text: the cells are there again, blank.
        set_mode(0x03);
        EXPECT_FALSE(pc::test::machine().screen().graphics);
        EXPECT_EQ(pc::test::cell(0, 0, 0), 0x0720);
    }
}

// ---- Mode 13h ----

class Mode13 : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        set_mode(0x13);
    }
};

TEST_F(Mode13, DirectWritesToA000AreThePixels) {
    auto *vram = static_cast<uint8_t *>(MK_FP(0xA000, 0));
    vram[0] = 1;
    vram[319] = 4;
    vram[320 * 199] = 14;
    vram[320 * 100 + 160] = 40;
    pc::PixelFrame f = frame();
    EXPECT_EQ(f.at(0, 0), 1);
    EXPECT_EQ(f.at(319, 0), 4);
    EXPECT_EQ(f.at(0, 199), 14);
    EXPECT_EQ(f.at(160, 100), 40);
    EXPECT_EQ(f.at(1, 0), 0);
    // The BIOS's default palette: the 16 colours first, then greys.
    EXPECT_EQ(colour_of(f, 1), (Rgb8{0, 0, 170}));
    EXPECT_EQ(colour_of(f, 6), (Rgb8{170, 85, 0}));
    EXPECT_EQ(colour_of(f, 15), (Rgb8{255, 255, 255}));
    EXPECT_EQ(colour_of(f, 31), (Rgb8{255, 255, 255}));
    EXPECT_EQ(colour_of(f, 16), (Rgb8{0, 0, 0}));
    EXPECT_EQ(colour_of(f, 32), (Rgb8{0, 0, 255})); // the wheel starts at blue
    EXPECT_EQ(get_pixel(160, 100), 40);
}

TEST_F(Mode13, DacThroughPortsAndBios) {
    // Ports: 3C8h picks the entry, three writes of 3C9h give red, green, blue; the
    // index moves on by itself.
    outp(0x3C8, 200);
    for (int v : {63, 0, 0, 0, 63, 0})
        outp(0x3C9, v);
    // int 10h AX=1010h: one entry, DH red, CH green, CL blue.
    REGS r{};
    r.h.al = 0x10;
    r.x.bx = 7;
    r.h.dh = 10, r.h.ch = 20, r.h.cl = 30;
    video(0x10, r);
    // AX=1012h: a block from ES:DX.
    auto *block = static_cast<uint8_t *>(MK_FP(0x6000, 0x10));
    const uint8_t entries[6] = {1, 2, 3, 0x7F, 62, 61}; // 7Fh keeps its low six bits
    memcpy(block, entries, sizeof entries);
    REGS b{};
    SREGS s{};
    b.h.ah = 0x10, b.h.al = 0x12, b.x.bx = 250, b.x.cx = 2;
    s.es = 0x6000, b.x.dx = 0x10;
    int86x(0x10, &b, &b, &s);
    pc::PixelFrame f = frame();
    EXPECT_EQ(colour_of(f, 200), (Rgb8{255, 0, 0}));
    EXPECT_EQ(colour_of(f, 201), (Rgb8{0, 255, 0}));
    EXPECT_EQ(colour_of(f, 7), (Rgb8{10 * 255 / 63, 20 * 255 / 63, 30 * 255 / 63}));
    EXPECT_EQ(colour_of(f, 250), (Rgb8{1 * 255 / 63, 2 * 255 / 63, 3 * 255 / 63}));
    EXPECT_EQ(colour_of(f, 251), (Rgb8{63 * 255 / 63, 62 * 255 / 63, 61 * 255 / 63}));
    // Read back: 3C7h and 3C9h, and AX=1015h.
    outp(0x3C7, 201);
    EXPECT_EQ(inp(0x3C9), 0);
    EXPECT_EQ(inp(0x3C9), 63);
    EXPECT_EQ(inp(0x3C9), 0);
    REGS q{};
    q.h.al = 0x15, q.x.bx = 7;
    q = video(0x10, q);
    EXPECT_EQ(q.h.dh, 10);
    EXPECT_EQ(q.h.ch, 20);
    EXPECT_EQ(q.h.cl, 30);
    // The next mode set brings the BIOS's palette back.
    set_mode(0x13);
    EXPECT_NE(colour_of(frame(), 201), (Rgb8{0, 255, 0}));
}

TEST_F(Mode13, PixelsThroughTheBiosClipAndXor) {
    put_pixel(10, 20, 0x2A);
    EXPECT_EQ(get_pixel(10, 20), 0x2A);
    EXPECT_EQ(*static_cast<uint8_t *>(MK_FP(0xA000, 20 * 320 + 10)), 0x2A);
    put_pixel(10, 20, 0x80 | 0x0F); // bit 7: XOR
    EXPECT_EQ(get_pixel(10, 20), 0x2A ^ 0x8F);
    // Off the screen: nothing is written (not the next row's start) and 0 is read.
    put_pixel(320, 0, 9);
    put_pixel(0, 200, 9);
    put_pixel(-1 & 0xFFFF, 0, 9);
    EXPECT_EQ(*static_cast<uint8_t *>(MK_FP(0xA000, 320)), 0);
    EXPECT_EQ(get_pixel(320, 0), 0);
    EXPECT_EQ(get_pixel(0, 200), 0);
}

TEST_F(Mode13, TeletypeDrawsTheFontAndScrolls) {
    set_cursor(0, 2, 3);
    REGS r{};
    r.h.al = 'A';
    r.h.bl = 12;
    video(0x0E, r);
    const uint8_t *glyph = pc::rom_font::glyphs(8) + 'A' * 8;
    pc::PixelFrame f = frame();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(f.at(24 + x, 16 + y), (glyph[y] & (0x80 >> x)) ? 12 : 0) << x << "," << y;
    EXPECT_EQ(peekw(0x40, 0x50), 0x0204); // the cursor moved on one cell
    // A line feed on the last row scrolls the picture up by a text row.
    set_cursor(0, 24, 0);
    r.h.al = 'B';
    video(0x0E, r);
    EXPECT_NE(frame().at(0, 24 * 8 + 1) | frame().at(1, 24 * 8 + 1), 0);
    tty("\r\n");
    f = frame();
    const uint8_t *b = pc::rom_font::glyphs(8) + 'B' * 8;
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(f.at(x, 23 * 8 + 1), (b[1] & (0x80 >> x)) ? 12 : 0);
    for (int x = 0; x < 320; ++x)
        EXPECT_EQ(f.at(x, 24 * 8 + 1), 0);
}

TEST_F(Mode13, ModeSetKeepsMemoryWithBit7) {
    *static_cast<uint8_t *>(MK_FP(0xA000, 5)) = 77;
    set_mode(0x93);
    EXPECT_EQ(frame().at(5, 0), 77);
    set_mode(0x13);
    EXPECT_EQ(frame().at(5, 0), 0);
}

// ---- Planar modes: the graphics controller's paths ----

struct PlanarCase {
    const char *what;
    uint8_t map_mask, write_mode, set_reset, enable_set_reset, rotate_function, bit_mask;
    uint8_t before[4]; // the planes' bytes before, loaded into the latches by a read
    uint8_t value;     // the processor's byte
    uint8_t after[4];  // the planes afterwards
};

class PlanarWrites : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        set_mode(0x12);
    }
    void gc(uint8_t index, uint8_t v) {
        outp(0x3CE, index);
        outp(0x3CF, v);
    }
    void seq(uint8_t index, uint8_t v) {
        outp(0x3C4, index);
        outp(0x3C5, v);
    }
    uint8_t plane(int p, uint16_t off) {
        gc(4, uint8_t(p));
        gc(5, 0);
        return peekb(0xA000, off);
    }
};

TEST_F(PlanarWrites, WriteModesAgainstPlaneContents) {
    const PlanarCase cases[] = {
        {"mode 0 replaces in the planes of the map mask",
         0x05,
         0,
         0,
         0,
         0,
         0xFF,
         {0x11, 0x22, 0x33, 0x44},
         0xA5,
         {0xA5, 0x22, 0xA5, 0x44}},
        {"mode 0 with set/reset on planes 0 and 1",
         0x0F,
         0,
         0x01,
         0x03,
         0,
         0xFF,
         {0x11, 0x22, 0x33, 0x44},
         0xA5,
         {0xFF, 0x00, 0xA5, 0xA5}},
        {"mode 0 under a bit mask keeps the latch's other bits",
         0x0F,
         0,
         0,
         0,
         0,
         0xF0,
         {0x0F, 0x0F, 0xFF, 0x00},
         0xA5,
         {0xAF, 0xAF, 0xAF, 0xA0}},
        {"mode 0 rotated right by 4",
         0x01,
         0,
         0,
         0,
         0x04,
         0xFF,
         {0, 0, 0, 0},
         0x12,
         {0x21, 0, 0, 0}},
        {"mode 0 AND with the latch",
         0x0F,
         0,
         0,
         0,
         0x08,
         0xFF,
         {0xF0, 0x0F, 0xFF, 0x00},
         0x3C,
         {0x30, 0x0C, 0x3C, 0x00}},
        {"mode 0 OR with the latch",
         0x0F,
         0,
         0,
         0,
         0x10,
         0xFF,
         {0xF0, 0x0F, 0xFF, 0x00},
         0x3C,
         {0xFC, 0x3F, 0xFF, 0x3C}},
        {"mode 0 XOR with the latch",
         0x0F,
         0,
         0,
         0,
         0x18,
         0xFF,
         {0xF0, 0x0F, 0xFF, 0x00},
         0x3C,
         {0xCC, 0x33, 0xC3, 0x3C}},
        {"mode 1 copies the latches",
         0x0F,
         1,
         0,
         0,
         0,
         0x00,
         {0x12, 0x34, 0x56, 0x78},
         0x00,
         {0x12, 0x34, 0x56, 0x78}},
        {"mode 2 spreads the colour's bits",
         0x0F,
         2,
         0,
         0,
         0,
         0xFF,
         {0, 0, 0, 0},
         0x05,
         {0xFF, 0x00, 0xFF, 0x00}},
        {"mode 2 under a bit mask paints one pixel",
         0x0F,
         2,
         0,
         0,
         0,
         0x20,
         {0xFF, 0xFF, 0x00, 0x00},
         0x0C,
         {0xDF, 0xDF, 0x20, 0x20}},
        {"mode 3 masks set/reset with the rotated byte",
         0x0F,
         3,
         0x09,
         0,
         0,
         0xF0,
         {0x00, 0xFF, 0x00, 0xFF},
         0x3C,
         {0x30, 0xCF, 0x00, 0xFF}},
    };
    const uint16_t off = 1234;
    for (const PlanarCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The planes' bytes before, one plane at a time.
        gc(5, 0), gc(8, 0xFF), gc(1, 0), gc(3, 0);
        for (int p = 0; p < 4; ++p) {
            seq(2, uint8_t(1 << p));
            pokeb(0xA000, off, c.before[p]);
        }
        (void)peekb(0xA000, off); // the latches take all four
        seq(2, c.map_mask);
        gc(0, c.set_reset), gc(1, c.enable_set_reset), gc(3, c.rotate_function);
        gc(8, c.bit_mask), gc(5, c.write_mode);
        pokeb(0xA000, off, c.value);
        gc(1, 0), gc(3, 0);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(plane(p, off), c.after[p]) << "plane " << p;
    }
}

TEST_F(PlanarWrites, WriteModeOneCopiesLatchesElsewhere) {
    const uint8_t bytes[4] = {0x81, 0x42, 0x24, 0x18};
    for (int p = 0; p < 4; ++p) {
        seq(2, uint8_t(1 << p));
        pokeb(0xA000, 10, bytes[p]);
    }
    seq(2, 0x0B); // plane 2 is not written
    (void)peekb(0xA000, 10);
    gc(5, 1);
    pokeb(0xA000, 20, 0x00); // the processor's byte does not matter
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(plane(p, 20), p == 2 ? 0 : bytes[p]) << "plane " << p;
}

TEST_F(PlanarWrites, ReadModeOneComparesColours) {
    seq(2, 0x0F);
    gc(5, 2), gc(8, 0xFF);
    pokeb(0xA000, 0, 0x0A); // every pixel colour 10
    gc(8, 0x0F);
    (void)peekb(0xA000, 0); // the latches keep the left four under the bit mask
    pokeb(0xA000, 0, 0x03); // the right four colour 3
    gc(8, 0xFF);
    gc(5, 0x08), gc(2, 0x0A), gc(7, 0x0F);
    EXPECT_EQ(peekb(0xA000, 0), 0xF0);
    gc(7, 0x01); // plane 0 alone: colour 10 has bit 0 clear, as the compare colour
    EXPECT_EQ(peekb(0xA000, 0), 0xF0);
    gc(2, 0x03);
    gc(7, 0x0F);
    EXPECT_EQ(peekb(0xA000, 0), 0x0F);
}

TEST_F(PlanarWrites, PixelsShowThroughTheAttributePalette) {
    put_pixel(0, 0, 4);
    put_pixel(639, 479, 14);
    put_pixel(5, 1, 0x80 | 6);
    EXPECT_EQ(get_pixel(0, 0), 4);
    EXPECT_EQ(get_pixel(639, 479), 14);
    EXPECT_EQ(get_pixel(5, 1), 6);
    pc::PixelFrame f = frame();
    EXPECT_EQ(colour_of(f, f.at(0, 0)), (Rgb8{170, 0, 0}));
    EXPECT_EQ(colour_of(f, f.at(5, 1)), (Rgb8{170, 85, 0}));
    EXPECT_EQ(colour_of(f, f.at(639, 479)), (Rgb8{255, 255, 85}));
    // AX=1000h points colour 4 at EGA colour 3Fh (white); 3C0h takes index and value.
    REGS r{};
    r.h.al = 0x00, r.h.bl = 4, r.h.bh = 0x3F;
    video(0x10, r);
    EXPECT_EQ(colour_of(frame(), frame().at(0, 0)), (Rgb8{255, 255, 255}));
    (void)inp(0x3DA); // the flip-flop back to the index
    outp(0x3C0, 14);
    outp(0x3C0, 0x01);
    EXPECT_EQ(colour_of(frame(), frame().at(639, 479)), (Rgb8{0, 0, 170}));
}

TEST_F(PlanarWrites, PagesOfMode10) {
    set_mode(0x10);
    put_pixel(3, 3, 9, 1);
    EXPECT_EQ(get_pixel(3, 3, 1), 9);
    EXPECT_EQ(get_pixel(3, 3, 0), 0);
    EXPECT_EQ(frame().at(3, 3), 0);
    REGS r{};
    r.h.al = 1;
    video(0x05, r);
    EXPECT_NE(frame().at(3, 3), 0);
}

// ---- CGA ----

TEST(CgaGraphics, InterleavedRowsAndPalettes) {
    for (Adapter a : {Adapter::cga, Adapter::vga}) {
        pc::test::Options o;
        o.adapter = a;
        reset_all(o);
        set_mode(0x04);
        put_pixel(1, 0, 3);
        put_pixel(4, 1, 2);
        put_pixel(319, 199, 1);
        EXPECT_EQ(peekb(0xB800, 0), 0x30);          // pixel 1 of row 0: bits 5-4
        EXPECT_EQ(peekb(0xB800, 0x2000 + 1), 0x80); // row 1 in the odd bank
        EXPECT_EQ(peekb(0xB800, 0x2000 + 99 * 80 + 79), 0x01);
        pc::PixelFrame f = frame();
        EXPECT_EQ(colour_of(f, f.at(1, 0)), (Rgb8{255, 255, 255})); // palette 1, bright
        EXPECT_EQ(colour_of(f, f.at(4, 1)), (Rgb8{255, 85, 255}));
        // AH=0Bh: palette 0, and a blue background (BL bit 4, the intensity, now off).
        REGS r{};
        r.h.bh = 1, r.h.bl = 0;
        video(0x0B, r);
        r.h.bh = 0, r.h.bl = 1;
        video(0x0B, r);
        f = frame();
        EXPECT_EQ(colour_of(f, f.at(1, 0)), (Rgb8{170, 85, 0}));
        EXPECT_EQ(colour_of(f, f.at(0, 0)), (Rgb8{0, 0, 170}));

        set_mode(0x06);
        put_pixel(9, 3, 1);
        EXPECT_EQ(peekb(0xB800, 0x2000 + 80 + 1), 0x40);
        f = frame();
        EXPECT_EQ(colour_of(f, f.at(9, 3)), (Rgb8{255, 255, 255}));
        EXPECT_EQ(colour_of(f, f.at(8, 3)), (Rgb8{0, 0, 0}));
    }
}

} // namespace
