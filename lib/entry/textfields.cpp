/* textfields.cpp: the text fields (plain, upper case, lower case, any key), the
 * hidden password field, the multi-line text field and the fixed display text. */
#include <cstring>
#include <tuple>

#include "entry/fieldline.h"
#include "entry/fieldrun.h"
#include "entry/formslots.h"
#include "entry/slotcells.h"
#include "winlib/pc.h"
#include "winlib/window.h"

namespace {
// Runs or registers text fields, choosing by `opt`: FLD_REGISTER stores the arguments in a form
// slot, FLD_RUN edits or displays at once, and other values return 0. The four single-line
// wrappers set a shared template character and kind, then go through wns_gtext, which reads the
// character on a run and the kind on registration. The password field passes its own character and
// leaves that shared state alone, while the multi-line field runs wns_gtext once per line. The
// table at the end maps each kind back to the function that runs it from its slot.
constexpr uint8_t kDefaultTextChar = 'T';
}

// Outlives the call that set it: after wn_gutext, a direct wns_gtext run still builds its template
// from 'U' until another flavour or the reset changes it.
uint8_t gtext_char = kDefaultTextChar;
int16_t gtext_kind = GTEXT;

void entry::reset_text_settings() {
    gtext_char = kDefaultTextChar;
    gtext_kind = GTEXT;
}

namespace {
using entry::FieldHead;

constexpr char PASSWORD_CHAR = 'X';

// A text field's slot: its arguments after the head, in call order.
struct TextSlot {
    int32_t width; // kept as the 16-bit value registered
    char *text;
    const char *help, *errmsg;
    // A tuple of references, so the members can be read or assigned through it; its order has to
    // follow the parameters after the head.
    auto cells() { return std::tie(width, text, help, errmsg); }
};

// The multi-line text field's slot: one text array per line in texts.
struct LinesSlot {
    int32_t width, lines; // kept as the 16-bit values registered
    char **texts;
    const char *help, *errmsg;
    auto cells() { return std::tie(width, lines, texts, help, errmsg); }
};

// Checks nothing and returns 1: a width out of range is stored and refused only when run_text sees
// it.
int register_text(WFORM form, int index, const char *name, int kind, const FieldHead &h, int width,
                  char *text, const char *help, const char *errmsg) {
    // The cast wraps to 16 bits: a width of 40000 is kept as -25536, which run_text then rejects
    // as below 1.
    entry::store_cells(entry::register_field(form, index, name, kind, h),
                       TextSlot{static_cast<int16_t>(width), text, help, errmsg});
    return 1;
}

// Edits a text field of width copies of tchar; nothing is refused.
int run_text(const FieldHead &h, int width, char tchar, char *text, const char *help) {
    // Must come before the casts to size_t: a width of -1 would ask for 1 byte and then have
    // memset fill a huge range.
    if (width < 1 || width > entry::MAX_TEMPLATE) {
        entry::empty_text(text);
        return 0;
    }
    char *tmpl = static_cast<char *>(pc_malloc(static_cast<size_t>(width) + 2));
    if (!tmpl) {
        entry::empty_text(text);
        return 0;
    }
    // Width 5 with 'U' gives "UUUUU" and the NUL, 6 of the 7 bytes allocated.
    std::memset(tmpl, tchar, static_cast<size_t>(width));
    tmpl[width] = '\0';
    const int r =
        entry::run_validated(h, tmpl, text, help, nullptr, [](const char *) { return true; });
    pc_free(tmpl);
    return r;
}

// Sets the shared pair before `opt` is looked at, so registering a field also changes what a later
// direct wns_gtext does.
int text_flavour(char tchar, int kind, int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                 const char *prompt, int fattr, int fill, int width, char *text, const char *help,
                 const char *errmsg) {
    gtext_char = static_cast<uint8_t>(tchar);
    gtext_kind = static_cast<int16_t>(kind);
    return wns_gtext(opt, form, index, wn, row, col, prompt, fattr, fill, width, text, help,
                     errmsg);
}
} // namespace

extern "C" int wns_gtext(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                         const char *prompt, int fattr, int fill, int width, char *text,
                         const char *help, const char *errmsg) {
    const FieldHead h{wn, row, col, prompt, fattr, fill};
    // All four flavours register under this one name; only gtext_kind tells their slots apart.
    if (opt == FLD_REGISTER)
        return register_text(form, index, "wns_gtext", gtext_kind, h, width, text, help, errmsg);
    if (opt != FLD_RUN) return 0;
    return run_text(h, width, static_cast<char>(gtext_char), text, help);
}

extern "C" int wn_gtext(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                        const char *prompt, int fattr, int fill, int width, char *text,
                        const char *help, const char *errmsg) {
    return text_flavour('T', GTEXT, opt, form, index, wn, row, col, prompt, fattr, fill, width,
                        text, help, errmsg);
}

