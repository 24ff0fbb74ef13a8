/* help.h: context help read from an index file <base>.ndx and a help text file
 * <base>.hlp, shown topic by topic, page by page, in a window of its own. */
#ifndef WINLIB_HELP_H
#define WINLIB_HELP_H

#include <stdint.h>

#include "winlib_api.h"

#ifdef __cplusplus
extern "C" {
#endif
WINLIB_API_BEGIN

/* ---- Limits of the help file format (the help indexer checks the same ones) ---- */
#define HELP_MAX_TOPICS 255 /* index entries kept; later entries are ignored */
#define HELP_KEY_SIZE 25    /* key buffer: 24 characters with the newline, then NUL */
#define HELP_MAX_PAGES 255  /* pages of one topic; the 255th is shown as the last */
#define HELP_PROMPT_ROW 22  /* window row of the prompt on 25 rows (scr_rows - 3 on others) */
#define HELP_PAGE_LINES 22  /* lines a page should hold so the prompt does not cover one */
#define HELP_BASE_MAX 75    /* characters of a base name, without ".ndx" or ".hlp" */

/* Marker lines of the help text file, recognised at the start of a line. */
#define HELP_PAGE_MARK ".cp"  /* ends a page; the topic goes on with the next line */
#define HELP_END_MARK "*END*" /* ends a topic */

/* ---- Set-up failures, left in wn_hlerror ---- */
#define HLERR_LINE_ARRAY 1 /* no memory for the page-line array */
#define HLERR_READ_BUF 2   /* no memory for the read buffer */
#define HLERR_KEY_BUF 3    /* no memory for an index key buffer */
#define HLERR_LINE_BUF 4   /* no memory for a page line buffer */

extern int16_t wn_hlerror; /* 0 at start; set when a set-up step fails */

/* Sets the help system up once: the help window's geometry (interior width and
 * height, as for wn_open) and colours, the buffers, the index, and the help text
 * file, which stays open for the rest of the program. 1 when help is ready, else 0
 * (wn_hlerror names a failed allocation; a missing or unusable index is first reported
 * on the screen, with a key awaited). */
int wn_hlinit(int row, int col, int width, int height, int atrib, int batrib, const char *base);

/* "%key%": show the first topic whose key begins with str (1 found, 0 not found,
 * window failed or help not ready); "@": allocate the tables; "$": nothing, 0;
 * anything else: a base name whose index is read and help text file opened. */
int wn_help(const char *str);

WINLIB_API_END
#ifdef __cplusplus
}
#endif

#endif
