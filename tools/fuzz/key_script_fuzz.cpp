// key_script_fuzz.cpp: libFuzzer target for the key-script parser: any bytes give
// either keys or one error naming a line, in printable text (no control byte of
// the script reaches the message), and the same bytes always give the same result.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pc/env_vars.h"
#include "pc/headless/key_script.h"

// The parser reports malformed scripts as results; only the file loader ends the
// program (config_error, linked with the settings' messages), and no call here
// reaches it: an end is a failure the fuzzer reports.

namespace {

constexpr uint16_t kLastButton = 2; // left, right, middle

void check(bool ok) {
    if (!ok) __builtin_trap();
}

bool printable(std::string_view s) {
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool same(const pc::KeyScript &a, const pc::KeyScript &b) {
    if (a.error != b.error || a.keys.size() != b.keys.size()) return false;
    for (size_t i = 0; i < a.keys.size(); ++i) {
        const pc::ScriptKey &x = a.keys[i], &y = b.keys[i];
        if (x.code != y.code || x.typed_ahead != y.typed_ahead || x.kind != y.kind) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const pc::KeyScript s = pc::parse_key_script(text);
    if (!s.error.empty()) {
        check(s.keys.empty());
        check(s.error.rfind("line ", 0) == 0);
        check(printable(s.error));
        size_t lines = 1;
        for (const char c : text)
            lines += c == '\n';
        check(std::strtoul(s.error.c_str() + 5, nullptr, 10) <= lines);
    }
    for (const pc::ScriptKey &k : s.keys) {
        switch (k.kind) {
        case pc::ScriptKind::key: check(k.typed_ahead <= 1); break;
        case pc::ScriptKind::mouse_move: break; // row and column, a byte each
        case pc::ScriptKind::mouse_press:
        case pc::ScriptKind::mouse_release: check(k.code <= kLastButton); break;
        default: check(false);
        }
    }
    check(same(s, pc::parse_key_script(text)));
    return 0;
}
