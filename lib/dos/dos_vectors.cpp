// dos_vectors.cpp: getvect and setvect for the vectors a program may hook here,
// 08h (the timer), 09h (the keyboard), 1Ch (the timer tick) and 23h (Ctrl-Break);
// any other vector ends the program with a message, since its routine would
// never run.
#include <cstdio>
#include <cstdlib>

#include "dos.h"
#include "dos/dos_runtime.h"
#include "winlib/pcdos.h"

namespace {

constexpr int kRefusedStatus = 2;

[[noreturn]] void refuse(const char *call, int intno) {
    char message[160];
    snprintf(message, sizeof message,
             "winlib: %s(0x%02X): only vectors 08h (timer), 09h (keyboard), 1Ch (timer tick) "
             "and 23h (Ctrl-Break) can be hooked on this PC\n",
             call, unsigned(intno));
    dos::say_at_exit(message);
    exit(kRefusedStatus);
}

} // namespace

extern "C" {

winlib_dos_vector getvect(int intno) {
    pc_user_routine r = pc_get_user_vector(intno);
    if (!r) refuse("getvect", intno);
    return reinterpret_cast<winlib_dos_vector>(r);
}

void setvect(int intno, winlib_dos_vector routine) {
    if (pc_set_user_vector(intno, reinterpret_cast<pc_user_routine>(routine)) != 0)
        refuse("setvect", intno);
}
}
