// video_graphics.h: the graphics modes of the emulated adapters: the VGA's DAC and
// attribute palette, the EGA/VGA sequencer and graphics controller (map mask,
// set/reset, bit mask, write modes, read map, latches) over four 64 KiB planes, the
// pixel services of int 10h, text in the BIOS's character sets, and the shown picture
// as palette indices. C++ only.
#ifndef WINLIB_PC_VIDEO_GRAPHICS_H
#define WINLIB_PC_VIDEO_GRAPHICS_H

#include <array>
#include <cstdint>
#include <vector>

#include "pc/machine.h"

namespace pc {

struct VideoMode; // video_modes.h

constexpr uint16_t kGraphicsSeg = 0xA000; // EGA/VGA graphics memory
constexpr uint32_t kPlaneBytes = 0x10000; // one of the four bit planes
constexpr int kPlanes = 4;
constexpr int kDacEntries = 256;

// The adapter's graphics registers and planes (shared with child programs).
struct GraphicsState {
    uint8_t pixels;              // the mode's Pixels (video_modes.h); 0: a text mode
    uint8_t dac[kDacEntries][3]; // 6-bit red, green, blue
    uint8_t dac_write, dac_read; // 3C8h / 3C7h indices
    uint8_t dac_component;       // 0-2: the next of red, green, blue at 3C9h
    uint8_t dac_component_read;
    uint8_t attr_palette[16]; // attribute controller: pixel value -> DAC index
    uint8_t attr_index;       // 3C0h
    uint8_t attr_flip;        // 3C0h expects: 0 an index, 1 a value
    uint8_t seq_index, map_mask;
    uint8_t gc_index;
    uint8_t set_reset, enable_set_reset, color_compare, data_rotate, read_map, gc_mode,
        color_dont_care, bit_mask;
    uint8_t latch[kPlanes];
    uint8_t planes[kPlanes][kPlaneBytes];
};

// Graphics controller and sequencer register numbers (3CEh / 3C4h indices).
namespace gc {
constexpr uint8_t kSetReset = 0, kEnableSetReset = 1, kColorCompare = 2, kDataRotate = 3,
                  kReadMap = 4, kMode = 5, kMisc = 6, kColorDontCare = 7, kBitMask = 8;
constexpr uint8_t kSeqMapMask = 2;
} // namespace gc

namespace port {
constexpr unsigned kAttrController = 0x3C0, kAttrRead = 0x3C1;
constexpr unsigned kSeqIndex = 0x3C4, kSeqData = 0x3C5;
constexpr unsigned kDacReadIndex = 0x3C7, kDacWriteIndex = 0x3C8, kDacData = 0x3C9;
constexpr unsigned kGcIndex = 0x3CE, kGcData = 0x3CF;
} // namespace port

// The shown picture of a graphics mode: one palette index a pixel, and the
// palette's 256 colours as 8-bit red, green, blue.
struct PixelFrame {
    int width = 0, height = 0;
    uint16_t mode = 0;
    std::vector<uint8_t> pixels; // width x height
    std::array<uint8_t, 3 * kDacEntries> rgb{};
    uint8_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

namespace video {

// True while a graphics mode is set (a flag of the mode set: int 10h asks at every
// call, so it is read inline).
inline bool graphics_active(Machine &m) {
    return m.graphics_state().pixels != 0;
}
// At every mode set: whether the new mode has pixels.
void note_mode_pixels(Machine &m, const VideoMode &mode);
// At a mode set to a graphics mode: memory cleared (unless kept), registers and
// palette as the BIOS leaves them.
void graphics_mode_set(Machine &m, const VideoMode &mode, bool keep_memory);
// The int 10h functions of the graphics modes (0Bh, 0Ch, 0Dh, the palette calls of
// 10h, and 06h/07h/09h/0Ah/0Eh while a graphics mode is set); false for the rest.
bool graphics_service(Machine &m, REGS &r, SREGS &s);
// False when graphics_service would surely give false for function `ah`: inline,
// so that the text calls of a text mode (the cursor, the cells, the scrolls) cost
// a test and no call.
inline bool graphics_may_take(Machine &m, uint8_t ah) {
    switch (ah) {
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x10: return true;
    case 0x06:
    case 0x07:
    case 0x09:
    case 0x0A:
    case 0x0E: return graphics_active(m);
    default: return false;
    }
}
// Teletype output drawn with the BIOS font in colour `colour`.
void graphics_teletype(Machine &m, uint8_t ch, uint8_t colour);
// The picture shown now; false in a text mode.
bool graphics_frame(Machine &m, PixelFrame &out);

// The adapter's ports 3C0h-3CFh; false for other ports.
bool graphics_port_read(Machine &m, unsigned p, int &value);
bool graphics_port_write(Machine &m, unsigned p, uint8_t value);

// The processor's reads and writes of A000h in a planar mode, through the
// graphics controller; false when A000h is plain memory (mode 13h, text modes).
bool planar_write(Machine &m, uint32_t linear, uint8_t value);
bool planar_read(Machine &m, uint32_t linear, uint8_t &value);

// One pixel as int 10h AH=0Ch/0Dh see it (colour bit 7 XORs); off the screen
// nothing is drawn and 0 is read.
void put_pixel(Machine &m, int page, int x, int y, uint8_t colour);
uint8_t get_pixel(Machine &m, int page, int x, int y);

} // namespace video
} // namespace pc

#endif
