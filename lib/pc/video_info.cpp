// video_info.cpp: the video services that answer about the adapter (the EGA
// information call, the display combination) or set its palette's blink bit, and
// the count of functions the BIOS does not have.
#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "pc/bios_video.h"
#include "pc/env_vars.h"

namespace pc::video {
namespace {

constexpr uint8_t kBlinkSubfunction = 0x03;   // AH 10h: blink or bright background
constexpr uint8_t kEgaInfoSubfunction = 0x10; // AH 12h: return EGA information
constexpr uint8_t kVgaColourDisplay = 0x08;   // AH 1Ah: VGA with a colour display
constexpr uint8_t kDisplayCombination = 0x1A; // AH 1Ah's answer in AL: supported
constexpr uint8_t kSetCombination = 0x01;     // AH 1Ah AL 01h: set the combination
constexpr uint8_t kNoDisplay = 0x00;
constexpr uint8_t kNotInTable = 0xFF;

// The display combination table of the PS/2 video BIOS: the pairs of display
// codes (00h none, 01h MDA, 02h CGA, 04h/05h EGA colour/mono, 06h PGA, 07h/08h
// VGA mono/colour), in its order, so that 0040:008Ah indexes it as on a PC.
struct Combination {
    uint8_t first, second;
};
constexpr Combination kCombinations[] = {
    {0x00, 0x00}, {0x00, 0x01}, {0x00, 0x02}, {0x02, 0x01}, {0x00, 0x04}, {0x04, 0x01},
    {0x00, 0x05}, {0x02, 0x05}, {0x00, 0x06}, {0x01, 0x06}, {0x05, 0x06}, {0x00, 0x08},
    {0x01, 0x08}, {0x00, 0x07}, {0x02, 0x07}, {0x06, 0x07},
};

} // namespace

bool tracing() {
    static const bool on = env::flag("WINLIB_TRACE");
    return on;
}

void unhandled(Machine &m, uint16_t function) {
    ++m.video_state().unhandled;
    static std::bitset<0x10000> reported;
    if (!tracing() || reported[function]) return;
    reported[function] = true;
    fprintf(stderr, "winlib: int 10h function %04Xh is not emulated (ignored)\n", function);
}

void palette(Machine &m, REGS &r) {
    if (r.h.al != kBlinkSubfunction || !m.is_ega_class())
        return unhandled(m, uint16_t(0x1000 | r.h.al));
    VideoState &s = m.video_state();
    s.blink = r.h.bl ? 1 : 0;
    uint8_t mc = m.bda_byte(PC_BDA_MODE_CONTROL);
    m.set_bda_byte(PC_BDA_MODE_CONTROL,
                   uint8_t(s.blink ? mc | PC_MODECTL_BLINK : mc & ~PC_MODECTL_BLINK));
}

void ega_info(Machine &m, REGS &r) {
    if (r.h.bl != kEgaInfoSubfunction || !m.is_ega_class())
        return unhandled(m, uint16_t(0x1200 | r.h.bl));
    r.h.bh = 0; // colour
    r.h.bl = 3; // 256 KiB
    r.h.ch = 0;
    r.h.cl = 9;
}

uint8_t dcc_index(Machine &m) {
    const VideoState &s = m.video_state();
    const uint8_t active = s.dcc_set ? s.dcc_active : kVgaColourDisplay;
    const uint8_t alternate = s.dcc_set ? s.dcc_alternate : kNoDisplay;
    for (size_t i = 0; i < std::size(kCombinations); ++i) {
        const Combination &c = kCombinations[i];
        if ((c.first == active && c.second == alternate) ||
            (c.first == alternate && c.second == active))
            return uint8_t(i);
    }
    return kNotInTable;
}

void display_combination(Machine &m, REGS &r) {
    const bool vga = m.adapter() == Adapter::vga || m.adapter() == Adapter::bw;
    if (r.h.al > kSetCombination || !vga) return unhandled(m, uint16_t(0x1A00 | r.h.al));
    VideoState &s = m.video_state();
    if (r.h.al == kSetCombination) {
        // The BIOS keeps the codes through the table's index at 0040:008Ah; a pair
        // the table lacks is kept too, and the index says FFh.
        s.dcc_set = 1;
        s.dcc_active = r.h.bl;
        s.dcc_alternate = r.h.bh;
        m.set_bda_byte(PC_BDA_DCC_INDEX, dcc_index(m));
    } else {
        r.h.bl = s.dcc_set ? s.dcc_active : kVgaColourDisplay;
        r.h.bh = s.dcc_set ? s.dcc_alternate : kNoDisplay;
    }
    r.h.al = kDisplayCombination;
}

} // namespace pc::video
