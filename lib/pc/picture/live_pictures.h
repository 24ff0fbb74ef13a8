// live_pictures.h: pictures a running program takes of its own screen: the one
// named by WINLIB_SHOT at exit, and numbered ones at the key WINLIB_SHOT_KEY
// names (terminal runs), which the program never sees.
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace pc::picture {

// Checks WINLIB_SHOT and WINLIB_SHOT_KEY; a bad value is a configuration error.
void check_picture_settings();
// At exit: the picture WINLIB_SHOT names, if any (a message when it fails).
void save_exit_picture(const Machine &m);
// The PC key code WINLIB_SHOT_KEY names, or 0 when unset.
uint16_t picture_key();
// A numbered picture now: WINLIB_SHOT's name (or winlib-shot.png) with -1, -2
// ... before the extension, the first number not taken yet.
void save_numbered_picture(const Machine &m);

} // namespace pc::picture
