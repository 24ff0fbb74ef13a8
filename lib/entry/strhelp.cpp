/* strhelp.cpp: string helpers of the data-entry module: justify, centre and trim
 * blanks in place, find a pattern or a character from a start index. */
#include <cstring>

#include "winlib/entry.h"

namespace {
constexpr char BLANK = ' ';

size_t leading_blanks(const char *s) {
    size_t n = 0;
    while (s[n] == BLANK)
        ++n;
    return n;
}
size_t trailing_blanks(const char *s, size_t len) {
    size_t n = 0;
    while (n < len && s[len - 1 - n] == BLANK)
        ++n;
    return n;
}
} // namespace

// A null string is an empty one: each helper leaves it as it is.
extern "C" char *wns_ljust(char *s) {
    if (!s) return s;
    const size_t len = std::strlen(s);
    const size_t lead = leading_blanks(s);
    if (lead == 0 || lead == len) return s;
    std::memmove(s, s + lead, len - lead);
    std::memset(s + len - lead, BLANK, lead);
    return s;
}

extern "C" char *wns_rjust(char *s) {
    if (!s) return s;
    const size_t len = std::strlen(s);
    const size_t trail = trailing_blanks(s, len);
    if (trail == 0 || trail == len) return s;
    std::memmove(s + trail, s, len - trail);
    std::memset(s, BLANK, trail);
    return s;
}

extern "C" char *wns_center(char *s, char *buf, int width) {
    if (!buf) return s;
    const size_t len = s ? std::strlen(s) : 0;
    if (width < 0 || len >= static_cast<size_t>(width)) return s;
    const size_t gap = static_cast<size_t>(width) - len;
    const size_t left = gap / 2;
    std::memset(buf, BLANK, left);
    if (len) std::memcpy(buf + left, s, len);
    std::memset(buf + left + len, BLANK, gap - left);
    buf[width] = '\0';
    return buf;
}

extern "C" char *wns_trim(char *s, int how) {
    if (!s || !*s) return s;
    const bool lead = how == 1 || how == 3;
    const bool trail = how == 2 || how == 3;
    if (trail) {
        const size_t len = std::strlen(s);
        s[len - trailing_blanks(s, len)] = '\0';
    }
    if (lead) {
        const size_t n = leading_blanks(s);
        if (n) std::memmove(s, s + n, std::strlen(s + n) + 1);
    }
    return s;
}

extern "C" int wns_instr(const char *s, const char *pattern, int start) {
    if (!s) s = "";
    if (!pattern) pattern = "";
    if (start < 0 || static_cast<size_t>(start) > std::strlen(s)) return -1;
    const size_t plen = std::strlen(pattern);
    for (const char *p = s + start; *p; ++p)
        if (std::strncmp(p, pattern, plen) == 0) return static_cast<int>(p - s);
    return -1;
}

extern "C" int wns_inchr(const char *s, int ch, int start) {
    if (!s) s = "";
    if (start < 0 || static_cast<size_t>(start) > std::strlen(s)) return -1;
    const char c = static_cast<char>(ch);
    for (const char *p = s + start; *p; ++p)
        if (*p == c) return static_cast<int>(p - s);
    return -1;
}
