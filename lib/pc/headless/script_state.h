// script_state.h: the keys of a key script, and the state of a headless run's key
// script and virtual clock; the script's keys follow the shared machine state.
#ifndef WINLIB_PC_SCRIPT_STATE_H
#define WINLIB_PC_SCRIPT_STATE_H

#include <cstdint>

namespace pc {

// What an entry of a key script is: a key, or a mouse action (always delivered
// at the next poll): a move to a cell (code: row x 256 + column), a button
// (code: 0 left, 1 right, 2 middle) going down or up.
enum class ScriptKind : uint8_t { key, mouse_move, mouse_press, mouse_release };

// One key of a key script: the PC code and whether it is typed while the program
// runs (`!` in the script: delivered at the next poll) rather than when it blocks.
struct ScriptKey {
    uint16_t code;
    uint8_t typed_ahead;
    ScriptKind kind;
};

struct ScriptState {
    uint64_t virtual_us; // the virtual clock of a headless run
    uint32_t pos;        // next key of the script
    uint32_t count;      // keys in the script
    uint32_t capacity;   // room for script keys after the shared state
    uint32_t escs_given; // Escs handed out after the script ran out
};

} // namespace pc

#endif
