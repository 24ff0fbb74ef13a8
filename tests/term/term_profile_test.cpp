// The terminal profile: what each kind of terminal gets (colours, erase
// behaviour, cursor style, synchronized updates, mouse, give-back bytes, key
// dialect) from TERM, COLORTERM, TMUX and the settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pc/term/term_profile.h"

namespace {

using namespace pc::term;
using Style = TermCaps::CursorStyle;

// The cases set only TERM and the tmux flag, so a result can come from nothing else but the
// defaults of TermEnv. The two "screen" rows differ only in tmux, and there bce turns from false
// to true while the colours stay at 16.
TEST(TermProfile, EachTerminalGetsItsOwnProfile) {
    struct {
        const char *term;
        bool tmux;
        ColorMode colors;
        bool bce, sync, mouse;
        Style style;
        KeyDialect keys;
    } cases[] = {
        {"xterm-256color", false, ColorMode::Palette256, true, true, true, Style::Decscusr,
         KeyDialect::Xterm},
        {"xterm", false, ColorMode::Ansi16, true, true, true, Style::Decscusr, KeyDialect::Xterm},
        {"screen", false, ColorMode::Ansi16, false, true, true, Style::Decscusr, KeyDialect::Xterm},
        {"screen", true, ColorMode::Ansi16, true, true, true, Style::Decscusr, KeyDialect::Xterm},
        {"tmux-256color", true, ColorMode::Palette256, true, true, true, Style::Decscusr,
         KeyDialect::Xterm},
        {"rxvt-unicode-256color", false, ColorMode::Palette256, true, true, true, Style::Decscusr,
         KeyDialect::Rxvt},
        {"linux", false, ColorMode::Ansi16, true, false, true, Style::LinuxConsole,
         KeyDialect::Linux},
        {"dumb", false, ColorMode::Mono, true, true, false, Style::None, KeyDialect::Any},
        {nullptr, false, ColorMode::Mono, true, true, false, Style::None, KeyDialect::Any},
        {"vt220", false, ColorMode::Mono, true, true, true, Style::Decscusr, KeyDialect::Any},
    };
    // A fresh TermEnv for each row keeps one row's values out of the next.
    for (auto c : cases) {
        TermEnv env;
        env.term = c.term, env.in_tmux = c.tmux;
        TermProfile p = profile_for(env);
        // A std::string must not be built from a null pointer, so the row without TERM gets a
        // printable label for the failure messages.
        std::string what = std::string(c.term ? c.term : "(unset)") + (c.tmux ? " in tmux" : "");
        EXPECT_EQ(p.colors, c.colors) << what;
        EXPECT_EQ(p.caps.bce, c.bce) << what;
        EXPECT_EQ(p.caps.sync_update, c.sync) << what;
        EXPECT_EQ(p.caps.style, c.style) << what;
        EXPECT_EQ(p.mouse, c.mouse) << what;
        EXPECT_EQ(p.keys, c.keys) << what;
        // These two hold for the whole table, "dumb" and the unset TERM included, so they have no
        // column.
        EXPECT_TRUE(p.alt_screen) << what;
        EXPECT_FALSE(p.suspend_key) << what;
    }
}

TEST(TermProfile, GiveBackUndoesEveryModeTheTerminalKnows) {
    TermEnv env;
    env.term = "xterm-256color";
    std::string xterm = profile_for(env).give_back;
    // Looks for each reset on its own, so their order among themselves is left open.
    for (const char *mode : {"\x1b[?2026l", "\x1b[0m", "\x1b[?7h", "\x1b[0 q", "\x1b[?25h",
                             "\x1b[?1l", "\x1b>", "\x1b[?1006l", "\x1b[?1002l", "\x1b[?1000l"})
        EXPECT_NE(xterm.find(mode), std::string::npos) << mode;
    // ESC [?1049l is 8 bytes long, so the last 8 bytes must be exactly this sequence with nothing
    // after it.
    EXPECT_EQ(xterm.substr(xterm.size() - 8), "\x1b[?1049l"); // the main screen last
    env.term = "linux";
    std::string console = profile_for(env).give_back;
    EXPECT_NE(console.find("\x1b[?0c"), std::string::npos); // its own cursor shape reset
    // The search leaves out the final letter, so neither setting nor resetting the synchronized
    // update mode would pass. This agrees with sync being false for "linux" in the table above.
    EXPECT_EQ(console.find("\x1b[?2026"), std::string::npos);
    // The ending of the cursor style sequence, which the xterm bytes do carry as ESC [0 q.
    EXPECT_EQ(console.find(" q"), std::string::npos);
}

// Every mode the mouse bytes set is reset by the off bytes and by the give-back.
TEST(TermProfile, MouseReportingIsTurnedOffAsItWasTurnedOn) {
    for (const char *term : {"xterm-256color", "screen", "tmux-256color", "linux", "vt220"}) {
        SCOPED_TRACE(term);
        TermEnv env;
        env.term = term;
        TermProfile p = profile_for(env);
        std::string on = p.mouse_on, off = p.mouse_off, back = p.give_back;
        // With no bytes to turn the mouse on, the loop below would run zero times and the test
        // would pass without checking a thing.
        ASSERT_FALSE(on.empty());
        // The search goes on one byte past the last match, since starting at the match itself
        // would find it again for ever.
        for (size_t at = on.find("\x1b[?"); at != std::string::npos;
             at = on.find("\x1b[?", at + 1)) {
            // Turns a set into its reset: for ESC [?1000h the 'h' is at offset 7, so the first 7
            // bytes are kept and 'l' is added, giving ESC [?1000l. This takes each sequence to end
            // in 'h'.
            std::string mode = on.substr(at, on.find('h', at) - at) + "l";
            // Leaves the escape byte out of the message, so that a failure prints as text and does
            // not act on the terminal running the tests.
            EXPECT_NE(off.find(mode), std::string::npos) << mode.substr(1);
            EXPECT_NE(back.find(mode), std::string::npos) << mode.substr(1);
        }
    }
    // The console reports presses and releases, in its own three-byte form.
    TermEnv env;
    env.term = "linux";
    // An exact comparison: a further mode such as 1002 or 1006 sent to the console would fail
    // here.
    EXPECT_STREQ(profile_for(env).mouse_on, "\x1b[?1000h");
}

// One environment is built up step by step, so each setting is tested against those already there.
TEST(TermProfile, SettingsWinOverTheTerminalsName) {
    TermEnv env;
    env.term = "xterm-256color", env.colorterm = "truecolor";
    EXPECT_EQ(profile_for(env).colors, ColorMode::TrueColor);
    // COLORTERM still says truecolor here, so getting 16 colours shows that the setting beats it
    // as well as TERM.
    env.winlib_colors = "16";
    EXPECT_EQ(profile_for(env).colors, ColorMode::Ansi16);
    env.suspend = true;
    EXPECT_TRUE(profile_for(env).suspend_key);
}

TEST(TermProfileDeathTest, BadSettingsEndWithStatusTwo) {
    // The statement runs in a child process, so its setenv does not reach the other tests. The
    // exit(0) is reached only if terminal_profile() returns, and that status fails the check for
    // 2. The pattern is matched against the child's standard error.
    EXPECT_EXIT(
        {
            setenv("WINLIB_COLORS", "rainbow", 1);
            terminal_profile();
            std::exit(0);
        },
        ::testing::ExitedWithCode(2), "^winlib: unknown WINLIB_COLORS 'rainbow' \\(choose ");
    // WINLIB_COLORS is removed first so that a value inherited from the caller's environment
    // cannot be what ends the child.
    EXPECT_EXIT(
        {
            unsetenv("WINLIB_COLORS");
            setenv("WINLIB_SUSPEND", "yes", 1);
            terminal_profile();
            std::exit(0);
        },
        ::testing::ExitedWithCode(2), "^winlib: unknown WINLIB_SUSPEND 'yes' \\(choose 0 or 1\\)");
}

// The terminfo entry decides which sequences are sent; without one the built-in
// profile stands.
TEST(TermProfile, TerminfoEntryDecidesTheSequences) {
    TermEnv env;
    env.term = "xterm-256color";
    TermProfile built_in = profile_for(env);
    EXPECT_TRUE(built_in.caps.rep); // xterm repeats characters
    TermInfoCaps none;
    // The same p goes through the calls below, so each one starts from what the one before it
    // left.
    TermProfile p = built_in;
    // The entry was not found, so the built-in values must stay as they were.
    apply_terminfo(p, none, false);
    EXPECT_EQ(p.caps.rep, built_in.caps.rep);
    EXPECT_EQ(p.caps.hpa, built_in.caps.hpa);
    TermInfoCaps plain; // an entry with none of them (a vt100, say)
    // Marks the entry as found with its capabilities left unset, which unlike a missing entry does
    // switch them off.
    plain.found = true;
    apply_terminfo(p, plain, false);
    EXPECT_FALSE(p.caps.rep);
    EXPECT_FALSE(p.caps.ech);
    EXPECT_FALSE(p.caps.hpa);
    EXPECT_FALSE(p.caps.vpa);
    apply_terminfo(p, plain, true); // tmux erases characters whatever its entry says
    // The same entry gave false a few lines up, so only the tmux argument can have made this true.
    EXPECT_TRUE(p.caps.ech);
    // GNU screen repeats nothing, even with TERM=xterm-256color inside it.
    TermInfoCaps xterm_entry;
    xterm_entry.found = xterm_entry.rep = true;
    apply_terminfo(p, xterm_entry, false, false);
    // rep was false after the plain entry, so an entry can switch it on again as well as off.
    EXPECT_TRUE(p.caps.rep);
    // Same entry as in the call before: only the last argument, for GNU screen, differs, and it
    // overrules the entry's rep.
    apply_terminfo(p, xterm_entry, false, true);
    EXPECT_FALSE(p.caps.rep);
    env.in_screen = true;
    // No terminfo is applied here: the built-in profile must already drop rep inside GNU screen,
    // although the same TERM had it at the start of the test.
    EXPECT_FALSE(profile_for(env).caps.rep);
}

// The result depends on the terminfo database of the machine running the test, hence the skip when
// the entry is missing.
TEST(TermProfile, TerminfoDatabaseIsRead) {
    TermInfoCaps x = read_terminfo("xterm-256color");
    if (!x.found) GTEST_SKIP() << "no terminfo entry for xterm-256color";
    EXPECT_TRUE(x.rep);
    EXPECT_TRUE(x.ech);
    EXPECT_TRUE(x.hpa);
    EXPECT_TRUE(x.vpa);
    EXPECT_TRUE(x.bce);
    EXPECT_EQ(x.colors, 256);
    // An unknown name and a null one are both reported as not found, so a caller can pass an unset
    // TERM straight on.
    EXPECT_FALSE(read_terminfo("no-such-terminal-here").found);
    EXPECT_FALSE(read_terminfo(nullptr).found);
    TermInfoCaps vt = read_terminfo("vt100");
    // The vt100 entry may not be installed either, but by now the main checks are done, so it is
    // passed over without a skip.
    if (vt.found) {
        EXPECT_FALSE(vt.rep || vt.hpa);
    }
}

} // namespace

