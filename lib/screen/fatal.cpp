/* fatal.cpp: the two fatal reports (bad window handle, bad data-entry form): clear
 * the screen, print the message on standard output and end with status 1. */
#include <cstdio>
#include <cstdlib>

#include "screen/screenhw.h"

namespace {
constexpr int NORMAL_ATRIB = 0x07;

[[noreturn]] void report(const char *format, const char *name) {
    wns_cls(NORMAL_ATRIB);
    wns_cursor(0, 0, 0);
    std::printf(format, name ? name : "");
    std::fflush(stdout);
    std::exit(1);
}
} // namespace

extern "C" void wns_hdlerr(const char *name) {
    if (vid_class == VID_CGA) wns_vidon(); // make the message visible
    report("%s called with a bad handle!!\n", name);
}

extern "C" void wns_badform(const char *name) {
    report("%s called with a bad data entry form handle!!\n", name);
}
