// rom_font.h: the video BIOS's character sets in the PC's memory (F000h): the
// 256 code page 437 glyphs at 8 x 16, 8 x 14 and 8 x 8, the 9-dot replacement
// lists, and the vectors 1Fh and 43h that point at the 8 x 8 set. C++ only.
#ifndef WINLIB_PC_ROM_FONT_H
#define WINLIB_PC_ROM_FONT_H

#include <cstdint>

#include "pc/machine.h"

namespace pc::rom_font {

// Where each set lies (segment kSeg): whole 256-glyph tables, one byte per scan
// line, bit 7 the leftmost dot.
constexpr uint16_t kSeg = 0xF000;
constexpr uint16_t k8x16 = 0xC000; // 4096 bytes
constexpr uint16_t k8x14 = 0xD000; // 3584 bytes
constexpr uint16_t k8x8 = 0xDE00;  // 2048 bytes; its upper half (80h-FFh) at +400h
constexpr uint16_t k8x8Upper = k8x8 + 0x400;
constexpr uint16_t kAlt9x14 = 0xE600; // 9-dot replacements: code, glyph ... then 00h
constexpr uint16_t kAlt9x16 = 0xE680;
constexpr int kUserFontVector = 0x1F; // 8 x 8 glyphs 80h-FFh for graphics modes
constexpr int kGraphicsFontVector = 0x43;

// The glyph tables as built: `height` 16, 14 or 8 (256 x height bytes).
const uint8_t *glyphs(int height);
// Copies the sets into memory and points vectors 1Fh and 43h at them (done at
// every mode set of an EGA or VGA, as the BIOS's mode set resets 43h).
void install(Machine &m);

} // namespace pc::rom_font

#endif
