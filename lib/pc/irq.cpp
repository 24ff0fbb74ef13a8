// irq.cpp: the program's routines of the timer (08h) and keyboard (09h)
// interrupts, and their delivery by a timer signal on the program's thread.
//
// A routine runs at the PC's polls (the points where the BIOS has interrupts on)
// and, while the program runs code of its own, from the signal: on a terminal at
// every signal, headless only while the program makes no call of the PC between
// two signals (it spins), so that a program that calls the PC keeps the virtual
// clock it had. Inside a call of the PC, or with interrupts off (disable()), a
// signal's delivery waits until the call ends or interrupts come back.
#include "pc/irq.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <unistd.h>

#include "pc/machine.h"
#include "pc/ports.h"

namespace pc {

namespace detail {
volatile sig_atomic_t hold_depth = 0;
volatile sig_atomic_t calls_made = 0;
volatile sig_atomic_t delivery_waits = 0;
} // namespace detail

namespace {

constexpr int kSignalFromRtMin = 5;           // SIGRTMIN + 5
constexpr long kTerminalPeriodNs = 5'000'000; // a tick is 55 ms: found within 5 ms
constexpr long kHeadlessPeriodNs = 1'000'000; // each signal polls the virtual clock
constexpr int kHeadlessPollsPerSignal = 10;   // 10 ms of virtual time a real 1 ms
constexpr int kKeyQueue = 32;
constexpr uint8_t kBreakBit = 0x80;

struct Irq {
    pc_user_routine timer = nullptr;    // 08h, null: the BIOS's
    pc_user_routine keyboard = nullptr; // 09h, null: the BIOS's
    pc_user_routine bios_tick = nullptr;
    uint8_t port60 = 0;
    uint16_t latched = 0; // the key whose make code port 60h holds
    bool latched_valid = false;
    uint16_t queue[kKeyQueue] = {};
    int queue_head = 0, queue_count = 0;
    unsigned keys_raised = 0;
    bool in_routine = false;
    bool armed = false;
    bool headless = true;
    timer_t timer_id{};
    Machine *machine = nullptr;
};
Irq g_irq;
using detail::calls_made;     // calls of the PC, counted for the headless rule
using detail::delivery_waits; // a delivery waits for a call's end
using detail::hold_depth;
sig_atomic_t g_calls_seen = 0;

bool interrupts_on(Machine &m) {
    return m.port_state().interrupts_on != 0;
}

void run_routine(pc_user_routine r) {
    bool was = g_irq.in_routine;
    g_irq.in_routine = true;
    r();
    g_irq.in_routine = was;
}

// What the PC does when an interrupt may come now: a poll, which runs the tick
// routines that are due and raises the keys that came.
void deliver_now() {
    if (!g_irq.machine) return;
    IrqHold hold;
    const int polls = g_irq.headless ? kHeadlessPollsPerSignal : 1;
    // A key ends the batch: the program runs between two keystrokes, as between
    // two interrupts of a real keyboard.
    const unsigned raised = g_irq.keys_raised;
    for (int i = 0; i < polls && g_irq.keys_raised == raised; ++i)
        g_irq.machine->poll(PollKind::ticks);
}

void on_signal(int) {
    const int saved = errno;
    if (g_irq.in_routine || !g_irq.machine) {
        // a routine is running: the next signal comes soon enough
    } else if (hold_depth > 0 || !interrupts_on(*g_irq.machine)) {
        if (!g_irq.headless) delivery_waits = 1;
    } else if (!g_irq.headless || calls_made == g_calls_seen) {
        deliver_now();
    }
    g_calls_seen = calls_made;
    errno = saved;
}

void arm(Machine &m) {
    g_irq.machine = &m;
    g_irq.headless = m.headless();
    if (g_irq.armed) return;
    const int sig = SIGRTMIN + kSignalFromRtMin;
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    if (sigaction(sig, &sa, nullptr) != 0) return;
    sigevent sev{};
    sev.sigev_notify = SIGEV_THREAD_ID;
    sev.sigev_signo = sig;
    sev._sigev_un._tid = gettid(); // the program's own thread, not any thread
    if (timer_create(CLOCK_MONOTONIC, &sev, &g_irq.timer_id) != 0) return;
    const long period = g_irq.headless ? kHeadlessPeriodNs : kTerminalPeriodNs;
    itimerspec its{{0, period}, {0, period}};
    if (timer_settime(g_irq.timer_id, 0, &its, nullptr) != 0) {
        timer_delete(g_irq.timer_id);
        return;
    }
    g_irq.armed = true;
}

// The key of a make or break code the BIOS's routine sees in port 60h.
void raise_key(Machine &m, uint16_t code) {
    const uint8_t scan = uint8_t(code >> 8);
    ++g_irq.keys_raised;
    g_irq.latched = code;
    g_irq.latched_valid = true;
    g_irq.port60 = scan;
    if (g_irq.keyboard)
        run_routine(g_irq.keyboard);
    else
        m.push_key(code);
    g_irq.latched_valid = false;
    g_irq.port60 = uint8_t(scan | kBreakBit);
    if (g_irq.keyboard) run_routine(g_irq.keyboard);
}

} // namespace

void detail::deliver_held() {
    if (hold_depth == 0 && delivery_waits && !g_irq.in_routine && g_irq.machine &&
        interrupts_on(*g_irq.machine)) {
        delivery_waits = 0;
        deliver_now();
    }
}

void irq_enabled() {
    detail::deliver_held();
}

void irq_reset() {
    if (g_irq.armed) {
        timer_delete(g_irq.timer_id);
        signal(SIGRTMIN + kSignalFromRtMin, SIG_IGN);
    }
    g_irq = Irq{};
    delivery_waits = 0;
}

} // namespace pc

