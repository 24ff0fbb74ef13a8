// vterm_child_test.cpp: a program that runs a child with system(), on a pseudo
// terminal whose every byte goes to libvterm: after the program ends the terminal
// is back on the main screen with the cursor shown and the pen reset, so the
// shell's prompt looks as before (libvterm keeps one saved cursor, with its pen
// and visibility, and brings it back when the alternate screen is left).
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "vterm_pty.h"

namespace {

using vterm_pty::PtyRun;
using vterm_pty::Terminal;

constexpr int kRows = 25, kCols = 80;

TEST(VtermChild, AfterAChildTheTerminalEndsWithTheCursorShownAndThePenReset) {
    for (const char *term : {"xterm-256color", "linux"}) {
        SCOPED_TRACE(term);
        Terminal t(kRows, kCols);
        // The shell's prompt line before the program: default pen, cursor shown.
        t.write("$ ");
        PtyRun r(t, [term] {
            setenv("TERM", term, 1);
            setenv("WINLIB_COLORS", "16", 1);
            unsetenv("WINLIB_PC_SHM");
            unsetenv("TMUX");
            unsetenv("STY");
            execl(TERM_PROBE, TERM_PROBE, "/dev/null", static_cast<char *>(nullptr));
        });
        ASSERT_GE(r.pid, 0);
        ASSERT_TRUE(r.read_until("ready")) << r.seen;
        r.send("s");
        ASSERT_TRUE(r.read_until("child running"));
        r.send("y");
        ASSERT_TRUE(r.read_until("child done"));
        EXPECT_EQ(r.seen.find("\x1b[?1049h"), r.seen.rfind("\x1b[?1049h"))
            << "the alternate screen was entered again";
        r.send("q");
        EXPECT_EQ(r.finish(), 0);

        EXPECT_FALSE(t.alt_screen);
        EXPECT_TRUE(t.cursor_visible);
        // The shell's screen is back as it was, and what it writes next comes
        // out in the default pen (after the probe's farewell line).
        VTermScreenCell cell;
        vterm_screen_get_cell(t.screen, VTermPos{0, 0}, &cell);
        EXPECT_EQ(cell.chars[0], uint32_t('$'));
        VTermPos pos;
        vterm_state_get_cursorpos(vterm_obtain_state(t.vt), &pos);
        t.write("X");
        vterm_screen_get_cell(t.screen, pos, &cell);
        EXPECT_EQ(cell.chars[0], uint32_t('X'));
        EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
        EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
        EXPECT_FALSE(cell.attrs.bold || cell.attrs.reverse || cell.attrs.blink);
    }
}

} // namespace
