/* screenhw.h: the PC addresses, ports and interrupt numbers the screen layer uses,
 * and the small helpers its files share (pointer guard, video memory extent). */
#ifndef WINLIB_SCREENHW_H
#define WINLIB_SCREENHW_H

#include <stdint.h>

#include "pc.h"
#include "screen.h"

namespace wns {

// Software interrupts.
inline constexpr int INT_VIDEO = 0x10;
inline constexpr int INT_KEYBOARD = 0x16;
inline constexpr int INT_DOS = 0x21;
inline constexpr int INT_MOUSE = 0x33;

// Colour adapter ports and the status bits the retrace waits read.
inline constexpr unsigned PORT_STATUS = 0x3DA;
inline constexpr unsigned PORT_MODE = 0x3D8;
inline constexpr unsigned PORT_COLOR = 0x3D9;
inline constexpr int STATUS_RETRACE = 0x01;  // display not drawing (any retrace)
inline constexpr int STATUS_VRETRACE = 0x08; // vertical retrace in progress
inline constexpr int MODE_VIDEO_OFF = 0x21;  // 80x25 text, signal off, blink on
inline constexpr int MODE_VIDEO_ON = 0x29;   // 80x25 text, signal on, blink on

// Video buffer: segments, page spacing and how far each adapter's memory reaches.
inline constexpr uint16_t SEG_COLOR = 0xB800;
inline constexpr uint16_t SEG_MONO = 0xB000;
inline constexpr int PAGE_BYTES = 0x1000;
inline constexpr int MAX_PAGE = 4;
inline constexpr int VIDEO_COLOR_BYTES = 0x8000; // eight 4 KiB pages
inline constexpr int VIDEO_MONO_BYTES = 0x1000;  // one page
inline constexpr int MODE_MONO = 7;

// Bytes of video memory at the detected segment.
inline int video_bytes() {
    return wns_vidseg() == SEG_MONO ? VIDEO_MONO_BYTES : VIDEO_COLOR_BYTES;
}

// Records the program's data segment in data_seg (the BIOS paths move cells
// through near variables in it).
inline void read_data_seg() {
    SREGS sr{};
    segread(&sr);
    data_seg = static_cast<int16_t>(sr.ds);
}

// The pointer guard around one screen access: idle while no mouse is present.
inline void guard_hide() {
    if (mo_present) mo_hideptr();
}
inline void guard_show() {
    if (mo_present) mo_showptr();
}

// Number of wns_snowmove calls since the program started (read by the tests and
// benchmarks to see how a transfer was split).
extern unsigned long snowmove_calls;

} // namespace wns

#endif
