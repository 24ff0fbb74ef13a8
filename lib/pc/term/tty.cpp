// tty.cpp: raw mode and the terminal's modes, the signal handlers that give the
// terminal back (and take it again after a stop), lending it in line modes to a
// program run with system(), and the replay of kept output.
#include "pc/term/tty.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "pc/cp437.h"
#include "pc/env_vars.h"

namespace pc::term {

namespace {

// Sent when the terminal is taken: alternate screen, keypad transmit mode (the
// key sequences terminfo describes), no autowrap, no bracketed paste.
constexpr char kTake[] = "\x1b[?1049h\x1b[?1h\x1b=\x1b[?7l\x1b[?2004l";
constexpr char kTakeMainScreen[] = "\x1b[?1h\x1b=\x1b[?7l\x1b[?2004l";
// Taken back after a program run with system(): lending never left the alternate
// screen, so it is not entered again with 1049 (that would save the child's pen
// and cursor over ours, and the terminals that keep one saved cursor would bring
// them back at the end). Mode 47 only switches screens, for a child that left it.
constexpr char kTakeBack[] = "\x1b[?47h\x1b[?1h\x1b=\x1b[?7l\x1b[?2004l";
// While a program run with system() has the terminal: the cursor shows (and
// mouse reporting is off).
constexpr char kLend[] = "\x1b[0m\x1b[?25h";

constexpr const char *kTermFdVariable = "WINLIB_TERM_FD";

// What the signal handlers need, kept where they can reach it without locks.
struct HandlerState {
    int out_fd = -1, in_fd = -1, kept_fd = -1, replay_fd = -1;
    const char *give_back = "";
    const char *take = kTake;
    const char *take_back = kTakeBack;
    const char *mouse_on_bytes = "", *mouse_off_bytes = ""; // the profile's
    termios saved{}, raw{};
    std::atomic<bool> taken{false};
    bool owner = false;
    volatile sig_atomic_t mouse_on = 0; // reporting asked for: set again after a stop
    volatile sig_atomic_t lent = 0;     // a program run with system() has the terminal
    volatile sig_atomic_t resized = 0, resumed = 0, child_ended = 0;
    struct sigaction old[NSIG] = {};
    bool installed[NSIG] = {};
};
HandlerState g;
void (*g_fatal_hook)(int) = nullptr;

void write_fd(int fd, const char *p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w, n -= size_t(w);
    }
}
void write_str(int fd, const char *s) {
    write_fd(fd, s, std::strlen(s));
}

// Async-signal-safe: raw mode, our modes, and mouse reporting when it was on.
// `when` is TCSAFLUSH at the start (what was typed before is not for us).
void take_terminal(int when = TCSADRAIN, bool back = false) {
    tcsetattr(g.in_fd, when, &g.raw);
    write_str(g.out_fd, back ? g.take_back : g.take);
    if (g.mouse_on) write_str(g.out_fd, g.mouse_on_bytes);
    g.taken = true;
}

// Async-signal-safe: only writes and tcsetattr.
void give_back_terminal() {
    if (!g.taken.exchange(false)) return;
    write_str(g.out_fd, g.give_back);
    tcsetattr(g.in_fd, TCSADRAIN, &g.saved);
}

// Prints the kept standard output on the normal screen, PC characters as
// UTF-8 (async-signal-safe: a stack buffer, reads and writes).
void replay_kept_output() {
    if (g.kept_fd < 0) return;
    char in[512], out[512 * 3];
    off_t at = 0;
    for (;;) {
        ssize_t n = pread(g.kept_fd, in, sizeof in, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        at += n;
        size_t k = 0;
        for (ssize_t i = 0; i < n; ++i) {
            uint8_t c = uint8_t(in[i]);
            if (c < 0x80)
                out[k++] = char(c);
            else
                k += pc::cp437_utf8(c, out + k);
        }
        write_fd(g.replay_fd, out, k);
    }
    g.kept_fd = -1;
}

void on_fatal(int sig) {
    if (g.owner) {
        if (g_fatal_hook) g_fatal_hook(sig);
        give_back_terminal();
        replay_kept_output();
    }
    // Die of the same signal, as the program would have without us (or let
    // its own handler, which was there first, have it).
    sigaction(sig, &g.old[sig], nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
}

void on_stop(int) {
    int saved_errno = errno;
    give_back_terminal();
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP); // stops here until SIGCONT
    struct sigaction sa {};
    sa.sa_handler = on_stop;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTSTP, &sa, nullptr);
    errno = saved_errno;
}

// Every mode is set again at once, so a program waiting for a key has its
// mouse reporting back too; the next poll repaints. Stopped by SIGSTOP the
// terminal was not given back, but the shell may have changed its modes.
void on_cont(int) {
    int saved_errno = errno;
    if (g.owner && !g.lent) take_terminal();
    g.resumed = 1;
    errno = saved_errno;
}
void on_winch(int) {
    g.resized = 1;
}
void on_child(int) {
    g.child_ended = 1;
}

void handle(int sig, void (*fn)(int), bool keep_program_handler) {
    struct sigaction sa {
    }, old{};
    sigaction(sig, nullptr, &old);
    // An ignored signal stays ignored; where asked, a program's own handler
    // stays too (it ends the program through exit, which gives the terminal back).
    if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) return;
    if (keep_program_handler && ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL)) return;
    g.old[sig] = old;
    g.installed[sig] = true;
    sa.sa_handler = fn;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART | (sig == SIGCHLD ? SA_NOCLDSTOP : 0);
    sigaction(sig, &sa, nullptr);
}

