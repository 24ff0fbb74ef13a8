// vga_font.h: the PC's character generator: the 256 code page 437 glyphs in
// 8 x 16 (VGA), 8 x 14 (EGA, monochrome) and 8 x 8 (CGA, 43 and 50 rows) cells,
// read at run time from a PSF font the user names or from the system's console fonts.
#pragma once

#include <cstdint>
#include <string>

namespace pc::picture {

constexpr int kMaxGlyphHeight = 32;

struct GlyphSet {
    int width = 8, height = 16;
    uint8_t rows[256][kMaxGlyphHeight]; // one byte per scan line, bit 7 the leftmost pixel
    bool pixel(int ch, int x, int y) const { return rows[ch & 0xFF][y] & (0x80 >> x); }
};

// The variable that names one PSF font file for every picture.
constexpr const char *kFontVariable = "WINLIB_FONT";
// The system's console font folders, searched in this order when no font is named:
// the Debian package console-data's, then kbd's.
constexpr const char *kSystemFontDirs[] = {"/usr/share/consolefonts",
                                           "/usr/share/kbd/consolefonts"};

// The glyphs for a cell height: 16, 14 or 8 (anything else: the nearest). A named
// font (set_picture_font, else WINLIB_FONT) serves every height in its own height;
// otherwise the system's console fonts of that height, or of another height when
// those are missing. Null with a one-line message (naming the font package when
// there is no font at all) when no font can be read.
const GlyphSet *vga_glyphs(int height, std::string &error);

// Names the font file pictures use from now on, before WINLIB_FONT (a tool's
// --font option); an empty path goes back to WINLIB_FONT and the system's fonts.
void set_picture_font(const std::string &path);

} // namespace pc::picture
