// terminfo.cpp: one look at the terminfo entry through libtinfo, checking that
// each sequence is the standard one the renderer writes.
#include "pc/term/terminfo.h"

#include <cstring>

#ifdef WINLIB_HAVE_TINFO
#include <curses.h>
#include <term.h>
#endif

namespace pc::term {

#ifdef WINLIB_HAVE_TINFO
namespace {

// The capability's string when the entry has it (not absent, not cancelled).
const char *string_cap(const char *name) {
    char *s = tigetstr(name);
    return s && s != reinterpret_cast<char *>(-1) ? s : nullptr;
}

// Whether the capability is there and ends in the final byte the renderer uses
// (the parameter forms vary between entries; the sequence is the same).
bool has(const char *name, const char *ending) {
    const char *s = string_cap(name);
    if (!s) return false;
    size_t n = std::strlen(s), e = std::strlen(ending);
    return n >= e && std::strcmp(s + n - e, ending) == 0 && std::strncmp(s, "\x1b[", 2) == 0;
}

} // namespace

TermInfoCaps read_terminfo(const char *term) {
    TermInfoCaps caps;
    if (!term || !*term) return caps;
    int err = 0;
    if (setupterm(term, -1, &err) != OK) return caps;
    caps.found = true;
    // rep is "%p1%c\E[%p2%{1}%-%db": the character, then CSI n b.
    const char *rep = string_cap("rep");
    caps.rep = rep && std::strstr(rep, "\x1b[") && rep[std::strlen(rep) - 1] == 'b';
    caps.ech = has("ech", "X");
    caps.hpa = has("hpa", "G");
    caps.vpa = has("vpa", "d");
    caps.bce = tigetflag("bce") > 0;
    caps.colors = tigetnum("colors");
    del_curterm(cur_term);
    return caps;
}
#else
TermInfoCaps read_terminfo(const char *) {
    return {};
}
#endif

} // namespace pc::term
