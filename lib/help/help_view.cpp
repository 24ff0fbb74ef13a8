// help_view.cpp: wn_help: looking a key up in the index and showing its topic page
// by page in the help window, with PgUp to go back and Esc to leave.
#include "help/help_state.h"

#include <cstring>

#include "winlib/window.h"

namespace help {

namespace {

constexpr const char *kMorePrompt =
    " Esc to quit help, PgUp for previous screen, any other key to continue...";
constexpr const char *kEndPrompt =
    " End of help, PgUp for previous screen, any other key to continue...";
constexpr const char *kSorry = " Sorry... No info on %.*s\n";
constexpr const char *kSorryKey = " Press any key to continue...";
// wn_printf formats into 256 bytes: the key is cut so the whole line fits.
constexpr int kSorryKeyMax = 255 - static_cast<int>(sizeof " Sorry... No info on \n" - 1);
constexpr int kIntensity = 0x08;

bool help_ready() {
    return state.ready == kTablesReady && state.text != nullptr;
}

// The first entry whose key begins with the whole of str, or -1.
int find_key(const char *str) {
    const size_t n = std::strlen(str);
    for (int i = 0; i < HELP_MAX_TOPICS; ++i)
        if (std::strncmp(state.keys[i], str, n) == 0) return i;
    return -1;
}

// Shows a topic from its offset until the user leaves it.
// The prompt's window row: HELP_PROMPT_ROW on a 25-row screen, the row above the
// bottom frame of a full-height window on any screen (off a shorter window).
int prompt_row() {
    constexpr int kUsualRows = 25;
    return HELP_PROMPT_ROW + scr_rows - kUsualRows;
}

void show_topic(int32_t offset) {
    WINDOW *w = state.win;
    int32_t pages[HELP_MAX_PAGES];
    int p = 0;
    pages[0] = offset;
    int32_t current = offset;
    for (;;) {
        const int lines = read_page(current);
        if (p == HELP_MAX_PAGES - 1) state.end_of_topic = true; // no room for more pages
        for (int i = 0; i < lines; ++i)
            wn_puts(w, i, 0, state.lines[i]);
        wn_putsa(w, prompt_row(), 0, state.end_of_topic ? kEndPrompt : kMorePrompt,
                 w->atrib | kIntensity);

        const int key = wns_getkey() & 0xFFFF;
        if (key == KEY_ESC) return;
        if (key == KEY_PGUP) {
            if (--p < 0) return;
            current = pages[p];
            state.end_of_topic = false;
            state.page_break = true;
        } else {
            if (state.end_of_topic) return;
            const long next = std::ftell(state.text);
            current = next < 0 || next > INT32_MAX ? -1 : static_cast<int32_t>(next);
            pages[++p] = current;
        }
        if (state.page_break) wn_clr(w);
    }
}

// wn_help with a key: open the help window, find the topic and show it.
int show_key(const char *str) {
    if (!help_ready()) return 0;
    WINDOW *w =
        wn_open(0, state.row, state.col, state.width, state.height, state.atrib, state.batrib);
    if (!w) return 0;
    state.win = w;
    wn_wrap(w, 0);
    wns_getcur(0, &state.cur_row, &state.cur_col);
    wns_hidecur();
    wn_locate(w, 0, 0);

    const int entry = find_key(str);
    if (entry < 0) {
        wn_printf(w, kSorry, kSorryKeyMax, str);
        wn_printf(w, "%s", kSorryKey);
        wns_getkey();
        wn_close(w);
        state.win = nullptr;
        return 0;
    }
    show_topic(state.offsets[entry]);
    wn_close(w);
    state.win = nullptr;
    wns_cursor(0, state.cur_row, state.cur_col);
    return 1;
}

} // namespace

} // namespace help

int wn_help(const char *str) {
    if (!str) return 0;
    switch (str[0]) {
    case '%': return help::show_key(str);
    case '@': return help::alloc_tables();
    case '$': return 0;
    default: return help::load_files(str);
    }
}
