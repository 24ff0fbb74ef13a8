// bios_timer.h: the state of the timer: where the PC's clock stands against the time
// of day, and the midnights it has passed.
#ifndef WINLIB_PC_BIOS_TIMER_H
#define WINLIB_PC_BIOS_TIMER_H

#include <cstdint>

namespace pc {

struct TimerState {
    int64_t tod_base_us;  // time of day (us since local midnight) at clock 0
    uint64_t days_passed; // midnights the tick count has passed
    uint64_t last_now_us; // latest reading of the PC's clock, by any program
};

} // namespace pc

#endif
