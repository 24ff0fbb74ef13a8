/* entry.h: data entry: the template field editor, the typed field input functions,
 * the form and field-slot records and the form driver that runs a form. */
#ifndef WINLIB_ENTRY_H
#define WINLIB_ENTRY_H

#include <stdint.h>

#include "screen.h"
#include "winlib_api.h"

#ifdef __cplusplus
extern "C" {
#endif
WINLIB_API_BEGIN

/* ---- Field kind codes (a slot's kind; 0 marks an empty slot) ---- */
#define GDATE 10  /* wn_gdate */
#define GTIME 11  /* wn_gtime */
#define GINT 12   /* wn_gint */
#define GUINT 13  /* wn_guint */
#define GLONG 14  /* wn_glong */
#define GFLOAT 15 /* wn_gfloat */
#define GPHONE 16 /* wn_gphone */
#define GTEXT 17  /* wn_gtext */
#define GBOOL 18  /* wn_gbool */
#define DTEXT 19  /* wn_dtext */
#define GPWORD 20 /* wn_gpword */
#define GULONG 21 /* wn_gulong */
#define GDOUBL 22 /* wn_gdouble */
#define GUTEXT 23 /* wn_gutext */
#define GLTEXT 24 /* wn_gltext */
#define GATEXT 25 /* wn_gatext */
#define GEDATE 26 /* run like GDATE; no function registers it */
#define GSSN 27   /* wn_gssn */
#define GMLTEX 28 /* wns_gmltext */

/* Options of the typed input functions. */
#define FLD_REGISTER 1 /* store the arguments in a form slot */
#define FLD_RUN 2      /* show and edit the field now */

/* Results of the field editor besides the ending keys. */
#define FLD_SHOWN 255 /* fld_showonly was set: drawn, not edited */

/* One argument cell of a field slot: wide enough for any one argument, pointers
 * kept at their native size. */
typedef union WFCELL {
    void *ptr;       /* result pointers, text arrays, the array of line texts */
    const char *str; /* help and error texts */
    int32_t num;     /* 16-bit and 32-bit integers (signed) */
    uint32_t unum;   /* 32-bit unsigned integers */
    float real;      /* single-precision reals */
    double dreal;    /* double-precision reals */
} WFCELL;

#define WFIELD_CELLS 8

/* One field slot: which input function to run and with which arguments. */
typedef struct WFIELD {
    struct WFIELD *tag;         /* the slot's own address while the slot is valid */
    int16_t kind;               /* kind code, 0 while the slot is empty */
    WINDOW *window;             /* window of the field */
    int16_t row;                /* interior row of the prompt */
    int16_t col;                /* interior column of the prompt */
    const char *prompt;         /* the prompt; for DTEXT the text shown */
    int16_t fattr;              /* attribute of the field */
    uint8_t fill;               /* fill character */
    WFCELL cells[WFIELD_CELLS]; /* the kind's own arguments, in call order */
} WFIELD;

/* A form handle: points to the first of n + 1 slot pointers, the last one null. */
typedef WFIELD **WFORM;

/* ---- Library variables ---- */
extern int16_t fld_showonly;   /* nonzero: the editor only draws (form display pass) */
extern int16_t fld_escaped;    /* 1 when the last editing run ended with Esc */
extern uint8_t gtext_char;     /* template character of wns_gtext fields, 'T' */
extern int16_t gtext_kind;     /* kind code wns_gtext registers, GTEXT */
extern const char *frm_prompt; /* accept prompt shown after the last field */

/* ---- Field editor and message line ---- */
/* Edits a field: the ending key (13, 27, Tab, S-Tab, Up, Down), FLD_SHOWN, or 0 (no raise, bad
 * place). */
int wns_gfield(WINDOW *wn, int row, int col, const char *prompt, const char *tmpl, int fill,
               int fattr, char *text, const char *help);
/* Shows msg on the bottom row until a key: 1 (also for an empty msg), 0 when too wide or no
 * window. */
int wns_msgline(const char *msg);

/* ---- String helpers (in place, on NUL-terminated strings) ---- */
/* Moves leading blanks to the end, in place; returns s (null stays null). */
char *wns_ljust(char *s);
/* Moves trailing blanks to the front, in place; returns s (null stays null). */
char *wns_rjust(char *s);
/* Centres s in width characters into buf and returns buf; s when buf is null or s is as wide. */
char *wns_center(char *s, char *buf, int width);
/* Removes leading (how 1), trailing (2) or both (3) blanks in place; returns s (null stays
 * null). */
char *wns_trim(char *s, int how);
/* Returns the index of pattern in s at or after start, or -1 (null is an empty text). */
int wns_instr(const char *s, const char *pattern, int start);
/* Returns the index of ch in s at or after start, or -1 (null is an empty text). */
int wns_inchr(const char *s, int ch, int start);

/* ---- Typed field input functions ----
 * Every one begins with: opt (FLD_REGISTER or FLD_RUN), form and slot index (used
 * only when registering), window, row, col, prompt, field attribute, fill character.
 * Errors: an opt other than 1 or 2 returns 0 and does nothing; a field that cannot be
 * used (its window cannot be raised, a width or decimals beyond its limits, no memory
 * for a template) empties the text and returns 0; registering in or running a slot
 * that is not valid ends the program with the bad-form report, and a bad window
 * handle ends it with the bad-handle report. */
/* A date field ##/##/##: 1 registered, the ending key when run, 0 on the errors above. */
int wn_gdate(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
             int fattr, int fill, int16_t *month, int16_t *day, int16_t *year, char *text,
             const char *help, const char *errmsg);
/* A time field ##:##:##: 1 registered, the ending key when run, 0 on the errors above. */
int wn_gtime(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
             int fattr, int fill, int16_t *hours, int16_t *minutes, int16_t *seconds, char *text,
             const char *help, const char *errmsg);
/* A telephone field (###) ###-####: 1 registered, the ending key when run, 0 on the errors
 * above. */
int wn_gphone(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
              int fattr, int fill, int16_t *area, int16_t *exchange, int16_t *number, char *text,
              const char *help, const char *errmsg);
/* A social-security field ###-##-####: 1 registered, the ending key when run, 0 on the errors
 * above. */
int wn_gssn(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
            int fattr, int fill, int16_t *first, int16_t *second, int16_t *third, char *text,
            const char *help, const char *errmsg);
/* A 16-bit integer field of width (at most 6) in min..max: 1 registered, the ending key when
 * run, 0 on the errors above. */
int wn_gint(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
            int fattr, int fill, int16_t *value, int width, int min, int max, char *text,
            const char *help, const char *errmsg);
/* An unsigned 16-bit field of width (at most 6) in min..max: 1 registered, the ending key when
 * run, 0 on the errors above. */
int wn_guint(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
             int fattr, int fill, uint16_t *value, int width, int min, int max, char *text,
             const char *help, const char *errmsg);
/* A 32-bit integer field of width (at most 10) in min..max: 1 registered, the ending key when
 * run, 0 on the errors above. */
int wn_glong(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
             int fattr, int fill, int32_t *value, int width, int32_t min, int32_t max, char *text,
             const char *help, const char *errmsg);
/* An unsigned 32-bit field of width (at most 12) in min..max: 1 registered, the ending key when
 * run, 0 on the errors above. */
int wn_gulong(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
              int fattr, int fill, uint32_t *value, int width, uint32_t min, uint32_t max,
              char *text, const char *help, const char *errmsg);
/* A float field of width (at most 20), decimals digits, min..max: 1 registered, the ending key
 * when run, 0 on the errors above. */
int wn_gfloat(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
              int fattr, int fill, float *value, int width, int decimals, double min, double max,
              char *text, const char *help, const char *errmsg);
/* A double field of width (at most 20), decimals digits, min..max: 1 registered, the ending key
 * when run, 0 on the errors above. */
int wn_gdouble(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
               int fattr, int fill, double *value, int width, int decimals, double min, double max,
               char *text, const char *help, const char *errmsg);
/* A yes/no field (T or Y stores 1, F or N 0): 1 registered, the ending key when run, 0 on the
 * errors above. */
int wn_gbool(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
             int fattr, int fill, int16_t *value, char *text, const char *help, const char *errmsg);
/* A text field of template character gtext_char and kind gtext_kind: 1 registered, the ending
 * key when run, 0 on the errors above. */
int wns_gtext(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
              int fattr, int fill, int width, char *text, const char *help, const char *errmsg);
/* A text field of width (below 80) printable characters: 1 registered, the ending key when run,
 * 0 on the errors above. */
int wn_gtext(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
             int fattr, int fill, int width, char *text, const char *help, const char *errmsg);
/* An upper-case text field of width (below 80): 1 registered, the ending key when run, 0 on the
 * errors above. */
int wn_gutext(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
              int fattr, int fill, int width, char *text, const char *help, const char *errmsg);
/* A lower-case text field of width (below 80): 1 registered, the ending key when run, 0 on the
 * errors above. */
int wn_gltext(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
              int fattr, int fill, int width, char *text, const char *help, const char *errmsg);
/* A text field of width (below 80) taking any key: 1 registered, the ending key when run, 0 on
 * the errors above. */
int wn_gatext(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
              int fattr, int fill, int width, char *text, const char *help, const char *errmsg);
/* A password field, nothing shown: 1 registered, the ending key when run, 0 on the errors above. */
int wn_gpword(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
              int fattr, int fill, int width, char *text, const char *help, const char *errmsg);
/* Lines of text, one array per line in texts: 1 registered, the ending key when run, 0 on the
 * errors above. */
int wns_gmltext(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *prompt,
                int fattr, int fill, int width, int lines, char **texts, const char *help,
                const char *errmsg);
/* Fixed text at row, col: 1 registered, wn_puts's result when run, 0 for a bad opt. */
int wn_dtext(int opt, WFORM form, int index, WINDOW *wn, int row, int col, const char *text);

/* ---- Form records and the form driver ---- */
/* Allocates a form of n field slots: the form, or null when memory runs out. */
WFORM wn_frmopn(int n);
/* Frees the form and returns 1; a form that is not live ends the program (bad-form report). */
int wn_frmcls(WFORM form);
/* Runs the form: 1 accepted, -2 left with Esc; a form that is not live ends the program. */
int wn_frmget(WFORM form);

WINLIB_API_END
#ifdef __cplusplus
}
#endif

#endif
