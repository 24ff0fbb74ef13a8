// terminal_backend.h: the backend that shows the PC on the controlling terminal and
// reads its keys and mouse.
#ifndef WINLIB_PC_TERMINAL_BACKEND_H
#define WINLIB_PC_TERMINAL_BACKEND_H

#include <memory>

#include "pc/machine.h"

namespace pc {

// The terminal backend, or null where none is built in (then headless is used).
std::unique_ptr<Backend> make_terminal_backend(Machine &machine);

} // namespace pc

#endif
