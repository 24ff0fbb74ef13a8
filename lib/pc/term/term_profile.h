// term_profile.h: what this terminal is and what we may send it, decided once from
// TERM, COLORTERM, TMUX and the WINLIB_* settings, and handed to the renderer, the
// tty code and the key decoder.
#pragma once

#include <cstdint>

#include "pc/term/colors.h"
#include "pc/term/terminfo.h"

namespace pc::term {

// The renderer's part of the profile.
struct TermCaps {
    bool bce = true;             // erasing fills with the current background colour
    bool sync_update = true;     // frames go inside synchronized-update marks (mode 2026)
    bool rep = false;            // a run of one glyph as the glyph and "repeat" (CSI n b)
    bool rep_any = false;        // "repeat" after any character, not only an ASCII one
    bool ech = true;             // blanks erased in place (CSI n X)
    bool hpa = true, vpa = true; // column-only (CSI n G) and row-only (CSI n d) moves
    enum class CursorStyle : uint8_t { Decscusr, LinuxConsole, None } style = CursorStyle::Decscusr;
};

// The marks around a frame when the terminal takes synchronized updates: it shows
// the frame whole at the end mark, never a half-drawn one.
inline constexpr char kSyncBegin[] = "\x1b[?2026h";
inline constexpr char kSyncEnd[] = "\x1b[?2026l";

// Which family of key sequences the terminal sends. Any accepts every family
// (the sequences of the families do not collide); the others leave out the
// private sequences of the rest.
enum class KeyDialect : uint8_t { Any, Xterm, Rxvt, Linux };

// How graphics screens are shown: half-block cells, sixel images, kitty's
// graphics protocol, or found out by asking the terminal (automatic).
enum class PixelProtocol : uint8_t { blocks, sixel, kitty, automatic };

struct TermProfile {
    ColorMode colors = ColorMode::Ansi16;
    PixelProtocol pixels = PixelProtocol::automatic; // WINLIB_GRAPHICS
    TermCaps caps;
    bool alt_screen = true;    // the program runs on the alternate screen
    bool mouse = true;         // mouse reporting is asked for once the mouse is reset
    const char *mouse_on = ""; // bytes that turn reporting on, and off
    const char *mouse_off = "";
    const char *give_back = ""; // bytes that give the terminal back (every mode we set, off)
    KeyDialect keys = KeyDialect::Any;
    bool suspend_key = false; // the terminal's suspend key (Ctrl+Z) suspends (WINLIB_SUSPEND=1)
    const char *name = "";    // TERM as given, for recordings' headers
};

// The environment a profile is made from (null: unset).
struct TermEnv {
    const char *term = nullptr, *colorterm = nullptr;
    bool in_tmux = false;
    bool in_screen = false;              // inside GNU screen (STY set)
    const char *xterm_version = nullptr; // XTERM_VERSION: set by xterm itself for its children
    const char *winlib_colors = nullptr; // already checked by color_setting_known
    bool suspend = false;
};

// The profile for `env` from what is built in (pure: no environment or database read).
TermProfile profile_for(const TermEnv &env);

// What the terminfo entry says, laid over a built-in profile: the sequences
// the entry offers (tmux erases characters though its entries do not say so; GNU
// screen repeats nothing, whatever entry TERM names inside it).
void apply_terminfo(TermProfile &p, const TermInfoCaps &info, bool in_tmux, bool in_screen = false);

// The profile of this process's environment and TERM's terminfo entry (the
// built-in profile alone when there is none), built at the first call; a bad
// WINLIB_COLORS or WINLIB_SUSPEND ends the program with status 2.
const TermProfile &terminal_profile();
// Checks WINLIB_COLORS and WINLIB_SUSPEND at start, in every display (a bad value
// ends the program with status 2, headless as on a terminal).
void check_terminal_settings();

// The colour depth: WINLIB_COLORS (terminal, truecolor or 24bit, 256, 16, mono)
// wins; else COLORTERM truecolor/24bit, a TERM naming 256 colours, TERM
// dumb/vt100-like for mono, and 16 otherwise. Null means unset.
ColorMode color_mode_from_env(const char *winlib_colors, const char *colorterm, const char *term);
// Whether a WINLIB_COLORS value is one of those (null and empty are: automatic).
bool color_setting_known(const char *winlib_colors);

} // namespace pc::term
