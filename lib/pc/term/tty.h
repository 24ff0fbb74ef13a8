// tty.h: the real terminal while a program holds it: raw mode, the alternate
// screen and the modes we set, given back on every way out (exit, signals, crashes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pc::term {

// Events the signal handlers leave for the program's next poll.
struct TtyEvents {
    bool resized = false;     // SIGWINCH
    bool resumed = false;     // SIGCONT after the terminal was given back: take it again
    bool child_ended = false; // SIGCHLD: a program run with system() drew on the terminal
};

// Called first by the owner's handler of a signal that ends the program, with
// that signal, before the terminal is given back (async-signal-safe code only).
void set_fatal_hook(void (*hook)(int sig));

class Tty {
  public:
    // Opens the terminal: input from standard input (or /dev/tty), output to a
    // descriptor of its own so standard output can be captured. `owner` takes the
    // terminal (raw mode, alternate screen, handlers); a child program started by
    // the owner finds it taken and only draws. False when there is no terminal.
    bool open(bool owner);
    // Gives the terminal back (idempotent): modes, cursor, colours, main screen.
    void restore();
    bool owner() const { return owner_; }
    int in_fd() const { return in_fd_; }
    int out_fd() const { return out_fd_; }
    // The terminal's size (rows, columns); 25 x 80 when it cannot say.
    void size(int &rows, int &cols) const;
    // Turns the terminal's mouse reporting on (given back with the other modes).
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
    bool owner_ = false;
    int in_fd_ = -1, out_fd_ = -1;
};

} // namespace pc::term
