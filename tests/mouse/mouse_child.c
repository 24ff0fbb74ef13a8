/* mouse_child.c: a program the mouse tests start with system(). It reads the
 * mouse its parent left (position, buttons, presses of the left button) and
 * polls, with a routine of its own known to the driver at the address the
 * parent's has but never set: it must not run. Prints what it saw. */
#include <stdio.h>

#include "winlib/pc.h"
#include "winlib/pcmouse.h"

static int called;

static void own_routine(int events, const union REGS *regs) {
    (void)events, (void)regs;
    called = 1;
}

int main(void) {
    union REGS r;
    uint32_t addr = pc_taskaddr(own_routine);
    r.x.ax = 3;
    int86(0x33, &r, &r);
    printf("position %u,%u buttons %u", r.x.cx, r.x.dx, r.x.bx);
    r.x.ax = 5;
    r.x.bx = 0;
    int86(0x33, &r, &r);
    printf(" presses %u", r.x.bx);
    r.h.ah = 0x01;
    int86(0x16, &r, &r);
    printf(" address %08X routine %d\n", (unsigned)addr, called);
    return 0;
}
