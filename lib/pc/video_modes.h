// video_modes.h: the text and graphics modes of the emulated adapters as one table (number,
// geometry, page size and count, segment, colour or mono, adapters that have it)
// and the font-row switches; every screen geometry is read from here. C++ only.
#ifndef WINLIB_PC_VIDEO_MODES_H
#define WINLIB_PC_VIDEO_MODES_H

#include <cstdint>
#include <span>

#include "pc/machine.h"

namespace pc {

// Adapters as bits, for the modes' "adapters that have it".
constexpr uint8_t adapter_bit(Adapter a) {
    return uint8_t(1u << unsigned(a));
}
constexpr uint8_t kColourAdapters = adapter_bit(Adapter::vga) | adapter_bit(Adapter::ega) |
                                    adapter_bit(Adapter::cga) | adapter_bit(Adapter::bw);
constexpr uint8_t kMonoAdapter = adapter_bit(Adapter::mono);

// How a mode's memory holds its picture: text cells, or pixels one byte each
// (13h), in four bit planes (0Dh, 0Eh, 10h, 12h), or the CGA's interleaved rows of
// two bits (04h) or one bit (06h) a pixel.
enum class Pixels : uint8_t { text, linear256, planar16, cga4, cga2 };

struct VideoMode {
    uint16_t number;
    uint16_t cols, rows;  // at the mode's own font
    uint16_t page_bytes;  // one display page (0040:004Ch)
    uint8_t pages;        // display pages in the adapter's memory
    uint16_t segment;     // of page 0
    bool mono;            // monochrome attributes (underline) rather than colours
    uint8_t adapters;     // adapter_bit()s of the adapters that have it
    uint8_t mode_control; // value of the mode control register the mode sets
    uint8_t char_height;  // scan lines per character; 0: the adapter's own font
    Pixels pixels = Pixels::text;
    uint16_t width = 0, height = 0; // a graphics mode's pixels
};

// The VESA BIOS extension's text modes (int 10h AX=4F02h): set by number only.
constexpr uint16_t kFirstVesaMode = 0x108;
constexpr bool is_vesa_mode(uint16_t number) {
    return number >= kFirstVesaMode;
}
// winlib's own text mode of the terminal's size (WINLIB_SCREEN=fit, int 10h AH=F0h):
// one page of up to kFitMaxCols x kFitMaxRows at B800:0000, on the VGA.
constexpr uint16_t kFitMode = 0x1FF;
constexpr int kFitMaxCols = 255, kFitMaxRows = 100;
// The fit mode at rows x cols (clamped to the limits); before a size is chosen
// (0 x 0), 80 x 25. The VGA has it.
VideoMode fit_mode(int rows, int cols);

// Every mode, in mode number order.
std::span<const VideoMode> video_modes();
// The mode `number` of the table if adapter `a` has it, else null (the fit mode,
// whose size is the machine's, is not in the table: video::mode_of).
const VideoMode *find_mode(uint16_t number, Adapter a);
// Bytes of a page of rows x cols cells as the BIOS sizes it (whole 256-byte units).
uint16_t page_bytes_for(int rows, int cols);
// Pages of page_bytes that fit in the memory at the mode's segment (at most PC_MAX_PAGES).
int pages_for(const VideoMode &mode, uint16_t page_bytes);
// Scan lines per character of the adapter's own text font.
uint8_t native_char_height(Adapter a);
// Rows a font switch (int 10h AX=1111h 8x14, 1112h 8x8, 1114h 8x16) gives on an
// EGA-class adapter, with its character height; false for other subfunctions.
bool font_rows(Adapter a, uint8_t subfunction, int &rows, uint8_t &char_height);

} // namespace pc

#endif
