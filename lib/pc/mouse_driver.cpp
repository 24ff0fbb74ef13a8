// mouse_driver.cpp: int 33h. Until a mouse driver is built in, every call answers
// AX = 0, as when no driver is installed.
#include "machine.h"

namespace pc {

void mouse_interrupt(REGS &r) {
    r.x.ax = 0;
}

} // namespace pc
