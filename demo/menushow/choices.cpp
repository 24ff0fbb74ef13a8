/* choices.cpp: the actions of the menu choices and the rules that enable,
 * disable and check entries as the simulated application's state changes.
 * The state lives in the tables: Load's type 'S' means data loaded, Save's or
 * Save As's type 'S' means saved. */
#include "menushow.h"

namespace {
// Answers chosen menu values with a message or a further pulldown, then switches entries in other
// menus on or off. Loading enables View/Input and Run, Run enables the other two View entries, a
// marked printer enables File/Print, and a mark on both axes enables Draw Graph. No separate flags
// are kept: the conditions are read back from entry types and check marks. These numbers must
// equal the value column of the menu tables.
enum FileValue { f_load = 1, f_save, f_save_as, f_chdir, f_print, f_dos, f_exit };
enum ViewValue { v_input = 1, v_output, v_graphics };
enum GraphicsValue { g_xaxis = 1, g_yaxis, g_options, g_draw };
constexpr int y_clear_all = 7;
constexpr int setup_printer = 2;
constexpr int no_check = -1; // wn_pmchecked: no entry carries the mark

bool data_loaded() {
    return wn_pmtype(&file_menu, f_load, 0, 0) == 'S';
}
bool data_saved() {
    return wn_pmtype(&file_menu, f_save, 0, 0) == 'S' ||
           wn_pmtype(&file_menu, f_save_as, 0, 0) == 'S';
}

// Index of the entry of value v among first..last, or -1.
int entry_index(const PULLMENU *menu, int v) {
    for (int i = menu->first; i <= menu->last; i++)
        if (menu->items[i].value == v) return i;
    return -1;
}

void update_draw_graph() {
    bool both =
        wn_pmchecked(&xaxis_menu, -1) != no_check && wn_pmchecked(&yaxis_menu, -1) != no_check;
    wn_pmenable(&graphics_menu, g_draw, both ? 1 : 0);
    open_pulldown(&graphics_menu); // still open: only redrawn with the new state
}

void choose_xaxis() {
    if (open_pulldown(&xaxis_menu)) {
        wn_pmget(&xaxis_menu); // exclusive marks only: returns on Esc, Left or Right
        wn_pmcls(&xaxis_menu);
    }
    update_draw_graph();
}

void choose_yaxis() {
    int lo = yaxis_menu.items[yaxis_menu.first].value;
    int hi = yaxis_menu.items[yaxis_menu.last].value;
    // Values 2 to 7 are all enabled first, which undoes the exclusion left by an earlier X choice.
    for (int v = lo; v <= hi; v++)
        if (entry_index(&yaxis_menu, v) >= 0) wn_pmenable(&yaxis_menu, v, 1);

    // The quantity on the X axis cannot be on the Y axis too.
    int x = wn_pmchecked(&xaxis_menu, -1);
    // Both axis tables give a quantity the same value: X Strain is 3 and is found here as value 3,
    // so it gets disabled; X Time is 1, has no Y entry and gives -1.
    int xi = x == no_check ? -1 : entry_index(&yaxis_menu, x);
    if (xi >= 0) {
        wn_pmenable(&yaxis_menu, x, 0);
        // A mark set earlier must go too, or the disabled quantity would still count as a Y
        // choice. This call takes the entry's index, not its value.
        if (wn_pmchecked(&yaxis_menu, x) == 1) wns_pmcheck(&yaxis_menu, xi);
    }

    if (open_pulldown(&yaxis_menu)) {
        int c;
        do {
            c = wn_pmget(&yaxis_menu);
            // Clearing blanks the mark column of rows 2 to 7 in the table's own texts and redraws;
            // the loop then waits for another choice.
            if (c == y_clear_all) {
                for (int i = yaxis_menu.first; i <= yaxis_menu.last; i++)
                    yaxis_menu.items[i].text[0] = ' ';
                open_pulldown(&yaxis_menu);
            }
        } while (c >= 0 && c < PM_LEFT);
        wn_pmcls(&yaxis_menu);
    }
    // Needed even if the pulldown did not open, because a Y mark may have been dropped above.
    update_draw_graph();
}
} // namespace

