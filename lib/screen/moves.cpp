/* moves.cpp: the block moves between far and near memory: the snow-free move
 * synchronised with the colour adapter's retrace, and the plain forward move. */
#include "winlib/pc.h"
#include "screen/screenhw.h"

using namespace wns;

namespace wns {
unsigned long snowmove_calls = 0;
}

namespace {
void move_word(const uint8_t *&s, uint8_t *&d) {
    d[0] = s[0];
    d[1] = s[1];
    s += 2;
    d += 2;
}
} // namespace

extern "C" void wns_snowmove(const void *src, void *dst, unsigned bytes) {
    ++snowmove_calls;
    if (bytes == 0) return;
    auto s = static_cast<const uint8_t *>(src);
    auto d = static_cast<uint8_t *>(dst);
    unsigned words = bytes / 2; // an odd last byte is not moved
    if (retrace_mode == 1) {
        // One word per horizontal retrace, interrupts off for that word only.
        while (words--) {
            pc_disable();
            for (;;) {
                const int status = inp(PC_PORT_COLOUR_STATUS);
                if (status & PC_STATUS_VRETRACE) break;   // a vertical retrace is long enough
                if (status & PC_STATUS_RETRACE) continue; // may end too soon: wait for the next
                while (!(inp(PC_PORT_COLOUR_STATUS) & PC_STATUS_RETRACE)) {
                }
                break;
            }
            move_word(s, d);
            pc_enable();
        }
        if (pc_pacing) pc_moved(src, dst, bytes);
        return;
    }
    // The whole move inside one vertical retrace: let a retrace under way pass first.
    while (inp(PC_PORT_COLOUR_STATUS) & PC_STATUS_VRETRACE) {
    }
    pc_disable();
    while (!(inp(PC_PORT_COLOUR_STATUS) & PC_STATUS_VRETRACE)) {
    }
    while (words--)
        move_word(s, d);
    pc_enable();
    if (pc_pacing) pc_moved(src, dst, bytes);
}

extern "C" void wns_farmove(const void *src, void *dst, unsigned bytes) {
    auto s = static_cast<const uint8_t *>(src);
    auto d = static_cast<uint8_t *>(dst);
    for (unsigned i = 0; i < bytes; ++i) // forward, byte by byte: an overlap repeats
        d[i] = s[i];
    if (pc_pacing) pc_moved(src, dst, bytes);
}