// Signals whose default action ends the process (with or without a core).
// Those a program may use for itself keep the program's own handler.
constexpr struct {
    int sig;
    bool program_may_handle;
} kEndingSignals[] = {
    {SIGTERM, false}, {SIGHUP, false},   {SIGSEGV, false},  {SIGABRT, false}, {SIGBUS, false},
    {SIGFPE, false},  {SIGILL, false},   {SIGTRAP, false},  {SIGSYS, false},  {SIGXCPU, false},
    {SIGXFSZ, false}, {SIGPIPE, true},   {SIGINT, true},    {SIGQUIT, true},  {SIGUSR1, true},
    {SIGUSR2, true},  {SIGALRM, true},   {SIGVTALRM, true}, {SIGPROF, true},  {SIGIO, true},
    {SIGPWR, true},   {SIGSTKFLT, true},
};

void install_ending_handlers() {
    for (auto s : kEndingSignals)
        handle(s.sig, on_fatal, s.program_may_handle);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        handle(sig, on_fatal, true);
}

void remove_handlers() {
    for (int sig = 1; sig < NSIG; ++sig)
        if (g.installed[sig] && sig != SIGWINCH && sig != SIGCHLD)
            sigaction(sig, &g.old[sig], nullptr), g.installed[sig] = false;
}

// Raw mode from the user's modes: no echo, no line editing, no output
// processing, keys as bytes (Ctrl+C and Ctrl+Z are keys). With the suspend
// key asked for, the terminal's suspend character stops the program; its
// interrupt and quit characters stay keys.
termios raw_from(const termios &user, bool suspend_key) {
    termios raw = user;
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (suspend_key) {
        raw.c_lflag |= ISIG;
        raw.c_cc[VINTR] = _POSIX_VDISABLE;
        raw.c_cc[VQUIT] = _POSIX_VDISABLE;
        raw.c_cc[VSUSP] = user.c_cc[VSUSP] != _POSIX_VDISABLE ? user.c_cc[VSUSP] : 0x1A;
    }
    return raw;
}

bool is_tty(int fd) {
    return fd >= 0 && isatty(fd);
}

