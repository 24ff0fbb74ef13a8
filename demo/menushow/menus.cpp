/* menus.cpp: one run of the menus: the bar takes the keyboard, a bar entry opens
 * its pulldown, and Left or Right in a pulldown moves straight on to the
 * neighbouring pulldown, passing over bar entries that have none. */
#include "menushow.h"

namespace {
constexpr int no_entry = -1;

constexpr int file_exit = 7;

// The result of running one bar entry: either the menus are over (done, with
// exit telling File Exit), or the pulldown ended with this key code.
struct Outcome {
    bool done;
    int exit;
    int key;
};

// Runs a pulldown whose entries each end the menus after their action.
Outcome run_once(PULLMENU *menu, void (*choice)(int)) {
    if (!open_pulldown(menu)) return {false, 0, no_entry};
    int c = wn_pmget(menu);
    if (c >= 0 && c < PM_LEFT) {
        wn_pmcls(menu);
        choice(c);
        return {true, menu == &file_menu && c == file_exit, 0};
    }
    return {false, 0, c};
}

// Runs a pulldown that stays open for further choices until Esc, Left or Right.
Outcome run_repeated(PULLMENU *menu, void (*choice)(int)) {
    return {false, 0, repeat_choices(menu, choice)};
}

// Moves the bar's current entry one step (-1 left, +1 right), wrapping at the
// ends and passing over entries without a pulldown; returns the new entry.
int step_bar(int step) {
    wn_pmitem(&bar_menu, bar_menu.cur, PM_NORMAL);
    int first = bar_menu.first, last = bar_menu.last;
    int i = bar_menu.cur;
    for (int tries = 0; tries <= last - first; tries++) {
        i += step;
        if (i < first) i = last;
        if (i > last) i = first;
        if (bar_menu.items[i].type != 'N') break;
    }
    bar_menu.cur = static_cast<int16_t>(i);
    return i;
}
} // namespace

int repeat_choices(PULLMENU *menu, void (*choice)(int)) {
    if (!open_pulldown(menu)) return no_entry;
    int c;
    while ((c = wn_pmget(menu)) >= 0 && c < PM_LEFT)
        choice(c);
    wn_pmcls(menu);
    return c;
}

int run_menus(void) {
    wn_bstyle(1);
    int h = no_entry;
    draw_bar(1);
    for (;;) {
        int f;
        if (h == no_entry) {
            f = wn_pmget(&bar_menu);
        } else {
            wn_pmitem(&bar_menu, h, PM_HILITE);
            f = bar_menu.items[h].value;
        }

        Outcome o{false, 0, no_entry};
        switch (f) {
        case MENU_ESC: return 0;
        case bar_file: o = run_once(&file_menu, file_choice); break;
        case bar_edit: o = run_once(&edit_menu, edit_choice); break;
        case bar_view: o = run_repeated(&view_menu, view_choice); break;
        case bar_run: run_choice(); return 0;
        case bar_setup: o = run_repeated(&setup_menu, setup_choice); break;
        case bar_modem: o = run_once(&modem_menu, modem_choice); break;
        case bar_help: o = run_repeated(&help_menu, help_choice); break;
        default: return 0; // the bar is not open
        }
        if (o.done) return o.exit;

        if (o.key == PM_LEFT)
            h = step_bar(-1);
        else if (o.key == PM_RIGHT)
            h = step_bar(+1);
        else
            h = no_entry;
    }
}
