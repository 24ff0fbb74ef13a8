// dos_commands.cpp: the two DOS commands that programs of the DOS compilers run
// through system() for their own screen: CLS clears the screen to white on black
// with the cursor at the top left, and PAUSE waits for a key. Every other command
// goes to the shell as before (the library's system() asks this first).
#include <cctype>
#include <cstring>

#include "winlib/pc.h"

namespace {

constexpr uint8_t kPlainAttr = 0x07;

// `command` without its leading and trailing blanks equals `name`, ignoring case.
bool is_command(const char *command, const char *name) {
    while (*command == ' ' || *command == '\t')
        ++command;
    size_t n = strlen(name);
    for (size_t i = 0; i < n; ++i)
        if (std::tolower((unsigned char)command[i]) != name[i]) return false;
    for (const char *p = command + n; *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') return false;
    return true;
}

void cls() {
    REGS r{};
    r.h.ah = 0x0F; // the active page and the screen's width
    int86(0x10, &r, &r);
    const uint8_t page = r.h.bh, last_col = uint8_t(r.h.ah - 1);
    const uint8_t last_row = uint8_t(peekb(0x40, 0x84) ? peekb(0x40, 0x84) : 24);
    REGS s{};
    s.h.ah = 0x06; // scroll up, AL 0: the whole window blank
    s.h.bh = kPlainAttr;
    s.h.dh = last_row;
    s.h.dl = last_col;
    int86(0x10, &s, &s);
    REGS c{};
    c.h.ah = 0x02;
    c.h.bh = page;
    int86(0x10, &c, &c);
}

void dos_print(const char *text) {
    for (; *text; ++text) {
        REGS r{};
        r.h.ah = 0x02;
        r.h.dl = uint8_t(*text);
        int86(0x21, &r, &r);
    }
}

void pause() {
    dos_print("Press any key to continue . . . ");
    REGS r{};
    r.h.ah = 0x08; // a key, without echo
    int86(0x21, &r, &r);
    if (r.h.al == 0) int86(0x21, &r, &r); // an extended key comes in two reads
    dos_print("\r\n");
}

} // namespace

extern "C" int winlib_dos_command(const char *command) {
    if (!command) return -1;
    if (is_command(command, "cls")) {
        cls();
        return 0;
    }
    if (is_command(command, "pause")) {
        pause();
        return 0;
    }
    return -1;
}
