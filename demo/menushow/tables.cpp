/* tables.cpp: the menu bar and the pulldown menus of the demonstration, with
 * their entries, hot keys, enabled flags and types, and where each pulldown opens.
 * The texts are writable arrays: the menu code puts check marks into them. */
#include "menushow.h"

// Horizontal-line separators of n characters C4h.
#define RULE8 "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
// A rule must be as long as the interior of the pulldown that uses it: 8 + 3 = 11 for File, 8 + 4
// = 12 for Modem and 12 + 8 = 20 for the Y axis.
#define RULE11 RULE8 "\xC4\xC4\xC4"
#define RULE12 RULE8 "\xC4\xC4\xC4\xC4"
#define RULE20 RULE12 RULE8

namespace {
// The second dimension is the longest text plus its terminating zero, here 7 + 1. The text lengths
// also set the columns in bar_menu: " File " is 6 long, so Edit starts at 6, and " Run " at 18 is
// 5 long, so Setup starts at 23. Help stands apart at 50.
char bar_t[7][8] = {" File ", " Edit ", " View ", " Run ", " Setup ", " Modem ", " Help "};
// Pulldown texts are padded to the full interior width, and a choice begins with a blank because
// that cell holds its check mark.
char file_t[10][12] = {" Load      ", " Save      ", " Save As   ", RULE11,        " Chdir     ",
                       RULE11,        " Print     ", RULE11,        " DOS Shell ", " Exit      "};
char edit_t[3][8] = {" Cut   ", " Copy  ", " Paste "};
char view_t[3][11] = {" Input    ", " Output   ", " Graphics "};
char setup_t[3][11] = {" Color    ", " Printer  ", " Plotter  "};
char modem_t[5][13] = {" Receive    ", " Send       ", RULE12, " MODEM MUST ", "   BE ON    "};
char help_t[4][15] = {" Contents     ", " Index        ", " Topic     F1 ", " Help On Help "};
char printer_t[8][9] = {" Amdex  ", " Epson  ", " HP     ", " Roland ",
                        " QMS    ", RULE8,      " ESC TO ", "  EXIT  "};
char graphics_t[4][13] = {" X Axis     ", " Y Axis     ", " Options    ", " Draw Graph "};
char xaxis_t[5][15] = {" Time         ", " Stress       ", " Strain       ", " Axial Load   ",
                       " Lateral Load "};
// The first two rows are a heading and a rule, so the choices start at index 2.
char yaxis_t[8][21] = {" SELECT ONE OR MORE ", RULE20,
                       " Stress             ", " Strain             ",
                       " Axial Load         ", " Lateral Load       ",
                       " Transducer Voltage ", " Clear All Options  "};
} // namespace

// Header: win, atrib, batrib, hatrib, isopen, cur, first, last.
// Entry: row, col, text, hot key, active, type, value.
PULLMENU bar_menu = {nullptr,
                     0,
                     0,
                     0,
                     0,
                     0,
                     0,
                     6,
                     {{0, 0, bar_t[0], 'F', 1, 'A', 1},
                      {0, 6, bar_t[1], 'E', 1, 'A', 2},
                      {0, 12, bar_t[2], 'V', 1, 'A', 3},
                      {0, 18, bar_t[3], 'R', 0, 'N', 4},
                      {0, 23, bar_t[4], 'S', 1, 'A', 5},
                      {0, 30, bar_t[5], 'M', 1, 'A', 6},
                      {0, 50, bar_t[6], 'H', 1, 'A', 7},
                      {99, 0, nullptr, 0, 0, 0, 0}}};

// Separators take an index but have value 0 and are inactive, so index and value drift apart:
// Chdir is 4 and 4, Print is index 6 but value 5, Exit is index 9 but value 7. Code that tests a
// choice uses the value, and Exit's must stay equal to file_exit in the menu loop. Print starts
// inactive until a printer is marked.
PULLMENU file_menu = {nullptr,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      9,
                      {{0, 0, file_t[0], 'L', 1, 'A', 1},
                       {1, 0, file_t[1], 'S', 1, 'A', 2},
                       {2, 0, file_t[2], 'A', 1, 'A', 3},
                       {3, 0, file_t[3], ' ', 0, 'A', 0},
                       {4, 0, file_t[4], 'C', 1, 'A', 4},
                       {5, 0, file_t[5], ' ', 0, 'A', 0},
                       {6, 0, file_t[6], 'P', 0, 'A', 5},
                       {7, 0, file_t[7], ' ', 0, 'A', 0},
                       {8, 0, file_t[8], 'D', 0, 'A', 6},
                       {9, 0, file_t[9], 'x', 1, 'A', 7},
                       {99, 0, nullptr, 0, 0, 0, 0}}};

