// sides.h: the two implementations of the workload, behind one interface so the
// benchmark and the replay check drive them alike. Each writes the bytes a
// terminal (xterm-256color, 80 x 25) would get to a file descriptor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "workload.h"

namespace bench {

class Side {
  public:
    virtual ~Side() = default;
    // Draws the background and shows it (the first, full frame); "" or an error.
    virtual std::string begin(int fd) = 0;
    // Performs one step and shows the result; false when a call failed.
    virtual bool step(const Step &s) = 0;
    // Gives the terminal back (ncurses) or ends the library's use of it.
    virtual void end() = 0;
    // The picture the side holds now (winlib: the emulated video memory), or null.
    virtual const uint16_t *cells() const { return nullptr; }
};

std::unique_ptr<Side> make_winlib_side(Colors colors);
std::unique_ptr<Side> make_ncurses_side(Colors colors);

// Writes all of `s` to `fd`.
void write_all(int fd, const char *s, size_t n);

} // namespace bench
