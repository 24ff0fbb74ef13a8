// dos_console.h: the DOS console functions of int 21h and the user routines of
// the timer tick and Ctrl-Break, with their own small state. C++ only.
#ifndef WINLIB_PC_DOS_CONSOLE_H
#define WINLIB_PC_DOS_CONSOLE_H

#include "pc/machine.h"

namespace pc {

// Forgets the user routines, a pending extended key and the date shift (power-up).
void dos_console_reset();
// int 21h console, date and time functions; false for any other function.
bool dos_console_service(Machine &m, REGS &r, SREGS &s);
// At every poll, after the tick count is brought up to date: the 1Ch routine,
// once for each tick that passed.
void dos_console_poll(Machine &m);

} // namespace pc

#endif
