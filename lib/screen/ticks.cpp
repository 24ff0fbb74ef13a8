/* ticks.cpp: the BIOS tick count (ticks since midnight, about 18.2 a second), read
 * live through the far pointer bios_ticks. */
#include "winlib/pc.h"
#include "screen/screenhw.h"

extern "C" long wns_ticks(void) {
    const uint16_t seg = static_cast<uint16_t>(bios_ticks >> 16);
    const uint16_t off = static_cast<uint16_t>(bios_ticks);
    // Low word first, then high word, with interrupts on: a carry between the two
    // reads can put this one reading off by 65536.
    const uint32_t low = peekw(seg, off);
    const uint32_t high = peekw(seg, static_cast<uint16_t>(off + 2));
    return static_cast<long>(high << 16 | low);
}
