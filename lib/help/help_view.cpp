// help_view.cpp: wn_help: looking a key up in the index and showing its topic page
// by page in the help window, with PgUp to go back and Esc to leave.
#include "help/help_state.h"

#include <algorithm>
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

constexpr int kUsualRows = 25;

// The prompt's window row: HELP_PROMPT_ROW on a 25-row screen, the row above the
// bottom frame of a full-height window on any screen (off a shorter window).
int prompt_row() {
    return HELP_PROMPT_ROW + scr_rows - kUsualRows;
}

// The prompt in the help window's bottom frame. On a screen of fewer than 25 rows a
// full-height window has no room inside for a page's HELP_PAGE_LINES lines and the
// prompt (22 rows inside on 80 x 24): the prompt row would cover the page's last
// line, so the prompt goes in the frame below it instead, cut at the corners. The
// frame's own cells are kept to be put back under each page's prompt.
class FramePrompt {
  public:
    explicit FramePrompt(const WINDOW *w)
        : w_(w), used_(scr_rows < kUsualRows && w->bwidth > 0 && prompt_row() == w->height - 1 &&
                       w->width <= kMaxCells) {
        if (used_) wns_savres(w->page, frame_row(), w->col + 1, w->width, frame_row(), frame_, 1);
    }
    bool used() const { return used_; }
    void show(const char *prompt, int atrib) {
        int16_t a = static_cast<int16_t>(atrib);
        wns_mapatrib(&a);
        uint16_t cells[kMaxCells];
        const size_t n = std::min(std::strlen(prompt), static_cast<size_t>(w_->width));
        for (int i = 0; i < w_->width; ++i)
            cells[i] = static_cast<size_t>(i) < n
                           ? static_cast<uint16_t>(static_cast<unsigned char>(prompt[i]) |
                                                   ((a & 0xFF) << 8))
                           : frame_[i];
        wns_savres(w_->page, frame_row(), w_->col + 1, w_->width, frame_row(), cells, 0);
    }

  private:
    static constexpr int kMaxCells = 256; // wider than any screen
    int frame_row() const { return w_->row + w_->height + 1; }
    const WINDOW *w_;
    bool used_;
    uint16_t frame_[kMaxCells] = {};
};

// Shows a topic from its offset until the user leaves it.
void show_topic(int32_t offset) {
    WINDOW *w = state.win;
    FramePrompt frame_prompt(w);
    int32_t pages[HELP_MAX_PAGES];
    int p = 0;
    pages[0] = offset;
    int32_t current = offset;
    for (;;) {
        const int lines = read_page(current);
        if (p == HELP_MAX_PAGES - 1) state.end_of_topic = true; // no room for more pages
        for (int i = 0; i < lines; ++i)
            wn_puts(w, i, 0, state.lines[i]);
        const char *prompt = state.end_of_topic ? kEndPrompt : kMorePrompt;
        if (frame_prompt.used())
            frame_prompt.show(prompt, w->atrib | kIntensity);
        else
            wn_putsa(w, prompt_row(), 0, prompt, w->atrib | kIntensity);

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
