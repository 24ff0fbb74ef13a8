/* main.cpp: menushow, the pulldown demonstration: a main window with a running
 * counter stands for an application's work; the slash key calls up the menus. */
#include "fit_terminal.h"
#include "menushow.h"
#include "tool_options.h"
#include "winlib/pc.h"

WINDOW *main_win;
WINDOW *status_win;
int menu_atrib, menu_batrib, menu_hatrib;

namespace {
constexpr int counter_max = 32000;
constexpr int slash = 0x2F;
constexpr int counter_width = 34; // "Main Program Is Running nnnnn" and its blanks
constexpr int intro_width = 55;

// The VESA mode query and winlib's mode of the terminal's size (the resize calls
// are fit_terminal.h's).
constexpr uint16_t vesa_current_mode = 0x4F03, fit_mode = 0x01FF;

// Where the running counter stands: the middle of the main window.
int counter_row, counter_col;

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

// The windows and the bar, laid out for the screen as it is now: the main window
// fills it between the bar and the status line, the text centred in it (at 80 x 25:
// a 78 x 21 window, the text at column 13, the counter at row 12, column 26).
void open_layout() {
    const int width = scr_cols - 2, height = scr_rows - 4;
    main_win = wn_open(0, 1, 0, width, height, wn_mkatrib(1, 7, 0, 8), 0x07);
    status_win =
        wn_open(NOBORDER, scr_rows - 1, 0, scr_cols, 1, wn_revatrib(0x07), wn_revatrib(0x07));
    draw_bar(0);
    int row = 1;
    const int text_col = (width - intro_width) / 2 + 2;
    for (const char *line : intro_lines) {
        if (line != nullptr) wn_puts(main_win, row, text_col, line);
        row++;
    }
    counter_row = height / 2 + 2;
    counter_col = (width - counter_width) / 2 + 4;
    wn_puts(status_win, 0, 1, "<Slash Key '/' Activates The Menu>");
}

void close_layout() {
    wn_pmcls(&bar_menu);
    wn_close(main_win);
    wn_close(status_win);
}

// Started in a screen of the terminal's size (WINLIB_SCREEN=fit): true.
bool screen_fits_terminal() {
    REGS r{};
    r.x.ax = vesa_current_mode;
    int86(0x10, &r, &r);
    return r.x.ax == 0x004F && r.x.bx == fit_mode;
}

// The terminal was resized: a PC keeps its mode, so the program asks for a screen of
// the new size and lays itself out again.
void follow_terminal_size() {
    REGS r{};
    r.x.ax = FIT_QUERY;
    int86(0x10, &r, &r);
    if (r.x.ax != FIT_ANSWER || (r.h.bh == scr_rows && r.h.bl == scr_cols)) return;
    close_layout();
    r.x.ax = FIT_RESIZE;
    int86(0x10, &r, &r);
    wn_scrsize(r.h.bh, r.h.bl);
    wns_cls(0x07);
    open_layout();
}
} // namespace

int main(int argc, char **argv) {
    if (answer_tool_options(argc, argv, "menushow",
                            "usage: menushow\n"
                            "  the pulldown menu demonstration (winshow starts it)\n"
                            "       menushow --help | --version\n"))
        return 0;
    pc_speed("pc"); // paced as the PC it was written for
    wn_init();
    // A terminal of another size than 80 x 25: a screen of its size, followed as
    // the terminal is resized, as with WINLIB_SCREEN=fit.
    const bool fits = fit_terminal_at_start() || screen_fits_terminal();
    wns_cls(0x07);
    wn_bstyle(1);

    menu_atrib = menu_batrib = wn_mkatrib(7, 0, 0, 0);
    menu_hatrib = wn_mkatrib(7, 7, 0, 8);
    open_layout();

    int n = 0;
    for (;;) {
        while (!wns_keyhit()) {
            if (fits) follow_terminal_size();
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

    close_layout();
    wn_exit();
    return 0;
}
