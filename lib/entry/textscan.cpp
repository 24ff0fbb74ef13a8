/* textscan.cpp: the number readers behind the typed fields: integers and reals in
 * the manner of a formatted scan, with values held back from overflow. */
#include "entry/textscan.h"

#include <charconv>
#include <cstring>

namespace entry {
namespace {
constexpr int64_t VALUE_CAP = 1000000000000000; // 10^15: no field holds more digits
constexpr int REAL_TOKEN = 96;                  // longest real the reader converts

bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
const char *skip_spaces(const char *s) {
    while (is_space(*s))
        ++s;
    return s;
}
} // namespace

int scan_ints(const char *s, int width, int64_t *out, int n) {
    int count = 0;
    while (count < n) {
        s = skip_spaces(s);
        if (!*s) return count == 0 ? SCAN_EMPTY : count;
        int left = width > 0 ? width : -1; // characters this number may still use
        bool negative = false;
        if (*s == '+' || *s == '-') {
            negative = *s == '-';
            ++s;
            --left;
        }
        if (left == 0 || !is_digit(*s)) return count;
        int64_t v = 0;
        while (left != 0 && is_digit(*s)) {
            if (v < VALUE_CAP) v = v * 10 + (*s - '0');
            ++s;
            --left;
        }
        out[count++] = negative ? -v : v;
    }
    return count;
}

int scan_real(const char *s, double *out) {
    s = skip_spaces(s);
    if (!*s) return SCAN_EMPTY;
    char token[REAL_TOKEN];
    int len = 0;
    if (*s == '-') token[len++] = '-';
    if (*s == '+' || *s == '-') ++s;
    int digits = 0;
    bool point = false;
    for (; len < REAL_TOKEN - 1; ++s) {
        if (is_digit(*s)) {
            ++digits;
        } else if (*s == '.' && !point) {
            point = true;
        } else {
            break;
        }
        token[len++] = *s;
    }
    if (digits == 0) return 0;
    const auto res = std::from_chars(token, token + len, *out);
    return res.ec == std::errc() ? 1 : 0;
}

void blank_literals(const char *text, const char *literals, char *buf, int size) {
    int i = 0;
    for (; i < size - 1 && text[i]; ++i)
        buf[i] = std::strchr(literals, text[i]) ? ' ' : text[i];
    buf[i] = '\0';
}
} // namespace entry