namespace {

// Repeating a multi-byte character is trusted only to xterm itself (it names its
// version to its children), and never through tmux or GNU screen.
TEST(TermProfile, RepeatAfterAnyCharacterOnlyOnXtermItself) {
    // The rows around the first change what it relies on: the version is missing, or empty, which
    // counts the same. The tmux and screen rows keep a version string, as a program started inside
    // them can inherit it from the outer xterm, and must still give false.
    const struct {
        const char *name, *term, *xterm_version;
        bool tmux, screen, rep_any;
    } kCases[] = {
        {"xterm", "xterm-256color", "XTerm(379)", false, false, true},
        {"xterm_named_by_another", "xterm-256color", nullptr, false, false, false},
        {"empty_version", "xterm-256color", "", false, false, false},
        {"tmux_in_xterm", "xterm-256color", "XTerm(379)", true, false, false},
        {"screen_in_xterm", "screen", "XTerm(379)", false, true, false},
        {"linux", "linux", nullptr, false, false, false},
    };
    for (const auto &k : kCases) {
        TermEnv env;
        env.term = k.term, env.xterm_version = k.xterm_version;
        env.in_tmux = k.tmux, env.in_screen = k.screen;
        EXPECT_EQ(profile_for(env).caps.rep_any, k.rep_any) << k.name;
    }
}

} // namespace
