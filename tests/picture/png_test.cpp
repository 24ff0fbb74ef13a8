// png_test.cpp: winlib-shot's PNG pictures decoded again: every cell's pixels are
// its glyph (from the console font as installed) in its colours, for all 256
// characters and all 256 attributes, blinking and bright backgrounds, the
// cursor, 50-row screens in the 8 x 8 font, and doubled pixels.
#include <gtest/gtest.h>

#include "pc/cp437.h"
#include "winlib/pc.h"
#include "pc/host/pctest.h"
#include "picture_support.h"
#include "showrun.h"

namespace {

using namespace pictest;
namespace fs = std::filesystem;
// The sixteen colours of the VGA text palette, written out here so that a change to
// the library's own table shows as a failure.
const pc::term::Rgb kVgaPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

struct Case {
    const char *name;
    int rows;
    bool bright;
    int scale;
    int cursor_row, cursor_col;
    pc::Adapter adapter = pc::Adapter::vga;
    uint16_t cursor_shape = 0x0607; // BIOS start and end lines
    int cursor_first = -2;          // the cursor's scan lines in the cell: -2 the bottom two
    int cursor_last = -1;
};

class PngCells : public ::testing::TestWithParam<Case> {};

TEST_P(PngCells, EveryCellIsItsGlyphInItsColours) {
    const Case &k = GetParam();
    if (!fs::exists(fs::path(FONT_DIR) / "default8x16.psf.gz"))
        GTEST_SKIP() << "console-data's fonts are not installed (make test installs them)";
    Reference ref;
    ASSERT_TRUE(load_reference(k.rows > 25 ? 8 : k.adapter == pc::Adapter::ega ? 14 : 16, ref));
    demo::TempDir dir;
    write_file(dir.path() / "dump",
               test_dump(k.rows, k.cursor_row, k.cursor_col, k.bright, k.adapter, k.cursor_shape));
    fs::path out = dir.path() / "s.png";
    std::vector<std::string> args = {"--screen", "1", dir.path() / "dump", out};
    if (k.scale != 1) args.insert(args.begin(), {"--scale", std::to_string(k.scale)});
    std::string err;
    ASSERT_EQ(run_shot(args, &err), 0) << err;
    Image img;
    ASSERT_TRUE(decode_png(out, img));
    const int h = ref.height, s = k.scale;
    const int cfirst = k.cursor_first < 0 ? h + k.cursor_first : k.cursor_first;
    const int clast = k.cursor_last < 0 ? h + k.cursor_last : k.cursor_last;
    ASSERT_EQ(img.width, 80 * 8 * s);
    ASSERT_EQ(img.height, k.rows * h * s);
    int wrong = 0;
    for (int i = 0; i < k.rows * 80 && wrong < 5; ++i) {
        int r = i / 80, c = i % 80;
        uint8_t ch = test_char(i), a = test_attr(i);
        int bg = (a >> 4) & (k.bright ? 15 : 7); // blinking shows its visible phase
        bool cursor = r == k.cursor_row && c == k.cursor_col;
        for (int y = 0; y < h * s; ++y) {
            for (int x = 0; x < 8 * s; ++x) {
                bool on =
                    ref.pixel(ch, x / s, y / s) || (cursor && y / s >= cfirst && y / s <= clast);
                pc::term::Rgb want = kVgaPalette[on ? a & 15 : bg];
                if (!same(img.at(c * 8 * s + x, r * h * s + y), want)) {
                    ADD_FAILURE() << "cell " << r << "," << c << " char " << int(ch) << " attr "
                                  << std::hex << int(a) << std::dec << " pixel " << x << "," << y;
                    ++wrong;
                    y = h * s;
                    break;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PngCells,
    // The default cursor (lines 6-7 of the BIOS's 8) is the cell's
    // bottom two lines; a block fills the cell; bit 5 hides it.
    ::testing::Values(Case{"vga_blink", 25, false, 1, 24, 79},
                      Case{"vga_bright", 25, true, 1, 0, 0}, Case{"rows50", 50, false, 1, 30, 40},
                      Case{"scale2", 25, false, 2, 12, 3},
                      Case{"ega", 25, false, 1, 5, 5, pc::Adapter::ega},
                      Case{"ega43", 43, false, 1, 42, 0, pc::Adapter::ega},
                      Case{"block_cursor", 25, false, 1, 9, 9, pc::Adapter::vga, 0x0007, 0, 15},
                      Case{"hidden_cursor", 25, false, 1, 9, 9, pc::Adapter::vga, 0x2607, 1, 0}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// The monochrome adapter: no colours but light, bright, reverse, underline and
// invisible, in 8 x 14 cells.
TEST(PngMono, AttributesShowAsTheMonochromeAdapterDrawsThem) {
    pc::picture::PsfFont font;
    if (!fs::exists(fs::path(FONT_DIR) / "cp865-8x14.psf.gz"))
        GTEST_SKIP() << "console-data's fonts are not installed (make test installs them)";
    ASSERT_TRUE(load("cp865-8x14.psf.gz", font));
    const pc::term::Rgb black = kVgaPalette[0], light = kVgaPalette[7], bright = kVgaPalette[15];
    const struct {
        uint8_t attr;
        pc::term::Rgb fg, bg;
        bool underline;
    } kCells[] = {
        {0x07, light, black, false}, {0x0F, bright, black, false}, {0x70, black, light, false},
        {0x01, light, black, true},  {0x09, bright, black, true},  {0x00, black, black, false},
        {0x87, light, black, false}, // blinking: its visible phase
    };
    demo::TempDir dir;
    pc::test::Options o;
    o.adapter = pc::Adapter::mono;
    o.dump_path = (dir.path() / "dump").string();
    o.dump_attrs = true;
    pc::test::reset(o);
    for (size_t i = 0; i < std::size(kCells); ++i)
        pc::test::set_cell(0, 0, int(i), uint16_t('A' | kCells[i].attr << 8));
    REGS r{};
    r.h.ah = 0x01, r.x.cx = 0x2000; // no cursor
    int86(0x10, &r, &r);
    pc::test::dump_now("key");
    pc::test::reset();
    fs::path out = dir.path() / "m.png";
    ASSERT_EQ(run_shot({"--last", o.dump_path, out}), 0);
    Image img;
    ASSERT_TRUE(decode_png(out, img));
    ASSERT_EQ(img.height, 25 * 14);
    for (size_t i = 0; i < std::size(kCells); ++i) {
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 8; ++x) {
                bool on = font.pixel('A', x, y) || (kCells[i].underline && y == 13);
                pc::term::Rgb want = on ? kCells[i].fg : kCells[i].bg;
                ASSERT_TRUE(same(img.at(int(i) * 8 + x, y), want))
                    << "attribute " << std::hex << int(kCells[i].attr) << std::dec << " pixel " << x
                    << "," << y;
            }
        }
    }
}

} // namespace
