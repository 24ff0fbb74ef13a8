/* fieldrun.h: running a validated field: edit it, check the text, show the error
 * message and edit again until the value is accepted or the field is left by Esc. */
#ifndef WINLIB_FIELDRUN_H
#define WINLIB_FIELDRUN_H

#include "winlib/entry.h"
#include "entry/formslots.h"

namespace entry {
constexpr int SHOWN = 1; // result of a typed field in the form's display pass

// Empties the caller's text, as every run case that cannot edit the field does.
inline void empty_text(char *text) {
    if (text) text[0] = '\0';
}

// accept(text) converts and checks the text; on success it stores the results and
// returns true; on refusal it stores nothing and returns false.
template <class Accept>
int run_validated(const FieldHead &h, const char *tmpl, char *text, const char *help,
                  const char *errmsg, Accept accept) {
    for (;;) {
        const int r = wns_gfield(h.wn, h.row, h.col, h.prompt, tmpl, h.fill, h.fattr, text, help);
        if (r == 0) {
            empty_text(text);
            return 0;
        }
        if (fld_showonly) return SHOWN;
        if (fld_escaped) return r; // nothing converted, checked or stored
        if (accept(text)) return r;
        wns_msgline(errmsg); // then the same field again, still holding what was typed
    }
}
} // namespace entry

#endif
