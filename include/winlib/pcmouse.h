/* pcmouse.h: the mouse driver's part of the platform seam: user routines are
 * native functions, known to the driver (int 33h function 0Ch) by a far address. */
#ifndef WINLIB_PCMOUSE_H
#define WINLIB_PCMOUSE_H

#include <stdint.h>

#include "pc.h"
#include "winlib_api.h"

#ifdef __cplusplus
extern "C" {
#endif
WINLIB_API_BEGIN

/* A user routine of the mouse driver. It is called at the next poll after an
 * event it asked for, with the events that happened since the last call
 * (bit 0 movement, 1 left press, 2 left release, 3 right press, 4 right
 * release, 5 middle press, 6 middle release) and the driver's registers: AX the
 * same events, BX the buttons down, CX and DX the pointer position, SI and DI
 * the horizontal and vertical motion counters. */
typedef void (*MOUSE_TASK)(int events, const union REGS *regs);

/* The far address (segment x 10000h + offset, in the program's code segment)
 * under which the driver knows `routine`; 0 for null. Load it in ES:DX for
 * int 33h function 0Ch. The same routine always gets the same address. */
uint32_t pc_taskaddr(MOUSE_TASK routine);

WINLIB_API_END
#ifdef __cplusplus
}
#endif

#endif
