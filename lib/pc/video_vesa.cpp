// video_vesa.cpp: the VESA BIOS extension for the text modes of the mode table on a
// VGA: controller information naming the modes, mode information, mode set and query.
#include <cstring>

#include "pc/bios_video.h"
#include "pc/bounded_memory.h"
#include "pc/video_modes.h"

namespace pc::video {
namespace {

constexpr uint16_t kVbeOk = 0x004F;     // AL 4Fh: supported, AH 00h: done
constexpr uint16_t kVbeFailed = 0x014F; // AH 01h: the call failed
constexpr uint16_t kVbeVersion = 0x0102;
constexpr uint16_t kKeepMemoryBit = 0x8000; // BX bit 15 of a mode set
constexpr uint16_t kModeListEnd = 0xFFFF;
constexpr int kInfoBlockBytes = 512, kModeBlockBytes = 256;
constexpr int kVbe1Bytes = 256;                    // a caller that does not say "VBE2"
constexpr int kModeListAt = 0x100, kOemAt = 0x180; // inside a VBE2 block's OEM area
// For a 256-byte block the mode list and the OEM string live in the ROM, as a
// VESA BIOS keeps them there: F000:B000 of the PC's memory.
constexpr uint16_t kRomSeg = 0xF000, kRomTablesAt = 0xB000;
constexpr char kOem[] = "winlib emulated VGA";
constexpr uint16_t kWindowKb = 32; // the text window at B800h: granularity and size

void put_word(uint8_t *p, int at, uint16_t v) {
    p[at] = uint8_t(v);
    p[at + 1] = uint8_t(v >> 8);
}

// AX=4F00h: the controller information block at ES:DI, built here and stored
// through the accessor that wraps offsets in ES and reaches program buffers.
// The caller's block holds 256 bytes, or 512 when it starts with "VBE2": no more
// is written. The mode list and the OEM string go into the block's OEM area when
// it has one, into the ROM otherwise.
void controller_info(Machine &m, REGS &r, SREGS &s) {
    uint8_t sig[4] = {};
    mem::seg_load(m, s.es, r.x.di, sig, sizeof sig);
    const bool vbe2 = memcmp(sig, "VBE2", 4) == 0;
    uint8_t b[kInfoBlockBytes] = {};
    uint8_t rom[kInfoBlockBytes] = {};
    uint8_t *tables = vbe2 ? b : rom;
    memcpy(b, "VESA", 4);
    put_word(b, 0x04, kVbeVersion);
    const uint16_t tables_seg = vbe2 ? s.es : kRomSeg;
    const uint16_t tables_off = vbe2 ? r.x.di : kRomTablesAt;
    put_word(b, 0x06, uint16_t(tables_off + kOemAt)); // OEM string, far pointer
    put_word(b, 0x08, tables_seg);
    memcpy(tables + kOemAt, kOem, sizeof kOem);
    put_word(b, 0x0E, uint16_t(tables_off + kModeListAt)); // mode list, far pointer
    put_word(b, 0x10, tables_seg);
    put_word(b, 0x12, uint16_t(PC_VIDEO_COLOUR_BYTES * 2 / 0x10000)); // 64 KiB units
    int at = kModeListAt;
    for (const VideoMode &mode : video_modes())
        if (is_vesa_mode(mode.number) && (mode.adapters & adapter_bit(m.adapter())))
            put_word(tables, at, mode.number), at += 2;
    put_word(tables, at, kModeListEnd);
    mem::seg_store(m, s.es, r.x.di, b, vbe2 ? kInfoBlockBytes : kVbe1Bytes);
    if (!vbe2)
        mem::seg_store(m, kRomSeg, uint16_t(kRomTablesAt + kModeListAt), rom + kModeListAt,
                       kInfoBlockBytes - kModeListAt);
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
    uint8_t b[kModeBlockBytes] = {};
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
    mem::seg_store(m, s.es, r.x.di, b, sizeof b);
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
