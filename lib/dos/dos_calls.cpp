// dos_calls.cpp: the system calls of dos.h: int 21h, far words and ports, the
// processor's interrupt flag, delays and the speaker, the date and time.
#include <cstdio>

#include "dos.h"
#include "dos/dos_runtime.h"
#include "winlib/pcdos.h"

namespace {

constexpr uint64_t kMicrosPerMilli = 1000;
constexpr uint8_t kBell = 0x07;
constexpr unsigned kCarryFlag = 0x0001, kZeroFlag = 0x0040; // in REGPACK's r_flags

bool g_tone_on = false;

REGS dos_call(uint8_t ah, REGS r = {}) {
    r.h.ah = ah;
    intdos(&r, &r);
    return r;
}

} // namespace

// Clears the flag as nosound does, so the next sound() rings again.
void dos::reset_sound() {
    g_tone_on = false;
}

extern "C" {

int intdos(union REGS *in, union REGS *out) {
    return int86(0x21, in, out);
}

int intdosx(union REGS *in, union REGS *out, struct SREGS *sregs) {
    return int86x(0x21, in, out, sregs);
}

void intr(int intno, struct REGPACK *preg) {
    // A null pack makes the call a no-op.
    if (!preg) return;
    REGS r{};
    r.x.ax = uint16_t(preg->r_ax), r.x.bx = uint16_t(preg->r_bx);
    r.x.cx = uint16_t(preg->r_cx), r.x.dx = uint16_t(preg->r_dx);
    r.x.si = uint16_t(preg->r_si), r.x.di = uint16_t(preg->r_di);
    SREGS s{};
    // Fills in the current segment registers first, since only DS and ES are taken from the pack.
    segread(&s);
    s.ds = uint16_t(preg->r_ds), s.es = uint16_t(preg->r_es);
    // REGS is not used for BP; it travels in a variable of its own, in and out.
    uint16_t bp = uint16_t(preg->r_bp);
    pc_int86bp(intno, &r, &r, &s, &bp);
    preg->r_ax = r.x.ax, preg->r_bx = r.x.bx, preg->r_cx = r.x.cx, preg->r_dx = r.x.dx;
    preg->r_bp = bp, preg->r_si = r.x.si, preg->r_di = r.x.di;
    preg->r_ds = s.ds, preg->r_es = s.es;
    // The other flags stay as they came; carry and zero are the service's.
    unsigned flags = preg->r_flags & ~(kCarryFlag | kZeroFlag) & 0xFFFF;
    // With r_flags 0246h, a service that returns carry set and zero clear leaves 0207h.
    preg->r_flags = flags | (r.x.cflag ? kCarryFlag : 0) | (r.x.zflag ? kZeroFlag : 0);
}

int peek(unsigned seg, unsigned off) {
    // The word is sign-extended like a 16-bit int, so FFFFh reads as -1.
    return int16_t(peekw(uint16_t(seg), uint16_t(off)));
}

void poke(unsigned seg, unsigned off, int value) {
    pokew(uint16_t(seg), uint16_t(off), uint16_t(value));
}

int inport(int port) {
    // Reading the low byte in its own statement fixes the order of the two port reads, which a
    // single expression would leave open. Bytes 34h and then 12h give 1234h.
    int low = inp(unsigned(port)) & 0xFF;
    return low | (inp(unsigned(port) + 1) & 0xFF) << 8;
}

unsigned char inportb(int port) {
    return static_cast<unsigned char>(inp(unsigned(port)));
}

void outport(int port, int value) {
    // The low byte goes to the port first, then the high byte to the next one up.
    outp(unsigned(port), value & 0xFF);
    outp(unsigned(port) + 1, (value >> 8) & 0xFF);
}

void outportb(int port, unsigned char value) {
    outp(unsigned(port), value);
}

void enable(void) {
    pc_enable();
}

void disable(void) {
    pc_disable();
}

void delay(unsigned milliseconds) {
    // The product is taken in 64 bits, because 5,000,000 ms is already 5,000,000,000 microseconds,
    // too many for 32.
    uint64_t end = pc_clock_us() + uint64_t(milliseconds) * kMicrosPerMilli;
    while (pc_clock_us() < end) {
    }
}

unsigned int winlib_sleep(unsigned int seconds) {
    // In whole delays of at most UINT_MAX ms: seconds x 1000 does not fit an unsigned.
    constexpr unsigned kChunkSeconds = 1000000;
    // 2,500,000 seconds become two delays of 1,000,000 seconds and a last one of 500,000.
    for (; seconds > kChunkSeconds; seconds -= kChunkSeconds)
        delay(kChunkSeconds * 1000u);
    delay(seconds * 1000u);
    return 0;
}

void sound(unsigned frequency) {
    (void)frequency;
    // The pitch is not used: the first call rings the bell once, and later calls stay silent until
    // nosound() or reset_sound() clears the flag.
    if (g_tone_on) return;
    g_tone_on = true;
    REGS r{};
    r.h.ah = 0x0E;
    r.h.al = kBell;
    int86(0x10, &r, &r);
}

void nosound(void) {
    g_tone_on = false;
}

void winlib_getdate(struct date *d) {
    if (!d) return;
    // DOS answers with the full year in CX, the month in DH and the day in DL.
    REGS r = dos_call(0x2A);
    d->da_year = r.x.cx;
    d->da_mon = char(r.h.dh);
    d->da_day = char(r.h.dl);
}

void setdate(struct date *d) {
    if (!d) return;
    REGS r{};
    r.x.cx = uint16_t(d->da_year);
    r.h.dh = uint8_t(d->da_mon);
    r.h.dl = uint8_t(d->da_day);
    // The status DOS returns in AL is dropped here; _dos_setdate reports it.
    dos_call(0x2B, r);
}

void gettime(struct time *t) {
    if (!t) return;
    // Function 2Ch packs the time into CX and DX: hour and minute in CH and CL, seconds and
    // hundredths in DH and DL.
    REGS r = dos_call(0x2C);
    t->ti_hour = r.h.ch;
    t->ti_min = r.h.cl;
    t->ti_sec = r.h.dh;
    t->ti_hund = r.h.dl;
}

void settime(struct time *t) {
    if (!t) return;
    REGS r{};
    r.h.ch = t->ti_hour;
    r.h.cl = t->ti_min;
    r.h.dh = t->ti_sec;
    r.h.dl = t->ti_hund;
    dos_call(0x2D, r);
}

void _dos_getdate(struct dosdate_t *d) {
    if (!d) return;
    REGS r = dos_call(0x2A);
    d->year = r.x.cx;
    d->month = r.h.dh;
    d->day = r.h.dl;
    // AL holds the weekday, counted from 0 for Sunday.
    d->dayofweek = r.h.al;
}

void _dos_gettime(struct dostime_t *t) {
    if (!t) return;
    REGS r = dos_call(0x2C);
    t->hour = r.h.ch;
    t->minute = r.h.cl;
    t->second = r.h.dh;
    t->hsecond = r.h.dl;
}

unsigned _dos_setdate(struct dosdate_t *d) {
    if (!d) return 1;
    REGS r{};
    r.x.cx = uint16_t(d->year);
    r.h.dh = d->month;
    r.h.dl = d->day;
    // DOS sets AL to 0 when it accepts the date and to FFh when it refuses; callers see 0 or 1,
    // and a null pointer also counts as failure.
    return dos_call(0x2B, r).h.al ? 1 : 0;
}

unsigned _dos_settime(struct dostime_t *t) {
    if (!t) return 1;
    REGS r{};
    r.h.ch = t->hour;
    r.h.cl = t->minute;
    r.h.dh = t->second;
    r.h.dl = t->hsecond;
    // As with the date, a nonzero AL means the time was refused and turns into 1.
    return dos_call(0x2D, r).h.al ? 1 : 0;
}
}
