// terminfo.h: what the terminfo database (through libtinfo) says a terminal
// offers, read once for TERM: the sequences the renderer may use.
#pragma once

namespace pc::term {

struct TermInfoCaps {
    bool found = false; // the database has an entry for the name
    bool rep = false;   // repeat the preceding character (CSI n b)
    bool ech = false;   // erase characters (CSI n X)
    bool hpa = false;   // column-only move (CSI n G)
    bool vpa = false;   // row-only move (CSI n d)
    bool bce = false;   // erasing fills with the current background
    int colors = -1;    // number of colours, -1 when not said
};

// The entry of `term` (null or empty: none); `found` false when the database
// has no such entry or the library is not there.
TermInfoCaps read_terminfo(const char *term);

} // namespace pc::term
