// graph_device.cpp: the graphics library's pixels in the PC's video memory: the
// 16-colour modes through the graphics controller's write mode 2 and read map,
// the CGA modes in B800h's interleaved rows, and the viewport's clipping.
#include <algorithm>

#include "dos.h"
#include "dos/graph_state.h"

namespace dos::graph {
namespace {

constexpr unsigned kSeqIndex = 0x3C4, kSeqData = 0x3C5, kGcIndex = 0x3CE, kGcData = 0x3CF;
constexpr uint8_t kMapMask = 2, kReadMap = 4, kGcMode = 5, kBitMask = 8;
constexpr uint16_t kGraphicsSeg = 0xA000, kCgaSeg = 0xB800;
constexpr uint16_t kCgaOddBank = 0x2000;
constexpr uint16_t kPageSizeWord = 0x4C; // in the BIOS data area

void gc(uint8_t index, uint8_t value) {
    outp(kGcIndex, index);
    outp(kGcData, value);
}

// The controller as the BIOS leaves it: write mode 0, all bits, all planes.
void gc_defaults() {
    gc(kGcMode, 0);
    gc(kBitMask, 0xFF);
    outp(kSeqIndex, kMapMask);
    outp(kSeqData, 0x0F);
}

uint16_t planar_offset(int x, int y) {
    const State &s = state();
    const unsigned page = unsigned(s.active_page) * peekw(0x40, kPageSizeWord);
    return uint16_t(page + unsigned(y) * unsigned(s.info->width / 8) + unsigned(x / 8));
}

uint8_t *cga_byte(int x, int y) {
    const int per_byte = state().info->memory == Memory::cga4 ? 4 : 8;
    const int row_bytes = state().info->width / per_byte;
    const unsigned off = unsigned(y & 1) * kCgaOddBank + unsigned(y >> 1) * unsigned(row_bytes) +
                         unsigned(x / per_byte);
    return static_cast<uint8_t *>(MK_FP(kCgaSeg, uint16_t(off)));
}

bool on_screen(int x, int y) {
    const ModeInfo *m = state().info;
    return m && x >= 0 && y >= 0 && x < m->width && y < m->height;
}

// Writes `colour` into the planar byte at `off` under `mask` (write mode 2).
void planar_write(uint16_t off, uint8_t mask, int colour) {
    gc(kGcMode, 2);
    gc(kBitMask, mask);
    (void)peekb(kGraphicsSeg, off); // the latches keep the other pixels
    pokeb(kGraphicsSeg, off, uint8_t(colour & 0x0F));
}

} // namespace

void device_put(int x, int y, int colour) {
    if (!on_screen(x, y)) return;
    switch (state().info->memory) {
    case Memory::planar:
        planar_write(planar_offset(x, y), uint8_t(0x80 >> (x & 7)), colour);
        gc_defaults();
        return;
    case Memory::cga4: {
        uint8_t *b = cga_byte(x, y);
        const int shift = (3 - (x & 3)) * 2;
        *b = uint8_t((*b & ~(3 << shift)) | ((colour & 3) << shift));
        return;
    }
    case Memory::cga2: {
        uint8_t *b = cga_byte(x, y);
        const uint8_t bit = uint8_t(0x80 >> (x & 7));
        *b = uint8_t((colour & 1) ? *b | bit : *b & ~bit);
        return;
    }
    }
}

int device_get(int x, int y) {
    if (!on_screen(x, y)) return 0;
    switch (state().info->memory) {
    case Memory::planar: {
        const uint16_t off = planar_offset(x, y);
        const uint8_t bit = uint8_t(0x80 >> (x & 7));
        int v = 0;
        for (int p = 0; p < 4; ++p) {
            gc(kReadMap, uint8_t(p));
            if (peekb(kGraphicsSeg, off) & bit) v |= 1 << p;
        }
        gc(kReadMap, 0);
        return v;
    }
    case Memory::cga4: return (*cga_byte(x, y) >> ((3 - (x & 3)) * 2)) & 3;
    case Memory::cga2: return (*cga_byte(x, y) >> (7 - (x & 7))) & 1;
    }
    return 0;
}

void device_span(int x0, int x1, int y, int colour) {
    const ModeInfo *m = state().info;
    if (!m || y < 0 || y >= m->height) return;
    x0 = std::max(x0, 0), x1 = std::min(x1, m->width - 1);
    if (x0 > x1) return;
    if (m->memory != Memory::planar) {
        for (int x = x0; x <= x1; ++x)
            device_put(x, y, colour);
        return;
    }
    // Whole bytes at a time: the bit mask covers the run's part of each byte.
    for (int x = x0; x <= x1;) {
        const int byte_end = std::min(x1, x | 7);
        const uint8_t mask = uint8_t((0xFF >> (x & 7)) & (0xFF << (7 - (byte_end & 7))));
        planar_write(planar_offset(x, y), mask, colour);
        x = byte_end + 1;
    }
    gc_defaults();
}

bool visible(int x, int y) {
    const State &s = state();
    const int sx = x + s.view.left, sy = y + s.view.top;
    if (s.view.clip && (sx > s.view.right || sy > s.view.bottom || x < 0 || y < 0)) return false;
    return on_screen(sx, sy);
}

void plot(int x, int y, int colour) {
    if (visible(x, y)) device_put(x + state().view.left, y + state().view.top, colour);
}

void plot_line_pixel(int x, int y, int colour) {
    if (!visible(x, y)) return;
    const State &s = state();
    const int sx = x + s.view.left, sy = y + s.view.top;
    device_put(sx, sy, s.write_mode == XOR_PUT ? device_get(sx, sy) ^ colour : colour);
}

} // namespace dos::graph
