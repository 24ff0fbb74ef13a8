/* menu.h: text boxes and popup menus (POPMENU), menu bars and pulldown menus
 * (PULLMENU), all driven by tables the program declares as static data. */
#ifndef WINLIB_MENU_H
#define WINLIB_MENU_H

#include <stdint.h>

#include "screen.h"
#include "winlib_api.h"

#ifdef __cplusplus
extern "C" {
#endif
WINLIB_API_BEGIN

/* ---- Table limits and markers ---- */
#define MENU_MAXROWS 100 /* rows of a table, the end row included */
#define MENU_ENDROW 99   /* a row whose `row` is this ends the table */
#define MENU_CHECK 0xFB  /* check mark in text[0] of 'T' and 'E' entries */

/* ---- Results ---- */
#define MENU_ESC 99     /* Esc: the menu has been closed */
#define PM_LEFT 97      /* Left in a pulldown: the pulldown has been closed */
#define PM_RIGHT 98     /* Right in a pulldown: the pulldown has been closed */
#define PM_NOTOPEN (-1) /* wn_pmget on a menu that is not open */

/* ---- wn_pmitem modes ---- */
#define PM_NORMAL 2
#define PM_HILITE 3

/* ---- Pulldown entry types (low byte of `type`) ---- */
#define PM_TOGGLE 'T'    /* toggle with check mark */
#define PM_EXCLUSIVE 'E' /* exclusive check mark */
#define PM_KEEP 'S'      /* never unchecked by an 'E' entry */
#define PM_ACTION 'A'    /* ordinary entry */

/* One line of a popup menu or text box. */
typedef struct MENUITEM {
    int16_t row;      /* interior row of the window; MENU_ENDROW ends the table */
    int16_t col;      /* interior column where the line starts */
    const char *text; /* the line */
    int16_t value;    /* returned by wn_popup when chosen; 0 on display-only lines */
} MENUITEM;

/* A popup menu: header, then the rows. A program sets `first` and `last` and
 * leaves `win`, `isopen` and `cur` 0; the library keeps those three. */
typedef struct POPMENU {
    WINDOW *win;    /* the menu's window while it is open */
    int16_t isopen; /* 1 while the window is open */
    int16_t cur;    /* row chosen last; -1 whenever the window is opened */
    int16_t first;  /* first selectable row */
    int16_t last;   /* last selectable row */
    MENUITEM rows[MENU_MAXROWS];
} POPMENU;

/* One entry of a menu bar or pulldown. */
typedef struct PULLITEM {
    int16_t row;    /* interior row of the entry; MENU_ENDROW ends the table */
    int16_t col;    /* interior column where the text starts */
    char *text;     /* writable: text[0] is the check position of 'T'/'E' entries */
    int16_t hotkey; /* character in the low byte; drawn in the hot-key attribute */
    int16_t active; /* 1 enabled, anything else disabled */
    int16_t type;   /* character in the low byte: 'T', 'E', 'S' or an ordinary letter */
    int16_t value;  /* returned when chosen; below 97 */
} PULLITEM;

/* A menu bar or pulldown menu: header, then the entries. A program sets only
 * `first` and `last`; the library writes the rest of the header. */
typedef struct PULLMENU {
    WINDOW *win;    /* the menu's window while it is open */
    int16_t atrib;  /* attribute of entry text */
    int16_t batrib; /* border attribute the window was opened with */
    int16_t hatrib; /* attribute of hot-key characters */
    int16_t isopen; /* 1 while the window is open */
    int16_t cur;    /* current entry */
    int16_t first;  /* first entry the cursor keys, hot keys and check rules consider */
    int16_t last;   /* last such entry */
    PULLITEM items[MENU_MAXROWS];
} PULLMENU;

/* ---- Text boxes and popup menus ---- */
/* Opens a window with every line of menu: the window, or null for a null menu or a refused
 * window. */
WINDOW *wn_textbox(int page, int row, int col, int width, int height, int atrib, int batrib,
                   POPMENU *table);
/* Runs the popup menu: the chosen row's value, or MENU_ESC (99) on Esc, a null menu or no
 * window. */
int wn_popup(int page, int row, int col, int width, int height, int atrib, int batrib,
             POPMENU *table, int close);

/* ---- Menu bars and pulldown menus ---- */
/* Opens the menu's window (unless open) and draws it: 1, or 0 for a null menu or a refused
 * window. */
int wn_pmopn(int page, int row, int col, int width, int height, int atrib, int batrib, int hatrib,
             PULLMENU *menu, int show);
/* Closes the menu's window: wn_close's result, or 0 when the menu is null or not open. */
int wn_pmcls(PULLMENU *menu);
/* Draws entry index highlighted (PM_HILITE) or plain: 1, or 0 when null or not open. */
int wn_pmitem(PULLMENU *menu, int index, int mode);
/* Runs the menu: the value, MENU_ESC, PM_LEFT or PM_RIGHT (then closed); PM_NOTOPEN if not open. */
int wn_pmget(PULLMENU *menu);
/* Enables (flag 1) or disables the entry with value; a null menu: nothing. Tables are not
 * checked. */
void wn_pmenable(PULLMENU *menu, int value, int flag);
/* Mode 1 sets the type of the entry with value (returns 0); else returns its type; null: 0. */
int wn_pmtype(PULLMENU *menu, int value, int type, int mode);
/* Returns 1 or 0: whether value is checked; for -1 the first checked value or -1. Null: 0 or -1. */
int wn_pmchecked(PULLMENU *menu, int value);
/* Applies the check-mark rules to entry index: the index of an entry it cleared, or -1. */
int wns_pmcheck(PULLMENU *menu, int index);

WINLIB_API_END
#ifdef __cplusplus
}
#endif

#endif
