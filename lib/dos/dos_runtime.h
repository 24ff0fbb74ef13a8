// dos_runtime.h: the runtime's own state as a whole, for tests that power up a
// fresh PC in one process: forget the text window, the pushed-back key, the
// unread rest of a cscanf line and the speaker's tone.
#ifndef WINLIB_DOS_RUNTIME_H
#define WINLIB_DOS_RUNTIME_H

namespace dos {

void reset_conio();
void reset_input();
void reset_sound();

inline void reset_runtime() {
    reset_conio();
    reset_input();
    reset_sound();
}

} // namespace dos

#endif
