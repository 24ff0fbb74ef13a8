// key_script.h: key scripts (WINLIB_KEYS): key names, quoted strings typed key by
// key, 0x codes, `!` for keys typed while the program runs, `#` comments, and
// mouse actions: "@row,col" moves to a cell (0-based), "LDown" "LUp" "LClick"
// (and R..., M... for the right and middle buttons) press, release or click,
// "LClick@row,col" moves there first. A script with mouse actions brings a
// mouse; each action happens at the next poll (a `!` changes nothing), or
// before the key when the program waits for one.
#ifndef WINLIB_PC_KEY_SCRIPT_H
#define WINLIB_PC_KEY_SCRIPT_H

#include <string>
#include <string_view>
#include <vector>

#include "pc/headless/script_state.h"

namespace pc {

struct KeyScript {
    std::vector<ScriptKey> keys;
    std::string error; // empty when the script is well formed; else "line N: what"
};

KeyScript parse_key_script(std::string_view text);
// Reads and parses a script file; a missing or malformed file is a configuration
// error (message on stderr, exit status 2).
std::vector<ScriptKey> load_key_script_file(const char *path);

} // namespace pc

#endif
