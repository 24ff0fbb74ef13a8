/* finale.cpp: the second half of the show: the quick-help popup menu and its
 * help topics, the pulldown and data-entry demonstrations, the summary, the
 * closing screen and the way back to the user's screen. */
#include <stdio.h>
#include <stdlib.h>

#include "winlib/help.h"
#include "winlib/menu.h"
#include "winshow.h"

namespace {
// Takes the output window through five sections in a fixed order, then closes both windows and
// shuts the library down. Each section clears the window first, so it does not depend on what the
// one before left there. The popup section also opens the help files, and the summary's help call
// relies on that, so the popup section must come first. The last number of a menu entry is the
// value the popup loop receives, and it picks the topic from qhelp_topics.
POPMENU qhelp_menu = {nullptr,
                      0,
                      0,
                      2,
                      6,
                      {{1, 2, "         Corvane", 0},
                       {2, 2, "        Quick - Help", 0},
                       {4, 5, "1 General Information  ", 1},
                       {5, 5, "2 Terminal Mode Options", 2},
                       {6, 5, "3 XMODEM File Send     ", 3},
                       {7, 5, "4 XMODEM File Receive  ", 4},
                       {8, 5, "5 CompuServe Exec Mode ", 5},
                       {10, 2, "Press: ESC to quit or Cursor", 0},
                       {11, 2, " Keys to Position Cursor then", 0},
                       {12, 2, " press RETURN for MORE info.", 0},
                       {99, 0, nullptr, 0}}};

// Help topic of each quick-help menu value 1 to 5.
const char *const qhelp_topics[5] = {"%general information%", "%terminal%", "%checksum xmit1%",
                                     "%checksum recv1%", "%cistty1%"};

// The credits of the closing screen: each fits the 50 columns of the output window.
const char *const credit_lines[5] = {
    "       The Window QELM for C - the winlib library\n",
    "       Copyright (c) 2025, 2026 the winlib team\n",
    "       The winlib team\n",
    "       40 Cell Row, Suite 25\n",
    "       Attribute Falls, CP 43700\n",
};

void popup_section(WINDOW *out) {
    wn_clr(out);
    wn_printf(out, " Popup Menus are a breeze.\n\n");
    wn_printf(out, " Watch....");
    delay_secs(2);

    // The help window is the screen's full height (23 rows inside on 80 x 25), so
    // its prompt shows in the row above its bottom frame on any screen.
    if (wn_hlinit(0, 0, 78, scr_rows - 2, 0x17, 0x17, "corvhl") == 0) {
        wns_cursor(0, 0, 0);
        printf("wn_hlinit failed!\n");
        exit(0);
    }
    for (;;) {
        int v = wn_popup(0, 0, 0, 33, 14, 0x70, bkcolor * 16 + 0x07, &qhelp_menu, 0);
        if (v == MENU_ESC) break;
        if (v >= 1 && v <= 5) wn_help(qhelp_topics[v - 1]);
    }
}

void pulldown_section(WINDOW *out) {
    wn_clr(out);
    wn_printf(out, " Pulldown Menus are easy too!!\n\n");
    wn_printf(out, " Watch....");
    delay_secs(2);
    run_menushow(out);
}

void data_entry_section(WINDOW *out) {
    wn_clr(out);
    wn_printf(out, " Naturally, The Window QELM fully supports\n");
    wn_printf(out, " data entry in windows!!\n\n");
    wn_printf(out, " Lets try a small sample ....");
    delay_secs(5);
    sample_form();
}

void summary_section(WINDOW *out) {
    wn_clr(out);
    bright_title(out, " The Window QELM for C ");
    wn_printf(out, "\n\n  The following is a quick summary\n");
    wn_printf(out, "  of SOME of the functions available...");
    delay_secs(4);
    // Uses the help files opened in popup_section.
    wn_help("%qelminfo%");
}

void closing_screen(WINDOW *out) {
    wn_clr(out);
    wn_printf(out, "\n\n\n");
    for (const char *line : credit_lines)
        wn_printf(out, "%s", line);
    wn_printf(out, "\n\t\t\t\tThats all folks...\n\n");
    delay_secs(5);
}
} // namespace

void show_finale(WINDOW *main_win, WINDOW *out) {
    popup_section(out);
    pulldown_section(out);
    data_entry_section(out);
    summary_section(out);
    closing_screen(out);
    // The windows close in the reverse of the order main opened them, and wn_exit comes last
    // because closing a window still needs the library.
    wn_close(out);
    wn_close(main_win);
    wn_exit();
}
