// vterm_child_test.cpp: a program that runs a child with system(), on a pseudo
// terminal whose every byte goes to libvterm: after the program ends the terminal
// is back on the main screen with the cursor shown and the pen reset, so the
// shell's prompt looks as before (libvterm keeps one saved cursor, with its pen
// and visibility, and brings it back when the alternate screen is left).
#include <gtest/gtest.h>

#include <vterm.h>

#include <chrono>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRows = 25, kCols = 80;

struct Terminal {
    VTerm *vt = vterm_new(kRows, kCols);
    VTermScreen *screen = nullptr;
    bool cursor_visible = true, alt_screen = false;
    Terminal() {
        vterm_set_utf8(vt, 1);
        screen = vterm_obtain_screen(vt);
        static const VTermScreenCallbacks cb = [] {
            VTermScreenCallbacks c{};
            c.settermprop = [](VTermProp prop, VTermValue *val, void *user) {
                auto *t = static_cast<Terminal *>(user);
                if (prop == VTERM_PROP_CURSORVISIBLE) t->cursor_visible = val->boolean;
                if (prop == VTERM_PROP_ALTSCREEN) t->alt_screen = val->boolean;
                return 1;
            };
            return c;
        }();
        vterm_screen_set_callbacks(screen, &cb, this);
        vterm_screen_enable_altscreen(screen, 1);
        vterm_screen_reset(screen, 1);
    }
    ~Terminal() { vterm_free(vt); }
    void write(const std::string &s) { vterm_input_write(vt, s.data(), s.size()); }
};

// The program on a pseudo terminal: what it writes (until `until` appears, or it
// ends when `until` is null) goes to the terminal; false on a timeout.
struct PtyRun {
    int fd = -1;
    pid_t pid = -1;
    std::string seen;
    bool read_until(Terminal &t, const char *until) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (until && seen.find(until) != std::string::npos) return true;
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[4096];
            ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) return !until; // the program ended: EIO on the master
            t.write(std::string(buf, size_t(n)));
            seen.append(buf, size_t(n));
        }
        return false;
    }
};

TEST(VtermChild, AfterAChildTheTerminalEndsWithTheCursorShownAndThePenReset) {
    for (const char *term : {"xterm-256color", "linux"}) {
        SCOPED_TRACE(term);
        Terminal t;
        // The shell's prompt line before the program: default pen, cursor shown.
        t.write("$ ");
        PtyRun r;
        winsize ws{kRows, kCols, 0, 0};
        r.pid = forkpty(&r.fd, nullptr, nullptr, &ws);
        ASSERT_GE(r.pid, 0);
        if (r.pid == 0) {
            setenv("TERM", term, 1);
            setenv("WINLIB_COLORS", "16", 1);
            unsetenv("WINLIB_PC_SHM");
            unsetenv("TMUX");
            unsetenv("STY");
            execl(TERM_PROBE, TERM_PROBE, "/dev/null", static_cast<char *>(nullptr));
            _exit(127);
        }
        ASSERT_TRUE(r.read_until(t, "ready")) << r.seen;
        ASSERT_EQ(write(r.fd, "s", 1), 1);
        ASSERT_TRUE(r.read_until(t, "child running"));
        ASSERT_EQ(write(r.fd, "y", 1), 1);
        ASSERT_TRUE(r.read_until(t, "child done"));
        EXPECT_EQ(r.seen.find("\x1b[?1049h"), r.seen.rfind("\x1b[?1049h"))
            << "the alternate screen was entered again";
        ASSERT_EQ(write(r.fd, "q", 1), 1);
        EXPECT_TRUE(r.read_until(t, nullptr));
        close(r.fd);
        int status = 0;
        waitpid(r.pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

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
