// cp437.h: the PC character set, code page 437, and its Unicode/UTF-8 forms
// (the graphic glyphs of 01h-1Fh and 7Fh included; 00h shows as a blank).
#ifndef WINLIB_PC_CP437_H
#define WINLIB_PC_CP437_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace pc {

extern const char32_t kCp437[256];

// UTF-8 of character `ch` written to `out` (at most 3 bytes); returns its length.
// Async-signal-safe.
size_t cp437_utf8(uint8_t ch, char *out);
// UTF-8 of character `ch`, appended to `out`.
void append_cp437_utf8(std::string &out, uint8_t ch);
// Code page 437 byte of a Unicode code point, or -1 where it has none.
int cp437_from_unicode(char32_t cp);
// Length of the UTF-8 sequence that starts with `lead` (1 to 4), or 0 when
// `lead` starts none (a continuation byte or an invalid one).
size_t utf8_length(uint8_t lead);
// Decodes one UTF-8 sequence at s[0..n); returns its length (0 if malformed or
// cut short) and the code point in `cp`.
size_t decode_utf8(const char *s, size_t n, char32_t &cp);

} // namespace pc

#endif
