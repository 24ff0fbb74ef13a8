// png_test.cpp: winlib-shot's PNG pictures decoded again: every cell's pixels are
// its glyph (from the console font as installed) in its colours, for all 256
// characters and all 256 attributes, blinking and bright backgrounds, the
// cursor, 50-row screens in the 8 x 8 font, and doubled pixels.
#include <gtest/gtest.h>

#include "cp437.h"
#include "picture_support.h"
#include "psf_font.h"
#include "showrun.h"

namespace {

using namespace pictest;
namespace fs = std::filesystem;
using pc::term::kVgaPalette;

// The glyphs of code page 437 as the installed font files draw them.
struct Reference {
    pc::picture::PsfFont font, other;
    int height = 16;
    bool pixel(uint8_t ch, int x, int y) const {
        if (height == 16) {
            auto it = font.glyph_of.find(ch ? pc::kCp437[ch] : U' ');
            return it != font.glyph_of.end() && font.pixel(it->second, x, y);
        }
        // The 8 x 8 font is laid out in code page 865; three places differ from 437.
        if (ch == 0x9B) return other.pixel(0xBD, x, y);
        if (ch == 0x9D) return other.pixel(0xBE, x, y);
        if (ch == 0xAF) return other.pixel(0xAF, x, y);
        return font.pixel(ch, x, y);
    }
};

bool load(const std::string &name, pc::picture::PsfFont &f) {
    std::string bytes = read_file(fs::path(FONT_DIR) / name), error;
    return pc::picture::read_psf(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), f,
                                 error);
}

struct Case {
    const char *name;
    int rows;
    bool bright;
    int scale;
    int cursor_row, cursor_col;
};

class PngCells : public ::testing::TestWithParam<Case> {};

TEST_P(PngCells, EveryCellIsItsGlyphInItsColours) {
    const Case &k = GetParam();
    Reference ref;
    ref.height = k.rows == 25 ? 16 : 8;
    ASSERT_TRUE(ref.height == 16
                    ? load("default8x16.psf.gz", ref.font)
                    : load("cp865-8x8.psf.gz", ref.font) && load("cp850-8x8.psf.gz", ref.other));
    demo::TempDir dir;
    write_file(dir.path() / "dump", test_dump(k.rows, k.cursor_row, k.cursor_col, k.bright));
    fs::path out = dir.path() / "s.png";
    std::vector<std::string> args = {"--screen", "1", dir.path() / "dump", out};
    if (k.scale != 1) args.insert(args.begin(), {"--scale", std::to_string(k.scale)});
    std::string err;
    ASSERT_EQ(run_shot(args, &err), 0) << err;
    Image img;
    ASSERT_TRUE(decode_png(out, img));
    const int h = ref.height, s = k.scale;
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
                // The cursor: the two bottom scan lines (6 and 7 of 8, scaled to the cell).
                bool on = ref.pixel(ch, x / s, y / s) || (cursor && y / s >= h - 2);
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

INSTANTIATE_TEST_SUITE_P(Screens, PngCells,
                         ::testing::Values(Case{"vga_blink", 25, false, 1, 24, 79},
                                           Case{"vga_bright", 25, true, 1, 0, 0},
                                           Case{"rows50", 50, false, 1, 30, 40},
                                           Case{"scale2", 25, false, 2, 12, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
