/* pages.cpp: the three text pages of the information window: what the library
 * is, what readers say of it, and its sales ranking with a block-letter banner. */
#include <stddef.h>
#include <string.h>

#include "winshow.h"

namespace {
// Holds three pages of fixed text and writes one of them into a window, line by line. A null entry
// in a page stands for one row of a block-letter banner, which is composed from a small glyph
// table into a local buffer just before it is written. Line widths are checked while compiling, so
// the writing loop does no clipping. The positions of the null entries and the table of first
// banner lines must agree, or the wrong glyph rows are picked.
constexpr int page_lines = 19;
// Besides limiting the text lines, this is the width in which banners are centred and the size of
// the banner buffer.
constexpr size_t line_max = 58;
constexpr char full_block = static_cast<char>(0xDB);

using Page = const char *[page_lines];

// Keep exactly 19 strings: with fewer, the array is filled up with null pointers, and
// show_text_page would take those for banner rows.
constexpr Page page_about = {
    " The Window QELM is a library of text-mode windows for",
    " programs written in C. With a handful of calls your",
    " program opens windows anywhere on the screen, writes",
    " into them, raises, moves and closes them in any order,",
    " and every picture they cover comes back exactly as it",
    " was. Windows are composed away from the screen and the",
    " display is updated in one transfer, so nothing flickers",
    " and nothing snows.",
    " ",
    " Beyond windows you get popup menus, menu bars with",
    " pulldown menus, check marks and hot keys, data-entry",
    " forms built from templates, context help read from",
    " plain text files, and calls for the mouse.",
    " ",
    " The library is small, fast and plain: records you can",
    " read, free functions with short names, no hidden event",
    " loop. It adapts itself to colour, monochrome and black",
    " and white displays. Sit back: everything the show puts",
    " on the screen is drawn by the library itself.",
};

constexpr Page page_reviews = {
    " \"I replaced two thousand lines of screen code with a",
    "  few dozen calls. Windows that close without leaving a",
    "  trace are worth the price on their own. The menus and",
    "  forms are a bonus I did not expect.\"",
    "                    -- Text Mode Quarterly, reader poll",
    " ",
    " \"The fastest window library we have put on our bench.",
    "  Output goes straight to the video buffer, yet there is",
    "  no snow even on the oldest colour card. Raising a",
    "  window from under ten others shows no flicker at all,",
    "  and the data-entry templates take the drudgery out of",
    "  every input screen.",
    "  Recommended without reservation.\"",
    "                      -- The Cell Bench Report, lab test",
    " ",
    " \"Clear manual, clean calls, and a help viewer that my",
    "  users found without being told. Our support calls",
    "  dropped the week we shipped it.\"",
    "                          -- Screenwright Journal, review",
};

// Page 3: a null line is a banner row, filled in from the glyphs below.
constexpr Page page_ranking = {
    "              THE READERS HAVE SPOKEN:",
    "  ",
    "        The Window QELM is the best-selling window",
    "        library for C in its class:",
    "  ",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "  ",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "  ",
    "             -- sales ranking, Text Mode Quarterly",
    "  ",
};

// Runs at compile time, counting characters by hand up to the terminator. Null entries are
// skipped, as they have no text to measure.
constexpr bool fits(const Page &page) {
    for (const char *line : page) {
        if (line == nullptr) continue;
        size_t n = 0;
        while (line[n] != '\0')
            n++;
        if (n > line_max) return false;
    }
    return true;
}
// A line of 59 characters in one of the pages stops the build here.
static_assert(fits(page_about) && fits(page_reviews) && fits(page_ranking),
              "a text page line is wider than the window");

// Block letters of five rows by five columns; '#' marks a full block.
constexpr int glyph_rows = 5;
constexpr int glyph_cols = 5;
constexpr int glyph_gap = 2;
// Each row string must be five characters long, since banner_row reads columns 0 to 4 without
// looking for the end.
struct Glyph {
    char letter;
    const char *rows[glyph_rows];
};
// Holds just the letters of NUMBER and ONE; a new banner word may need more glyphs.
constexpr Glyph glyphs[] = {
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #"}},
    {'U', {"#   #", "#   #", "#   #", "#   #", " ### "}},
    {'M', {"#   #", "## ##", "# # #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#### ", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#### ", "#    ", "#####"}},
    {'R', {"#### ", "#   #", "#### ", "#  # ", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", " ### "}},
};
constexpr const char *banner_words[2] = {"NUMBER", "ONE"};
constexpr int banner_first_line[2] = {6, 12};

// Returns null for a letter without a glyph, which banner_row then draws as five blanks.
const Glyph *find_glyph(char letter) {
    for (const Glyph &g : glyphs)
        if (g.letter == letter) return &g;
    return nullptr;
}

// Composes row r of a word in block letters, centred in the page width.
void banner_row(const char *word, int r, char *out) {
    size_t n = strlen(word);
    // NUMBER takes 6 x 5 + 5 x 2 = 40 columns and starts at column 9; ONE takes 19 and also starts
    // at 19. The arithmetic is unsigned, so the word must not be empty and its width must not
    // exceed line_max, which allows eight letters at most.
    size_t width = n * glyph_cols + (n - 1) * glyph_gap;
    size_t pos = (line_max - width) / 2;
    memset(out, ' ', pos);
    for (size_t k = 0; k < n; k++) {
        const Glyph *g = find_glyph(word[k]);
        for (int c = 0; c < glyph_cols; c++)
            out[pos++] = (g != nullptr && g->rows[r][c] == '#') ? full_block : ' ';
        // No gap follows the last letter, which keeps the row to the computed width.
        if (k + 1 < n)
            for (int c = 0; c < glyph_gap; c++)
                out[pos++] = ' ';
    }
    out[pos] = '\0';
}
} // namespace

void show_text_page(WINDOW *w, int n) {
    // Any n other than 1 or 2 selects the ranking page.
    const Page &page = n == 1 ? page_about : n == 2 ? page_reviews : page_ranking;
    // One byte more than line_max for the terminator; each banner row overwrites the one before.
    char banner[line_max + 1];
    for (int line = 1; line <= page_lines; line++) {
        const char *text = page[line - 1];
        if (text == nullptr) {
            int word = line < banner_first_line[1] ? 0 : 1;
            banner_row(banner_words[word], line - banner_first_line[word], banner);
            text = banner;
        }
        // Text starts at row 1, column 1. Lines are not padded to full width, so the caller clears
        // the window between pages to keep old text from showing through.
        wn_puts(w, line, 1, text);
    }
}
