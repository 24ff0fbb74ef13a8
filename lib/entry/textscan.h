/* textscan.h: readers that turn field text into numbers the way a formatted scan
 * does (blanks skipped, optional sign, decimal digits), without overflow. */
#ifndef WINLIB_TEXTSCAN_H
#define WINLIB_TEXTSCAN_H

#include <cstdint>

namespace entry {
constexpr int SCAN_EMPTY = -1; // the text held nothing but blanks

// Reads up to n integers separated by blanks, each at most width characters long
// (sign included; 0: no limit). Returns SCAN_EMPTY when the input ended before the
// first number, else the count of numbers read (it stops at the first non-number).
// Values are kept within +-10^15, far beyond any field, so nothing can overflow.
int scan_ints(const char *s, int width, int64_t *out, int n);

// Reads one real: blanks, an optional sign, digits with an optional point.
// Returns SCAN_EMPTY, 0 (no number) or 1.
int scan_real(const char *s, double *out);

// Copy of text into buf (size bytes, cut to fit) with every one of the characters
// in `literals` made a blank, so that fixed-layout fields scan as plain numbers.
void blank_literals(const char *text, const char *literals, char *buf, int size);
} // namespace entry

#endif
