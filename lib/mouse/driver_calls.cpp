// driver_calls.cpp: the reset, which finds the driver and sets mo_present for the
// pointer guard, and one call per driver function 1 to 0Fh.
#include "mouse/mouse_internal.h"
#include "winlib/screen.h"

using mo::in;
using mo::out;
using mo::record;

namespace {

enum : int {
    RESET = 0x00,
    SHOW = 0x01,
    HIDE = 0x02,
    POSITION = 0x03,
    SET_POSITION = 0x04,
    PRESSES = 0x05,
    RELEASES = 0x06,
    X_LIMITS = 0x07,
    Y_LIMITS = 0x08,
    GRAPHICS_POINTER = 0x09,
    TEXT_POINTER = 0x0A,
    MOTION = 0x0B,
    USER_ROUTINE = 0x0C,
    LIGHT_PEN_ON = 0x0D,
    LIGHT_PEN_OFF = 0x0E,
    RATIO = 0x0F,
};

// Functions 5 and 6 answer the same registers.
void button_info(int function, int button) {
    in.x.bx = uint16_t(button);
    mo::call(function);
    record.state = int16_t(out.x.ax);
    record.count = int16_t(out.x.bx);
    record.x = int16_t(out.x.cx);
    record.y = int16_t(out.x.dx);
}

void pair(int function, int cx, int dx) {
    in.x.cx = uint16_t(cx);
    in.x.dx = uint16_t(dx);
    mo::call(function);
}

// A far address in ES:DX, as functions 9 and 0Ch take it.
void far_call(int function, uint32_t address) {
    struct SREGS s;
    segread(&s);
    s.es = uint16_t(address >> 16);
    in.x.dx = uint16_t(address);
    in.x.ax = uint16_t(function);
    int86x(PC_INT_MOUSE, &in, &out, &s);
}

} // namespace

extern "C" {

MOUSE *mo_reset(void) {
    in.x.bx = 0;
    mo::call(RESET);
    record.status = int16_t(out.x.ax);
    record.buttons = int16_t(out.x.bx);
    if (record.status != 0) {
        mo_present = 1;
        record.self = &record;
    } else {
        mo_present = 0;
        record.self = nullptr;
    }
    return record.self;
}

void mo_show(MOUSE *h) {
    mo::check(h, "mo_show");
    mo::call(SHOW);
}

void mo_hide(MOUSE *h) {
    mo::check(h, "mo_hide");
    mo::call(HIDE);
}

void mo_pos(MOUSE *h) {
    mo::check(h, "mo_pos");
    mo::call(POSITION);
    record.state = int16_t(out.x.bx);
    record.x = int16_t(out.x.cx);
    record.y = int16_t(out.x.dx);
}

void mo_move(MOUSE *h, int y, int x) {
    mo::check(h, "mo_move");
    pair(SET_POSITION, x, y);
}

void mo_pbinfo(MOUSE *h, int button) {
    mo::check(h, "mo_pbinfo");
    button_info(PRESSES, button);
}

void mo_rbinfo(MOUSE *h, int button) {
    mo::check(h, "mo_rbinfo");
    button_info(RELEASES, button);
}

void mo_clim(MOUSE *h, int min, int max) {
    mo::check(h, "mo_clim");
    pair(X_LIMITS, min, max);
}

void mo_rlim(MOUSE *h, int min, int max) {
    mo::check(h, "mo_rlim");
    pair(Y_LIMITS, min, max);
}

// A near buffer has no far address here (ES:DX 0:0); the driver draws no
// graphics pointer in text modes and only records what it is given.
void mo_sgcursor(MOUSE *h, int hot_x, int hot_y, const void *masks) {
    mo::check(h, "mo_sgcursor");
    in.x.bx = uint16_t(hot_x);
    in.x.cx = uint16_t(hot_y);
    far_call(GRAPHICS_POINTER, uint32_t(FP_SEG(masks)) << 16 | FP_OFF(masks));
}

void mo_scursor(MOUSE *h, int type, int screen_mask, int cursor_mask) {
    mo::check(h, "mo_scursor");
    in.x.bx = uint16_t(type);
    pair(TEXT_POINTER, screen_mask, cursor_mask);
}

void mo_motion(MOUSE *h) {
    mo::check(h, "mo_motion");
    mo::call(MOTION);
    record.mickey_x = int16_t(out.x.cx);
    record.mickey_y = int16_t(out.x.dx);
}

// The driver knows a native routine by the far address the platform gives it.
void mo_task(MOUSE *h, int mask, MOUSE_TASK routine) {
    mo::check(h, "mo_task");
    in.x.cx = uint16_t(mask);
    far_call(USER_ROUTINE, pc_taskaddr(routine));
}

void mo_lpon(MOUSE *h) {
    mo::check(h, "mo_lpon");
    mo::call(LIGHT_PEN_ON);
}

void mo_lpoff(MOUSE *h) {
    mo::check(h, "mo_lpoff");
    mo::call(LIGHT_PEN_OFF);
}

void mo_ratio(MOUSE *h, int y_ratio, int x_ratio) {
    mo::check(h, "mo_ratio");
    pair(RATIO, x_ratio, y_ratio);
}

} // extern "C"
