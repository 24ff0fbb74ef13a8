// rom_font8.h: the adapter's 8x8 character generator for the graphics modes: the
// printable ASCII characters, the shades, blocks and single and double box lines of
// code page 437, and a hollow box for the rest. C++ only.
#ifndef WINLIB_PC_ROM_FONT8_H
#define WINLIB_PC_ROM_FONT8_H

#include <cstdint>

namespace pc {

constexpr int kRomGlyphHeight = 8;

// The eight rows of character `ch`, the leftmost pixel in bit 7.
const uint8_t *rom_glyph8(uint8_t ch);

} // namespace pc

#endif
