// dos_service.cpp: int 21h, the DOS service: one case per function calling its named
// service (console, date and time in dos_console.cpp, memory in dos_memory.cpp).
#include "pc/dos_console.h"
#include "pc/dos_memory.h"
#include "pc/machine.h"

namespace pc {
namespace {

constexpr uint16_t kErrInvalidFunction = 1;

void invalid_function(REGS &r) {
    r.x.ax = kErrInvalidFunction;
    r.x.cflag = 1;
}

} // namespace

void Machine::dos_service(REGS &r, SREGS &s) {
    switch (r.h.ah) {
    case 0x01: dos::read_key_echo(*this, r); break;
    case 0x02: dos::write_char(*this, r); break;
    case 0x06: dos::direct_console(*this, r); break;
    case 0x07: dos::read_key_raw(*this, r); break;
    case 0x08: dos::read_key(*this, r); break;
    case 0x09: dos::write_string(*this, r, s); break;
    case 0x0A: dos::buffered_input(*this, r, s); break;
    case 0x0B: dos::input_status(*this, r); break;
    case 0x0C: dos::flush_and_input(*this, r, s); break;
    case 0x2A: dos::get_date(*this, r); break;
    case 0x2B: dos::set_date(*this, r); break;
    case 0x2C: dos::get_time(*this, r); break;
    case 0x2D: dos::set_time(*this, r); break;
    case 0x48: dos::allocate(*this, r); break;
    case 0x49: dos::free_block(*this, r, s); break;
    default: invalid_function(r); break;
    }
}

} // namespace pc
