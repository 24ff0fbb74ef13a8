// vga_font.h: the PC's character generator: the 256 code page 437 glyphs in
// 8 x 16 (VGA), 8 x 14 (EGA, monochrome) and 8 x 8 (CGA, 43 and 50 rows) cells,
// taken from console fonts built into the library.
#pragma once

#include <cstdint>
#include <string>

namespace pc::picture {

struct GlyphSet {
    int width = 8, height = 16;
    uint8_t rows[256][16]; // one byte per scan line, bit 7 the leftmost pixel
    bool pixel(int ch, int x, int y) const { return rows[ch & 0xFF][y] & (0x80 >> x); }
};

// The glyphs for a cell height: 16, 14 or 8 (anything else: the nearest).
// Null with a message when the built-in fonts cannot be read.
const GlyphSet *vga_glyphs(int height, std::string &error);

} // namespace pc::picture