// Cut answers to 't' because Copy has 'C'; two entries of one pulldown should not share a hot key.
PULLMENU edit_menu = {nullptr,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      2,
                      {{0, 0, edit_t[0], 't', 1, 'A', 1},
                       {1, 0, edit_t[1], 'C', 1, 'A', 2},
                       {2, 0, edit_t[2], 'P', 0, 'A', 3},
                       {99, 0, nullptr, 0, 0, 0, 0}}};

// All three start inactive: file_choice enables Input after a load, and run_choice enables Output
// and Graphics.
PULLMENU view_menu = {nullptr,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      2,
                      {{0, 0, view_t[0], 'I', 0, 'A', 1},
                       {1, 0, view_t[1], 'O', 0, 'A', 2},
                       {2, 0, view_t[2], 'G', 0, 'A', 3},
                       {99, 0, nullptr, 0, 0, 0, 0}}};

// Plotter uses 'l' since Printer has 'P'. Value 2 is the one setup_choice tests to open the
// printer list.
PULLMENU setup_menu = {nullptr,
                       0,
                       0,
                       0,
                       0,
                       0,
                       0,
                       2,
                       {{0, 0, setup_t[0], 'C', 1, 'T', 1},
                        {1, 0, setup_t[1], 'P', 1, 'A', 2},
                        {2, 0, setup_t[2], 'l', 1, 'A', 3},
                        {99, 0, nullptr, 0, 0, 0, 0}}};

// Five rows are shown but last is 1, so only Receive and Send lie in the range of choices. The
// rule and the two notice lines are inactive text, and the row 99 entry ends the list after them.
PULLMENU modem_menu = {nullptr,
                       0,
                       0,
                       0,
                       0,
                       0,
                       0,
                       1,
                       {{0, 0, modem_t[0], 'R', 1, 'A', 1},
                        {1, 0, modem_t[1], 'S', 1, 'A', 2},
                        {2, 0, modem_t[2], ' ', 0, 'A', 0},
                        {3, 0, modem_t[3], ' ', 0, 'A', 0},
                        {4, 0, modem_t[4], ' ', 0, 'A', 0},
                        {99, 0, nullptr, 0, 0, 0, 0}}};

PULLMENU help_menu = {nullptr,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      3,
                      {{0, 0, help_t[0], 'C', 1, 'A', 1},
                       {1, 0, help_t[1], 'I', 1, 'A', 2},
                       {2, 0, help_t[2], 'T', 1, 'A', 3},
                       {3, 0, help_t[3], 'H', 1, 'A', 4},
                       {99, 0, nullptr, 0, 0, 0, 0}}};

// Type 'E' marks exclude one another, so at most one printer is chosen. No text starts with a
// mark, which agrees with File/Print starting inactive. The rule and the exit hint lie beyond
// last.
PULLMENU printer_menu = {nullptr,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         4,
                         {{0, 0, printer_t[0], 'A', 1, 'E', 1},
                          {1, 0, printer_t[1], 'E', 1, 'E', 2},
                          {2, 0, printer_t[2], 'H', 1, 'E', 3},
                          {3, 0, printer_t[3], 'R', 1, 'E', 4},
                          {4, 0, printer_t[4], 'Q', 1, 'E', 5},
                          {5, 0, printer_t[5], ' ', 0, 'A', 0},
                          {6, 0, printer_t[6], ' ', 0, 'A', 0},
                          {7, 0, printer_t[7], ' ', 0, 'A', 0},
                          {99, 0, nullptr, 0, 0, 0, 0}}};

// Draw Graph starts inactive because neither axis has a mark yet; update_draw_graph switches it.
PULLMENU graphics_menu = {nullptr,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          3,
                          {{0, 0, graphics_t[0], 'X', 1, 'A', 1},
                           {1, 0, graphics_t[1], 'Y', 1, 'A', 2},
                           {2, 0, graphics_t[2], 'O', 1, 'A', 3},
                           {3, 0, graphics_t[3], 'D', 0, 'A', 4},
                           {99, 0, nullptr, 0, 0, 0, 0}}};

