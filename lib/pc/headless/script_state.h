// script_state.h: the state of a headless run's key script and virtual clock; the
// script's keys follow the shared machine state.
#ifndef WINLIB_PC_SCRIPT_STATE_H
#define WINLIB_PC_SCRIPT_STATE_H

#include <cstdint>

namespace pc {

struct ScriptState {
    uint64_t virtual_us; // the virtual clock of a headless run
    uint32_t pos;        // next key of the script
    uint32_t count;      // keys in the script
    uint32_t capacity;   // room for script keys after the shared state
    uint32_t escs_given; // Escs handed out after the script ran out
};

} // namespace pc

#endif
