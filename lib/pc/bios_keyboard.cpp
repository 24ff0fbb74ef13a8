// bios_keyboard.cpp: the BIOS type-ahead buffer (16-word ring at 0040:001Eh, 15 keys
// usable) and int 16h: AH 00h/10h read (waits), 01h/11h test (zero flag), 02h shifts.
#include "pc/bios_keyboard.h"
#include "pc/machine.h"

namespace pc {

uint64_t Machine::last_key_read_us() {
    return keyboard_state().last_key_read_us;
}
namespace {

uint16_t ring_next(uint16_t off) {
    off = uint16_t(off + 2);
    return off >= PC_BDA_KBD_BUFFER_END ? PC_BDA_KBD_BUFFER : off;
}

} // namespace

int Machine::keys_waiting() const {
    int head = bda_word(PC_BDA_KBD_HEAD), tail = bda_word(PC_BDA_KBD_TAIL);
    int n = (tail - head) / 2;
    return n < 0 ? n + 16 : n;
}

bool Machine::push_key(uint16_t code) {
    uint16_t tail = bda_word(PC_BDA_KBD_TAIL);
    if (tail < PC_BDA_KBD_BUFFER || tail >= PC_BDA_KBD_BUFFER_END || (tail & 1))
        tail = PC_BDA_KBD_BUFFER;
    uint16_t next = ring_next(tail);
    if (next == bda_word(PC_BDA_KBD_HEAD)) return false; // full: the BIOS drops it
    set_bda_word(tail, code);
    set_bda_word(PC_BDA_KBD_TAIL, next);
    return true;
}

bool Machine::peek_key(uint16_t &code) const {
    uint16_t head = bda_word(PC_BDA_KBD_HEAD);
    if (head == bda_word(PC_BDA_KBD_TAIL)) return false;
    if (head < PC_BDA_KBD_BUFFER || head >= PC_BDA_KBD_BUFFER_END || (head & 1)) return false;
    code = bda_word(head);
    return true;
}

bool Machine::pop_key(uint16_t &code) {
    if (!peek_key(code)) return false;
    set_bda_word(PC_BDA_KBD_HEAD, ring_next(bda_word(PC_BDA_KBD_HEAD)));
    return true;
}

void Machine::clear_keys() {
    set_bda_word(PC_BDA_KBD_HEAD, PC_BDA_KBD_BUFFER);
    set_bda_word(PC_BDA_KBD_TAIL, PC_BDA_KBD_BUFFER);
}

void Machine::keyboard_service(REGS &r) {
    uint16_t code = 0;
    switch (r.h.ah) {
    case 0x00:
    case 0x10:
        poll(PollKind::key_read);
        while (!pop_key(code)) {
            backend_->wait_key();
            update_ticks();
        }
        keyboard_state().last_key_read_us = now_us();
        r.x.ax = code;
        break;
    case 0x01:
    case 0x11:
        poll(PollKind::keyboard);
        if (peek_key(code)) {
            r.x.ax = code;
            r.x.zflag = 0;
        } else {
            r.x.zflag = 1;
        }
        break;
    case 0x02: r.h.al = bda_byte(PC_BDA_KBD_FLAGS); break;
    default: break;
    }
}

} // namespace pc
