// screen_dump.h: screen dumps (WINLIB_DUMP): the shown page as text, one line per
// row in UTF-8, optionally followed by its attributes in hex.
#ifndef WINLIB_PC_SCREEN_DUMP_H
#define WINLIB_PC_SCREEN_DUMP_H

#include <string>

#include "pc/machine.h"

namespace pc {

// The rows of `view` as dump text: characters, then, with `attrs`, the
// "--- attributes" block.
std::string format_screen(const ScreenView &view, bool attrs);
// Exit status of a run whose dump cannot be written.
constexpr int kDumpErrorStatus = 2;

// Opens `path` for appending dumps (creating it) as this process's dump file: a
// regular file, a pipe, a FIFO that a program reads, or a terminal. False with
// `error` saying why otherwise (a FIFO without a reader fails at once).
bool open_dump_file(const char *path, std::string &error);
// Appends screen number n+1 to the machine's dump file, headed
// "=== <n> <why> cursor=<row>,<col>", then " size=<cols>x<rows>" for a screen other
// than 80 x 25, and with the attributes the words pictures need where the screen
// differs from a colour screen's defaults (blink=0 cursor_shape=S,E char_height=H
// mono=1). Nothing happens without a dump file. A write that fails ends the program
// with a message and kDumpErrorStatus.
void write_dump(Machine &machine, const char *why);
// The exit screen, from the exit handlers: written like write_dump, then the
// file is closed, and a failing write or close ends the program at once.
void write_exit_dump(Machine &machine);

} // namespace pc

#endif
