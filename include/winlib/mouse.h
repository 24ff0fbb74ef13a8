/* mouse.h: the mouse calls: the mouse record, the driver calls (int 33h functions
 * 0 to 0Fh), the text-cell helpers and the key-or-click wait. */
#ifndef WINLIB_MOUSE_H
#define WINLIB_MOUSE_H

#include <stdint.h>

#include "pcmouse.h"
#include "winlib_api.h"

#ifdef __cplusplus
extern "C" {
#endif
WINLIB_API_BEGIN

/* The one mouse record; a mouse handle points to it. Positions in pixels, 8 a cell. */
typedef struct MOUSE {
    int16_t status;     /* nonzero when a driver answered the reset (FFFFh) */
    int16_t buttons;    /* number of buttons */
    int16_t state;      /* buttons now down: bit 0 left, bit 1 right */
    int16_t count;      /* presses / releases of the asked button since the last ask */
    int16_t x;          /* horizontal pointer position */
    int16_t y;          /* vertical pointer position */
    int16_t mickey_x;   /* horizontal motion since the last mo_motion */
    int16_t mickey_y;   /* vertical motion since the last mo_motion */
    struct MOUSE *self; /* the record's own address after a reset that found a driver */
} MOUSE;

/* Buttons of mo_pbinfo, mo_rbinfo, mo_press and mo_release. */
#define MO_LEFT 0
#define MO_RIGHT 1
#define MO_MIDDLE 2

/* Pointer types of mo_scursor. */
#define MO_SOFTWARE 0
#define MO_HARDWARE 1

/* ---- Driver calls ----
 * "A bad handle is fatal": every call but mo_reset and mo_getkey checks its handle;
 * any pointer other than the one mo_reset returned clears the screen, prints "name
 * called with a bad handle!!" and ends the program (status 1). */
/* Resets the mouse driver: the one MOUSE handle, or null when no driver answers. */
MOUSE *mo_reset(void);
/* Shows the pointer; a bad handle is fatal. */
void mo_show(MOUSE *h);
/* Hides the pointer; a bad handle is fatal. */
void mo_hide(MOUSE *h);
/* Stores the buttons down and the pixel position in the record; a bad handle is fatal. */
void mo_pos(MOUSE *h);
/* Moves the pointer to pixel (x, y), the vertical value first; a bad handle is fatal. */
void mo_move(MOUSE *h, int y, int x);
/* Stores the presses of button since the last call and the place of the last; a bad handle is
 * fatal. */
void mo_pbinfo(MOUSE *h, int button);
/* Stores the releases of button since the last call and the place of the last; a bad handle is
 * fatal. */
void mo_rbinfo(MOUSE *h, int button);
/* Limits the pointer horizontally to min..max pixels; a bad handle is fatal. */
void mo_clim(MOUSE *h, int min, int max);
/* Limits the pointer vertically to min..max pixels; a bad handle is fatal. */
void mo_rlim(MOUSE *h, int min, int max);
/* The graphics pointer: hot spot and the 16 screen-mask then 16 cursor-mask
 * words, given as a native pointer (a far address from MK_FP or a near buffer). */
void mo_sgcursor(MOUSE *h, int hot_x, int hot_y, const void *masks);
/* Sets the text pointer: MO_SOFTWARE masks or MO_HARDWARE scan lines; a bad handle is fatal. */
void mo_scursor(MOUSE *h, int type, int screen_mask, int cursor_mask);
/* Stores the motion counters (mickeys) in the record; a bad handle is fatal. */
void mo_motion(MOUSE *h);
/* The user routine: a native function (see pcmouse.h), null for none. */
void mo_task(MOUSE *h, int mask, MOUSE_TASK routine);
/* Turns light-pen emulation on; a bad handle is fatal. */
void mo_lpon(MOUSE *h);
/* Turns light-pen emulation off; a bad handle is fatal. */
void mo_lpoff(MOUSE *h);
/* Sets the mickeys per 8 pixels, the vertical value first; a bad handle is fatal. */
void mo_ratio(MOUSE *h, int y_ratio, int x_ratio);

/* ---- Text cells ---- */
/* Stores the buttons down and the pointer's row and column; a bad handle is fatal. */
void mo_rcpos(MOUSE *h, int16_t *state, int16_t *row, int16_t *col);
/* Moves the pointer to a cell (each clamped to 0..255); a bad handle is fatal. */
void mo_cmove(MOUSE *h, int row, int col);
/* Stores the buttons down, the presses of button and the cell of the last; a bad handle is
 * fatal. */
void mo_press(MOUSE *h, int button, int16_t *state, int16_t *count, int16_t *row, int16_t *col);
/* Stores the buttons down, the releases of button and the cell of the last; a bad handle is
 * fatal. */
void mo_release(MOUSE *h, int button, int16_t *state, int16_t *count, int16_t *row, int16_t *col);
/* Confines the pointer to height rows, width columns from row, col (clamped); a bad handle is
 * fatal. */
void mo_reigon(MOUSE *h, int row, int col, int width, int height);
/* Makes the software text pointer ch in attr (low bytes); a bad handle is fatal. */
void mo_setptr(MOUSE *h, int ch, int attr);
/* Waits until no button is down and no release is pending; a bad handle is fatal. */
void mo_wait(MOUSE *h);
/* Returns the number of buttons; a bad handle is fatal. */
int mo_nbuts(MOUSE *h);

/* A key word, or 0 for a release of the left or right button. */
/* Waits for a key or a left/right click: the key code, or 0 for a click. Takes no handle. */
int mo_getkey(void);

WINLIB_API_END
#ifdef __cplusplus
}
#endif

#endif
