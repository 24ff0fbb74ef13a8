// pulldown.cpp: menu bars and pulldown menus: opening and drawing a PULLMENU,
// closing it, and running it under the cursor keys, Enter and hot keys.
#include <cstring>

#include "winlib/menu.h"
#include "menu/menutable.h"
#include "winlib/window.h"

namespace {

// One open menu with the bounds of its table worked out once.
struct Menu {
    PULLMENU *m;
    int n;                // rows before the end row
    menutable::Range sel; // first..last, cut to those rows

    explicit Menu(PULLMENU *menu)
        : m(menu), n(menutable::rows(menu->items)),
          sel(menutable::selectable(menu->first, menu->last, n)) {}

    bool enabled(int i) const { return i >= 0 && i < n && m->items[i].active == 1; }

    // A bar has its first and last selectable entries on one row.
    bool is_bar() const {
        return !sel.empty() && m->items[sel.first].row == m->items[sel.last].row;
    }

    // Text in the text attribute; with `hot`, an enabled entry's hot key on top.
    void draw(int i, bool hilite, bool hot = true) const {
        const PULLITEM &it = m->items[i];
        const char *s = menutable::text(it.text);
        const int atrib = hilite ? wn_revatrib(m->atrib) : m->atrib;
        wn_putsa(m->win, it.row, it.col, s, atrib);
        const int key = it.hotkey & 0xFF;
        if (!hot || it.active != 1 || key == 0) return;
        const char *p = std::strchr(s, static_cast<char>(key));
        if (!p) return;
        const int hatrib = hilite ? ((~m->atrib & 0x70) | (m->hatrib & 0x0F)) : m->hatrib;
        wn_putca(m->win, it.row, it.col + static_cast<int>(p - s), key, hatrib);
    }

    // The next enabled entry from i in direction step (+1 or -1), wrapping
    // within first..last; i itself when there is no other.
    int step_from(int i, int step) const {
        int j = i;
        for (int guard = 0; guard < 2 * MENU_MAXROWS + 2; ++guard) {
            j += step;
            if (step > 0 && j > sel.last) j = sel.first;
            if (step < 0 && j < sel.first) j = sel.last;
            if (j == i) break;
            if (enabled(j)) return j;
        }
        return i;
    }

    // Flips the check mark of entry i and redraws, normal, every other entry
    // whose mark that removed.
    void check(int i) const {
        uint8_t before[MENU_MAXROWS];
        for (int j = sel.first; j <= sel.last; ++j)
            before[j] = menutable::lead(m->items[j].text);
        wns_pmcheck(m, i);
        for (int j = sel.first; j <= sel.last; ++j)
            if (j != i && menutable::lead(m->items[j].text) != before[j]) draw(j, false);
    }

    // The first enabled entry in first..last whose hot key is c, or -1.
    int hot_entry(int c) const {
        for (int j = sel.first; j <= sel.last; ++j)
            if (menutable::upcase(m->items[j].hotkey & 0xFF) == c && enabled(j)) return j;
        return -1;
    }
};

} // namespace

int wn_pmopn(int page, int row, int col, int width, int height, int atrib, int batrib, int hatrib,
             PULLMENU *menu, int show) {
    if (!menu) return 0;
    if (!menu->isopen) {
        menu->cur = -1;
        WINDOW *w = wn_open(page, row, col, width, height, atrib, batrib);
        if (!w) return 0;
        wn_sync(w, 0);
        menu->win = w;
        menu->atrib = static_cast<int16_t>(atrib);
        menu->batrib = static_cast<int16_t>(batrib);
        menu->hatrib = static_cast<int16_t>(hatrib);
        menu->isopen = 1;
    }
    const Menu mv(menu);
    for (int i = 0; i < mv.n; ++i) {
        const bool hot = show && menu->items[i].active == 1;
        mv.draw(i, false, hot);
        if (hot && menu->cur == -1) menu->cur = static_cast<int16_t>(i);
    }
    return 1;
}

int wn_pmcls(PULLMENU *menu) {
    if (!menu || !menu->isopen) return 0;
    const int rc = wn_close(menu->win);
    // A window that could not be closed is still the menu's.
    if (rc) {
        menu->win = nullptr;
        menu->isopen = 0;
    }
    return rc;
}

int wn_pmitem(PULLMENU *menu, int index, int mode) {
    if (!menu || !menu->isopen) return 0;
    const Menu mv(menu);
    if (index < 0 || index >= mv.n) return 0;
    mv.draw(index, mode == PM_HILITE);
    return 1;
}

int wn_pmget(PULLMENU *menu) {
    if (!menu || !menu->isopen) return PM_NOTOPEN;
    const Menu mv(menu);
    const bool bar = mv.is_bar();
    const int next_key = bar ? KEY_RIGHT : KEY_DOWN;
    const int prev_key = bar ? KEY_LEFT : KEY_UP;

    int i = menu->cur;
    for (;;) {
        if (mv.enabled(i)) mv.draw(i, true);
        const int key = wns_getkey() & 0xFFFF;
        if (key == KEY_ESC || (!bar && (key == KEY_LEFT || key == KEY_RIGHT))) {
            wn_pmcls(menu);
            return key == KEY_LEFT ? PM_LEFT : key == KEY_RIGHT ? PM_RIGHT : MENU_ESC;
        }
        // Without an enabled current entry every other key is ignored.
        if (!mv.enabled(i)) continue;

        if (key == KEY_ENTER || (bar && key == KEY_DOWN)) {
            if (!menutable::has_check(menu->items[i])) {
                menu->cur = static_cast<int16_t>(i);
                return menu->items[i].value;
            }
            mv.check(i); // the menu stays up; the entry is redrawn with its new mark
        }

        if (key == next_key || key == prev_key) {
            const int j = mv.step_from(i, key == next_key ? 1 : -1);
            if (j != i) {
                mv.draw(i, false);
                i = j;
            }
        }

        // Hot keys; keys without a character (cursor keys) match none.
        const int c = menutable::upcase(key & 0x7F);
        if (c == 0) continue;
        const int j = mv.hot_entry(c);
        if (j < 0) continue;
        mv.draw(i, false);
        i = j;
        if (menutable::has_check(menu->items[i])) {
            mv.check(i);
            continue;
        }
        mv.draw(i, true);
        menu->cur = static_cast<int16_t>(i);
        return menu->items[i].value;
    }
}
