// shell_child.cpp: system() while this program holds the terminal. The command
// gets the terminal in the user's own line modes for its run (a shell or any
// other program reads lines with echo and editing, as typed at a prompt; a
// winlib program among them takes raw mode itself as it starts), and the
// terminal is taken back and repainted when it ends. The C library's own
// system() does the rest: it bypasses fork handlers, so it is wrapped here.
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>

#include "pc/irq.h"
#include "pc/machine.h"
#include "pc/term/tty.h"

// The DOS runtime, when the program links it, serves the DOS commands that act on
// the program's own screen (CLS, PAUSE) and answers -1 for any other.
extern "C" int winlib_dos_command(const char *command) __attribute__((weak));

extern "C" __attribute__((visibility("default"))) int system(const char *command) {
    using System = int (*)(const char *);
    static const System next = reinterpret_cast<System>(dlsym(RTLD_NEXT, "system"));
    if (!next) {
        errno = ENOSYS;
        return -1;
    }
    if (!command) return next(command); // "is there a shell?"
    if (winlib_dos_command) {
        int status = winlib_dos_command(command);
        if (status >= 0) return status;
    }
    pc::IrqHold hold; // no routine of this program runs while the child has the PC
    bool lent = pc::term::lend_terminal();
    int status = next(command);
    int saved_errno = errno;
    // The screen comes back before the terminal is repainted and before the
    // program's next write, however the child ended.
    pc::after_system_returns();
    if (lent) pc::term::reclaim_terminal();
    errno = saved_errno;
    return status;
}
