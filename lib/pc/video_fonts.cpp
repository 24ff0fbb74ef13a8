// video_fonts.cpp: the character generator service, int 10h AH 11h: the font
// switches that change the rows (11h, 12h, 14h) and the font information (30h).
#include "pc/bios_video.h"
#include "pc/rom_font.h"

namespace pc::video {
namespace {

constexpr uint8_t kFontInformation = 0x30;

// The pointer specifiers of AX=1130h (BH).
enum : uint8_t {
    kVector1F,
    kVector43,
    kRom8x14,
    kRom8x8,
    kRom8x8Upper,
    kRomAlt9x14,
    kRom8x16,
    kRomAlt9x16,
};

// A far pointer kept in the interrupt vector table at 0000:4n.
void vector_of(Machine &m, int vector, uint16_t &seg, uint16_t &off) {
    const uint8_t *v = m.at(0, uint16_t(vector * 4));
    off = uint16_t(v[0] | v[1] << 8);
    seg = uint16_t(v[2] | v[3] << 8);
}

// AX=1130h: CX the character height on the screen, DL its last row, ES:BP the
// font BH names. An EGA has no 8 x 16 sets; a number past 07h is not a font.
void font_information(Machine &m, REGS &r, SREGS &s, uint16_t &bp) {
    const bool vga = m.adapter() != Adapter::ega;
    uint16_t seg = rom_font::kSeg, off = 0;
    switch (r.h.bh) {
    case kVector1F: vector_of(m, rom_font::kUserFontVector, seg, off); break;
    case kVector43: vector_of(m, rom_font::kGraphicsFontVector, seg, off); break;
    case kRom8x14: off = rom_font::k8x14; break;
    case kRom8x8: off = rom_font::k8x8; break;
    case kRom8x8Upper: off = rom_font::k8x8Upper; break;
    case kRomAlt9x14: off = rom_font::kAlt9x14; break;
    case kRom8x16: off = rom_font::k8x16; break;
    case kRomAlt9x16: off = rom_font::kAlt9x16; break;
    default: return unhandled(m, uint16_t(0x1100 | kFontInformation));
    }
    if (!vga && (r.h.bh == kRom8x16 || r.h.bh == kRomAlt9x16))
        return unhandled(m, uint16_t(0x1100 | kFontInformation));
    s.es = seg;
    bp = off;
    r.x.cx = m.bda_word(PC_BDA_CHAR_HEIGHT);
    r.h.dl = uint8_t(m.rows() - 1);
}

} // namespace

void character_generator(Machine &m, REGS &r, SREGS &s, uint16_t &bp) {
    if (r.h.al != kFontInformation) return font_rows(m, r.h.al);
    if (!m.is_ega_class()) return unhandled(m, uint16_t(0x1100 | kFontInformation));
    font_information(m, r, s, bp);
}

} // namespace pc::video
