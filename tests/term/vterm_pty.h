// vterm_pty.h: a program on a pseudo terminal whose every byte goes to libvterm,
// a real terminal emulator: what the terminal shows, which modes it was put in,
// and mouse input made by the terminal itself in the mode it was asked for.
#pragma once

#include <vterm.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "pc/cp437.h"

namespace vterm_pty {

struct Terminal {
    VTerm *vt;
    VTermScreen *screen = nullptr;
    bool cursor_visible = true, alt_screen = false;
    int mouse_mode = VTERM_PROP_MOUSE_NONE; // what the program asked to have reported
    Terminal(int rows, int cols) : vt(vterm_new(rows, cols)) {
        vterm_set_utf8(vt, 1);
        screen = vterm_obtain_screen(vt);
        static const VTermScreenCallbacks cb = [] {
            VTermScreenCallbacks c{};
            c.settermprop = [](VTermProp prop, VTermValue *val, void *user) {
                auto *t = static_cast<Terminal *>(user);
                if (prop == VTERM_PROP_CURSORVISIBLE) t->cursor_visible = val->boolean;
                if (prop == VTERM_PROP_ALTSCREEN) t->alt_screen = val->boolean;
                if (prop == VTERM_PROP_MOUSE) t->mouse_mode = val->number;
                return 1;
            };
            return c;
        }();
        vterm_screen_set_callbacks(screen, &cb, this);
        vterm_screen_enable_altscreen(screen, 1);
        vterm_screen_reset(screen, 1);
    }
    ~Terminal() { vterm_free(vt); }
    Terminal(const Terminal &) = delete;
    Terminal &operator=(const Terminal &) = delete;
    void write(const std::string &s) { vterm_input_write(vt, s.data(), s.size()); }
    // What the terminal has to send to the program (answers, mouse reports).
    std::string output() {
        std::string out;
        char buf[256];
        while (size_t n = vterm_output_read(vt, buf, sizeof buf))
            out.append(buf, n);
        return out;
    }
    // Row `row` as UTF-8 text, trailing blanks dropped.
    std::string row_text(int row) {
        int rows = 0, cols = 0;
        vterm_get_size(vt, &rows, &cols);
        std::string s;
        for (int c = 0; c < cols; ++c) {
            VTermScreenCell cell;
            vterm_screen_get_cell(screen, VTermPos{row, c}, &cell);
            // The screens compared are the PC's: every glyph is one of code page 437.
            const int ch = pc::cp437_from_unicode(cell.chars[0] ? cell.chars[0] : ' ');
            if (ch < 0)
                s += '?';
            else
                pc::append_cp437_utf8(s, uint8_t(ch));
        }
        return s.erase(s.find_last_not_of(' ') + 1);
    }
    std::string text() {
        int rows = 0, cols = 0;
        vterm_get_size(vt, &rows, &cols);
        std::string s;
        for (int r = 0; r < rows; ++r)
            s += row_text(r) + '\n';
        return s;
    }
};

// A program on a pseudo terminal of the terminal's size. `child` runs in the
// child process (set its environment, then exec).
struct PtyRun {
    int fd = -1;
    pid_t pid = -1;
    std::string seen;    // every byte the terminal got
    bool answer = false; // the terminal's answers go back to the program
    PtyRun(Terminal &t, const std::function<void()> &child) : t_(t) {
        int rows = 0, cols = 0;
        vterm_get_size(t.vt, &rows, &cols);
        winsize ws{uint16_t(rows), uint16_t(cols), 0, 0};
        pid = forkpty(&fd, nullptr, nullptr, &ws);
        if (pid == 0) {
            child();
            _exit(127);
        }
    }
    ~PtyRun() {
        if (fd >= 0) close(fd);
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    PtyRun(const PtyRun &) = delete;
    PtyRun &operator=(const PtyRun &) = delete;

    // Feeds the terminal until `done` holds (true), the program ends (true when
    // `done` is null) or 20 s pass (false).
    bool pump_until(const std::function<bool()> &done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done && done()) return true;
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char buf[4096];
            ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) return !done; // the program ended: EIO on the master
            t_.write(std::string(buf, size_t(n)));
            seen.append(buf, size_t(n));
            if (answer) send(t_.output());
        }
        return false;
    }
    // Until the program wrote `until` (or ended, when `until` is null).
    bool read_until(const char *until) {
        if (!until) return pump_until(nullptr);
        return pump_until([&] { return seen.find(until) != std::string::npos; });
    }
    // Until the terminal shows `text` somewhere.
    bool shows(const std::string &text) {
        return pump_until([&] { return t_.text().find(text) != std::string::npos; });
    }
    void send(const std::string &bytes) {
        for (size_t at = 0; at < bytes.size();) {
            ssize_t w = ::write(fd, bytes.data() + at, bytes.size() - at);
            if (w <= 0) return;
            at += size_t(w);
        }
    }
    // Waits for the program's end: its exit status, or -1 if it did not exit.
    int finish() {
        pump_until(nullptr);
        close(fd), fd = -1;
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    Terminal &t_;
};

} // namespace vterm_pty
