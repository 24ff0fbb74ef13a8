// terminal_factory.cpp: the terminal backend's factory. No terminal backend is built
// in yet, so the machine falls back to headless; lib/pc/term replaces this file.
#include "machine.h"

namespace pc {

std::unique_ptr<Backend> make_terminal_backend(Machine &) {
    return nullptr;
}

} // namespace pc
