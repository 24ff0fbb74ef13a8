// stdio_console.cpp: standard output and input as the DOS console. When they are
// a terminal, printf, puts and putchar write at the BIOS cursor at once (in call
// order with conio output and direct video writes), and scanf, fgets and getchar
// read DOS input lines from the emulated keyboard. Files and pipes stay plain.
#include <cstdio>
#include <ext/stdio_sync_filebuf.h>
#include <iostream>
#include <cstdlib>
#include <unistd.h>

#include "dos/dos_runtime.h"
#include "winlib/pc.h"
#include "winlib/pcdos.h"

extern "C" {
// A program (a unit test) that defines this keeps its standard streams as they are.
extern const int winlib_dos_plain_stdio __attribute__((weak));
// Referenced by the library's link options, so this file is in every program.
int winlib_dos_stdio_console = 0;
}

namespace {

constexpr int kLineChars = 127; // DOS line input holds 127 characters and the Enter
constexpr uint8_t kReturn = 0x0D, kLineFeed = 0x0A;
constexpr const char *kKeptVariable = "WINLIB_TERM_KEPT";
constexpr long kMaxDescriptor = 1 << 20;

bool g_exiting = false; // after exit began, output goes to the real standard output
int g_original_out = -1;
char g_last_words[512]; // a message for standard error once the terminal is back

void console_char(uint8_t ch) {
    REGS r{};
    r.h.ah = 0x02;
    r.h.dl = ch;
    int86(0x21, &r, &r);
}

// The terminal display keeps what standard output wrote, to show it on the
// normal screen once the program ends; its file is named in the environment
// once the display has started.
void keep_for_terminal(const char *buf, size_t size) {
    static int kept = -1;
    if (kept < 0) {
        // The library names a descriptor of its own here; anything else is ignored,
        // never taken as descriptor 0 the way a lax number reading would.
        const char *v = getenv(kKeptVariable);
        if (!v || !*v) return;
        char *end = nullptr;
        long fd = strtol(v, &end, 10);
        if (*v < '0' || *v > '9' || *end != '\0' || fd > kMaxDescriptor) return;
        kept = int(fd);
    }
    for (size_t done = 0; done < size;) {
        ssize_t n = write(kept, buf + done, size - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

ssize_t console_write(void *, const char *buf, size_t size) {
    if (g_exiting) return write(g_original_out, buf, size);
    for (size_t i = 0; i < size; ++i) {
        uint8_t ch = static_cast<uint8_t>(buf[i]);
        if (ch == kLineFeed) console_char(kReturn); // text mode: a new line is CR LF
        console_char(ch);
    }
    keep_for_terminal(buf, size);
    return ssize_t(size);
}

// One refill: a DOS input line and its new line, or the end after Ctrl-Z.
ssize_t console_read(void *, char *buf, size_t size) {
    if (g_exiting || size < 2) return 0;
    int room = size > size_t(kLineChars) + 1 ? kLineChars : int(size) - 1;
    int eof = 0;
    int n = pc_dos_read_line(buf, room, &eof);
    if (!eof) buf[n++] = '\n';
    // The screen echoed the line as typed: the kept output shows it the same way,
    // so that the prompts and the answers stand as they stood on the screen.
    keep_for_terminal(buf, size_t(n));
    return n;
}

// Registered before the PC starts, so it runs after the PC has given the terminal back.
void stop_console(int, void *) {
    g_exiting = true;
    if (g_last_words[0]) {
        fputs(g_last_words, stderr);
        fflush(stderr);
    }
}

__attribute__((constructor)) void start_console() {
    on_exit(stop_console, nullptr);
    if (&winlib_dos_plain_stdio && winlib_dos_plain_stdio) return;
    // Input from a terminal while output goes to a file: the PC chooses no terminal
    // display of its own then (unless WINLIB_DISPLAY asks), so the terminal's own
    // line input serves, as a plain stream.
    const char *display = getenv("WINLIB_DISPLAY");
    bool out = isatty(STDOUT_FILENO);
    bool in = isatty(STDIN_FILENO) && (out || (display && *display));
    if (!out && !in) return;
    if (out) {
        g_original_out = dup(STDOUT_FILENO);
        cookie_io_functions_t io{nullptr, console_write, nullptr, nullptr};
        if (FILE *f = fopencookie(nullptr, "w", io)) {
            setvbuf(f, nullptr, _IONBF, 0);
            stdout = f;
            // cout was bound to the old stdout when the C++ library started; it
            // goes where printf goes from here on, in the same order. (Kept to
            // the end of the process: cout is flushed after every destructor.)
            static std::ios_base::Init streams; // this may run before the C++ library's start
            std::cout.flush();
            std::cout.rdbuf(new __gnu_cxx::stdio_sync_filebuf<char>(stdout));
        }
    }
    if (in) {
        cookie_io_functions_t io{console_read, nullptr, nullptr, nullptr};
        if (FILE *f = fopencookie(nullptr, "r", io)) {
            stdin = f;
            static std::ios_base::Init streams;
            std::cin.rdbuf(new __gnu_cxx::stdio_sync_filebuf<char>(stdin));
        }
    }
}

} // namespace

void dos::say_at_exit(const char *message) {
    snprintf(g_last_words, sizeof g_last_words, "%s", message);
}
