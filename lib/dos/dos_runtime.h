// dos_runtime.h: the runtime's own state as a whole, for tests that power up a
// fresh PC in one process: forget the text window, the pushed-back key, the
// unread rest of a cscanf line, the speaker's tone and the graphics library.
#ifndef WINLIB_DOS_RUNTIME_H
#define WINLIB_DOS_RUNTIME_H

namespace dos {

// Keeps a message for standard error, written when the program has ended and
// the terminal is back (written on the PC's screen it would vanish with it).
void say_at_exit(const char *message);

void reset_conio();
void reset_input();
void reset_sound();
namespace graph {
void reset_graphics(); // graph_setup.cpp: closed, every setting as at start
}

inline void reset_runtime() {
    reset_conio();
    reset_input();
    reset_sound();
    graph::reset_graphics();
}

} // namespace dos

#endif
