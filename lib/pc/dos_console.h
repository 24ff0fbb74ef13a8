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

// The console, date and time functions of int 21h, which its dispatcher
// (dos_service.cpp) calls one per function.
namespace dos {
void read_key_echo(Machine &m, REGS &r);  // 01h: read a key, Ctrl-C checked, echoed
void write_char(Machine &m, REGS &r);     // 02h: DL written
void direct_console(Machine &m, REGS &r); // 06h: DL FFh reads a key if one waits, else writes DL
void read_key_raw(Machine &m, REGS &r);   // 07h: read a key, no check, no echo
void read_key(Machine &m, REGS &r);       // 08h: read a key, Ctrl-C checked, no echo
void write_string(Machine &m, REGS &r, SREGS &s);    // 09h: DS:DX up to the '$'
void buffered_input(Machine &m, REGS &r, SREGS &s);  // 0Ah: a line into DS:DX
void input_status(Machine &m, REGS &r);              // 0Bh: AL FFh when a key waits
void flush_and_input(Machine &m, REGS &r, SREGS &s); // 0Ch: buffer emptied, then function AL
void get_date(Machine &m, REGS &r);                  // 2Ah
void set_date(Machine &m, REGS &r);                  // 2Bh: AL FFh for a date that is none
void get_time(Machine &m, REGS &r);                  // 2Ch
void set_time(Machine &m, REGS &r);                  // 2Dh: AL FFh for a time that is none
} // namespace dos

// At every poll, after the tick count is brought up to date: the 1Ch routine,
// once for each tick that passed.
void dos_console_poll(Machine &m);

} // namespace pc

#endif
