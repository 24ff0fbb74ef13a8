// dos_strings.cpp: the DOS compilers' additions to stdlib.h and string.h:
// number conversions in any radix, random(n), case changes and comparisons.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "stdlib.h"
#include "string.h"
#include "winlib/pc.h"

namespace {

// Writes numbers as text and changes, reverses and compares strings in buffers the caller owns.
// itoa, ltoa and ultoa meet in to_text, which takes an unsigned value and a separate sign; stricmp
// and strcmpi are strnicmp without a practical limit. The _f functions hand over to the standard
// ones, whose rules on overlap and null pointers therefore apply.
constexpr const char *kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int kMaxRadix = 36;

// Writes `value` in `radix` (2-36), with a minus sign when `negative`.
char *to_text(unsigned long value, bool negative, char *out, int radix) {
    if (!out) return out;
    if (radix < 2 || radix > kMaxRadix) {
        out[0] = 0;
        return out;
    }
    // Room for the longest case, 64 binary digits of a 64-bit long; the sign goes straight to out.
    char tmp[72];
    int n = 0;
    // Digits come lowest first and are reversed below: 26 in radix 16 gives a, then 1, and ends as
    // 1a. Testing at the end lets 0 produce one digit.
    do {
        tmp[n++] = kDigits[value % unsigned(radix)];
        value /= unsigned(radix);
    } while (value);
    int at = 0;
    if (negative) out[at++] = '-';
    while (n)
        out[at++] = tmp[--n];
    out[at] = 0;
    return out;
}

unsigned long magnitude(long v) {
    // Subtracts in unsigned arithmetic, because negating the smallest long would overflow.
    return v < 0 ? 0ul - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
}

} // namespace

extern "C" {

char *itoa(int value, char *string, int radix) {
    // The DOS compilers write a minus sign in radix 10 only; in other radixes the
    // bits of the unsigned value.
    if (radix == 10) return to_text(magnitude(value), value < 0, string, radix);
    // Passing through unsigned keeps int's width: with a 32-bit int, -1 in radix 16 is ffffffff
    // even where long is wider.
    return to_text(static_cast<unsigned>(value), false, string, radix);
}

char *ltoa(long value, char *string, int radix) {
    if (radix == 10) return to_text(magnitude(value), value < 0, string, radix);
    return to_text(static_cast<unsigned long>(value), false, string, radix);
}

char *ultoa(unsigned long value, char *string, int radix) {
    return to_text(value, false, string, radix);
}

int winlib_random(int num) {
    // Yields 0 to num - 1; the test also keeps zero out of the division.
    return num > 0 ? rand() % num : 0;
}

// Seeded from the PC's clock (the tick count since midnight, int 1Ah AH=00h), so
// that a run started at a fixed WINLIB_TIME draws the same numbers again.
void randomize(void) {
    REGS r{};
    r.h.ah = 0x00;
    int86(0x1A, &r, &r);
    srand((unsigned(r.x.cx) << 16) | r.x.dx);
}

unsigned _rotl(unsigned value, int count) {
    unsigned v = value & 0xFFFFu, n = unsigned(count) & 15u;
    return n ? ((v << n) | (v >> (16 - n))) & 0xFFFFu : v;
}

unsigned _rotr(unsigned value, int count) {
    return _rotl(value, 16 - (count & 15));
}

unsigned long _lrotl(unsigned long value, int count) {
    unsigned long v = value & 0xFFFFFFFFul, n = unsigned(count) & 31u;
    return n ? ((v << n) | (v >> (32 - n))) & 0xFFFFFFFFul : v;
}

unsigned long _lrotr(unsigned long value, int count) {
    return _lrotl(value, 32 - (count & 31));
}

char *strupr(char *s) {
    // The cast matters because toupper is undefined for negative char values other than EOF.
    for (char *p = s; p && *p; ++p)
        *p = char(toupper(static_cast<unsigned char>(*p)));
    return s;
}

char *strlwr(char *s) {
    for (char *p = s; p && *p; ++p)
        *p = char(tolower(static_cast<unsigned char>(*p)));
    return s;
}

char *strrev(char *s) {
    if (!s) return s;
    // j stays one past the right-hand character, so an empty string ends the loop without j - 1
    // being formed.
    for (size_t i = 0, j = strlen(s); i + 1 < j; ++i, --j) {
        char t = s[i];
        s[i] = s[j - 1];
        s[j - 1] = t;
    }
    return s;
}

int strnicmp(const char *s1, const char *s2, size_t maxlen) {
    for (size_t i = 0; i < maxlen; ++i) {
        int a = tolower(static_cast<unsigned char>(s1[i]));
        int b = tolower(static_cast<unsigned char>(s2[i]));
        // Stops at the first difference or at a shared end: Abc against abd gives 99 - 100 = -1.
        if (a != b || !a) return a - b;
    }
    return 0;
}

int stricmp(const char *s1, const char *s2) {
    return strnicmp(s1, s2, size_t(-1));
}

int strcmpi(const char *s1, const char *s2) {
    return strnicmp(s1, s2, size_t(-1));
}

void *_fmemcpy(void *dest, const void *src, size_t n) {
    return memcpy(dest, src, n);
}

void *_fmemset(void *s, int c, size_t n) {
    return memset(s, c, n);
}

int _fmemcmp(const void *s1, const void *s2, size_t n) {
    return memcmp(s1, s2, n);
}

char *_fstrcpy(char *dest, const char *src) {
    return strcpy(dest, src);
}

size_t _fstrlen(const char *s) {
    return strlen(s);
}
}
