// mouse_internal.h: what the mouse call files share: the record, the register
// pair every driver call goes through, and the handle check.
#ifndef WINLIB_MOUSE_INTERNAL_H
#define WINLIB_MOUSE_INTERNAL_H

#include "winlib/mouse.h"
#include "winlib/pc_facts.h"

namespace mo {

inline constexpr int PIXELS_PER_CELL = 8;

extern MOUSE record;
// The one pair of register blocks of all driver calls (the calls are not reentrant).
extern union REGS in, out;

// Ends the program with the bad-handle report unless `h` is the reset's handle.
void check(const MOUSE *h, const char *name);
// Calls driver function `function` with the other registers as loaded in `in`.
void call(int function);
// The mouse calls' reset: no mouse record, the register pair cleared.
void reset_layer();

} // namespace mo

#endif
