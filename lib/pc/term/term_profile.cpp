// term_profile.cpp: the one place the terminal's name is looked at: colour depth,
// erase behaviour, cursor style, the modes we set and how they are given back, and
// the family of key sequences.
#include "pc/term/term_profile.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "pc/env_vars.h"
#include "pc/machine.h"
#include "pc/term/terminfo.h"

namespace pc::term {

namespace {

// Given back on exit: the end of any synchronized update, colours, autowrap,
// cursor style and visibility, keypad and paste modes, mouse reporting, main screen.
constexpr char kGiveBack[] = "\x1b[?2026l\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h\x1b[?1l\x1b>\x1b[?2004l"
                             "\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?1049l";
// The Linux console knows neither synchronized updates nor DECSCUSR; its cursor
// shape goes back with "CSI ? 0 c". Its mouse reports are the old ones only.
constexpr char kGiveBackLinux[] = "\x1b[0m\x1b[?7h\x1b[?0c\x1b[?25h\x1b[?1l\x1b>\x1b[?1000l"
                                  "\x1b[?1049l";

// Mouse reporting: presses, releases and motion with a button down, in SGR
// coordinates. The Linux console reports presses and releases (given it by gpm)
// in the old form of three bytes, and knows neither motion nor SGR coordinates.
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
constexpr char kMouseOnLinux[] = "\x1b[?1000h";
constexpr char kMouseOffLinux[] = "\x1b[?1000l";

bool has(const char *s, const char *part) {
    return s && std::strstr(s, part);
}
bool is(const char *s, const char *v) {
    return s && std::strcmp(s, v) == 0;
}
bool starts(const char *s, const char *prefix) {
    return s && std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

KeyDialect dialect_of(const char *term) {
    if (starts(term, "linux")) return KeyDialect::Linux;
    if (starts(term, "rxvt")) return KeyDialect::Rxvt;
    if (starts(term, "xterm") || starts(term, "screen") || starts(term, "tmux"))
        return KeyDialect::Xterm;
    return KeyDialect::Any;
}

} // namespace

ColorMode color_mode_from_env(const char *winlib_colors, const char *colorterm, const char *term) {
    if (is(winlib_colors, "terminal")) return ColorMode::Terminal16;
    if (is(winlib_colors, "truecolor") || is(winlib_colors, "24bit")) return ColorMode::TrueColor;
    if (is(winlib_colors, "256")) return ColorMode::Palette256;
    if (is(winlib_colors, "16")) return ColorMode::Ansi16;
    if (is(winlib_colors, "mono")) return ColorMode::Mono;
    if (is(colorterm, "truecolor") || is(colorterm, "24bit")) return ColorMode::TrueColor;
    if (has(term, "256col") || has(term, "direct")) return ColorMode::Palette256;
    if (!term || is(term, "dumb") || has(term, "vt100") || has(term, "vt220") || has(term, "-mono"))
        return ColorMode::Mono;
    return ColorMode::Ansi16;
}

bool color_setting_known(const char *v) {
    if (!v || !*v) return true;
    for (const char *known : {"terminal", "truecolor", "24bit", "256", "16", "mono"})
        if (is(v, known)) return true;
    return false;
}

TermProfile profile_for(const TermEnv &env) {
    TermProfile p;
    const char *term = env.term && *env.term ? env.term : nullptr;
    bool linux_console = starts(term, "linux");
    bool dumb = !term || is(term, "dumb");
    p.colors = color_mode_from_env(env.winlib_colors, env.colorterm, term);
    // GNU screen erases to the default colour; tmux (even as TERM=screen) and
    // the others fill erased cells with the current background.
    p.caps.bce = env.in_tmux || !starts(term, "screen");
    p.caps.sync_update = !linux_console;
    p.caps.rep = starts(term, "xterm") && !env.in_screen; // without a terminfo entry: xterm's kin
    // Only xterm itself is known to repeat any character; a multiplexer between it
    // and us repeats only single-byte ones.
    p.caps.rep_any = env.xterm_version && *env.xterm_version && !env.in_tmux && !env.in_screen;
    p.caps.ech = !dumb;
    p.caps.style = linux_console ? TermCaps::CursorStyle::LinuxConsole
                   : dumb        ? TermCaps::CursorStyle::None
                                 : TermCaps::CursorStyle::Decscusr;
    p.mouse = !dumb;
    p.mouse_on = linux_console ? kMouseOnLinux : kMouseOn;
    p.mouse_off = linux_console ? kMouseOffLinux : kMouseOff;
    p.give_back = linux_console ? kGiveBackLinux : kGiveBack;
    p.keys = dialect_of(term);
    p.suspend_key = env.suspend;
    p.name = term ? term : "";
    return p;
}

void apply_terminfo(TermProfile &p, const TermInfoCaps &info, bool in_tmux, bool in_screen) {
    if (!info.found) return;
    p.caps.rep = info.rep && !in_screen;
    p.caps.ech = info.ech || in_tmux;
    p.caps.hpa = info.hpa;
    p.caps.vpa = info.vpa;
}

void check_terminal_settings() {
    const char *colors = env::text("WINLIB_COLORS");
    if (!color_setting_known(colors))
        config_error("unknown WINLIB_COLORS " + env::shown(colors) +
                     " (choose terminal, truecolor, 256, 16 or mono)");
    env::flag("WINLIB_SUSPEND");
}

const TermProfile &terminal_profile() {
    static const TermProfile profile = [] {
        TermEnv env;
        env.term = getenv("TERM");
        env.colorterm = getenv("COLORTERM");
        env.in_tmux = getenv("TMUX") != nullptr;
        env.in_screen = getenv("STY") != nullptr;
        env.xterm_version = getenv("XTERM_VERSION");
        check_terminal_settings();
        env.winlib_colors = env::text("WINLIB_COLORS");
        env.suspend = env::flag("WINLIB_SUSPEND");
        TermProfile p = profile_for(env);
        apply_terminfo(p, read_terminfo(env.term), env.in_tmux, env.in_screen);
        // tmux shows no pixels of its own programs: blocks unless asked otherwise.
        static constexpr PixelProtocol kProtocols[] = {PixelProtocol::blocks, PixelProtocol::sixel,
                                                       PixelProtocol::kitty};
        const int g = env::choice("WINLIB_GRAPHICS", {"blocks", "sixel", "kitty"}, -1);
        p.pixels = g >= 0                       ? kProtocols[g]
                   : env.in_tmux || !p.caps.ech ? PixelProtocol::blocks
                                                : PixelProtocol::automatic;
        return p;
    }();
    return profile;
}

} // namespace pc::term
