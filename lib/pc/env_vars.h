// env_vars.h: the WINLIB_* settings read from the environment, each checked one way:
// a bad value ends the program with a "winlib: ..." message and status 2.
#ifndef WINLIB_PC_ENV_VARS_H
#define WINLIB_PC_ENV_VARS_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pc {

// Fatal problems of the PC itself (bad environment, malformed key script): a
// message on stderr, exit status 2.
[[noreturn]] void config_error(const std::string &message);

} // namespace pc

namespace pc::env {

// The variable's text; null when it is unset or empty (both mean "not chosen").
const char *text(const char *name);

// Index of the variable's value among `choices`; `unset` when it is not chosen.
// Any other value is a configuration error naming the choices.
int choice(const char *name, std::initializer_list<const char *> choices, int unset);

// A yes/no setting: unset or "0" is false, "1" is true, anything else an error.
bool flag(const char *name);

// A path of at most `max_bytes` bytes (empty when unset); a longer one is an
// error, never cut to a different file's name.
std::string path(const char *name, size_t max_bytes);

// A time of day HH:MM[:SS] (one or two digits each) as seconds after midnight;
// -1 when it is not chosen. Any other value is an error.
int32_t time_of_day(const char *name);

// A setting's value as a message shows it, in quotes: at most kShownBytes of it
// (then "..."), control bytes and bytes that are no UTF-8 as \xNN, so that a
// runaway or binary value cannot flood or garble the terminal. The limit leaves
// the long file names of real folders whole.
constexpr size_t kShownBytes = 256;
std::string shown(std::string_view value);

// A whole decimal number in [lo, hi] written with nothing else; false otherwise.
// For values this system passes to its own children (descriptor numbers).
bool parse_int(const char *text, long lo, long hi, long &out);

} // namespace pc::env

#endif
