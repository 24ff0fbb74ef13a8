// headless_backend.h: the backend of a run without a terminal: keys from the key
// script, a virtual clock, the screen dump and recording.
#ifndef WINLIB_PC_HEADLESS_BACKEND_H
#define WINLIB_PC_HEADLESS_BACKEND_H

#include <memory>

#include "pc/machine.h"

namespace pc {

// The headless backend.
std::unique_ptr<Backend> make_headless_backend(Machine &machine);

} // namespace pc

#endif
