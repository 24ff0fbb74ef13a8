/* main.cpp: menushow, the pulldown demonstration: a main window with a running
 * counter stands for an application's work; the slash key calls up the menus. */
#include "menushow.h"

WINDOW *main_win;
WINDOW *status_win;
int menu_atrib, menu_batrib, menu_hatrib;

namespace {
constexpr int counter_row = 12, counter_col = 26;
constexpr int counter_max = 32000;
constexpr int slash = 0x2F;

const char *const intro_lines[] = {
    "              PULLDOWN MENU DEMO PROGRAM",
    nullptr,
    "1. Run is inactive until you select File/Load.",
    "2. The View options are activated by File/Load and Run.",
    "3. Edit/Paste and File/DOS options are never activated.",
    "4. Setup/Printers activates the File/Print option.",
    "5. Selecting X and Y axis options, activates Display Graph.",
    "6. When a pulldown menu is active, use the left/right",
    "   arrow keys to view others. Run has no pulldown menu.",
};

void status(const char *text) {
    wn_clr(status_win);
    wn_puts(status_win, 0, 1, text);
}
} // namespace

int main() {
    wn_init();
    wns_cls(0x07);
    wn_bstyle(1);

    menu_atrib = menu_batrib = wn_mkatrib(7, 0, 0, 0);
    menu_hatrib = wn_mkatrib(7, 7, 0, 8);
    main_win = wn_open(0, 1, 0, 78, 21, wn_mkatrib(1, 7, 0, 8), 0x07);
    status_win = wn_open(NOBORDER, 24, 0, 80, 1, wn_revatrib(0x07), wn_revatrib(0x07));
    draw_bar(0);

    int row = 1;
    for (const char *line : intro_lines) {
        if (line != nullptr) wn_puts(main_win, row, 13, line);
        row++;
    }
    wn_puts(status_win, 0, 1, "<Slash Key '/' Activates The Menu>");

    int n = 0;
    for (;;) {
        while (!wns_keyhit()) {
            wn_locate(main_win, counter_row, counter_col);
            wn_printf(main_win, "Main Program Is Running %5d", n);
            if (++n > counter_max) n = 0;
        }
        if ((wns_getkey() & 0x7F) != slash) continue;

        status("<ESC Exits Menus>  <Any Key Exits Messages>");
        wn_locate(main_win, counter_row, counter_col);
        wn_printf(main_win, "%34s", "");
        if (run_menus() == 1) break;
        draw_bar(0);
        status("<Slash Key '/' Activates The Menu>");
    }

    wn_pmcls(&bar_menu);
    wn_close(main_win);
    wn_close(status_win);
    wn_exit();
    return 0;
}
