// mouse_driver.h: the mouse driver: its int 33h entry and the hooks the PC calls
// (polls, mode sets, power-up), and its hardware side, for the backends and the test
// API: a mouse attached or not, movement and buttons. C++ only.
#ifndef WINLIB_PC_MOUSE_DRIVER_H
#define WINLIB_PC_MOUSE_DRIVER_H

#include <cstdint>

#include "pc/machine.h"

namespace pc {

constexpr int kMouseButtons = 3; // left, right, middle (the driver reports two)
constexpr int kPixelsPerCell = 8;

// One button's counters, as functions 5 and 6 report them.
struct MouseButtonState {
    uint16_t presses, releases;   // since the last function 5 / 6 call for it
    int16_t press_x, press_y;     // position of the last press
    int16_t release_x, release_y; // position of the last release
};

// The driver's state. It lives in the shared machine state, so a program run
// with system() finds the mouse as its parent left it.
struct MouseState {
    uint8_t attached;       // a mouse is there: a terminal that reports it, or a test
    uint8_t was_reset;      // a program reset the driver (the terminal starts reporting)
    uint8_t light_pen;      // light-pen emulation (functions 0Dh/0Eh): recorded only
    uint8_t drawn;          // the software pointer is in video memory now
    int16_t shown;          // show counter: 0 shown, below 0 hidden
    int16_t x, y;           // pointer position in pixels
    int16_t phys_x, phys_y; // where the mouse itself last was (motion counts from it)
    uint16_t buttons;       // bit 0 left, bit 1 right, bit 2 middle
    MouseButtonState button[kMouseButtons];
    int16_t min_x, max_x, min_y, max_y; // limits (functions 7 and 8)
    uint16_t pointer_type;              // 0 software text pointer, 1 hardware cursor
    uint16_t screen_mask, cursor_mask;  // software pointer (or the cursor's lines)
    int16_t hot_x, hot_y;               // graphics pointer (function 9): recorded
    uint16_t shape_seg, shape_off;
    uint16_t mickey_x, mickey_y;            // motion counters since the last function 0Bh
    uint16_t ratio_x, ratio_y;              // mickeys per 8 pixels (function 0Fh)
    int16_t rest_x, rest_y;                 // eighths of a mickey not yet counted
    uint16_t task_mask, task_seg, task_off; // user routine (function 0Ch)
    uint16_t task_owner;                    // the program that set it
    uint16_t pending;                       // events since the last poll
    uint8_t in_task;                        // the user routine is running
    uint8_t phys_known;                     // phys_x/phys_y hold a real position
    uint32_t drawn_at;                      // linear address of the pointer's cell
    uint16_t drawn_under;                   // the cell it covers
    uint16_t resets;                        // resets so far
    uint8_t script_unseen;                  // a scripted action the program has not looked at
};

MouseState &mouse_state(Machine &m);

// The mouse driver, int 33h (lib/pc/mouse_driver.cpp; its hardware side in
// mouse_driver.h). Without a mouse attached it answers as no driver installed.
void mouse_interrupt(Machine &m, REGS &r, SREGS &s);
// True for the int 33h functions that read the mouse (a poll, as keyboard tests
// are): the reset, position, press and release information, motion counters.
bool mouse_call_reads(uint16_t function);
// Around a video mode set (before: true, then false): the mouse driver takes its
// software pointer off the screen and puts it on the new one.
void mouse_video_change(Machine &m, bool before);
// At every poll, after the backend's turn: the mouse driver's user routine.
void mouse_poll(Machine &m);
// A fresh machine runs a fresh program: the driver forgets the routines' addresses.
void mouse_forget_routines();

// Event bits of the user routine's mask.
namespace mouse_event {
constexpr uint16_t kMove = 0x01;
constexpr uint16_t press(int button) {
    return uint16_t(0x02 << (2 * button));
}
constexpr uint16_t release(int button) {
    return uint16_t(0x04 << (2 * button));
}
} // namespace mouse_event

// The hardware side: a mouse plugged in (or taken away), moved to an absolute
// position in pixels, a button going down or up at the present position.
void mouse_attach(Machine &m, bool attached);
void mouse_move_to(Machine &m, int x, int y);
void mouse_button(Machine &m, int button, bool down);
// While the hardware text pointer is shown, the display's cursor is the
// pointer's: its cell and its scan lines. False otherwise.
bool mouse_hardware_cursor(Machine &m, int &row, int &col, uint8_t &start, uint8_t &end);

// A scripted run paces its mouse actions by the program's looks at the mouse, as
// a user's hand is paced: an action waits until the program has reset the driver
// (a terminal reports no mouse before that), and comes at a mouse read (functions
// 3, 5, 6, 0Bh), or at any poll while the program's user routine is set; what
// follows an action in the script waits until the program had a later look (a
// later read, or its routine ran), so no press or release goes unseen.
// `mouse_read`: the poll belongs to a read. True when the next action may come now.
bool mouse_script_ready(Machine &m, bool mouse_read);
// True when the program has looked at the mouse since the last scripted action.
bool mouse_script_seen(Machine &m);
// The program waits for a key: the actions before it happened, and it has seen them.
void mouse_script_settled(Machine &m);

} // namespace pc

#endif
