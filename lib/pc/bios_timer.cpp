// bios_timer.cpp: the tick count at 0040:006Ch, 18.2 ticks per second since local
// midnight with the midnight flag, driven by the backend's clock; int 1Ah AH 00h/01h.
#include "pc/bios_timer.h"
#include "pc/machine.h"

namespace pc {

uint64_t Machine::now_us() {
    uint64_t t = backend_->now_us() + clock_offset_;
    if (t > timer_state().last_now_us) timer_state().last_now_us = t;
    return t;
}

uint64_t Machine::time_of_day_us() {
    int64_t t = timer_state().tod_base_us + int64_t(now_us());
    return t < 0 ? 0 : uint64_t(t);
}

void Machine::update_ticks() {
    uint64_t tod = time_of_day_us();
    uint64_t days = tod / kMicrosPerDay;
    if (days > timer_state().days_passed) {
        timer_state().days_passed = days;
        set_bda_byte(PC_BDA_MIDNIGHT, 1);
    }
    uint32_t ticks = uint32_t((tod % kMicrosPerDay) * PC_TICKS_PER_DAY / kMicrosPerDay);
    set_bda_word(PC_BDA_TICKS, uint16_t(ticks & 0xFFFF));
    set_bda_word(PC_BDA_TICKS + 2, uint16_t(ticks >> 16));
}

void Machine::set_time_of_day(uint64_t us) {
    timer_state().tod_base_us = int64_t(us % kMicrosPerDay) - int64_t(now_us());
    timer_state().days_passed = 0;
    set_bda_byte(PC_BDA_MIDNIGHT, 0);
    update_ticks();
}

void Machine::timer_service(REGS &r) {
    switch (r.h.ah) {
    case 0x00: { // read the count and the midnight flag (which reading clears)
        poll(PollKind::ticks);
        uint32_t t = ticks();
        r.x.cx = uint16_t(t >> 16);
        r.x.dx = uint16_t(t & 0xFFFF);
        r.h.al = bda_byte(PC_BDA_MIDNIGHT);
        set_bda_byte(PC_BDA_MIDNIGHT, 0);
        break;
    }
    case 0x01: { // set the count: moves the time of day
        uint32_t t = (uint32_t(r.x.cx) << 16 | r.x.dx) % PC_TICKS_PER_DAY;
        set_time_of_day(uint64_t(t) * kMicrosPerDay / PC_TICKS_PER_DAY);
        break;
    }
    default: break;
    }
}

} // namespace pc
