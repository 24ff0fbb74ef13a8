// bios_keyboard.h: the keyboard service's state beyond the BIOS data area's ring.
#ifndef WINLIB_PC_BIOS_KEYBOARD_H
#define WINLIB_PC_BIOS_KEYBOARD_H

#include <cstdint>

namespace pc {

struct KeyboardState {
    uint64_t last_key_read_us; // clock at the last int 16h key read
    uint32_t unhandled;        // int 16h calls of functions the BIOS does not have
};

} // namespace pc

#endif
