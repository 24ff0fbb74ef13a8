// script_file.h: reading a key script file whole, refusing a folder and anything
// past a size limit (which an endless device meets).
#ifndef WINLIB_PC_SCRIPT_FILE_H
#define WINLIB_PC_SCRIPT_FILE_H

#include <cstddef>
#include <string>

namespace pc {

// The largest key script read: far more than any session types, small enough
// that a runaway source is refused before it costs memory.
constexpr size_t kMaxScriptFileBytes = size_t(4) << 20;

enum class ScriptFileError { none, cannot_open, not_a_file, too_large, read_failed };

// Reads the file at `path` into `text`: a file, a device or a pipe (a FIFO, a
// shell's process substitution) is read up to `limit` bytes; a folder, a file past
// the limit or a read error is refused (`text` left empty) and said in `detail` too
// ("is a folder", "is larger than 4 MiB", "cannot be read: <reason>").
ScriptFileError read_script_file(const char *path, size_t limit, std::string &text,
                                 std::string &detail);

} // namespace pc

#endif
