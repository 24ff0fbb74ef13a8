// pmstate.cpp: the state a program keeps in its pulldown tables: check marks,
// enabled flags and entry types, found by entry value within first..last.
#include "winlib/menu.h"
#include "menu/menutable.h"

namespace {

constexpr char kNoMark = ' '; // an unchecked check position

bool checked(const PULLITEM &it) {
    return menutable::lead(it.text) == MENU_CHECK;
}

menutable::Range selectable(const PULLMENU *m) {
    return menutable::selectable(m->first, m->last, menutable::rows(m->items));
}

// Index of the entry in first..last with this value, or -1.
int find_value(const PULLMENU *m, int value) {
    const menutable::Range sel = selectable(m);
    for (int j = sel.first; j <= sel.last; ++j)
        if (m->items[j].value == static_cast<int16_t>(value)) return j;
    return -1;
}

} // namespace

int wns_pmcheck(PULLMENU *menu, int a) {
    if (!menu || a < 0 || a >= menutable::rows(menu->items)) return -1;
    PULLITEM &it = menu->items[a];
    if (!menutable::has_check(it)) return -1;
    // An empty text has no check position: marking it would overwrite its end.
    if (!it.text || it.text[0] == '\0') return -1;
    if (checked(it)) {
        it.text[0] = kNoMark;
        return -1;
    }
    it.text[0] = static_cast<char>(MENU_CHECK);
    if (menutable::type_of(it) == PM_TOGGLE) return -1;

    int cleared = -1;
    const menutable::Range sel = selectable(menu);
    for (int j = sel.first; j <= sel.last; ++j) {
        PULLITEM &other = menu->items[j];
        if (j == a || menutable::type_of(other) == PM_KEEP || !checked(other)) continue;
        other.text[0] = kNoMark;
        cleared = j;
    }
    return cleared;
}

int wn_pmchecked(PULLMENU *menu, int value) {
    if (!menu) return value == -1 ? -1 : 0;
    if (value == -1) {
        const menutable::Range sel = selectable(menu);
        for (int j = sel.first; j <= sel.last; ++j)
            if (checked(menu->items[j])) return menu->items[j].value;
        return -1;
    }
    const int j = find_value(menu, value);
    return (j >= 0 && checked(menu->items[j])) ? 1 : 0;
}

void wn_pmenable(PULLMENU *menu, int value, int flag) {
    if (!menu) return;
    const int j = find_value(menu, value);
    if (j >= 0) menu->items[j].active = (flag == 1) ? 1 : 0;
}

int wn_pmtype(PULLMENU *menu, int value, int type, int mode) {
    if (!menu) return 0;
    const int j = find_value(menu, value);
    if (j < 0) return 0;
    if (mode == 1) {
        menu->items[j].type = static_cast<int16_t>(type & 0xFF);
        return 0;
    }
    return menutable::type_of(menu->items[j]);
}
