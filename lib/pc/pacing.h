// pacing.h: PC pacing: what the PC's services and the screen layer's transfers
// cost on the PC the library was written for (one table), the speed a program
// runs at (WINLIB_SPEED, or the program's own default), and the charges that
// turn the work done into time on the PC's clock.
#ifndef WINLIB_PC_PACING_H
#define WINLIB_PC_PACING_H

#include <cstdint>
#include <span>

#include "pc/machine.h"

namespace pc::pacing {

// What is charged for; the rows of the cost table, in this order.
enum class Work : uint8_t {
    video_call,    // int 10h
    keyboard_call, // int 16h
    timer_call,    // int 1Ah
    dos_call,      // int 21h
    mouse_call,    // int 33h
    other_call,    // any other interrupt
    port_access,   // one inp or outp
    tick_read,     // one read of the tick count through peek
    transfer,      // one block move of the screen layer
    moved_cell,    // each cell (two bytes) a block move copies
    video_cell,    // each cell written into video memory, by a block move or the BIOS
    count
};

struct Cost {
    Work work;
    const char *name; // as benchmarks and the documentation name it
    uint32_t ns;      // nanoseconds at the pc speed
    const char *what;
};

// The cost table: an 8 MHz AT with an EGA or VGA.
std::span<const Cost> cost_table();
uint32_t cost_ns(Work w);

// The speed in thousandths of the pc speed (1000: pc, 2000: twice as fast);
// 0 is max: nothing is charged. Read inline, so that at max a charge costs a test.
namespace detail {
constexpr uint32_t kUnresolved = ~uint32_t(0);
extern uint32_t speed_now; // kUnresolved until the setting is read
uint32_t resolve_speed();
} // namespace detail
inline uint32_t speed_permille() {
    const uint32_t s = detail::speed_now;
    return s != detail::kUnresolved ? s : detail::resolve_speed();
}
inline bool paced() {
    return speed_permille() != 0;
}
// The program's own default (pc_speed); WINLIB_SPEED overrides it.
void set_program_default(uint32_t permille);
// Checks WINLIB_SPEED once (a bad value is a configuration error).
void check_setting();
// Tests: WINLIB_SPEED is read again and the program's default forgotten.
void reset();

// Charges `n` units of `w` to the machine's clock (nothing at max).
void charge(Machine &m, Work w, uint64_t n = 1);
// A program's interrupt call: its service, and the cells a BIOS video function
// writes (as the registers it was called with say).
void charge_interrupt(Machine &m, int intno, const REGS &in);
// A block move of the screen layer from `src` to `dst`, either of which may be
// video memory.
void charge_move(Machine &m, const void *src, const void *dst, unsigned bytes);

// Nanoseconds charged since the last reset, at the pc speed (tests, benchmarks).
uint64_t charged_ns();

} // namespace pc::pacing

#endif
