/* menushow.h: what the parts of the pulldown demonstration share: its windows,
 * its menu tables and attributes, the menu loop and the actions of the choices. */
#ifndef MENUSHOW_H
#define MENUSHOW_H

#include "winlib/menu.h"
#include "winlib/screen.h"
#include "winlib/window.h"

extern WINDOW *main_win;
extern WINDOW *status_win;
extern int menu_atrib, menu_batrib, menu_hatrib;

/* Values of the bar's entries. */
enum BarValue { bar_file = 1, bar_edit, bar_view, bar_run, bar_setup, bar_modem, bar_help };

extern PULLMENU bar_menu, file_menu, edit_menu, view_menu, setup_menu, modem_menu, help_menu,
    printer_menu, graphics_menu, xaxis_menu, yaxis_menu;

/* Opens a pulldown at its place under the bar (with a see-through shadow and
 * its hot keys shown); returns 0 when its window cannot be opened. */
int open_pulldown(PULLMENU *menu);
/* Runs a pulldown that stays open for further choices, each handed to choice,
 * until Esc, Left or Right; returns the key that ended it, or -1 when the
 * pulldown cannot be opened. */
int repeat_choices(PULLMENU *menu, void (*choice)(int));
/* Draws the bar in its own borderless window on screen row 0. */
void draw_bar(int show_hotkeys);

/* Runs the menus once; 1 when the user chose File Exit, else 0. */
int run_menus(void);

void file_choice(int v);
void edit_choice(int v);
void view_choice(int v);
void graphics_choice(int v);
void run_choice(void);
void setup_choice(int v);
void modem_choice(int v);
void help_choice(int v);

/* The message box under the menus, of one or two rows. */
WINDOW *open_message_box(int height);
/* A one-line message box: message at column col, then a key, then it closes. */
void message_box(const char *message, int col);
/* A message box with two messages in turn, each ended by a key. */
void two_messages(const char *first, int first_col, const char *second, int second_col);
/* A message box telling the menu and the value chosen. */
void choice_message(const char *menu_name, int v);

#endif