// The terminal's output descriptor: the one the parent program passed on, else
// standard output when it is a terminal, else the controlling terminal.
int open_output(bool owner) {
    long inherited = -1;
    int fd = -1;
    if (!owner && env::parse_int(getenv(kTermFdVariable), 0, 1 << 20, inherited))
        fd = dup(int(inherited));
    else if (is_tty(STDOUT_FILENO))
        fd = dup(STDOUT_FILENO);
    if (!is_tty(fd)) {
        if (fd >= 0) close(fd);
        fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    if (!is_tty(fd)) {
        if (fd >= 0) close(fd);
        return -1;
    }
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

} // namespace

void set_fatal_hook(void (*hook)(int sig)) {
    g_fatal_hook = hook;
}

bool terminal_available() {
    if (is_tty(STDOUT_FILENO)) return true;
    int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool lend_terminal() {
    if (!g.owner || !g.taken || g.lent) return false;
    g.lent = 1;
    write_str(g.out_fd, kLend);
    write_str(g.out_fd, g.mouse_off_bytes);
    tcsetattr(g.in_fd, TCSADRAIN, &g.saved);
    return true;
}

void reclaim_terminal() {
    if (!g.lent) return;
    g.lent = 0;
    take_terminal(TCSADRAIN, true);
    g.child_ended = 1;
}

bool Tty::open(bool owner, const TermProfile &profile) {
    out_fd_ = open_output(owner);
    if (out_fd_ < 0) return false;
    // A child program whose input is not the terminal (one started in the
    // background gets /dev/null) must not take its parent's keys from it.
    in_fd_ = is_tty(STDIN_FILENO) ? STDIN_FILENO : owner ? out_fd_ : -1;
    owner_ = owner;
    g.out_fd = out_fd_, g.in_fd = in_fd_, g.owner = owner;
    g.give_back = profile.give_back;
    g.mouse_on_bytes = profile.mouse_on, g.mouse_off_bytes = profile.mouse_off;
    g.take = profile.alt_screen ? kTake : kTakeMainScreen;
    g.take_back = profile.alt_screen ? kTakeBack : kTakeMainScreen;
    if (owner) {
        if (tcgetattr(in_fd_, &g.saved) != 0) return false;
        g.raw = raw_from(g.saved, profile.suspend_key);
        take_terminal(TCSAFLUSH);
        install_ending_handlers();
        handle(SIGTSTP, on_stop, false);
        handle(SIGCONT, on_cont, false);
    } else {
        // Lent in the user's line modes (see lend_terminal): raw mode for our run.
        termios now{};
        if (tcgetattr(in_fd_, &now) == 0 && (now.c_lflag & (ICANON | ECHO))) {
            g.saved = now;
            g.raw = raw_from(now, profile.suspend_key);
            tcsetattr(in_fd_, TCSADRAIN, &g.raw);
            child_raw_ = true;
        }
    }
    handle(SIGWINCH, on_winch, false);
    handle(SIGCHLD, on_child, true);
    // A program run with system() finds the terminal and draws on it.
    if (owner) {
        char fd[16];
        int keep = dup(out_fd_); // inherited by children (not close-on-exec)
        std::snprintf(fd, sizeof fd, "%d", keep);
        setenv(kTermFdVariable, fd, 1);
    }
    return true;
}

void Tty::set_kept_output(int kept_fd, int to_fd) {
    g.kept_fd = owner_ ? kept_fd : -1;
    g.replay_fd = to_fd;
}

void Tty::restore() {
    if (owner_) {
        give_back_terminal();
        replay_kept_output();
        remove_handlers();
    } else if (child_raw_) {
        write_str(out_fd_, g.mouse_off_bytes);
        tcsetattr(in_fd_, TCSADRAIN, &g.saved);
        child_raw_ = false;
    }
}

void Tty::size(int &rows, int &cols) const {
    winsize ws{};
    if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows = ws.ws_row, cols = ws.ws_col;
    } else {
        rows = 25, cols = 80;
    }
}

void Tty::report_mouse() const {
    g.mouse_on = 1;
    write_str(out_fd_, g.mouse_on_bytes);
}

void Tty::write_all(const char *bytes, size_t n) const {
    write_fd(out_fd_, bytes, n);
}

TtyEvents Tty::take_events() {
    TtyEvents e;
    if (g.resized) g.resized = 0, e.resized = true;
    if (g.child_ended) g.child_ended = 0, e.child_ended = true;
    if (g.resumed) {
        g.resumed = 0;
        e.resumed = owner_;
    }
    return e;
}

} // namespace pc::term
