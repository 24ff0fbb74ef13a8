// menutable.h: bounds shared by popup and pulldown tables: where a table ends,
// which of its rows first..last may name, safe reads of row texts, and entry types.
#pragma once

#include <algorithm>
#include <cstdint>

#include "winlib/menu.h"

namespace menutable {

// Number of rows before the end row. A table without one is taken as ended
// after its last row, so nothing past the fixed array is ever read.
template <class Item> int rows(const Item *items) {
    int n = 0;
    while (n < MENU_MAXROWS && items[n].row != MENU_ENDROW)
        ++n;
    return n;
}

// The selectable rows first..last, cut to the rows the table really has.
struct Range {
    int first;
    int last;
    bool empty() const { return first > last; }
    bool holds(int i) const { return i >= first && i <= last; }
};

inline Range selectable(int first, int last, int nrows) {
    return {std::max(first, 0), std::min(last, nrows - 1)};
}

// A row's text; a row without one reads as empty.
inline const char *text(const char *s) {
    return s ? s : "";
}

inline uint8_t lead(const char *s) {
    return static_cast<uint8_t>(text(s)[0]);
}

// Lower-case ASCII letters to upper case; every other byte unchanged.
inline int upcase(int c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

// A pulldown entry's type letter, and whether that type carries a check mark.
inline int type_of(const PULLITEM &it) {
    return it.type & 0xFF;
}
inline bool has_check(const PULLITEM &it) {
    const int t = type_of(it);
    return t == PM_TOGGLE || t == PM_EXCLUSIVE;
}

} // namespace menutable
