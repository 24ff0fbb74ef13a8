// script_file.h: reading a key script file whole, refusing what is not a file or a
// pipe (a device that never ends, a directory) and anything past a size limit.
#ifndef WINLIB_PC_SCRIPT_FILE_H
#define WINLIB_PC_SCRIPT_FILE_H

#include <cstddef>
#include <string>

namespace pc {

// The largest key script read: far more than any session types, small enough
// that a runaway source is refused before it costs memory.
constexpr size_t kMaxScriptFileBytes = size_t(4) << 20;

// Reads the file at `path` into `text`. A regular file or a pipe (a FIFO, a shell's
// process substitution) is read up to `limit` bytes; anything else, a file past
// the limit or a read error leaves `error` saying what is wrong (false returned).
bool read_script_file(const char *path, size_t limit, std::string &text, std::string &error);

} // namespace pc

#endif
