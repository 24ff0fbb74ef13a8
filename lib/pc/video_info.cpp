// video_info.cpp: the video services that answer about the adapter (the EGA
// information call, the display combination) or set its palette's blink bit, and
// the count of functions the BIOS does not have.
#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/bios_video.h"
#include "pc/env_vars.h"

namespace pc::video {
namespace {

constexpr uint8_t kBlinkSubfunction = 0x03;   // AH 10h: blink or bright background
constexpr uint8_t kEgaInfoSubfunction = 0x10; // AH 12h: return EGA information
constexpr uint8_t kVgaColourDisplay = 0x08;   // AH 1Ah: VGA with a colour display
constexpr uint8_t kDisplayCombination = 0x1A; // AH 1Ah's answer in AL: supported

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

void display_combination(Machine &m, REGS &r) {
    const bool vga = m.adapter() == Adapter::vga || m.adapter() == Adapter::bw;
    if (r.h.al != 0x00 || !vga) return unhandled(m, uint16_t(0x1A00 | r.h.al));
    r.h.al = kDisplayCombination;
    r.h.bl = kVgaColourDisplay;
    r.h.bh = 0x00;
}

} // namespace pc::video