// Values 2 to 5 must stay the same as those of the matching quantities in yaxis_menu, since
// choose_yaxis looks up the X choice there by value. Time has value 1, which the Y menu does not
// use, so it excludes nothing.
PULLMENU xaxis_menu = {nullptr,
                       0,
                       0,
                       0,
                       0,
                       0,
                       0,
                       4,
                       {{0, 0, xaxis_t[0], 'T', 1, 'E', 1},
                        {1, 0, xaxis_t[1], 'S', 1, 'E', 2},
                        {2, 0, xaxis_t[2], 'r', 1, 'E', 3},
                        {3, 0, xaxis_t[3], 'A', 1, 'E', 4},
                        {4, 0, xaxis_t[4], 'L', 1, 'E', 5},
                        {99, 0, nullptr, 0, 0, 0, 0}}};

// Type 'T' entries are marked independently, so several quantities can be chosen at once, unlike
// the 'E' entries of the X axis. Starting at first = 2 keeps loops over the choices off the
// heading and the rule. Clear All Options is type 'A' with value 7, which choose_yaxis handles
// itself.
PULLMENU yaxis_menu = {nullptr,
                       0,
                       0,
                       0,
                       0,
                       0,
                       2,
                       7,
                       {{0, 0, yaxis_t[0], ' ', 0, 'A', 0},
                        {1, 0, yaxis_t[1], ' ', 0, 'A', 0},
                        {2, 0, yaxis_t[2], 'S', 1, 'T', 2},
                        {3, 0, yaxis_t[3], 'r', 1, 'T', 3},
                        {4, 0, yaxis_t[4], 'A', 1, 'T', 4},
                        {5, 0, yaxis_t[5], 'L', 1, 'T', 5},
                        {6, 0, yaxis_t[6], 'V', 1, 'T', 6},
                        {7, 0, yaxis_t[7], 'C', 1, 'A', 7},
                        {99, 0, nullptr, 0, 0, 0, 0}}};

namespace {
// Where each pulldown opens: outer upper-left corner and interior size.
struct Place {
    // The table's address is the search key in open_pulldown; the menu is not owned here.
    PULLMENU *menu;
    int row, col, width, height;
};
// A pulldown under the bar starts one column left of its bar entry, so that the frame takes that
// column and the texts line up: Edit at 6 opens at 5, Setup at 23 opens at 22. File stays at 0,
// the screen edge. Height counts every row shown, including separators and notices, so Modem needs
// 5 although its last is 1. A new row in a menu needs a larger height here.
const Place places[] = {
    {&file_menu, 1, 0, 11, 10},     {&edit_menu, 1, 5, 7, 3},    {&view_menu, 1, 11, 10, 3},
    {&setup_menu, 1, 22, 10, 3},    {&modem_menu, 1, 29, 12, 5}, {&help_menu, 1, 49, 14, 4},
    {&graphics_menu, 5, 16, 12, 4}, {&xaxis_menu, 7, 20, 14, 5}, {&yaxis_menu, 8, 20, 20, 8},
    {&printer_menu, 4, 27, 8, 8},
};
} // namespace

// Finds the place by comparing addresses; a menu without a place, such as bar_menu, gives 0 and
// opens nothing. The attributes are read from the globals on each call, so main sets them before
// any menu is drawn. Callers also use this on an open pulldown to redraw it after its texts or
// enabled flags change.
int open_pulldown(PULLMENU *menu) {
    for (const Place &p : places)
        if (p.menu == menu)
            return wn_pmopn(TSHADOW, p.row, p.col, p.width, p.height, menu_atrib, menu_batrib,
                            menu_hatrib, menu, 1);
    return 0;
}

// Called with 0 while the main program runs and with 1 when run_menus gives the bar the keyboard,
// so hot keys show only while they work. The width is read on each call, which lets the bar follow
// a new screen size once close_layout has closed it. The result is not passed on; run_menus ends
// through its default case if the bar is not open.
void draw_bar(int show_hotkeys) {
    // The bar runs across the whole screen, whatever its width.
    wn_pmopn(NOBORDER, 0, 0, scr_cols, 1, menu_atrib, menu_batrib, menu_hatrib, &bar_menu,
             show_hotkeys);
}
