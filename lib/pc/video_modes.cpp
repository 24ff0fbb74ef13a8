// video_modes.cpp: the mode table and the geometry read from it.
#include "pc/video_modes.h"

#include <algorithm>

namespace pc {
namespace {

constexpr uint16_t kPage40 = PC_PAGE_BYTES_25 / 2; // 40 x 25 cells, rounded up
constexpr uint32_t kLargestPage = 0xFF00;          // a screen past 32 KiB: up to B800:FF00

// Mode control values: bit 0 80 columns, bit 2 no colour burst, bit 3 video, bit 5 blink.
constexpr uint8_t kVga = adapter_bit(Adapter::vga);
constexpr uint8_t kText = PC_MODECTL_TEXT80;
constexpr uint8_t kEgaVga =
    adapter_bit(Adapter::vga) | adapter_bit(Adapter::ega) | adapter_bit(Adapter::bw);
constexpr uint8_t kVgaOnly = adapter_bit(Adapter::vga) | adapter_bit(Adapter::bw);
constexpr uint16_t kCgaBytes = 0x4000; // the CGA's 16 KiB at B800h
constexpr uint16_t kA000 = 0xA000;
constexpr uint8_t kCga320 = 0x2A, kCga640 = 0x1E; // mode control of modes 04h and 06h

// The VESA text modes' pages are sized as the BIOS sizes any page (page_bytes_for);
// each mode's memory starts at B800:0000 and may run on past B800h's 32 KiB (the
// emulated memory map keeps B800:8000 to C7FF:000F free for it).
constexpr VideoMode kModes[] = {
    {0x00, 40, 25, kPage40, 8, PC_SEG_COLOUR, false, kColourAdapters, 0x2C, 0},
    {0x01, 40, 25, kPage40, 8, PC_SEG_COLOUR, false, kColourAdapters, 0x28, 0},
    {0x02, 80, 25, PC_PAGE_BYTES_25, 8, PC_SEG_COLOUR, false, kColourAdapters, 0x2D, 0},
    {0x03, 80, 25, PC_PAGE_BYTES_25, 8, PC_SEG_COLOUR, false, kColourAdapters, kText, 0},
    {0x04, 40, 25, kCgaBytes, 1, PC_SEG_COLOUR, false, kColourAdapters, kCga320, 8, Pixels::cga4,
     320, 200},
    {0x06, 80, 25, kCgaBytes, 1, PC_SEG_COLOUR, false, kColourAdapters, kCga640, 8, Pixels::cga2,
     640, 200},
    {PC_MODE_MONO, 80, 25, PC_PAGE_BYTES_25, 1, PC_SEG_MONO, true, kMonoAdapter, kText, 0},
    // The VGA's mode 7: 80 x 25 monochrome at B000h, 720 x 400 with the 9 x 16 font,
    // eight pages as in its colour text modes.
    {PC_MODE_MONO, 80, 25, PC_PAGE_BYTES_25, 8, PC_SEG_MONO, true, kVga, kText, 16},
    {0x0D, 40, 25, 0x2000, 8, kA000, false, kEgaVga, kText, 8, Pixels::planar16, 320, 200},
    {0x0E, 80, 25, 0x4000, 4, kA000, false, kEgaVga, kText, 8, Pixels::planar16, 640, 200},
    {0x10, 80, 25, 0x8000, 2, kA000, false, kEgaVga, kText, 14, Pixels::planar16, 640, 350},
    {0x12, 80, 30, 0xA000, 1, kA000, false, kVgaOnly, kText, 16, Pixels::planar16, 640, 480},
    {0x13, 40, 25, 0xFA00, 1, kA000, false, kVgaOnly, kText, 8, Pixels::linear256, 320, 200},
    {0x108, 80, 60, 0x2600, 3, PC_SEG_COLOUR, false, kVga, kText, 8},
    {0x109, 132, 25, 0x1A00, 4, PC_SEG_COLOUR, false, kVga, kText, 16},
    {0x10A, 132, 43, 0x2D00, 2, PC_SEG_COLOUR, false, kVga, kText, 8},
    {0x10B, 132, 50, 0x3400, 2, PC_SEG_COLOUR, false, kVga, kText, 8},
    {0x10C, 132, 60, 0x3E00, 2, PC_SEG_COLOUR, false, kVga, kText, 8},
};

constexpr int kVgaScanLines = 400; // text modes of the VGA
constexpr int kEgaScanLines = 350;
constexpr uint8_t kFont8x14 = 0x11, kFont8x8 = 0x12, kFont8x16 = 0x14;

} // namespace

VideoMode fit_mode(int rows, int cols) {
    VideoMode fit{kFitMode, 80, 25, PC_PAGE_BYTES_25, 1, PC_SEG_COLOUR, false, kVga, kText, 16};
    if (rows <= 0 || cols <= 0) return fit;
    fit.rows = uint16_t(std::clamp(rows, 1, kFitMaxRows));
    fit.cols = uint16_t(std::clamp(cols, 1, kFitMaxCols));
    fit.page_bytes = page_bytes_for(fit.rows, fit.cols);
    fit.char_height = fit.rows > 50 ? 8 : fit.rows > 25 ? 14 : 16;
    return fit;
}

std::span<const VideoMode> video_modes() {
    return kModes;
}

const VideoMode *find_mode(uint16_t number, Adapter a) {
    for (const VideoMode &m : kModes)
        if (m.number == number && (m.adapters & adapter_bit(a))) return &m;
    return nullptr;
}

uint16_t page_bytes_for(int rows, int cols) {
    uint32_t b = uint32_t(rows) * uint32_t(cols) * 2;
    const uint32_t most = b > PC_VIDEO_COLOUR_BYTES ? kLargestPage : PC_VIDEO_COLOUR_BYTES;
    return uint16_t(std::min<uint32_t>((b + 0xFF) & ~0xFFu, most));
}

int pages_for(const VideoMode &mode, uint16_t page_bytes) {
    if (mode.pixels != Pixels::text) return mode.pages; // the graphics memory's own pages
    if (mode.pages <= 1 || page_bytes > PC_VIDEO_COLOUR_BYTES) return 1;
    return std::min<int>(PC_MAX_PAGES,
                         int(PC_VIDEO_COLOUR_BYTES / std::max<uint16_t>(page_bytes, 0x100)));
}

uint8_t native_char_height(Adapter a) {
    switch (a) {
    case Adapter::vga:
    case Adapter::bw: return 16;
    case Adapter::ega:
    case Adapter::mono: return 14;
    case Adapter::cga: return 8;
    }
    return 16;
}

bool font_rows(Adapter a, uint8_t subfunction, int &rows, uint8_t &char_height) {
    const int lines = a == Adapter::ega ? kEgaScanLines : kVgaScanLines;
    switch (subfunction) {
    case kFont8x14: char_height = 14; break;
    case kFont8x8: char_height = 8; break;
    case kFont8x16: char_height = a == Adapter::ega ? 14 : 16; break; // the EGA has no 8x16
    default: return false;
    }
    rows = lines / char_height;
    return true;
}

} // namespace pc
