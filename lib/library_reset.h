// library_reset.h: puts the whole library above the PC back to its load-time state
// (tests run many cases in one process). C++ only.
#ifndef WINLIB_LIBRARY_RESET_H
#define WINLIB_LIBRARY_RESET_H

namespace winlib {

// Every layer's state to its defaults: help buffers freed and its file closed, live
// forms freed, open windows' records and pictures freed (the screen is not touched),
// the mouse record cleared, the public variables at their load-time values, the far
// slots emptied. Reset the PC after it, so the screen and DOS memory start fresh too.
void reset_library();

} // namespace winlib

#endif
