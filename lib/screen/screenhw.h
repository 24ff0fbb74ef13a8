/* screenhw.h: the PC addresses, ports and interrupt numbers the screen layer uses,
 * and the small helpers its files share (pointer guard, video memory extent). */
#ifndef WINLIB_SCREENHW_H
#define WINLIB_SCREENHW_H

#include <stdint.h>

#include "winlib/pc.h"
#include "winlib/pc_facts.h"
#include "winlib/screen.h"

namespace wns {

// Display pages the screen layer addresses (0 to MAX_PAGE).
inline constexpr int MAX_PAGE = 4;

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
    return size ? size : PC_PAGE_BYTES_25;
}

// Bytes of video memory at the detected segment.
// A screen larger than 32 KiB runs on past B800h's usual memory, one page of it.
inline int video_bytes() {
    if (wns_vidseg() == PC_SEG_MONO) return PC_VIDEO_MONO_BYTES;
    return page_bytes() > PC_VIDEO_COLOUR_BYTES ? static_cast<int>(page_bytes())
                                                : PC_VIDEO_COLOUR_BYTES;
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
