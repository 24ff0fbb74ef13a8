// consumer.cpp: the C++ side of the consumer: the same window and key, written
// with the C++ library around winlib's C interface.
#include <cstdio>
#include <string>
#include <winlib/winlib.h>

int main() {
    wn_init();
    WINDOW *w = wn_open(0, 3, 5, 30, 3, wn_mkatrib(1, 7, 0, 8), wn_mkatrib(1, 6, 0, 0));
    if (!w) return 1;
    std::string version = std::string("C++: winlib ") + WINLIB_VERSION_STRING;
    wn_puts(w, 0, 0, version.c_str());
    int key = wns_getkey();
    char code[16];
    std::snprintf(code, sizeof code, "key %04X", unsigned(key));
    wn_puts(w, 1, 0, code);
    wns_getkey();
    wn_close(w);
    wn_exit();
    return 0;
}