extern "C" int wn_gutext(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                         const char *prompt, int fattr, int fill, int width, char *text,
                         const char *help, const char *errmsg) {
    return text_flavour('U', GUTEXT, opt, form, index, wn, row, col, prompt, fattr, fill, width,
                        text, help, errmsg);
}

extern "C" int wn_gltext(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                         const char *prompt, int fattr, int fill, int width, char *text,
                         const char *help, const char *errmsg) {
    return text_flavour('L', GLTEXT, opt, form, index, wn, row, col, prompt, fattr, fill, width,
                        text, help, errmsg);
}

extern "C" int wn_gatext(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                         const char *prompt, int fattr, int fill, int width, char *text,
                         const char *help, const char *errmsg) {
    return text_flavour('A', GATEXT, opt, form, index, wn, row, col, prompt, fattr, fill, width,
                        text, help, errmsg);
}

extern "C" int wn_gpword(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                         const char *prompt, int fattr, int fill, int width, char *text,
                         const char *help, const char *errmsg) {
    const FieldHead h{wn, row, col, prompt, fattr, fill};
    if (opt == FLD_REGISTER)
        return register_text(form, index, "wn_gpword", GPWORD, h, width, text, help, errmsg);
    if (opt != FLD_RUN) return 0;
    // The character goes in directly rather than through gtext_char, so a password run does not
    // alter the flavour of later wns_gtext calls.
    return run_text(h, width, PASSWORD_CHAR, text, help);
}

// Lines stand under one another: the first with the prompt, the rest under its field.
extern "C" int wns_gmltext(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                           const char *prompt, int fattr, int fill, int width, int lines,
                           char **texts, const char *help, const char *errmsg) {
    // Each line is run by wns_gtext, which reads this; without it, lines edited after a wn_gutext
    // call would use 'U'.
    gtext_char = 'T';
    gtext_kind = GMLTEX;
    // Has to precede both the registration and the strlen below, which cannot take null.
    if (!prompt) prompt = "";
    if (opt == FLD_REGISTER) {
        entry::store_cells(entry::register_field(form, index, "wns_gmltext", GMLTEX,
                                                 {wn, row, col, prompt, fattr, fill}),
                           LinesSlot{static_cast<int16_t>(width), static_cast<int16_t>(lines),
                                     texts, help, errmsg});
        return 1;
    }
    // With lines at 0 the loop's test for the last line, i == lines - 1, could never hold, and i
    // would run past the array.
    if (opt != FLD_RUN || lines < 1 || !texts) return 0;
    // With col 5 and a 6-character prompt, the lines after the first start at column 11.
    const int under = col + static_cast<int>(std::strlen(prompt));
    int i = 0;
    for (;;) {
        const int r = wns_gtext(FLD_RUN, nullptr, 0, wn, row + i, i == 0 ? col : under,
                                i == 0 ? prompt : "", fattr, fill, width, texts[i], help, errmsg);
        // Going back from the first line leaves the field and hands the key to the caller;
        // elsewhere it steps up, so i never drops below 0.
        if (r == KEY_STAB || r == KEY_UP) {
            if (i == 0) return r;
            --i;
        } else if (r == entry::RESULT_ESC) {
            return r;
        } else {
            if (i == lines - 1) return r;
            ++i;
        }
    }
}

extern "C" int wn_dtext(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                        const char *text) {
    if (opt == FLD_REGISTER) {
        // The text travels as the head's prompt, so no further cells are stored; attribute and
        // fill are 0 because a run uses neither.
        entry::register_field(form, index, "wn_dtext", DTEXT, {wn, row, col, text, 0, 0});
        return 1;
    }
    if (opt != FLD_RUN) return 0;
    return wn_puts(wn, row, col, text ? text : ""); // no text: nothing to write
}

namespace {
// A display text keeps only its head: the text is the slot's prompt.
int run_display_text(const WFIELD &slot) {
    return wn_dtext(FLD_RUN, nullptr, 0, slot.window, slot.row, slot.col, slot.prompt);
}

// How the form driver runs each kind of this file.
constexpr entry::SlotKind TEXT_SLOTS[] = {
    {GTEXT, entry::run_from_slot<wn_gtext, TextSlot>},
    {GUTEXT, entry::run_from_slot<wn_gutext, TextSlot>},
    {GLTEXT, entry::run_from_slot<wn_gltext, TextSlot>},
    {GATEXT, entry::run_from_slot<wn_gatext, TextSlot>},
    {GPWORD, entry::run_from_slot<wn_gpword, TextSlot>},
    {GMLTEX, entry::run_from_slot<wns_gmltext, LinesSlot>},
    {DTEXT, run_display_text},
};
} // namespace

// The span views a constant array with static lifetime, so it stays valid for the whole program
// and the caller frees nothing.
std::span<const entry::SlotKind> entry::text_field_slots() {
    return TEXT_SLOTS;
}
