/* formslots.h: the library's record of its live forms, shared by the form records,
 * the registering input functions and the form driver. */
#ifndef WINLIB_FORMSLOTS_H
#define WINLIB_FORMSLOTS_H

#include "winlib/entry.h"

namespace entry {
// Head arguments common to every typed input function.
struct FieldHead {
    WINDOW *wn;
    int row, col;
    const char *prompt;
    int fattr, fill;
};

// A live form as the library made it: the public entries the program sees, the
// slots the library allocated for them, and their count (without the closing null).
struct LiveForm {
    WFIELD **entries;
    WFIELD *const *own;
    int count;
};

// Finds form among the live forms without reading through the handle.
bool find_form(WFORM form, LiveForm *out);

// Slot i of a live form, or null when the program's entry no longer names the slot
// the library made there (so the slot cannot be trusted and is not read).
WFIELD *live_slot(const LiveForm &f, int i);

// The bad-form report: clears the screen, prints the message naming `name`, ends.
[[noreturn]] void bad_form(const char *name);

// Registering: checks form, index and tag (reporting as `name` when any is bad),
// stores the head and the kind, and returns the slot for the kind's own cells.
WFIELD *register_field(WFORM form, int index, const char *name, int kind, const FieldHead &h);

// The load-time values of the public variables, each put back by its own file.
void reset_text_settings();   // gtext_char, gtext_kind
void reset_prompt();          // frm_prompt
void reset_editor_settings(); // fld_showonly, fld_escaped
// The forms layer's reset: every live form freed, the public variables at their
// load-time values.
void reset_layer();
} // namespace entry

#endif
