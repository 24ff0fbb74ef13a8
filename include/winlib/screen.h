/* screen.h: the screen access layer: screen model, attributes, library settings,
 * start-up and shut-down, screen image transfers, far memory and the BIOS calls. */
#ifndef WINLIB_SCREEN_H
#define WINLIB_SCREEN_H

#include <stdint.h>

#include "keys.h"
#include "winlib_api.h"

#ifdef __cplusplus
extern "C" {
#endif
WINLIB_API_BEGIN

typedef struct WINDOW WINDOW;

/* ---- Display classes (vid_class) ---- */
#define VID_CGA 0  /* colour adapter that needs snow avoidance */
#define VID_EGA 1  /* EGA-class colour adapter */
#define VID_BW 2   /* colour adapter in a black-and-white text mode */
#define VID_MONO 7 /* monochrome adapter, mode 7 */

/* ---- Library settings and state ---- */
extern int16_t scr_rows;     /* screen rows, 25 */
extern int16_t scr_cols;     /* screen columns, 80 */
extern int16_t scr_size;     /* bytes of one screen image */
extern int16_t scr_rowlen;   /* bytes of one screen row */
extern int16_t scr_chunk;    /* bytes of two screen rows */
extern int16_t direct_video; /* 1: video buffer; 0: every cell through the BIOS */
extern uint8_t retrace_mode; /* 1: a word per horizontal retrace; else one vertical retrace */
extern int16_t cga_blank;    /* allows wns_vidoff/wns_vidon */
extern int16_t wn_bchars[6]; /* UL, UR, horizontal, vertical, LL, LR */
extern int16_t shadow_atrib; /* attribute of solid drop shadows */
extern int16_t help_key;     /* key code asking the field editor for help */
extern int16_t vid_seg;      /* video segment, 0 until detected */
extern int16_t vid_class;    /* display class, 0 until detection */
extern int16_t wn_inited;    /* 1 while wn_init holds the start-up screen */
extern int16_t start_page, start_row, start_col;
extern int16_t mo_present;  /* 1 when a mouse driver answered the reset */
extern int16_t heap_probed; /* 1 once the near-heap probe has run */
extern int16_t data_seg;    /* the program's data segment, read by segread */
extern uint16_t fsave_seg[10], fsave_off[10], fsave_ok[10]; /* far save slots */
extern uint32_t bios_ticks; /* far pointer (seg:off) to the BIOS tick count */
extern WINDOW *wtop;        /* top of the window stack (window layer) */

/* ---- Screen model and video state ---- */
/* Returns the video segment (B800h, B000h on mono), detecting the display on first use. */
int wns_vidseg(void);
/* Returns the display pages a window may use: 5 on colour adapters, 1 on mono. */
int wns_pages(void);
/* Stores the four EGA facts the BIOS gives: 1 when an EGA-class adapter answered, else 0. */
int wns_egachk(int16_t *mem, int16_t *mono, int16_t *features, int16_t *switches);
/* Mode 1: a colour adapter takes one transfer per vertical retrace; else a word per horizontal
 * retrace where it snows and plain moves on an EGA. No result. */
void wn_snowck(int mode);
/* Returns bg*16 | fg | blink | bright (blink 80h or 0, bright 08h or 0); never fails. */
int wn_mkatrib(int bg, int fg, int blink, int bright);
/* Returns atrib with foreground and background swapped, blink and intensity kept. */
int wn_revatrib(int atrib);
/* Maps *atrib in place for a mono or black-and-white display; others keep it as it is. */
void wns_mapatrib(int16_t *atrib);
/* Saves page 0's screen and cursor for wn_exit: 1, or 0 when already saved or no far memory. */
int wn_init(void);
/* Sets the geometry, then wn_init: 0 and no change for a bad size, a saved screen or open
 * windows. */
int wn_initsz(int rows, int cols);
/* Puts back what wn_init saved and returns 1; 0 when nothing was saved. Windows stay open. */
int wn_exit(void);
/* Sets the screen geometry; does nothing while a window is open or for a size no mode has. */
void wn_scrsize(int rows, int cols);
/* Makes key the field editor's help key (F1 at start) and returns it. */
int wn_helpkey(int key);
/* Switches the colour adapter's video signal off when cga_blank is set and it snows. */
void wns_vidoff(void);
/* Switches the video signal back on (the same conditions as wns_vidoff). */
void wns_vidon(void);
/* Sets the colour adapter's border colour. No result. */
void wns_overscan(int value);
/* Clears the screen, prints "name called with a bad handle!!", ends the program (status 1). */
void wns_hdlerr(const char *name);
/* As wns_hdlerr, with "name called with a bad data entry form handle!!"; never returns. */
void wns_badform(const char *name);

/* ---- Screen image transfer ---- */
/* Saves (save 1) or restores a rectangle of page; a bad page, top or left ends the program. */
void wns_savres(int page, int top, int left, int ncols, int bottom, void *buf, int save);
/* Far moves take native pointers (see pc.h): near buffers and MK_FP addresses mix. */
void wns_snowmove(const void *src, void *dst, unsigned bytes);
/* Moves bytes bytes from src to dst at once (native pointers, see above). No result. */
void wns_farmove(const void *src, void *dst, unsigned bytes);
/* Saves the screen of page 0 in far slot 0-9: 1, or 0 for a bad slot or no far memory. */
int wns_fsave(int slot);
/* Puts a slot's screen back and frees the slot: 1, or 0 for a bad or empty slot. */
int wns_frest(int slot);
/* Allocates a far block: 1 with seg, off 0, ok set; 0 with three zeros when DOS has none. */
int wns_dosalloc(unsigned bytes, uint16_t *seg, uint16_t *off, uint16_t *ok);
/* Frees a far block: 1, or 0 when DOS does not know the block. */
int wns_dosfree(uint16_t seg, uint16_t off);
/* Returns the cell (attribute*256 + char) at row, col of page 0; off the screen ends the
 * program. */
int wns_getcell(int row, int col);
/* Writes cell at row, col of page 0; a place off the screen ends the program (wns_savres). */
void wns_putcell(int cell, int row, int col);
/* Takes the mouse pointer off the screen around a screen access. No result. */
void mo_hideptr(void);
/* Puts the mouse pointer back after mo_hideptr. No result. */
void mo_showptr(void);

/* ---- BIOS video, keyboard and timer services ---- */
/* Moves the cursor of page to row, col and returns the cell there (BIOS). Reports no error. */
int wns_rdcell(int page, int row, int col);
/* Moves the cursor of page to row, col and writes cell there (BIOS). Reports no error. */
void wns_wrcell(int page, int cell, int row, int col);
/* Moves the cursor of page to row, col (BIOS). Reports no error. */
void wns_setcur(int page, int row, int col);
/* As wns_setcur, the row limited to 0..scr_rows, the column to 0..scr_cols (the limit hides it). */
void wns_cursor(int page, int row, int col);
/* Hides the cursor of page 0 (moves it off the screen). No result. */
void wns_hidecur(void);
/* Stores the cursor position of page in *row and *col (BIOS). Reports no error. */
void wns_getcur(int page, int16_t *row, int16_t *col);
/* Writes count copies of ch in atrib at the cursor of page, which stays. Reports no error. */
void wns_wrchars(int page, int ch, int atrib, int count);
/* Writes one character as a teletype (07h rings the bell). Reports no error. */
void wns_tty(int ch);
/* Blanks the whole screen in atrib. No result. */
void wns_cls(int atrib);
/* Scrolls a rectangle up by lines (0 blanks it), new rows in atrib (BIOS). Reports no error. */
void wns_bscrlup(int lines, int top, int left, int bottom, int right, int atrib);
/* Scrolls a rectangle down by lines (0 blanks it), new rows in atrib (BIOS). Reports no error. */
void wns_bscrldn(int lines, int top, int left, int bottom, int right, int atrib);
/* Stores the active page, the video mode and the columns (BIOS). Reports no error. */
void wns_vmode(int16_t *page, int16_t *mode, int16_t *cols);
/* Sets the video mode (BIOS). Reports no error. */
void wns_setmode(int mode);
/* Shows display page page (BIOS). Reports no error. */
void wns_setpage(int page);
/* Mode 1: sets the cursor's start and end scan lines (BIOS). Reports no error. */
void wns_curshape(int mode, int start, int end);
/* Stores the cursor's start and end scan lines of page (BIOS). Reports no error. */
void wns_getshape(int page, int16_t *start, int16_t *end);
/* Waits for a key and returns its code (scan code*256 + character, see keys.h). */
int wns_getkey(void);
/* Returns 1 when a key is waiting (it stays there), else 0. */
int wns_keyhit(void);
/* Discards the keys waiting. No result. */
void wns_flushkey(void);
/* Returns the BIOS tick count since midnight (about 18.2 a second). */
long wns_ticks(void);

WINLIB_API_END
#ifdef __cplusplus
}
#endif

#endif