void file_choice(int v) {
    switch (v) {
    case f_load:
    case f_exit:
        // Tested before the types below are reset, since that reset forgets an earlier save. Load,
        // Save, Load gives no warning; Load, Load does. The warning does not stop the action.
        if (data_loaded() && !data_saved())
            two_messages("Current Data Has Not Been Saved", 14,
                         "User Should Be Given The Option To Save It", 8);
        // Ending the program is left to run_once, which recognises this value and reports the
        // exit.
        if (v == f_exit) return;
        wn_pmtype(&file_menu, f_load, 'S', 1);
        wn_pmtype(&file_menu, f_save, 'A', 1);
        wn_pmtype(&file_menu, f_save_as, 'A', 1);
        wn_pmenable(&view_menu, v_input, 1);
        wn_pmenable(&bar_menu, bar_run, 1);
        two_messages("User Would Load A Data File Here", 13,
                     "Data Loaded...Run And View/Input Are Now Active.", 6);
        return;
    case f_save:
    case f_save_as:
        if (!data_loaded()) {
            message_box("There Is No Data To Save...Use File Load", 10);
            return;
        }
        wn_pmtype(&file_menu, v, 'S', 1);
        message_box("User Would Save A Data File Here", 13);
        return;
    case f_print:
        if (!data_loaded())
            message_box("There Is No Data To Print...Use File Load", 10);
        else
            choice_message("File", v);
        return;
    case f_chdir:
    case f_dos: choice_message("File", v); return;
    default: return;
    }
}

void edit_choice(int v) {
    if (v == 1)
        message_box("OK, You Cut, BUT I deal.", 18);
    else if (v == 2)
        message_box("Copy Shareware Only!", 10);
}

void view_choice(int v) {
    if (v == v_input || v == v_output) {
        choice_message("View", v);
    } else if (v == v_graphics) {
        // The Graphics pulldown stays open while its choices run, which update_draw_graph relies
        // on when it redraws.
        repeat_choices(&graphics_menu, graphics_choice);
    }
}

void graphics_choice(int v) {
    switch (v) {
    case g_xaxis: choose_xaxis(); return;
    case g_yaxis: choose_yaxis(); return;
    case g_options:
    case g_draw: choice_message("Graphics", v); return;
    default: return;
    }
}

void run_choice(void) {
    WINDOW *box = open_message_box(2);
    wn_puts(box, 0, 7, "This Is A Main Menu Option With No Pulldown Menu");
    wn_puts(box, 1, 5, "Also, Selecting Run Activates The View/Output Options");
    wns_getkey();
    wn_close(box);
    wn_pmenable(&view_menu, v_output, 1);
    wn_pmenable(&view_menu, v_graphics, 1);
}

void setup_choice(int v) {
    if (v == setup_printer) {
        if (open_pulldown(&printer_menu)) {
            wn_pmget(&printer_menu); // exclusive marks only: returns on Esc, Left or Right
            wn_pmcls(&printer_menu);
        }
        // Read after the pulldown is closed, so leaving it without a mark disables File/Print
        // again.
        bool printer = wn_pmchecked(&printer_menu, -1) != no_check;
        wn_pmenable(&file_menu, f_print, printer ? 1 : 0);
        if (printer)
            message_box("Printer Selected, So File/Print Option Is now Active", 4);
        else
            message_box("No Printer Selected, So File/Print Option De-activated", 2);
        return;
    }
    message_box("Plotter Support Available In Next Release", 10);
}

void modem_choice(int) {
    message_box("Sorry, You need a ROVEZ Modem For This Action", 8);
}

void help_choice(int v) {
    choice_message("Help", v);
}
