// irq.h: the hardware interrupts a program may hook: 08h (the timer tick) and 09h
// (the keyboard), and the delivery of interrupts while the program runs code of
// its own. A routine runs when its interrupt comes, whatever the program is doing
// (a loop that never calls the PC included): a timer signal on the program's
// thread delivers it, unless the program is inside a call of the PC or has turned
// interrupts off, in which case it waits until the call ends or interrupts are on.
#ifndef WINLIB_PC_IRQ_H
#define WINLIB_PC_IRQ_H

#include <csignal>
#include <cstdint>

#include "winlib/pcdos.h"

namespace pc {

class Machine;

// Forgets the routines and stops the delivery signal (a PC reset).
void irq_reset();
// The routine of vector 08h or 09h (the BIOS's own one when the program set none).
pc_user_routine irq_get_vector(int intno);
// Sets it (null puts the BIOS's back); starts the delivery signal.
void irq_set_vector(Machine &m, int intno, pc_user_routine routine);
// Starts the delivery signal (a routine of 1Ch was set).
void irq_start(Machine &m);
// True when a program routine of 08h is set: the timer work at each tick goes
// through it (and the BIOS's, which it may chain to, calls 1Ch).
bool irq_timer_hooked();
// Runs the 08h routine once (the BIOS's when none is set); `bios_tick` is the
// BIOS's work after it (1Ch).
void irq_timer_tick(pc_user_routine bios_tick);

// A key from the keyboard: with a program routine of 09h it is raised as a make
// and a break code through port 60h (the BIOS's routine, chained to, puts the key
// into its buffer); without one it goes straight into the buffer. False when the
// buffer is full (nothing raised).
bool irq_keystroke(Machine &m, uint16_t code);
// Keys waiting to be raised through the program's keyboard routine.
bool irq_keys_queued();
// The keyboard controller's data port (60h): the last scan code.
uint8_t irq_port60();
// Keys raised during a call of the PC or with interrupts off, raised now.
void irq_deliver_pending(Machine &m);

namespace detail {
// Calls of the PC under way, calls made (for the headless rule), and a delivery
// that waits for the calls' end; the timer signal reads them.
extern volatile sig_atomic_t hold_depth;
extern volatile sig_atomic_t calls_made;
extern volatile sig_atomic_t delivery_waits;
// The outermost hold ended with a delivery waiting: it comes now, when
// interrupts are on and no routine runs.
void deliver_held();
} // namespace detail

// Marks a call of the PC (or a child program's run): no routine starts inside one.
// Inline, as every int86x, inp and outp takes one: a hold is two counts, and its
// end one test unless a delivery waits.
struct IrqHold {
    IrqHold() {
        detail::hold_depth = detail::hold_depth + 1;
        detail::calls_made = detail::calls_made + 1;
    }
    ~IrqHold() {
        detail::hold_depth = detail::hold_depth - 1;
        if (detail::hold_depth == 0 && detail::delivery_waits) detail::deliver_held();
    }
    IrqHold(const IrqHold &) = delete;
    IrqHold &operator=(const IrqHold &) = delete;
};
// Interrupts came back on (pc_enable): what waited is delivered.
void irq_enabled();

} // namespace pc

#endif
