// interrupts.cpp: int86/int86x/segread, the register-level call into the PC's
// services: 10h video, 15h system (the joystick), 16h keyboard, 1Ah timer, 21h DOS
// (console, date and time, memory), 33h mouse.
#include "pc/irq.h"
#include "pc/machine.h"
#include "pc/mouse_driver.h"
#include "pc/pacing.h"
#include "pc/program_buffers.h"

namespace pc {
namespace {

// Segment registers of the program: DS and ES name its static data and SS the top
// of its stack (alias segments, see program_buffers.h), so that FP_OFF of a
// static buffer with DS from segread, or a plain int86, reaches the buffer. Its
// data and the top of its stack stay where they are for the process's life, so
// the registers are found once (every plain int86 and segread reads them).
const SREGS &program_segments() {
    static const SREGS segments = [] {
        const uint16_t ds = program_data_segment(kProgramDataSeg);
        return SREGS{ds, kProgramCodeSeg, program_stack_segment(kProgramDataSeg), ds};
    }();
    return segments;
}

// int 15h: the PC has no game port, so the joystick read (AH=84h) fails with the
// carry set, as on a PC without one; the other system services are not emulated.
void system_service(REGS &r) {
    constexpr uint8_t kJoystick = 0x84;
    if (r.h.ah == kJoystick) r.x.cflag = 1;
}

} // namespace

void Machine::interrupt(int intno, REGS &r, SREGS &s) {
    uint16_t bp = 0;
    interrupt(intno, r, s, bp);
}

void Machine::interrupt(int intno, REGS &r, SREGS &s, uint16_t &bp) {
    switch (intno) {
    case PC_INT_VIDEO: video_service(r, s, bp); break;
    case PC_INT_KEYBOARD: keyboard_service(r); break;
    case PC_INT_TIMER: timer_service(r); break;
    case PC_INT_SYSTEM: system_service(r); break;
    case PC_INT_DOS: dos_service(r, s); break;
    case PC_INT_MOUSE:
        // Reading the mouse is a poll; showing, hiding or shaping the pointer
        // (the library's pointer guard around every screen write) is not, so
        // that it costs no idle wait.
        if (mouse_call_reads(r.x.ax)) poll(PollKind::mouse);
        mouse_interrupt(*this, r, s);
        break;
    default: break;
    }
}

} // namespace pc

extern "C" {

int pc_int86bp(int intno, union REGS *in, union REGS *out, struct SREGS *sregs, uint16_t *bp) {
    REGS r = *in;
    r.x.cflag = 0;
    r.x.zflag = 0;
    SREGS s = sregs ? *sregs : pc::program_segments();
    uint16_t base = bp ? *bp : 0;
    pc::Machine &m = pc::Machine::get();
    pc::IrqHold hold; // an interrupt that comes now waits for the call's end
    m.reclaim_children();
    const REGS before = r;
    m.interrupt(intno, r, s, base);
    if (pc::pacing::paced()) pc::pacing::charge_interrupt(m, intno, before);
    if (m.call_observer) m.call_observer(intno, before, r);
    *out = r;
    if (sregs) *sregs = s;
    if (bp) *bp = base;
    return out->x.ax;
}

int int86x(int intno, union REGS *in, union REGS *out, struct SREGS *sregs) {
    return pc_int86bp(intno, in, out, sregs, nullptr);
}

int int86(int intno, union REGS *in, union REGS *out) {
    return int86x(intno, in, out, nullptr);
}

void segread(struct SREGS *sregs) {
    if (sregs) *sregs = pc::program_segments();
}
}
