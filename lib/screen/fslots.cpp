/* fslots.cpp: the far save slots: whole screens of page 0 copied into DOS memory
 * (wns_fsave) and back (wns_frest), two rows at a time on a snowy adapter. */
#include <algorithm>

#include "winlib/pc.h"
#include "screen/screenhw.h"

using namespace wns;

namespace {
constexpr int SLOTS = FAR_SLOTS;
constexpr unsigned CELL = 2;

// Bytes each filled slot's block can hold (kept even when the geometry changed in between).
unsigned *slot_bytes() {
    return screen_state().slot_bytes;
}

bool valid_slot(int slot) {
    return slot >= 0 && slot < SLOTS;
}

// Bytes a whole-screen move covers: the screen image, kept inside the block and
// inside the adapter's video memory.
unsigned screen_bytes(unsigned block) {
    const unsigned size = static_cast<uint16_t>(scr_size);
    return std::min({size, block, static_cast<unsigned>(video_bytes())});
}

// Direct path: one plain move, or on class 0 snow-free moves of two rows (and one
// more for an odd last row), each a word per horizontal retrace.
void direct_screen(uint8_t *block, unsigned bytes, bool save) {
    const uint8_t saved_mode = retrace_mode;
    retrace_mode = 1;
    uint8_t *screen = static_cast<uint8_t *>(MK_FP(wns_vidseg(), 0));
    auto move = [&](unsigned at, unsigned len, void (*mover)(const void *, void *, unsigned)) {
        len = std::min(len, bytes - std::min(at, bytes));
        if (save)
            mover(screen + at, block + at, len);
        else
            mover(block + at, screen + at, len);
    };
    if (vid_class != VID_CGA) {
        move(0, bytes, wns_farmove);
    } else {
        const unsigned chunk = static_cast<uint16_t>(scr_chunk);
        const unsigned rowlen = static_cast<uint16_t>(scr_rowlen);
        unsigned at = 0;
        for (int i = 0; i < scr_rows / 2; ++i, at += chunk)
            move(at, chunk, wns_snowmove);
        if (scr_rows > 0 && scr_rows % 2) move(at, rowlen, wns_snowmove);
    }
    retrace_mode = saved_mode;
}

// BIOS path: cell by cell through a near variable, row by row of page 0.
void bios_screen(uint8_t *block, unsigned bytes, bool save) {
    read_data_seg();
    unsigned at = 0;
    for (int r = 0; r < scr_rows; ++r) {
        for (int c = 0; c < scr_cols; ++c, at += CELL) {
            if (at + CELL > bytes) return;
            uint8_t cell[CELL];
            if (save) {
                const int v = wns_rdcell(0, r, c);
                cell[0] = static_cast<uint8_t>(v);
                cell[1] = static_cast<uint8_t>(v >> 8);
                wns_farmove(cell, block + at, CELL);
            } else {
                wns_farmove(block + at, cell, CELL);
                wns_wrcell(0, cell[0] | cell[1] << 8, r, c);
            }
        }
    }
}

void clear_slot(int slot) {
    fsave_seg[slot] = fsave_off[slot] = fsave_ok[slot] = 0;
    slot_bytes()[slot] = 0;
}
} // namespace

extern "C" int wns_fsave(int slot) {
    if (!valid_slot(slot)) return 0;
    const unsigned size = static_cast<uint16_t>(scr_size);
    wns_dosalloc(size, &fsave_seg[slot], &fsave_off[slot], &fsave_ok[slot]);
    if (!fsave_ok[slot]) return 0;
    slot_bytes()[slot] = size;
    auto block = static_cast<uint8_t *>(MK_FP(fsave_seg[slot], fsave_off[slot]));
    wns_vidseg();
    guard_hide();
    if (direct_video == 0)
        bios_screen(block, size, true);
    else
        direct_screen(block, screen_bytes(size), true);
    guard_show();
    return 1;
}

extern "C" int wns_frest(int slot) {
    // Only a filled slot has a block to read from.
    if (!valid_slot(slot) || !fsave_ok[slot]) return 0;
    const unsigned size = slot_bytes()[slot];
    auto block = static_cast<uint8_t *>(MK_FP(fsave_seg[slot], fsave_off[slot]));
    wns_vidseg();
    guard_hide();
    if (direct_video == 0)
        bios_screen(block, size, false);
    else
        direct_screen(block, screen_bytes(size), false);
    wns_dosfree(fsave_seg[slot], fsave_off[slot]);
    clear_slot(slot);
    guard_show();
    return 1;
}
