// tty.h: the real terminal while a program holds it: raw mode, the alternate
// screen and the modes we set, given back on every way out (exit, signals, crashes),
// lent to programs run with system(), and taken again after a stop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pc/term/term_profile.h"

namespace pc::term {

// Events the signal handlers and lent runs leave for the program's next poll.
struct TtyEvents {
    bool resized = false;     // SIGWINCH
    bool resumed = false;     // SIGCONT: the modes are set again, the picture must follow
    bool child_ended = false; // SIGCHLD, or a run with system() ended: repaint
};

// Called first by the owner's handler of a signal that ends the program, with
// that signal, before the terminal is given back (async-signal-safe code only).
void set_fatal_hook(void (*hook)(int sig));

// Whether a terminal can be shown on: standard output is one, or the process
// has a controlling terminal (/dev/tty).
bool terminal_available();

// Around a program run with system(): lends the terminal in the user's own
// line modes (echo, line editing, CR to NL; mouse reporting off) and takes it
// back afterwards (raw mode and every mode we set; the next poll repaints).
// lend_terminal is false, and reclaim_terminal must not follow, when this
// process does not hold the terminal.
bool lend_terminal();
void reclaim_terminal();

class Tty {
  public:
    // Opens the terminal: input from standard input (or /dev/tty), output to a
    // descriptor of its own so standard output can be captured. `owner` takes the
    // terminal (raw mode, alternate screen, handlers); a child program started by
    // the owner draws on it, and takes raw mode itself when it was lent in line
    // modes. False when there is no terminal.
    bool open(bool owner, const TermProfile &profile);
    // Gives the terminal back (idempotent): modes, cursor, colours, main screen.
    void restore();
    bool owner() const { return owner_; }
    int in_fd() const { return in_fd_; }
    int out_fd() const { return out_fd_; }
    // The terminal's size (rows, columns); 25 x 80 when it cannot say.
    void size(int &rows, int &cols) const;
    // Turns the terminal's mouse reporting on (given back with the other modes,
    // and set again after a stop).
    void report_mouse() const;
    // Writes all of `bytes` (one write unless the terminal takes less).
    void write_all(const char *bytes, size_t n) const;
    void write_all(const std::string &s) const { write_all(s.data(), s.size()); }
    // Takes the signal events that arrived since the last call.
    TtyEvents take_events();
    // Kept standard output to print after restore: read from `kept_fd`,
    // written to `to_fd` (where standard output went before it was caught).
    void set_kept_output(int kept_fd, int to_fd);

  private:
    bool owner_ = false, child_raw_ = false;
    int in_fd_ = -1, out_fd_ = -1;
};

} // namespace pc::term
