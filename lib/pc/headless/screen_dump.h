// screen_dump.h: screen dumps (WINLIB_DUMP): the shown page as text, one line per
// row in UTF-8, optionally followed by its attributes in hex.
#ifndef WINLIB_PC_SCREEN_DUMP_H
#define WINLIB_PC_SCREEN_DUMP_H

#include <string>

#include "machine.h"

namespace pc {

// The rows of `view` as dump text: characters, then, with `attrs`, the
// "--- attributes" block.
std::string format_screen(const ScreenView &view, bool attrs);
// Appends screen number n+1 to the machine's dump file, headed
// "=== <n> <why> cursor=<row>,<col>", then " size=<cols>x<rows>" for a screen other
// than 80 x 25, and with the attributes the words pictures need where the screen
// differs from a colour screen's defaults (blink=0 cursor_shape=S,E char_height=H
// mono=1). Nothing happens without a dump file.
void write_dump(Machine &machine, const char *why);

} // namespace pc

#endif