extern "C" {

// The BIOS's keyboard routine, the old vector of 09h: a make code in port 60h
// puts its key into the type-ahead buffer.
static void bios_keyboard_routine(void) {
    pc::Irq &q = pc::g_irq;
    if ((q.port60 & pc::kBreakBit) || !q.latched_valid) return;
    if (uint8_t(q.latched >> 8) != q.port60) return;
    q.latched_valid = false;
    pc::Machine::get().push_key(q.latched);
}

// The BIOS's timer routine, the old vector of 08h: the tick's work, 1Ch included.
static void bios_timer_routine(void) {
    if (pc::g_irq.bios_tick) pc::g_irq.bios_tick();
}
}

namespace pc {

pc_user_routine irq_get_vector(int intno) {
    if (intno == 0x08) return g_irq.timer ? g_irq.timer : bios_timer_routine;
    return g_irq.keyboard ? g_irq.keyboard : bios_keyboard_routine;
}

void irq_set_vector(Machine &m, int intno, pc_user_routine routine) {
    pc_user_routine *slot = intno == 0x08 ? &g_irq.timer : &g_irq.keyboard;
    const pc_user_routine bios = intno == 0x08 ? bios_timer_routine : bios_keyboard_routine;
    *slot = routine == bios ? nullptr : routine;
    arm(m);
}

void irq_start(Machine &m) {
    arm(m);
}

bool irq_timer_hooked() {
    return g_irq.timer != nullptr;
}

void irq_timer_tick(pc_user_routine bios_tick) {
    g_irq.bios_tick = bios_tick;
    if (g_irq.timer)
        run_routine(g_irq.timer);
    else
        bios_tick();
}

bool irq_keystroke(Machine &m, uint16_t code) {
    if (!g_irq.keyboard) return m.push_key(code);
    if (g_irq.queue_count == kKeyQueue) return false;
    g_irq.queue[(g_irq.queue_head + g_irq.queue_count++) % kKeyQueue] = code;
    return true;
}

bool irq_keys_queued() {
    return g_irq.queue_count > 0;
}

uint8_t irq_port60() {
    return g_irq.port60;
}

void irq_deliver_pending(Machine &m) {
    if (g_irq.in_routine || !interrupts_on(m)) return;
    while (g_irq.queue_count > 0) {
        const uint16_t code = g_irq.queue[g_irq.queue_head];
        g_irq.queue_head = (g_irq.queue_head + 1) % kKeyQueue;
        --g_irq.queue_count;
        raise_key(m, code);
    }
}

} // namespace pc
