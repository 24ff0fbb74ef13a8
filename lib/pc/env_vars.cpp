// env_vars.cpp: checked reading of the environment's settings.
#include "env_vars.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "machine.h"

namespace pc::env {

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
    config_error("unknown " + std::string(name) + " '" + v + "' (choose " + names + ")");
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

bool parse_int(const char *text, long lo, long hi, long &out) {
    if (!text || !*text) return false;
    if (!(*text >= '0' && *text <= '9') && *text != '-') return false;
    char *end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

} // namespace pc::env
