// video_vesa.cpp: the VESA BIOS extension for the text modes of the mode table on a
// VGA: controller information naming the modes, mode information, mode set and query.
#include <cstring>

#include "pc/bios_video.h"
#include "pc/video_modes.h"

namespace pc::video {
namespace {

constexpr uint16_t kVbeOk = 0x004F;     // AL 4Fh: supported, AH 00h: done
constexpr uint16_t kVbeFailed = 0x014F; // AH 01h: the call failed
constexpr uint16_t kVbeVersion = 0x0102;
constexpr uint16_t kKeepMemoryBit = 0x8000; // BX bit 15 of a mode set
constexpr uint16_t kModeListEnd = 0xFFFF;
constexpr int kInfoBlockBytes = 512, kModeBlockBytes = 256;
constexpr int kModeListAt = 0x100, kOemAt = 0x180; // inside the info block's reserved part
constexpr char kOem[] = "winlib emulated VGA";
constexpr uint16_t kWindowKb = 32; // the text window at B800h: granularity and size

void put_word(uint8_t *p, int at, uint16_t v) {
    p[at] = uint8_t(v);
    p[at + 1] = uint8_t(v >> 8);
}

// AX=4F00h: the controller information block at ES:DI.
void controller_info(Machine &m, REGS &r, SREGS &s) {
    uint8_t *b = m.at(s.es, r.x.di);
    memset(b, 0, kInfoBlockBytes);
    memcpy(b, "VESA", 4);
    put_word(b, 0x04, kVbeVersion);
    put_word(b, 0x06, uint16_t(r.x.di + kOemAt)); // OEM string, far pointer
    put_word(b, 0x08, s.es);
    memcpy(b + kOemAt, kOem, sizeof kOem);
    put_word(b, 0x0E, uint16_t(r.x.di + kModeListAt)); // mode list, far pointer
    put_word(b, 0x10, s.es);
    put_word(b, 0x12, uint16_t(PC_VIDEO_COLOUR_BYTES * 2 / 0x10000)); // 64 KiB units
    int at = kModeListAt;
    for (const VideoMode &mode : video_modes())
        if (is_vesa_mode(mode.number) && (mode.adapters & adapter_bit(m.adapter())))
            put_word(b, at, mode.number), at += 2;
    put_word(b, at, kModeListEnd);
    r.x.ax = kVbeOk;
}

// AX=4F01h: the mode information block of mode CX at ES:DI.
void mode_info(Machine &m, REGS &r, SREGS &s) {
    VideoMode listed;
    const VideoMode *mode = mode_of(m, r.x.cx, listed) ? &listed : nullptr;
    if (!mode || !is_vesa_mode(mode->number)) {
        r.x.ax = kVbeFailed;
        return;
    }
    uint8_t *b = m.at(s.es, r.x.di);
    memset(b, 0, kModeBlockBytes);
    put_word(b, 0x00, 0x000F); // supported, extended information, BIOS output, colour, text
    b[0x02] = 0x07;            // window A: there, readable, writable
    put_word(b, 0x04, kWindowKb);
    put_word(b, 0x06, kWindowKb);
    put_word(b, 0x08, mode->segment);
    put_word(b, 0x10, uint16_t(mode->cols * 2)); // bytes per row
    put_word(b, 0x12, mode->cols);               // text modes: characters
    put_word(b, 0x14, mode->rows);
    b[0x16] = 8; // character cell width
    b[0x17] = mode->char_height;
    b[0x18] = 1; // planes
    b[0x19] = 4; // bits per pixel
    b[0x1A] = 1; // banks
    b[0x1B] = 0; // memory model: text
    b[0x1D] = uint8_t(mode->pages - 1);
    r.x.ax = kVbeOk;
}

} // namespace

void vesa(Machine &m, REGS &r, SREGS &s) {
    if (m.adapter() != Adapter::vga) return unhandled(m, r.x.ax);
    switch (r.h.al) {
    case 0x00: controller_info(m, r, s); break;
    case 0x01: mode_info(m, r, s); break;
    case 0x02: {
        const uint16_t number = uint16_t(r.x.bx & ~kKeepMemoryBit);
        const bool ok = is_vesa_mode(number) || number <= 0x7F;
        r.x.ax = ok && set_table_mode(m, number, r.x.bx & kKeepMemoryBit) ? kVbeOk : kVbeFailed;
        break;
    }
    case 0x03:
        r.x.bx = current_mode(m).number;
        r.x.ax = kVbeOk;
        break;
    default: unhandled(m, r.x.ax); break;
    }
}

} // namespace pc::video
