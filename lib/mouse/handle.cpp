// handle.cpp: the mouse record, the shared register pair and the handle check with
// its fatal report.
#include <cstdio>
#include <cstdlib>

#include "mouse/mouse_internal.h"
#include "winlib/screen.h"

namespace mo {

MOUSE record = {};
union REGS in, out;

namespace {
constexpr int REPORT_ATRIB = 0x03;
}

void reset_layer() {
    record = MOUSE{};
    in = out = REGS{};
    mo_present = 0;
}

void check(const MOUSE *h, const char *name) {
    if (h && h == record.self) return;
    wns_cls(REPORT_ATRIB);
    wns_cursor(0, 0, 0);
    std::printf("%s called with a bad mouse handle\n", name);
    std::fflush(stdout);
    std::exit(1);
}

void call(int function) {
    in.x.ax = uint16_t(function);
    int86(PC_INT_MOUSE, &in, &out);
}

} // namespace mo
