/* detect.cpp: display detection (video segment and display class), the EGA
 * information call and the snow-check switch. */
#include <algorithm>

#include "winlib/pc.h"
#include "screen/screenhw.h"

using namespace wns;

namespace {
constexpr uint8_t EGA_INFO = 0x12;    // int 10h function: alternate select
constexpr uint8_t EGA_INFO_BL = 0x10; // subfunction: return EGA information
} // namespace

extern "C" int wns_vidseg(void) {
    if (vid_seg != 0) return static_cast<uint16_t>(vid_seg);
    int16_t page, mode, cols;
    wns_vmode(&page, &mode, &cols);
    uint16_t seg = PC_SEG_COLOUR;
    if (mode == PC_MODE_MONO) {
        vid_class = VID_MONO;
        seg = PC_SEG_MONO;
    } else {
        int16_t mem, mono, features, switches;
        vid_class = wns_egachk(&mem, &mono, &features, &switches) ? VID_EGA : VID_CGA;
        if (mode == 0 || mode == 2) vid_class = VID_BW; // black-and-white text modes
    }
    vid_seg = static_cast<int16_t>(seg);
    // A PC that booted into a larger text mode gives the library its geometry, unless
    // the program chose one.
    const int rows = peekb(PC_SEG_BDA, PC_BDA_ROWS_MINUS1) + 1;
    if (!screen_state().size_set && wtop == nullptr && (cols > scr_cols || rows > scr_rows))
        set_geometry(rows, cols);
    return seg;
}

// Pages 0 to MAX_PAGE, as far as the adapter's video memory holds them: the
// monochrome adapter has one page.
extern "C" int wns_pages(void) {
    return std::min(MAX_PAGE + 1, video_bytes() / PC_PAGE_BYTES_25);
}

extern "C" int wns_egachk(int16_t *mem, int16_t *mono, int16_t *features, int16_t *switches) {
    REGS r{};
    r.h.ah = EGA_INFO;
    r.h.bl = EGA_INFO_BL;
    int86(PC_INT_VIDEO, &r, &r);
    *mem = r.h.bl;
    *mono = r.h.bh;
    *features = r.h.ch;
    *switches = r.h.cl;
    // A BIOS without the service leaves BL at 10h.
    return r.h.bl <= 3 && r.h.bh <= 1;
}

extern "C" void wn_snowck(int mode) {
    wns_vidseg();
    if (vid_class == VID_MONO || vid_class == VID_BW) return;
    int16_t mem, mono, features, switches;
    const bool ega = wns_egachk(&mem, &mono, &features, &switches);
    if (mode == 1) {
        // Snow check on: an EGA is written with retrace-synchronised moves too.
        if (ega) vid_class = VID_CGA;
        retrace_mode = 8;
    } else {
        // Off: plain moves on an EGA; a true CGA keeps avoiding snow, a word at a time.
        if (ega) vid_class = VID_EGA;
        retrace_mode = 1;
    }
}
