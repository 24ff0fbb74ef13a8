// vterm_terminals_test.cpp: the sequences the renderer and the mouse code send,
// checked against what real programs do with them. The probe runs on a pseudo
// terminal whose bytes go to libvterm, directly (as an xterm, and with TERM=linux
// as the Linux console) and inside GNU screen, which draws its own picture of the
// probe's screen on libvterm. In each: the frames, sent inside synchronized-update
// marks where the terminal is not the Linux console, show exactly as the
// program's headless dump; mouse reporting is set up as the terminal can give it
// (SGR coordinates; the console's own reports on the Linux console), and a click
// that libvterm reports in the mode it was asked for reaches the program at its cell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/cp437.h"
#include "read_file.h"
#include "showrun.h"
#include "vterm_pty.h"

namespace {

using vterm_pty::PtyRun;
using vterm_pty::Terminal;

constexpr int kRows = 25, kCols = 80;

// The probe's first screen as its headless run dumps it: 25 rows of UTF-8 text,
// trailing blanks dropped.
std::string headless_screen() {
    demo::RunOptions options;
    options.keys = "\"q\"\n";
    options.cwd = std::filesystem::temp_directory_path(); // the probe reads no file
    const demo::RunResult run = demo::run_headless(TERM_PROBE, options);
    if (run.screens.empty()) return "";
    std::string screen;
    for (const std::string &cp437 : run.screens[0].chars) {
        std::string row;
        for (char c : cp437)
            pc::append_cp437_utf8(row, uint8_t(c));
        screen += row.erase(row.find_last_not_of(' ') + 1) + '\n';
    }
    return screen;
}

// Whether `bytes` hold a "repeat" (CSI digits b).
bool has_repeat(const std::string &bytes) {
    for (size_t at = bytes.find("\x1b["); at != std::string::npos;
         at = bytes.find("\x1b[", at + 1)) {
        size_t end = bytes.find_first_not_of("0123456789", at + 2);
        if (end != std::string::npos && end > at + 2 && bytes[end] == 'b') return true;
    }
    return false;
}

bool have_screen() {
    return std::system("command -v screen >/dev/null 2>&1") == 0;
}

struct Case {
    const char *name;
    const char *term;  // TERM of the terminal the probe (or GNU screen) runs on
    bool in_screen;    // inside GNU screen
    bool sync_marks;   // the probe's frames carry synchronized-update marks
    int mouse_mode;    // the reporting libvterm is asked for
    const char *mouse; // what the terminal is asked for
};

const Case kCases[] = {
    {"xterm", "xterm-256color", false, true, VTERM_PROP_MOUSE_DRAG, "\x1b[?1006h"},
    {"gnu_screen", "xterm-256color", true, true, VTERM_PROP_MOUSE_DRAG, "\x1b[?1006h"},
    // The Linux console: no synchronized updates, no SGR coordinates (console_codes(4)
    // lists neither); presses and releases in its own reports, given by gpm.
    {"linux_console", "linux", false, false, VTERM_PROP_MOUSE_CLICK, "\x1b[?1000h"},
};

void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

class TerminalCapabilities : public ::testing::TestWithParam<Case> {};

TEST_P(TerminalCapabilities, FramesShowAsTheDumpAndAClickReachesTheProgramAtItsCell) {
    const Case &c = GetParam();
    if (c.in_screen && !have_screen()) GTEST_SKIP() << "GNU screen is not installed";
    demo::TempDir s;
    ASSERT_FALSE(s.path().empty());
    const std::string want = headless_screen();
    ASSERT_NE(want.find("winlib terminal probe"), std::string::npos) << want;

    Terminal t(kRows, kCols);
    const std::string screens = (s.path() / "screens").string(), log = (s.path() / "log").string();
    mkdir(screens.c_str(), 0700);
    PtyRun r(t, [&] {
        setenv("TERM", c.term, 1);
        setenv("WINLIB_COLORS", "16", 1);
        for (const char *v : {"WINLIB_PC_SHM", "TMUX", "STY", "XTERM_VERSION", "WINLIB_DISPLAY"})
            unsetenv(v);
        if (c.in_screen) {
            setenv("SCREENDIR", screens.c_str(), 1);
            execlp("screen", "screen", "-c", "/dev/null", "-q", TERM_PROBE, log.c_str(),
                   static_cast<char *>(nullptr));
        }
        execl(TERM_PROBE, TERM_PROBE, log.c_str(), static_cast<char *>(nullptr));
    });
    ASSERT_GE(r.pid, 0);
    r.answer = true; // as a real terminal: answers and reports go back
    ASSERT_TRUE(r.shows("ready")) << t.text();

    // Every row as the headless run has it: no mark shows, nothing is left out.
    EXPECT_TRUE(r.pump_until([&] { return t.text() == want; })) << "shown:\n"
                                                                << t.text() << "wanted:\n"
                                                                << want;
    if (c.in_screen) {
        // GNU screen takes the marks and draws its own picture without them.
        EXPECT_EQ(r.seen.find("\x1b[?2026"), std::string::npos);
    } else {
        EXPECT_EQ(r.seen.find("\x1b[?2026h") != std::string::npos, c.sync_marks);
        EXPECT_EQ(r.seen.find("\x1b[?2026l") != std::string::npos, c.sync_marks);
    }
    if (!c.sync_marks) { // the console has no "repeat" (CSI n b) either
        EXPECT_FALSE(has_repeat(r.seen));
    }

    r.send("m");
    ASSERT_TRUE(r.shows("mouse reset")) << t.text();
    ASSERT_TRUE(r.pump_until([&] { return t.mouse_mode == c.mouse_mode; }))
        << "reporting asked of the terminal: " << t.mouse_mode;
    // Inside GNU screen, screen asks for the reporting the probe asked of it.
    EXPECT_NE(r.seen.find(c.mouse), std::string::npos);
    if (!c.sync_marks) {
        EXPECT_EQ(r.seen.find("\x1b[?1006h"), std::string::npos)
            << "SGR coordinates asked for where the terminal has none";
    }

    // A press and release of the left button on row 6, column 31 (from 0).
    r.send("c");
    ASSERT_TRUE(r.shows("last key 2E63")) << t.text();
    vterm_mouse_move(t.vt, 6, 31, VTERM_MOD_NONE);
    vterm_mouse_button(t.vt, 1, true, VTERM_MOD_NONE);
    vterm_mouse_button(t.vt, 1, false, VTERM_MOD_NONE);
    r.send(t.output());
    EXPECT_TRUE(r.shows("click at 31,6")) << t.text();

    r.send("q");
    EXPECT_EQ(r.finish(), 0);
    EXPECT_NE(read_file(log).find("click at 31,6"), std::string::npos);
    if (c.in_screen)
        std::system(("SCREENDIR='" + screens + "' screen -wipe >/dev/null 2>&1").c_str());
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalCapabilities, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
