// dos_console.h: the DOS console functions of int 21h and the user routines of
// the timer tick and Ctrl-Break, with their own small state. C++ only.
#ifndef WINLIB_PC_DOS_CONSOLE_H
#define WINLIB_PC_DOS_CONSOLE_H

#include <cstdint>

#include "pc/machine.h"
#include "winlib/pcdos.h"

namespace pc {

// The state of this process's DOS console, which its machine owns
// (Machine::console_state). User routines are addresses in this program, so they
// are not shared with child programs: each process starts with the built-in ones.
struct DosConsoleState {
    pc_user_routine tick; // vector 1Ch: the built-in routine does nothing
    pc_user_routine brk;  // vector 23h: the built-in routine ends the program
    uint32_t last_tick = 0;
    bool tick_known = false;
    bool in_tick = false;
    int pending_scan = -1;  // second half of an extended key read by 07h/08h/06h
    int64_t date_shift = 0; // days the program moved its date by (2Bh)
    int64_t start_day = -1; // local date (days since 1970) when first asked
};

// int 21h console, date and time functions; false for any other function.
bool dos_console_service(Machine &m, REGS &r, SREGS &s);
// At every poll, after the tick count is brought up to date: the 1Ch routine,
// once for each tick that passed.
void dos_console_poll(Machine &m);

} // namespace pc

#endif
