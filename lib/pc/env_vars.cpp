// env_vars.cpp: checked reading of the environment's settings.
#include "pc/env_vars.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/cp437.h"

namespace pc {

[[noreturn]] void config_error(const std::string &message) {
    // The values in a message are shown cut and escaped (env::shown); this is the
    // last guard for any that is not: no control byte reaches the terminal.
    std::string text = message.substr(0, 1024);
    for (char &c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    fflush(stdout);
    fprintf(stderr, "winlib: %s\n", text.c_str());
    fflush(stderr);
    exit(2); // no machine is registered for the exit hooks yet
}

} // namespace pc

namespace pc::env {

// Treats an empty variable as unset, and the readers below build on that: each gives its own "not
// chosen" result, such as the caller's number, an empty path or -1. A value that is present but
// bad goes to config_error, which ends the program, so they need no failure result. parse_int
// stands apart, taking the text itself and returning false on failure.
const char *text(const char *name) {
    const char *v = getenv(name);
    return v && *v ? v : nullptr;
}

int choice(const char *name, std::initializer_list<const char *> choices, int unset) {
    const char *v = text(name);
    if (!v) return unset;
    int i = 0;
    std::string names;
    for (const char *c : choices) {
        if (std::strcmp(v, c) == 0) return i;
        names += (i == 0 ? "" : i + 1 == int(choices.size()) ? " or " : ", ");
        names += c;
        ++i;
    }
    config_error("unknown " + std::string(name) + " " + shown(v) + " (choose " + names + ")");
}

bool flag(const char *name) {
    return choice(name, {"0", "1"}, 0) == 1;
}

std::string path(const char *name, size_t max_bytes) {
    const char *v = text(name);
    if (!v) return {};
    size_t n = std::strlen(v);
    if (n > max_bytes)
        config_error(std::string(name) + " is " + std::to_string(n) + " bytes long (at most " +
                     std::to_string(max_bytes) + ")");
    return v;
}

namespace {

// One to two digits at `p` worth at most `max`; advances `p` past them.
bool clock_field(const char *&p, unsigned max, unsigned &out) {
    unsigned v = 0;
    int digits = 0;
    for (; digits < 2 && *p >= '0' && *p <= '9'; ++p, ++digits)
        v = v * 10 + unsigned(*p - '0');
    // On failure out is untouched, though p may have moved.
    if (digits == 0 || v > max) return false;
    out = v;
    return true;
}

} // namespace

int32_t time_of_day(const char *name) {
    constexpr unsigned kLastHour = 23, kLastMinute = 59, kLastSecond = 59;
    const char *v = text(name);
    if (!v) return -1;
    const char *p = v;
    unsigned h = 0, m = 0, s = 0;
    bool ok = clock_field(p, kLastHour, h) && *p++ == ':' && clock_field(p, kLastMinute, m);
    if (ok && *p == ':') ok = clock_field(++p, kLastSecond, s);
    if (!ok || *p != '\0')
        config_error(std::string(name) + " " + shown(v) + " is not a time of day HH:MM[:SS]");
    return int32_t(h * 3600 + m * 60 + s);
}

std::string shown(std::string_view value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "'";
    size_t i = 0;
    while (i < value.size() && i < kShownBytes) {
        const auto c = static_cast<unsigned char>(value[i]);
        char32_t cp = 0;
        size_t n = c >= 0x80 ? decode_utf8(value.data() + i, value.size() - i, cp) : 1;
        if (c >= 0x80 && n > 0) { // well-formed UTF-8 (a file name's) as it is
            out.append(value.data() + i, n);
            i += n;
        } else if (c < 0x20 || c == 0x7F || c >= 0x80 || c == '\\') {
            out += "\\x", out += kHex[c >> 4], out += kHex[c & 15];
            ++i;
        } else {
            out += char(c);
            ++i;
        }
    }
    out += "'";
    if (i < value.size()) out += "... (" + std::to_string(value.size()) + " bytes)";
    return out;
}

bool parse_int(const char *text, long lo, long hi, long &out) {
    if (!text || !*text) return false;
    // strtol alone would accept leading blanks or a plus sign.
    if (!(*text >= '0' && *text <= '9') && *text != '-') return false;
    char *end = nullptr;
    // Cleared first because strtol sets errno on overflow but never resets it.
    errno = 0;
    long v = std::strtol(text, &end, 10);
    // A lone "-" converts nothing, leaving end on the sign, and is refused.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

} // namespace pc::env
