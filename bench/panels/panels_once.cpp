// panels_once.cpp: runs one side of the hundred-window show a given number of times
// with its output thrown away, for instruction counts under callgrind:
//   panels_once winlib|ncurses terminal16|256|truecolor RUNS
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "sides.h"

int main(int argc, char **argv) {
    using namespace bench;
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s winlib|ncurses terminal16|256|truecolor RUNS\n", argv[0]);
        return 2;
    }
    bool nc = std::strcmp(argv[1], "ncurses") == 0;
    Colors colors = std::strcmp(argv[2], "terminal16") == 0 ? Colors::Terminal16
                    : std::strcmp(argv[2], "256") == 0      ? Colors::Palette256
                                                            : Colors::TrueColor;
    int runs = std::atoi(argv[3]);
    int fd = open("/dev/null", O_WRONLY);
    auto side = nc ? make_ncurses_side(colors) : make_winlib_side(colors);
    std::string err = side->begin(fd);
    if (!err.empty()) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    for (int r = 0; r < runs; ++r)
        for (const Step &s : steps())
            if (!side->step(s)) return 1;
    side->end();
    return 0;
}
