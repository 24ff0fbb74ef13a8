/* formdriver.cpp: the form driver wn_frmget: shows every field, lets the user edit
 * them in turn and move between them, then asks to accept or edit again. */
#include <cstdlib>
#include <cstring>

#include "entry/fieldline.h"
#include "entry/formslots.h"
#include "entry/msgline.h"
#include "entry/slotcells.h"

namespace {
constexpr const char *kDefaultPrompt = "[Press ENTER to Accept, any other key to Edit]";
}

const char *frm_prompt = kDefaultPrompt;

void entry::reset_prompt() {
    frm_prompt = kDefaultPrompt;
}

namespace {
constexpr int ACCEPTED = 1;
constexpr int ABANDONED = -2;

// Names reported for a bad slot while running, by kind 10 to 28.
constexpr int FIRST_KIND = GDATE;
constexpr int LAST_KIND = GMLTEX;
constexpr const char *RUN_NAMES[LAST_KIND - FIRST_KIND + 1] = {
    "wm_frmget@GDATE",  "wm_frmget@GTIME",  "wm_frmget@GINT",   "wm_frmget@GUINT",
    "wm_frmget@GLONG",  "wm_frmget@GFLOAT", "wm_frmget@GPHONE", "wm_frmget@GTEXT",
    "wm_frmget@GBOOL",  "wm_frmget@DTEXT",  "wm_frmget@GPWORD", "wm_frmget@GULONG",
    "wm_frmget@GDOUBL", "wm_frmget@GUTEXT", "wm_frmget@GLTEXT", "wm_frmget@GATEXT",
    "wm_frmget@GEDATE", "wm_frmget@GSSN",   "wm_frmget@GMLTEX"};
constexpr const char *DRIVER_NAME = "wn_frmget"; // a form that is not live
constexpr const char *UNKNOWN_KIND_NAME = "wm_frmget";

const char *run_name(int kind) {
    return kind >= FIRST_KIND && kind <= LAST_KIND ? RUN_NAMES[kind - FIRST_KIND]
                                                   : UNKNOWN_KIND_NAME;
}

// Runs one slot with option 2 and the arguments it keeps, as its kind's slot table
// says; a kind no table has is a bad slot.
int run_slot(const WFIELD &f) {
    for (const auto &table :
         {entry::fixed_field_slots(), entry::number_field_slots(), entry::text_field_slots()})
        for (const entry::SlotKind &k : table)
            if (k.kind == f.kind) return k.run(f);
    entry::bad_form(run_name(f.kind));
}

// The slot at i, checked: null at the closing entry or an empty slot (the pass is
// over); a slot that is not the library's, or whose tag is wrong, is reported.
const WFIELD *take_slot(const entry::LiveForm &form, int i) {
    if (i >= form.count) return nullptr;
    const WFIELD *f = entry::live_slot(form, i);
    if (!f) entry::bad_form(run_name(form.own[i]->kind)); // the genuine slot's kind
    if (f->kind == 0) return nullptr;
    if (f->tag != f) entry::bad_form(run_name(f->kind));
    return f;
}

// Runs the slots from 0 until the first empty one; -2 when a field was left by Esc.
int run_pass(const entry::LiveForm &form) {
    int i = 0;
    while (const WFIELD *f = take_slot(form, i)) {
        const int r = run_slot(*f);
        if (r == entry::RESULT_ESC) return ABANDONED;
        if (r == KEY_STAB || r == KEY_UP) {
            int j = i - 1;
            while (j > 0 && form.own[j]->kind == DTEXT)
                --j;
            i = j > 0 ? j : 0;
        } else {
            ++i;
        }
    }
    return ACCEPTED;
}

// The accept prompt on the bottom row: the key that answered it.
int ask_accept() {
    const char *prompt = frm_prompt ? frm_prompt : "";
    int key = 0;
    if (!entry::bottom_line(prompt, static_cast<int>(std::strlen(prompt)), &key)) std::exit(1);
    return key & 0xFF;
}
} // namespace

extern "C" int wn_frmget(WFORM form) {
    entry::LiveForm f;
    if (!entry::find_form(form, &f)) entry::bad_form(DRIVER_NAME);
    fld_showonly = 1;
    run_pass(f);
    fld_showonly = 0;
    for (;;) {
        if (run_pass(f) == ABANDONED) return ABANDONED;
        const int answer = ask_accept();
        if (answer == entry::RESULT_ENTER) return ACCEPTED;
        if (answer == entry::RESULT_ESC) return ABANDONED;
    }
}
