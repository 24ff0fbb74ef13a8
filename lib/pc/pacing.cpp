// pacing.cpp: the cost table, the speed (WINLIB_SPEED over the program's own
// default, max when neither is given), and the charges handed to the backend's clock.
#include "pc/pacing.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/env_vars.h"

extern "C" {
unsigned pc_pacing = 1; // until the speed is settled
}

namespace pc::pacing {
namespace {

constexpr uint32_t kUs = 1000; // nanoseconds

// Costs of the order of an 8 MHz AT with an EGA or VGA: a BIOS call is some
// hundreds of instructions, DOS walks its memory chain, and a cell written into
// video memory waits for the adapter. Calibrated so that a whole 80 x 25 screen
// written by one transfer takes about 1/20 s, and a small window moved across
// the screen ten times takes about half a second.
constexpr std::array<Cost, size_t(Work::count)> kCosts = {{
    {Work::video_call, "video call", 60 * kUs, "int 10h, any function"},
    {Work::keyboard_call, "keyboard call", 25 * kUs, "int 16h, any function"},
    {Work::timer_call, "timer call", 25 * kUs, "int 1Ah, any function"},
    {Work::dos_call, "DOS call", 150 * kUs, "int 21h, any function"},
    {Work::mouse_call, "mouse call", 40 * kUs, "int 33h, any function"},
    {Work::other_call, "other call", 25 * kUs, "any other interrupt"},
    {Work::port_access, "port access", 3 * kUs, "one inp or outp"},
    {Work::tick_read, "tick read", 2 * kUs, "one read of the tick count through peek"},
    {Work::transfer, "transfer", 50 * kUs, "one block move of the screen layer"},
    {Work::moved_cell, "moved cell", 1 * kUs, "each cell a block move copies"},
    {Work::video_cell, "video cell", 23 * kUs,
     "each cell written into video memory (block moves, BIOS writes, scrolls, mode sets)"},
}};

constexpr uint32_t kPcPermille = 1000;
constexpr double kMinFactor = 0.01, kMaxFactor = 1000;
constexpr const char *kSpeedVariable = "WINLIB_SPEED";
// Video memory in the 1 MiB space: A000:0000 up to the end of the text pages at C7FF:000F.
constexpr uint32_t kVideoFirst = 0xA0000, kVideoEnd = 0xC8000;

struct PacingState {
    int64_t program_default = -1; // pc_speed's, -1 none
    uint64_t remainder_ns = 0;    // charged but below a microsecond, at the speed
    uint64_t charged_ns = 0;      // at the pc speed
};
PacingState g_state;

// "max", "pc" or a factor; -1 for anything else.
int64_t parse_speed(const char *text) {
    if (!text) return -1;
    if (std::strcmp(text, "max") == 0) return 0;
    if (std::strcmp(text, "pc") == 0) return kPcPermille;
    if (!*text || std::strchr(" \t\n+-", *text)) return -1;
    char *end = nullptr;
    errno = 0;
    const double f = std::strtod(text, &end);
    if (errno || *end || !std::isfinite(f) || f < kMinFactor || f > kMaxFactor) return -1;
    return std::max<int64_t>(1, std::llround(f * kPcPermille));
}

int64_t env_speed() {
    const char *v = env::text(kSpeedVariable);
    if (!v) return -1;
    const int64_t s = parse_speed(v);
    if (s < 0)
        config_error(std::string("WINLIB_SPEED '") + v +
                     "' is not a speed (choose max, pc or a factor from 0.01 to 1000, such as 2)");
    return s;
}

} // namespace

namespace detail {
uint32_t speed_now = kUnresolved;

uint32_t resolve_speed() {
    const int64_t env = env_speed();
    const int64_t chosen = env >= 0 ? env : g_state.program_default;
    speed_now = chosen >= 0 ? uint32_t(chosen) : 0;
    pc_pacing = speed_now != 0;
    return speed_now;
}
} // namespace detail

std::span<const Cost> cost_table() {
    return kCosts;
}

uint32_t cost_ns(Work w) {
    return kCosts[size_t(w)].ns;
}

void set_program_default(uint32_t permille) {
    g_state.program_default = permille;
    detail::speed_now = detail::kUnresolved;
    pc_pacing = 1;
}

void check_setting() {
    env_speed();
}

void reset() {
    g_state = PacingState{};
    detail::speed_now = detail::kUnresolved;
    pc_pacing = 1;
}

void charge(Machine &m, Work w, uint64_t n) {
    const uint32_t speed = speed_permille();
    if (speed == 0 || n == 0) return;
    const uint64_t ns = uint64_t(cost_ns(w)) * n;
    g_state.charged_ns += ns;
    g_state.remainder_ns += ns * kPcPermille / speed;
    if (g_state.remainder_ns < kUs) return;
    const uint64_t us = g_state.remainder_ns / kUs;
    g_state.remainder_ns %= kUs;
    m.backend().pace(us);
}

namespace {

Work service_of(int intno) {
    switch (intno) {
    case PC_INT_VIDEO: return Work::video_call;
    case PC_INT_KEYBOARD: return Work::keyboard_call;
    case PC_INT_TIMER: return Work::timer_call;
    case PC_INT_DOS: return Work::dos_call;
    case PC_INT_MOUSE: return Work::mouse_call;
    default: return Work::other_call;
    }
}

// Cells of the rectangle (top, left)-(bottom, right) inside the screen.
uint64_t window_cells(Machine &m, int top, int left, int bottom, int right) {
    bottom = std::min(bottom, m.rows() - 1);
    right = std::min(right, m.cols() - 1);
    if (bottom < top || right < left) return 0;
    return uint64_t(bottom - top + 1) * uint64_t(right - left + 1);
}

// Cells int 10h writes for the registers `in` (after the call: a mode set clears the new screen).
uint64_t video_cells(Machine &m, const REGS &in) {
    const uint64_t screen = uint64_t(std::max(m.rows(), 0)) * uint64_t(std::max(m.cols(), 0));
    switch (in.h.ah) {
    case 0x00: return screen;
    case 0x06:
    case 0x07: return window_cells(m, in.h.ch, in.h.cl, in.h.dh, in.h.dl);
    case 0x09:
    case 0x0A:
    case 0x13: return std::min<uint64_t>(in.x.cx, screen);
    case 0x0E: return 1;
    default: return 0;
    }
}

bool in_video(Machine &m, const void *p) {
    const uint8_t *q = static_cast<const uint8_t *>(p);
    return q >= m.mem() + kVideoFirst && q < m.mem() + kVideoEnd;
}

} // namespace

void charge_interrupt(Machine &m, int intno, const REGS &in) {
    if (!paced()) return;
    charge(m, service_of(intno));
    if (intno == PC_INT_VIDEO) charge(m, Work::video_cell, video_cells(m, in));
}

void charge_move(Machine &m, const void *src, const void *dst, unsigned bytes) {
    (void)src;
    if (!paced()) return;
    const uint64_t cells = bytes / 2;
    charge(m, Work::transfer);
    charge(m, Work::moved_cell, cells);
    if (in_video(m, dst)) charge(m, Work::video_cell, cells);
}

uint64_t charged_ns() {
    return g_state.charged_ns;
}

} // namespace pc::pacing

extern "C" int pc_speed(const char *speed) {
    const int64_t s = pc::pacing::parse_speed(speed);
    if (s < 0) return 0;
    pc::pacing::set_program_default(uint32_t(s));
    return 1;
}

extern "C" void pc_moved(const void *src, const void *dst, unsigned bytes) {
    if (!pc::pacing::paced()) return;
    pc::pacing::charge_move(pc::Machine::get(), src, dst, bytes);
}
