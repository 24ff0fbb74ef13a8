// popup.cpp: text boxes (a table of lines written into a new window) and popup
// menus (the same, with a highlight bar moved by cursor and first-letter keys).
#include "winlib/menu.h"
#include "menu/menutable.h"
#include "winlib/window.h"

namespace {

// Closes the menu's window; the header says closed only once the window is gone.
void close_popup(POPMENU *t) {
    if (wn_close(t->win)) {
        t->win = nullptr;
        t->isopen = 0;
    }
}

void put_row(const POPMENU *t, int i, int atrib) {
    const MENUITEM &r = t->rows[i];
    wn_putsa(t->win, r.row, r.col, menutable::text(r.text), atrib);
}

// First selectable row whose text begins with character c, or -1.
int find_lead(const POPMENU *t, menutable::Range sel, int c) {
    for (int j = sel.first; j <= sel.last; ++j)
        if (menutable::lead(t->rows[j].text) == c) return j;
    return -1;
}

} // namespace

WINDOW *wn_textbox(int page, int row, int col, int width, int height, int atrib, int batrib,
                   POPMENU *table) {
    if (!table) return nullptr;
    WINDOW *w = wn_open(page, row, col, width, height, atrib, batrib);
    if (!w) return nullptr;
    const int n = menutable::rows(table->rows);
    for (int i = 0; i < n; ++i) {
        const MENUITEM &r = table->rows[i];
        wn_puts(w, r.row, r.col, menutable::text(r.text));
    }
    return w;
}

int wn_popup(int page, int row, int col, int width, int height, int atrib, int batrib,
             POPMENU *table, int close) {
    if (!table) return MENU_ESC;
    const int n = menutable::rows(table->rows);
    if (!table->isopen) {
        table->cur = -1;
        table->win = wn_open(page, row, col, width, height, atrib, batrib);
        if (!table->win) return MENU_ESC;
        wn_sync(table->win, 0);
        table->isopen = 1;
        for (int i = 0; i < n; ++i)
            put_row(table, i, atrib);
    }
    const menutable::Range sel = menutable::selectable(table->first, table->last, n);
    const int hilite = wn_revatrib(atrib);

    int i = table->cur;
    if (!sel.holds(i)) i = sel.first;
    for (;;) {
        if (!sel.empty()) put_row(table, i, hilite);
        const int key = wns_getkey() & 0xFFFF;
        if (key == KEY_ESC) {
            close_popup(table);
            return MENU_ESC;
        }
        // A menu with nothing selectable can only be left with Esc.
        if (sel.empty()) continue;
        if (key == KEY_ENTER) {
            if (close) close_popup(table);
            table->cur = static_cast<int16_t>(i);
            return table->rows[i].value;
        }
        int move = key;
        if (move == KEY_DOWN || move == KEY_RIGHT) move = KEY_SPACE;
        if (move == KEY_UP || move == KEY_LEFT) move = KEY_BKSP;
        if (move == KEY_SPACE || move == KEY_DEL || move == KEY_BKSP) {
            put_row(table, i, atrib);
            i += (move == KEY_SPACE) ? 1 : -1;
            if (i < sel.first) i = sel.last;
            if (i > sel.last) i = sel.first;
        }
        // First-letter search on the key as it was read; keys without a
        // character (cursor keys, Del) search for nothing.
        const int c = menutable::upcase(key & 0xFF);
        if (c == 0) continue;
        const int found = find_lead(table, sel, c);
        if (found >= 0) {
            put_row(table, i, atrib);
            i = found;
        }
    }
}
