// headless_backend.h: the backend of a run without a terminal: keys from the key
// script, a virtual clock, the screen dump and recording; the script's mouse actions.
#ifndef WINLIB_PC_HEADLESS_BACKEND_H
#define WINLIB_PC_HEADLESS_BACKEND_H

#include <cstdint>
#include <memory>

#include "pc/headless/script_state.h"
#include "pc/machine.h"

namespace pc {

// The headless backend.
std::unique_ptr<Backend> make_headless_backend(Machine &machine);
// True when a script holds mouse actions (a scripted run then has a mouse).
bool script_has_mouse(const ScriptKey *keys, uint32_t count);
// Carries out one mouse action of a key script.
void mouse_script_action(Machine &m, const ScriptKey &action);

} // namespace pc

#endif
