// mouse_driver.cpp: int 33h functions 0 to 0Fh over the driver's state: reset, the
// show counter and the software text pointer in video memory, position, buttons
// and their counters, limits, motion counters, the user routine and its poll.
#include "pc/mouse_driver.h"
#include "pc/program_buffers.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pc/bios_video.h"
#include "pc/bounded_memory.h"
#include "pc/video_graphics.h"
#include "winlib/pcmouse.h"

namespace pc {
namespace {

constexpr uint16_t kDriverAnswer = 0xFFFF; // function 0: a driver is installed
constexpr uint16_t kReportedButtons = 2;
constexpr uint16_t kDefaultScreenMask = 0x77FF; // keep the character, blink and bright
constexpr uint16_t kDefaultCursorMask = 0x7700; // invert the colours
constexpr uint16_t kDefaultRatioX = 8, kDefaultRatioY = 16;

// Native user routines by the offsets the driver knows them under (offset i + 1).
std::vector<MOUSE_TASK> &task_table() {
    static std::vector<MOUSE_TASK> table;
    return table;
}

MOUSE_TASK task_at(uint16_t seg, uint16_t off) {
    // A routine named by FP_SEG/FP_OFF of its own address.
    if (is_alias_segment(seg)) {
        uint8_t *p = alias_resolve(seg, off);
        return p ? reinterpret_cast<MOUSE_TASK>(p) : nullptr;
    }
    const auto &t = task_table();
    if (seg != kProgramCodeSeg || off == 0 || off > t.size()) return nullptr;
    return t[off - 1];
}

int16_t clamp16(int v, int lo, int hi) {
    return int16_t(std::clamp(v, lo, hi));
}

uint32_t pointer_cell(Machine &m, const MouseState &s, bool &on_screen) {
    int row = s.y / kPixelsPerCell, col = s.x / kPixelsPerCell;
    on_screen = s.x >= 0 && s.y >= 0 && row < m.rows() && col < m.cols();
    const uint32_t at = video::page_start(m, m.active_page()) + uint32_t(row * m.cols() + col) * 2;
    if (!mem::span(m, at, 2)) on_screen = false;
    return at;
}

// The software pointer comes out of video memory: the covered cell goes back.
void erase(Machine &m, MouseState &s) {
    if (!s.drawn) return;
    s.drawn = 0;
    mem::write16(m, s.drawn_at, s.drawn_under);
}

// While shown, the software pointer is (cell AND screen mask) XOR cursor mask.
void draw(Machine &m, MouseState &s) {
    // Nothing is shown before a program has reset the driver.
    if (s.drawn || s.shown != 0 || s.pointer_type != 0 || !s.attached || !s.was_reset) return;
    if (video::graphics_active(m)) return; // the text pointer has no cells to mark there
    bool on_screen = false;
    uint32_t at = pointer_cell(m, s, on_screen);
    if (!on_screen) return;
    uint16_t under = mem::read16(m, at);
    mem::write16(m, at, uint16_t((under & s.screen_mask) ^ s.cursor_mask));
    s.drawn = 1;
    s.drawn_at = at;
    s.drawn_under = under;
}

void redraw(Machine &m, MouseState &s) {
    erase(m, s);
    draw(m, s);
}

void clamp_position(MouseState &s) {
    s.x = clamp16(s.x, s.min_x, s.max_x);
    s.y = clamp16(s.y, s.min_y, s.max_y);
}

void reset_driver(Machine &m, MouseState &s) {
    erase(m, s);
    const uint8_t attached = s.attached, phys_known = s.phys_known;
    const uint16_t buttons = s.buttons, resets = uint16_t(s.resets + 1);
    const int16_t phys_x = s.phys_x, phys_y = s.phys_y;
    std::memset(&s, 0, sizeof s);
    s.attached = attached;
    s.was_reset = 1;
    s.light_pen = 1;
    s.phys_known = phys_known;
    s.resets = resets;
    s.buttons = buttons;
    s.phys_x = phys_x, s.phys_y = phys_y;
    s.shown = -1;
    s.max_x = int16_t(m.cols() * kPixelsPerCell - 1);
    s.max_y = int16_t(m.rows() * kPixelsPerCell - 1);
    s.x = int16_t(m.cols() * kPixelsPerCell / 2);
    s.y = int16_t(m.rows() * kPixelsPerCell / 2);
    s.screen_mask = kDefaultScreenMask;
    s.cursor_mask = kDefaultCursorMask;
    s.ratio_x = kDefaultRatioX;
    s.ratio_y = kDefaultRatioY;
}

// Functions 7 and 8: a range given either way round.
void set_limits(Machine &m, MouseState &s, int16_t &lo, int16_t &hi, uint16_t a, uint16_t b) {
    int16_t x = int16_t(a), y = int16_t(b);
    lo = std::min(x, y);
    hi = std::max(x, y);
    clamp_position(s);
    redraw(m, s);
}

// Functions 5 and 6.
void button_info(MouseState &s, REGS &r, bool presses) {
    uint16_t which = r.x.bx;
    r.x.ax = s.buttons;
    if (which >= kMouseButtons) {
        r.x.bx = 0;
        r.x.cx = uint16_t(s.x), r.x.dx = uint16_t(s.y);
        return;
    }
    MouseButtonState &b = s.button[which];
    if (presses) {
        r.x.bx = b.presses, b.presses = 0;
        r.x.cx = uint16_t(b.press_x), r.x.dx = uint16_t(b.press_y);
    } else {
        r.x.bx = b.releases, b.releases = 0;
        r.x.cx = uint16_t(b.release_x), r.x.dx = uint16_t(b.release_y);
    }
}

// Motion of `pixels` on one axis in mickeys at `ratio` mickeys per 8 pixels; the
// eighths left over wait in `rest` for the next motion.
uint16_t mickeys(int pixels, uint16_t ratio, int16_t &rest) {
    long eighths = long(pixels) * ratio + rest;
    long whole = eighths / kPixelsPerCell;
    rest = int16_t(eighths - whole * kPixelsPerCell);
    return uint16_t(whole);
}

} // namespace

MouseState &mouse_state(Machine &m) {
    return m.mouse_record();
}

bool mouse_call_reads(uint16_t function) {
    return function == 0x00 || function == 0x03 || function == 0x05 || function == 0x06 ||
           function == 0x0B;
}

void mouse_interrupt(Machine &m, REGS &r, SREGS &sr) {
    MouseState &s = mouse_state(m);
    if (!s.attached) return; // no driver installed: the registers come back as they went
    switch (r.x.ax) {
    case 0x00:
        reset_driver(m, s);
        r.x.ax = kDriverAnswer;
        r.x.bx = kReportedButtons;
        break;
    case 0x01:
        if (s.shown < 0 && ++s.shown == 0) draw(m, s);
        break;
    case 0x02:
        if (s.shown == 0) erase(m, s);
        --s.shown;
        break;
    case 0x03:
        r.x.bx = s.buttons;
        r.x.cx = uint16_t(s.x), r.x.dx = uint16_t(s.y);
        break;
    case 0x04:
        s.x = int16_t(r.x.cx), s.y = int16_t(r.x.dx);
        clamp_position(s);
        redraw(m, s);
        break;
    case 0x05: button_info(s, r, true); break;
    case 0x06: button_info(s, r, false); break;
    case 0x07: set_limits(m, s, s.min_x, s.max_x, r.x.cx, r.x.dx); break;
    case 0x08: set_limits(m, s, s.min_y, s.max_y, r.x.cx, r.x.dx); break;
    case 0x09: // graphics pointer: nothing to draw in text modes
        s.hot_x = int16_t(r.x.bx), s.hot_y = int16_t(r.x.cx);
        s.shape_seg = sr.es, s.shape_off = r.x.dx;
        break;
    case 0x0A:
        if (r.x.bx > 1) break;
        erase(m, s);
        s.pointer_type = r.x.bx;
        s.screen_mask = r.x.cx, s.cursor_mask = r.x.dx;
        draw(m, s);
        break;
    case 0x0B:
        r.x.cx = s.mickey_x, r.x.dx = s.mickey_y;
        s.mickey_x = s.mickey_y = 0;
        break;
    case 0x0C:
        s.task_mask = r.x.cx;
        s.task_seg = sr.es, s.task_off = r.x.dx;
        s.task_owner = m.own_psp();
        s.pending = 0;
        break;
    case 0x0D: s.light_pen = 1; break;
    case 0x0E: s.light_pen = 0; break;
    case 0x0F:
        if (r.x.cx >= 1 && r.x.cx <= 0x7FFF) s.ratio_x = r.x.cx;
        if (r.x.dx >= 1 && r.x.dx <= 0x7FFF) s.ratio_y = r.x.dx;
        break;
    default: break;
    }
}

void mouse_attach(Machine &m, bool attached) {
    MouseState &s = mouse_state(m);
    if (!attached) erase(m, s);
    s.attached = attached;
}

void mouse_move_to(Machine &m, int x, int y) {
    MouseState &s = mouse_state(m);
    x = std::clamp(x, -0x8000, 0x7FFF), y = std::clamp(y, -0x8000, 0x7FFF);
    if (!s.phys_known) s.phys_x = int16_t(x), s.phys_y = int16_t(y), s.phys_known = 1;
    s.mickey_x = uint16_t(s.mickey_x + mickeys(x - s.phys_x, s.ratio_x, s.rest_x));
    s.mickey_y = uint16_t(s.mickey_y + mickeys(y - s.phys_y, s.ratio_y, s.rest_y));
    s.phys_x = int16_t(x), s.phys_y = int16_t(y);
    int16_t old_x = s.x, old_y = s.y;
    s.x = int16_t(x), s.y = int16_t(y);
    clamp_position(s);
    if (s.x == old_x && s.y == old_y) return;
    s.pending |= mouse_event::kMove;
    redraw(m, s);
}

void mouse_button(Machine &m, int button, bool down) {
    MouseState &s = mouse_state(m);
    if (button < 0 || button >= kMouseButtons) return;
    const uint16_t bit = uint16_t(1u << button);
    if (bool(s.buttons & bit) == down) return;
    MouseButtonState &b = s.button[button];
    if (down) {
        s.buttons |= bit;
        ++b.presses;
        b.press_x = s.x, b.press_y = s.y;
        s.pending |= mouse_event::press(button);
    } else {
        s.buttons &= uint16_t(~bit);
        ++b.releases;
        b.release_x = s.x, b.release_y = s.y;
        s.pending |= mouse_event::release(button);
    }
}

void mouse_video_change(Machine &m, bool before) {
    MouseState &s = mouse_state(m);
    if (before)
        erase(m, s);
    else
        draw(m, s);
}

bool mouse_hardware_cursor(Machine &m, int &row, int &col, uint8_t &start, uint8_t &end) {
    const MouseState &s = mouse_state(m);
    if (!s.attached || !s.was_reset || s.pointer_type != 1 || s.shown != 0) return false;
    row = s.y / kPixelsPerCell, col = s.x / kPixelsPerCell;
    start = uint8_t(s.screen_mask), end = uint8_t(s.cursor_mask);
    return true;
}

// The running program set the user routine: it hears of every event at each poll.
bool routine_listens(Machine &m, const MouseState &s) {
    return s.task_mask && task_at(s.task_seg, s.task_off) && s.task_owner == m.own_psp() &&
           m.current_psp() == m.own_psp();
}

bool mouse_script_ready(Machine &m, bool mouse_read) {
    MouseState &s = mouse_state(m);
    if (mouse_read) s.script_unseen = 0; // this read looks at all that came before
    return s.was_reset && !s.script_unseen && (mouse_read || routine_listens(m, s));
}

bool mouse_script_seen(Machine &m) {
    return !mouse_state(m).script_unseen;
}

void mouse_script_settled(Machine &m) {
    mouse_state(m).script_unseen = 0;
}

void mouse_poll(Machine &m) {
    MouseState &s = mouse_state(m);
    if (!s.pending || s.in_task) return;
    // Only the program that set the routine runs it (a child program has code of
    // its own); the events wait for it.
    if (s.task_mask && (s.task_owner != m.own_psp() || m.current_psp() != m.own_psp())) return;
    const uint16_t events = uint16_t(s.pending & s.task_mask);
    s.pending = 0;
    MOUSE_TASK task = task_at(s.task_seg, s.task_off);
    if (task) s.script_unseen = 0; // the routine had its look at what happened
    if (!events || !task) return;
    REGS r{};
    r.x.ax = events;
    r.x.bx = s.buttons;
    r.x.cx = uint16_t(s.x), r.x.dx = uint16_t(s.y);
    r.x.si = s.mickey_x, r.x.di = s.mickey_y;
    s.in_task = 1;
    task(events, &r);
    s.in_task = 0;
}

} // namespace pc

void pc::mouse_forget_routines() {
    task_table().clear();
}

extern "C" uint32_t pc_taskaddr(MOUSE_TASK routine) {
    if (!routine) return 0;
    auto &t = pc::task_table();
    auto it = std::find(t.begin(), t.end(), routine);
    if (it == t.end()) it = t.insert(t.end(), routine);
    return uint32_t(pc::kProgramCodeSeg) << 16 | uint32_t(it - t.begin() + 1);
}
