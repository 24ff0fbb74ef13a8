// help_state.h: the help system's library-wide state (one help system per program)
// and the internal steps shared by set-up, the file readers and the viewer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "winlib/help.h"
#include "winlib/screen.h"

namespace help {

enum Ready : int16_t { kNotSetUp = 0, kTablesReady = 1, kFailed = -2 };

struct State {
    int16_t ready = kNotSetUp;
    // Help window, as given to wn_hlinit.
    int16_t row = 0, col = 0, width = 0, height = 0, atrib = 0, batrib = 0;
    int16_t readlen = 0;              // L = width + 2: a read brings in at most width + 1 bytes
    char *readbuf = nullptr;          // L bytes
    char **lines = nullptr;           // height + 1 page line buffers of L bytes each
    char *keys[HELP_MAX_TOPICS] = {}; // HELP_KEY_SIZE bytes each; "" when unused
    int32_t offsets[HELP_MAX_TOPICS] = {};
    FILE *text = nullptr;             // the help text file, opened "rb"
    WINDOW *win = nullptr;            // the window of the topic being shown
    int16_t cur_row = 0, cur_col = 0; // cursor of page 0 saved while a topic is shown
    bool end_of_topic = false;        // set by the page reader on "*END*" or end of file
    bool page_break = false;          // set by the page reader on ".cp" or a full page
};

extern State state;

// The help system's reset: its buffers freed, the text file closed, the state and
// wn_hlerror back to their load-time values.
void reset_layer();

// Page lines a page can hold: one more than the window's height.
inline int page_capacity() {
    return state.height + 1;
}

// Records the geometry and takes the page-line array and the read buffer (set-up
// steps 2 to 4). Returns 0 with wn_hlerror set, and nothing kept, on failure.
int alloc_buffers(int row, int col, int width, int height, int atrib, int batrib);
// Takes the key buffers and the page line buffers (wn_help("@")).
int alloc_tables();

// Reads at most size - 1 bytes into buf (NUL-terminated), stopping after a line feed.
// Returns the bytes read, 0 at end of file; *line_end tells whether the piece ends its
// line (a line feed was read, or the file ended).
size_t read_piece(FILE *f, char *buf, size_t size, bool *line_end);
// Skips what is left of the current line, through its line feed.
void skip_line(FILE *f);

// Reads <base>.ndx into the key table and opens <base>.hlp (wn_help with a base name).
int load_files(const char *base);
// Reads the index from ndx into the key table; returns the number of entries.
int load_index(FILE *ndx);
// Reads one page of the help text from offset into the page lines; returns its lines.
int read_page(int32_t offset);

} // namespace help
