// conio_input.cpp: keyboard input of the console library: getch and getche
// (through the DOS console, extended keys as 0 then the scan code), kbhit,
// ungetch, cgets and cscanf (a line edited with echo inside the window), getpass.
#include <cstdarg>
#include <cstdio>
#include <stdio_ext.h>

#include "conio.h"
#include "dos/conio_state.h"
#include "dos/dos_runtime.h"

namespace {

constexpr int kBackspace = 0x08, kReturn = 0x0D, kCtrlZ = 0x1A;
constexpr int kLineChars = 127; // a cscanf line, as DOS's own line input
constexpr int kPasswordChars = 8;

int dos_call(uint8_t ah) {
    REGS r{};
    r.h.ah = ah;
    int86(0x21, &r, &r);
    return r.h.al;
}

// Reads a line with echo through putch: Backspace erases, Enter ends it (the
// cursor stays), extended keys are ignored. Stores at most `limit` characters
// and returns their number, or -1 for Ctrl-Z on an empty line.
int edit_line(char *dst, int limit, bool echo) {
    int n = 0;
    for (;;) {
        int c = getch();
        if (c == 0) {
            getch(); // the scan code of an extended key
            continue;
        }
        if (c == kReturn) return n;
        if (c == kCtrlZ && n == 0) return -1;
        if (c == kBackspace) {
            if (n > 0) {
                --n;
                if (echo) cputs("\b \b");
            }
            continue;
        }
        if (c < ' ' || n >= limit) continue;
        dst[n++] = char(c);
        if (echo) putch(c);
    }
}

// The stream cscanf reads: each refill is one edited line and its end.
ssize_t console_read(void *, char *buf, size_t size) {
    int room = size > size_t(kLineChars) + 1 ? kLineChars : int(size) - 1;
    int n = edit_line(buf, room, true);
    if (n < 0) return 0;
    buf[n++] = '\n';
    return n;
}

FILE *console_stream() {
    static FILE *stream = [] {
        cookie_io_functions_t io{console_read, nullptr, nullptr, nullptr};
        return fopencookie(nullptr, "r", io);
    }();
    return stream;
}

} // namespace

void dos::reset_input() {
    if (FILE *in = console_stream()) {
        __fpurge(in);
        clearerr(in);
    }
}

extern "C" {

int getch(void) {
    dos::Conio &c = dos::conio();
    if (c.ungot >= 0) {
        int k = c.ungot;
        c.ungot = -1;
        return k;
    }
    return dos_call(0x07);
}

int getche(void) {
    int c = getch();
    putch(c);
    return c;
}

int kbhit(void) {
    if (dos::conio().ungot >= 0) return 1;
    return dos_call(0x0B) == 0xFF;
}

int ungetch(int ch) {
    dos::Conio &c = dos::conio();
    if (c.ungot >= 0 || ch == EOF) return EOF;
    c.ungot = ch & 0xFF;
    return c.ungot;
}

char *cgets(char *str) {
    if (!str) return nullptr;
    int max = static_cast<unsigned char>(str[0]);
    if (max == 0) { // no room even for the ending null: nothing is read or stored past str[1]
        str[1] = 0;
        return str + 2;
    }
    int n = edit_line(str + 2, max - 1, true);
    if (n < 0) n = 0;
    str[1] = char(n);
    str[2 + n] = 0;
    return str + 2;
}

int cscanf(const char *format, ...) {
    FILE *in = console_stream();
    if (!in) return EOF;
    // Each call reads on: a Ctrl-Z ends the call it was typed in, not every later one.
    clearerr(in);
    va_list ap;
    va_start(ap, format);
    int n = vfscanf(in, format, ap);
    va_end(ap);
    return n;
}

char *winlib_getpass(const char *prompt) {
    static char password[kPasswordChars + 1];
    if (prompt) cputs(prompt);
    int n = edit_line(password, kPasswordChars, false);
    password[n < 0 ? 0 : n] = 0;
    cputs("\r\n");
    return password;
}
}
