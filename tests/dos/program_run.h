// program_run.h: running a program of the runtime headless with a key script,
// its standard streams either on a pseudo-terminal (the DOS console) or
// redirected to files; the screens it dumped come back parsed.
#ifndef WINLIB_TESTS_DOS_PROGRAM_RUN_H
#define WINLIB_TESTS_DOS_PROGRAM_RUN_H

#include <string>
#include <string_view>
#include <vector>

#include "showrun.h"

namespace dostest {

struct ProgramRun {
    int status = -1;      // exit status, or 128 + signal
    std::string terminal; // what reached the pseudo-terminal, or standard error
    std::string out;      // standard output when redirected
    std::vector<demo::Screen> screens;
    const demo::Screen *last(const char *why) const;
    // Index of the first screen from `from` on that contains the text, or -1.
    int find(std::string_view cp437, int from = 0) const;
};

// On a pseudo-terminal: standard input and output are terminals.
ProgramRun run_on_pty(const std::string &program, const std::string &keys,
                      const std::vector<std::string> &args = {});
// Standard input from a file holding `input`, standard output into a file.
ProgramRun run_redirected(const std::string &program, const std::string &keys,
                          const std::string &input);

} // namespace dostest

#endif
