/* ptrguard.cpp: the mouse-pointer guard, hiding the driver's pointer while the
 * library touches the screen (the callers test mo_present). */
#include "winlib/pc.h"
#include "screen/screenhw.h"

namespace {
constexpr uint16_t MOUSE_SHOW = 1;
constexpr uint16_t MOUSE_HIDE = 2;

void mouse_call(uint16_t function) {
    REGS r{};
    r.x.ax = function;
    int86(PC_INT_MOUSE, &r, &r);
}
} // namespace

extern "C" void mo_hideptr(void) {
    mouse_call(MOUSE_HIDE);
}
extern "C" void mo_showptr(void) {
    mouse_call(MOUSE_SHOW);
}
