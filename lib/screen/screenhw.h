/* screenhw.h: the PC addresses, ports and interrupt numbers the screen layer uses,
 * and the small helpers its files share (pointer guard, video memory extent). */
#ifndef WINLIB_SCREENHW_H
#define WINLIB_SCREENHW_H

#include <stdint.h>

#include "winlib/pc.h"
#include "winlib/pc_facts.h"
#include "winlib/screen.h"

namespace wns {

// Software interrupts.
inline constexpr int INT_VIDEO = PC_INT_VIDEO;
inline constexpr int INT_KEYBOARD = PC_INT_KEYBOARD;
inline constexpr int INT_DOS = PC_INT_DOS;
inline constexpr int INT_MOUSE = PC_INT_MOUSE;

// Colour adapter ports and the status bits the retrace waits read.
inline constexpr unsigned PORT_STATUS = PC_PORT_COLOUR_STATUS;
inline constexpr unsigned PORT_MODE = PC_PORT_COLOUR_MODE;
inline constexpr unsigned PORT_COLOR = PC_PORT_COLOUR_SELECT;
inline constexpr int STATUS_RETRACE = PC_STATUS_RETRACE;
inline constexpr int STATUS_VRETRACE = PC_STATUS_VRETRACE;
inline constexpr int MODE_VIDEO_ON = PC_MODECTL_TEXT80; // 80x25 text, signal on, blink on
inline constexpr int MODE_VIDEO_OFF = PC_MODECTL_TEXT80 & ~PC_MODECTL_VIDEO_ENABLE;

// Video buffer: segments and how far each adapter's memory reaches.
inline constexpr uint16_t SEG_COLOR = PC_SEG_COLOUR;
inline constexpr uint16_t SEG_MONO = PC_SEG_MONO;
inline constexpr int PAGE_BYTES = PC_PAGE_BYTES_25;
inline constexpr int MAX_PAGE = 4;
inline constexpr int VIDEO_COLOR_BYTES = PC_VIDEO_COLOUR_BYTES;
inline constexpr int VIDEO_MONO_BYTES = PC_VIDEO_MONO_BYTES;
inline constexpr int MODE_MONO = PC_MODE_MONO;

// Far save slots (wns_fsave, wns_frest).
inline constexpr int FAR_SLOTS = 10;

// The screen layer's own state beyond its public variables: the bytes each filled
// far slot's block holds, so a restore never reads past it.
struct ScreenState {
    unsigned slot_bytes[FAR_SLOTS] = {};
    bool size_set = false; // the program chose a geometry (wn_scrsize, wn_initsz)
};
// The screen layer's geometry and the sizes derived from it, in 16-bit arithmetic.
void set_geometry(int rows, int cols);
ScreenState &screen_state();
// Puts the public variables back to their load-time values and clears the record
// (the far slots' blocks belong to the PC's DOS memory, which its reset renews).
void reset_layer();

// Bytes between display pages: the page size the BIOS keeps (0040:004Ch) for the
// mode it set, 1000h in every 25-row mode.
inline long page_bytes() {
    const uint16_t size = peekw(PC_SEG_BDA, PC_BDA_PAGE_SIZE);
    return size ? size : PAGE_BYTES;
}

// Bytes of video memory at the detected segment.
// A screen larger than 32 KiB runs on past B800h's usual memory, one page of it.
inline int video_bytes() {
    if (wns_vidseg() == SEG_MONO) return VIDEO_MONO_BYTES;
    return page_bytes() > VIDEO_COLOR_BYTES ? static_cast<int>(page_bytes()) : VIDEO_COLOR_BYTES;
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
