// tty.cpp: raw mode and the terminal's modes, the signal handlers that give the
// terminal back (and take it again after a stop), and the replay of kept output.
#include "tty.h"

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

#include "cp437.h"

namespace pc::term {

namespace {

// Sent when the terminal is taken: alternate screen, keypad transmit mode (the
// key sequences terminfo describes), no autowrap, no bracketed paste.
constexpr char kTake[] = "\x1b[?1049h\x1b[?1h\x1b=\x1b[?7l\x1b[?2004l";
// Sent when it is given back: the end of any synchronized update, colours,
// autowrap, cursor style and visibility, keypad and paste modes, mouse
// reporting, main screen.
constexpr char kGiveBack[] = "\x1b[?2026l\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h\x1b[?1l\x1b>\x1b[?2004l"
                             "\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?1049l";
constexpr char kGiveBackLinux[] = "\x1b[0m\x1b[?7h\x1b[?0c\x1b[?25h\x1b[?1l\x1b>\x1b[?1000l"
                                  "\x1b[?1049l";
// Mouse reporting, once a program has reset the mouse: presses, releases and
// motion with a button down, in SGR coordinates.
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                 SIGABRT, SIGBUS, SIGFPE, SIGILL};

// What the signal handlers need, kept where they can reach it without locks.
struct HandlerState {
    int out_fd = -1, in_fd = -1, kept_fd = -1, replay_fd = -1;
    bool linux_console = false;
    termios saved{}, raw{};
    std::atomic<bool> taken{false};
    bool owner = false;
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

void take_terminal() {
    tcsetattr(g.in_fd, TCSAFLUSH, &g.raw);
    write_fd(g.out_fd, kTake, sizeof kTake - 1);
    g.taken = true;
}

// Async-signal-safe: only writes and tcsetattr.
void give_back_terminal() {
    if (!g.taken.exchange(false)) return;
    if (g.linux_console)
        write_fd(g.out_fd, kGiveBackLinux, sizeof kGiveBackLinux - 1);
    else
        write_fd(g.out_fd, kGiveBack, sizeof kGiveBack - 1);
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

void on_cont(int) {
    g.resumed = 1;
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

bool is_tty(int fd) {
    return fd >= 0 && isatty(fd);
}

} // namespace

void set_fatal_hook(void (*hook)(int sig)) {
    g_fatal_hook = hook;
}

bool Tty::open(bool owner) {
    const char *inherited = getenv("WINLIB_TERM_FD");
    if (!owner && inherited)
        out_fd_ = dup(atoi(inherited));
    else if (is_tty(STDOUT_FILENO))
        out_fd_ = dup(STDOUT_FILENO);
    if (!is_tty(out_fd_)) {
        if (out_fd_ >= 0) close(out_fd_);
        out_fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY);
    }
    if (!is_tty(out_fd_)) return false;
    fcntl(out_fd_, F_SETFD, FD_CLOEXEC);
    // A child program whose input is not the terminal (one started in the
    // background gets /dev/null) must not take its parent's keys from it.
    in_fd_ = is_tty(STDIN_FILENO) ? STDIN_FILENO : owner ? out_fd_ : -1;
    owner_ = owner;
    g.out_fd = out_fd_, g.in_fd = in_fd_, g.owner = owner;
    const char *term = getenv("TERM");
    g.linux_console = term && std::strncmp(term, "linux", 5) == 0;
    if (owner) {
        if (tcgetattr(in_fd_, &g.saved) != 0) return false;
        g.raw = g.saved;
        cfmakeraw(&g.raw); // no echo, no signals from keys (Ctrl+C is a key), no output processing
        g.raw.c_cc[VMIN] = 1;
        g.raw.c_cc[VTIME] = 0;
        take_terminal();
        for (int sig : kFatalSignals)
            handle(sig, on_fatal, sig == SIGINT || sig == SIGQUIT);
        handle(SIGTSTP, on_stop, false);
        handle(SIGCONT, on_cont, false);
    }
    handle(SIGWINCH, on_winch, false);
    handle(SIGCHLD, on_child, true);
    // A program run with system() finds the terminal and draws on it.
    if (owner) {
        char fd[16];
        int keep = dup(out_fd_); // inherited by children (not close-on-exec)
        std::snprintf(fd, sizeof fd, "%d", keep);
        setenv("WINLIB_TERM_FD", fd, 1);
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
        for (int sig : kFatalSignals)
            if (g.installed[sig]) sigaction(sig, &g.old[sig], nullptr), g.installed[sig] = false;
        for (int sig : {SIGTSTP, SIGCONT})
            if (g.installed[sig]) sigaction(sig, &g.old[sig], nullptr), g.installed[sig] = false;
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
    write_fd(out_fd_, kMouseOn, sizeof kMouseOn - 1);
}

void Tty::write_all(const char *bytes, size_t n) const {
    write_fd(out_fd_, bytes, n);
}

TtyEvents Tty::take_events() {
    TtyEvents e;
    if (g.resized) g.resized = 0, e.resized = true;
    if (g.child_ended) g.child_ended = 0, e.child_ended = true;
    if (g.resumed) {
        // Stopped by SIGTSTP (terminal given back) or by SIGSTOP (the shell
        // may have changed its modes meanwhile): take it again either way.
        g.resumed = 0;
        if (owner_) {
            take_terminal();
            e.resumed = true;
        }
    }
    return e;
}

} // namespace pc::term
