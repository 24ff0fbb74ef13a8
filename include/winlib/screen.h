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
int wns_vidseg(void);
int wns_pages(void); /* display pages a window may use: 5 on colour adapters, 1 on mono */
int wns_egachk(int16_t *mem, int16_t *mono, int16_t *features, int16_t *switches);
void wn_snowck(int mode);
int wn_mkatrib(int bg, int fg, int blink, int bright);
int wn_revatrib(int atrib);
void wns_mapatrib(int16_t *atrib);
int wn_init(void);
int wn_initsz(int rows, int cols);
int wn_exit(void);
void wn_scrsize(int rows, int cols);
int wn_helpkey(int key);
void wns_vidoff(void);
void wns_vidon(void);
void wns_overscan(int value);
void wns_hdlerr(const char *name);
void wns_badform(const char *name);

/* ---- Screen image transfer ---- */
void wns_savres(int page, int top, int left, int ncols, int bottom, void *buf, int save);
/* Far moves take native pointers (see pc.h): near buffers and MK_FP addresses mix. */
void wns_snowmove(const void *src, void *dst, unsigned bytes);
void wns_farmove(const void *src, void *dst, unsigned bytes);
int wns_fsave(int slot);
int wns_frest(int slot);
int wns_dosalloc(unsigned bytes, uint16_t *seg, uint16_t *off, uint16_t *ok);
int wns_dosfree(uint16_t seg, uint16_t off);
int wns_getcell(int row, int col);
void wns_putcell(int cell, int row, int col);
void mo_hideptr(void);
void mo_showptr(void);

/* ---- BIOS video, keyboard and timer services ---- */
int wns_rdcell(int page, int row, int col);
void wns_wrcell(int page, int cell, int row, int col);
void wns_setcur(int page, int row, int col);
void wns_cursor(int page, int row, int col);
void wns_hidecur(void);
void wns_getcur(int page, int16_t *row, int16_t *col);
void wns_wrchars(int page, int ch, int atrib, int count);
void wns_tty(int ch);
void wns_cls(int atrib);
void wns_bscrlup(int lines, int top, int left, int bottom, int right, int atrib);
void wns_bscrldn(int lines, int top, int left, int bottom, int right, int atrib);
void wns_vmode(int16_t *page, int16_t *mode, int16_t *cols);
void wns_setmode(int mode);
void wns_setpage(int page);
void wns_curshape(int mode, int start, int end);
void wns_getshape(int page, int16_t *start, int16_t *end);
int wns_getkey(void);
int wns_keyhit(void);
void wns_flushkey(void);
long wns_ticks(void);

WINLIB_API_END
#ifdef __cplusplus
}
#endif

#endif
