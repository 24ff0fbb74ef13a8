// bios_keyboard.cpp: the BIOS type-ahead buffer (16-word ring at 0040:001Eh, 15 keys
// usable) and int 16h: AH 00h/10h read (waits), 01h/11h test (zero flag), 02h/12h
// shifts, 05h stores a key. 00h/01h give the 84-key keyboard's codes only.
#include "pc/bios_keyboard.h"

#include <bitset>
#include <cstdio>
#include <optional>

#include "pc/bios_video.h"
#include "pc/irq.h"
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

namespace {

constexpr uint8_t kGreyKey = 0xE0;        // character byte of the grey keys' extended codes
constexpr uint8_t kPadPrefix = 0xE0;      // scan byte of the keypad's Enter and /
constexpr uint8_t kAltExtended = 0xF0;    // character byte of Alt forms the 84-key board lacks
constexpr uint8_t kLastCompatible = 0x84; // scan codes above are the 101-key board's own
constexpr uint16_t kEnterScan = 0x1C00, kSlashKey = 0x352F;
constexpr uint8_t kStored = 0x00, kBufferFull = 0x01; // AH 05h's answers

// What the 84-key services (AH 00h/01h) give for a stored key: its compatible
// form, or nothing for a key only the extended services give (F11, F12 and the
// other codes past 84h, the F0h Alt forms), which they skip.
std::optional<uint16_t> compatible_key(uint16_t code) {
    const uint8_t scan = uint8_t(code >> 8), ch = uint8_t(code);
    if (scan == kPadPrefix) { // the keypad's Enter (and Ctrl+Enter) and /
        if (ch == '\r' || ch == '\n') return uint16_t(kEnterScan | ch);
        if (ch == '/') return kSlashKey;
        return code;
    }
    if (scan > kLastCompatible) return std::nullopt;
    if (scan && ch == kAltExtended) return std::nullopt;
    if (scan && ch == kGreyKey) return uint16_t(scan << 8); // 48E0h reads as 4800h
    return code;
}

// The first key the 84-key services can give, dropping the extended ones before it.
bool next_compatible(Machine &m, uint16_t &code) {
    uint16_t stored = 0;
    while (m.peek_key(stored)) {
        if (auto k = compatible_key(stored)) {
            code = *k;
            return true;
        }
        m.pop_key(stored);
    }
    return false;
}

// Int 16h functions the BIOS does not have: counted, and reported once each with
// WINLIB_TRACE=1.
void keyboard_unhandled(Machine &m, uint8_t function) {
    ++m.keyboard_state().unhandled;
    static std::bitset<0x100> reported;
    if (!video::tracing() || reported[function]) return;
    reported[function] = true;
    fprintf(stderr, "winlib: int 16h function %02Xh is not emulated (ignored)\n", function);
}

// AH 12h: AL the shift flags, AH which Ctrl and Alt are held (left from 0040:0018h,
// right from 0040:0096h), the locks held and SysRq.
uint8_t extended_shifts(const Machine &m) {
    const uint8_t held = m.bda_byte(PC_BDA_KBD_FLAGS2), right = m.bda_byte(PC_BDA_KBD_FLAGS3);
    return uint8_t((held & 0x73) | (right & 0x0C) | ((held & 0x04) << 5));
}

} // namespace

void Machine::keyboard_service(REGS &r) {
    uint16_t code = 0;
    const bool extended = r.h.ah >= 0x10;
    switch (r.h.ah) {
    case 0x00:
    case 0x10:
        poll(PollKind::key_read);
        for (;;) {
            if (extended ? peek_key(code) : next_compatible(*this, code)) {
                uint16_t taken = 0;
                pop_key(taken);
                break;
            }
            backend_->wait_key();
            irq_deliver_pending(*this); // a program's keyboard routine takes the key
            update_ticks();
        }
        keyboard_state().last_key_read_us = now_us();
        r.x.ax = code;
        break;
    case 0x01:
    case 0x11:
        poll(PollKind::keyboard);
        if (extended ? peek_key(code) : next_compatible(*this, code)) {
            r.x.ax = code;
            r.x.zflag = 0;
        } else {
            r.x.zflag = 1;
        }
        break;
    case 0x02: r.h.al = bda_byte(PC_BDA_KBD_FLAGS); break;
    case 0x05: r.h.al = push_key(r.x.cx) ? kStored : kBufferFull; break;
    case 0x12:
        r.h.al = bda_byte(PC_BDA_KBD_FLAGS);
        r.h.ah = extended_shifts(*this);
        break;
    default: keyboard_unhandled(*this, r.h.ah); break;
    }
}

} // namespace pc
