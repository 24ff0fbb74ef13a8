// dump_state.h: the state of the screen dump: its file, its form, screens so far.
#ifndef WINLIB_PC_DUMP_STATE_H
#define WINLIB_PC_DUMP_STATE_H

#include <cstdint>

namespace pc {

struct DumpState {
    uint32_t count; // screens written to the dump so far
    uint8_t attrs;  // 1: attributes written too
    char path[1024];
};

} // namespace pc

#endif
