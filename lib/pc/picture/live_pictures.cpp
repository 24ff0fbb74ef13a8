// live_pictures.cpp: the pictures a program takes of itself (WINLIB_SHOT, WINLIB_SHOT_KEY).
#include "pc/picture/live_pictures.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "pc/env_vars.h"
#include "pc/headless/key_script.h"
#include "pc/picture/picture_writer.h"

namespace pc::picture {
namespace {

// Both names also serve as the reason that save() prints when a picture fails, so the message
// shows which setting asked for it.
constexpr const char *kShotVariable = "WINLIB_SHOT";
constexpr const char *kKeyVariable = "WINLIB_SHOT_KEY";
constexpr const char *kDefaultNumbered = "winlib-shot.png";
constexpr int kMaxNumber = 100000;

const char *shot_path() {
    return env::text(kShotVariable);
}

// The key code of a key name as a key script writes it, or 0 when it names none.
uint16_t key_of(const char *name) {
    // The name goes through the key script parser, so it must yield exactly one entry and that
    // entry must be a key; two keys in a row, or an entry of another kind, give 0.
    KeyScript ks = parse_key_script(name);
    if (!ks.error.empty() || ks.keys.size() != 1 || ks.keys[0].kind != ScriptKind::key) return 0;
    return ks.keys[0].code;
}

void save(const Machine &m, const std::string &path, const char *why) {
    std::string error;
    // Scale 1 keeps one picture pixel per screen pixel. A failure is reported on stderr and the
    // program carries on.
    if (!write_picture(path, shot_of(m), 1, error))
        fprintf(stderr, "winlib: the picture of the screen (%s) failed: %s\n", why, error.c_str());
}

} // namespace

void check_picture_settings() {
    if (const char *p = shot_path(); p && format_of(p) == Format::unknown)
        config_error("WINLIB_SHOT " + env::shown(p) + " names no picture (.png, .html or .svg)");
    if (const char *k = env::text(kKeyVariable); k && !key_of(k))
        config_error("WINLIB_SHOT_KEY " + env::shown(k) + " is not a key name (such as F12)");
}

void save_exit_picture(const Machine &m) {
    if (const char *p = shot_path()) save(m, p, kShotVariable);
}

uint16_t picture_key() {
    const char *k = env::text(kKeyVariable);
    return k ? key_of(k) : 0;
}

void save_numbered_picture(const Machine &m) {
    std::string base = shot_path() ? shot_path() : kDefaultNumbered;
    // The number goes in before the last dot, so the name must have one: the default does, and
    // check_picture_settings reports a name without a known extension. "a.png" becomes "a-1.png",
    // then "a-2.png".
    size_t dot = base.rfind('.');
    for (int n = 1; n < kMaxNumber; ++n) {
        std::string path = base.substr(0, dot) + "-" + std::to_string(n) + base.substr(dot);
        struct stat st {};
        // A stat that succeeds means the name is taken, so earlier pictures are kept, those of
        // previous runs included.
        if (stat(path.c_str(), &st) == 0) continue;
        save(m, path, kKeyVariable);
        return;
    }
}

} // namespace pc::picture
