/* attrib.cpp: composing and swapping attribute bytes, and mapping them for
 * monochrome and black-and-white displays. */
#include "screen/screenhw.h"

namespace {
constexpr int FG = 0x07, BRIGHT = 0x08, BG = 0x70, BLINK = 0x80;
constexpr int WHITE = 7, BLUE = 1, BLACK = 0;
} // namespace

extern "C" int wn_mkatrib(int bg, int fg, int blink, int bright) {
    // Unsigned, so that any int combines without overflow; the result keeps 16 bits.
    const unsigned a = static_cast<unsigned>(bg) << 4 | static_cast<unsigned>(fg) |
                       static_cast<unsigned>(blink) | static_cast<unsigned>(bright);
    return static_cast<int16_t>(a);
}

extern "C" int wn_revatrib(int atrib) {
    const int a = atrib & 0xFF;
    return ((a & FG) << 4) | ((a & BG) >> 4) | (a & (BLINK | BRIGHT));
}

extern "C" void wns_mapatrib(int16_t *atrib) {
    wns_vidseg();
    if (vid_class != VID_MONO && vid_class != VID_BW) return;
    const int a = *atrib;
    int f = a & FG;
    int b = (a & BG) >> 4;
    // Foreground first: white and blue lose their background, blue becomes white on
    // black and white (it stays underline on monochrome), other colours become white.
    if (f == WHITE) {
        b = BLACK;
    } else if (f == BLUE) {
        b = BLACK;
        if (vid_class == VID_BW) f = WHITE;
    } else if (f != BLACK) {
        f = WHITE;
    }
    // Then the background as it now stands: white is reverse video, colours go black.
    if (b == WHITE) {
        f = BLACK;
    } else if (b != BLACK) {
        b = BLACK;
    }
    *atrib = static_cast<int16_t>(f | (b << 4) | (a & (BRIGHT | BLINK)));
}
