/* formdriver.cpp: the form driver wn_frmget: shows every field, lets the user edit
 * them in turn and move between them, then asks to accept or edit again. */
#include <cstdlib>
#include <cstring>

#include "entry/fieldline.h"
#include "entry/formslots.h"
#include "entry/msgline.h"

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

template <class T> T *cell_ptr(const WFCELL &c) {
    return static_cast<T *>(c.ptr);
}
int cell_int(const WFCELL &c) {
    return c.num;
}

// Runs one slot with option 2 and the arguments it keeps.
int run_slot(const WFIELD &f) {
    const WFCELL *c = f.cells;
    WINDOW *w = f.window;
    const int row = f.row, col = f.col, fattr = f.fattr, fill = f.fill;
    const char *p = f.prompt;
    switch (f.kind) {
    case GDATE:
    case GEDATE:
        return wn_gdate(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_ptr<int16_t>(c[0]),
                        cell_ptr<int16_t>(c[1]), cell_ptr<int16_t>(c[2]), cell_ptr<char>(c[3]),
                        c[4].str, c[5].str);
    case GTIME:
        return wn_gtime(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_ptr<int16_t>(c[0]),
                        cell_ptr<int16_t>(c[1]), cell_ptr<int16_t>(c[2]), cell_ptr<char>(c[3]),
                        c[4].str, c[5].str);
    case GPHONE:
        return wn_gphone(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_ptr<int16_t>(c[0]),
                         cell_ptr<int16_t>(c[1]), cell_ptr<int16_t>(c[2]), cell_ptr<char>(c[3]),
                         c[4].str, c[5].str);
    case GSSN:
        return wn_gssn(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_ptr<int16_t>(c[0]),
                       cell_ptr<int16_t>(c[1]), cell_ptr<int16_t>(c[2]), cell_ptr<char>(c[3]),
                       c[4].str, c[5].str);
    case GINT:
        return wn_gint(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_ptr<int16_t>(c[0]),
                       cell_int(c[1]), cell_int(c[2]), cell_int(c[3]), cell_ptr<char>(c[4]),
                       c[5].str, c[6].str);
    case GUINT:
        return wn_guint(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_ptr<uint16_t>(c[0]),
                        cell_int(c[1]), static_cast<int>(c[2].unum), static_cast<int>(c[3].unum),
                        cell_ptr<char>(c[4]), c[5].str, c[6].str);
    case GLONG:
        return wn_glong(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_ptr<int32_t>(c[0]),
                        cell_int(c[1]), c[2].num, c[3].num, cell_ptr<char>(c[4]), c[5].str,
                        c[6].str);
    case GULONG:
        return wn_gulong(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_ptr<uint32_t>(c[0]),
                         cell_int(c[1]), c[2].unum, c[3].unum, cell_ptr<char>(c[4]), c[5].str,
                         c[6].str);
    case GFLOAT:
        return wn_gfloat(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_ptr<float>(c[0]),
                         cell_int(c[1]), cell_int(c[2]), c[3].real, c[4].real, cell_ptr<char>(c[5]),
                         c[6].str, c[7].str);
    case GDOUBL:
        return wn_gdouble(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_ptr<double>(c[0]),
                          cell_int(c[1]), cell_int(c[2]), c[3].dreal, c[4].dreal,
                          cell_ptr<char>(c[5]), c[6].str, c[7].str);
    case GTEXT:
        return wn_gtext(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_int(c[0]),
                        cell_ptr<char>(c[1]), c[2].str, c[3].str);
    case GUTEXT:
        return wn_gutext(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_int(c[0]),
                         cell_ptr<char>(c[1]), c[2].str, c[3].str);
    case GLTEXT:
        return wn_gltext(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_int(c[0]),
                         cell_ptr<char>(c[1]), c[2].str, c[3].str);
    case GATEXT:
        return wn_gatext(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_int(c[0]),
                         cell_ptr<char>(c[1]), c[2].str, c[3].str);
    case GPWORD:
        return wn_gpword(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_int(c[0]),
                         cell_ptr<char>(c[1]), c[2].str, c[3].str);
    case GBOOL:
        return wn_gbool(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_ptr<int16_t>(c[0]),
                        cell_ptr<char>(c[1]), c[2].str, c[3].str);
    case GMLTEX:
        return wns_gmltext(FLD_RUN, nullptr, 0, w, row, col, p, fattr, fill, cell_int(c[0]),
                           cell_int(c[1]), cell_ptr<char *>(c[2]), c[3].str, c[4].str);
    case DTEXT: return wn_dtext(FLD_RUN, nullptr, 0, w, row, col, p);
    default: entry::bad_form(run_name(f.kind));
    }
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
