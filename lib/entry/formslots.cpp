/* formslots.cpp: form records: wn_frmopn and wn_frmcls, the list of live forms that
 * every form call checks a handle against, and the storing of a registered field. */
#include "entry/formslots.h"

#include <cstdint>
#include <cstdlib>

#include "winlib/pc.h"

namespace entry {
namespace {
// One allocation per form: this header, then the count + 1 public entries (the
// form handle points at the first), then the count slot pointers the library made.
struct FormBlock {
    FormBlock *next;
    int count;
};
FormBlock *live_forms = nullptr;

WFIELD **entries_of(FormBlock *b) {
    return reinterpret_cast<WFIELD **>(b + 1);
}
WFIELD **own_of(FormBlock *b) {
    return entries_of(b) + b->count + 1;
}

FormBlock *find_block(WFORM form) {
    for (FormBlock *b = live_forms; b; b = b->next)
        if (entries_of(b) == form) return b;
    return nullptr;
}
} // namespace

bool find_form(WFORM form, LiveForm *out) {
    FormBlock *b = find_block(form);
    if (!b) return false;
    *out = LiveForm{entries_of(b), own_of(b), b->count};
    return true;
}

WFIELD *live_slot(const LiveForm &f, int i) {
    if (i < 0 || i >= f.count || f.entries[i] != f.own[i]) return nullptr;
    return f.own[i];
}

void reset_layer() {
    reset_text_settings();
    reset_prompt();
    reset_editor_settings();
    while (FormBlock *b = live_forms) {
        live_forms = b->next;
        WFIELD **own = own_of(b);
        for (int i = 0; i < b->count; ++i)
            pc_free(own[i]);
        pc_free(b);
    }
}

void bad_form(const char *name) {
    wns_badform(name);
    std::exit(1); // the report does not return; never go on with a bad slot
}

WFIELD *register_field(WFORM form, int index, const char *name, int kind, const FieldHead &h) {
    LiveForm f;
    if (!find_form(form, &f)) bad_form(name);
    WFIELD *slot = live_slot(f, index); // the closing null entry is no slot
    if (!slot || slot->tag != slot) bad_form(name);
    slot->kind = static_cast<int16_t>(kind);
    slot->window = h.wn;
    slot->row = static_cast<int16_t>(h.row);
    slot->col = static_cast<int16_t>(h.col);
    slot->prompt = h.prompt;
    slot->fattr = static_cast<int16_t>(h.fattr);
    slot->fill = static_cast<uint8_t>(h.fill);
    for (WFCELL &c : slot->cells)
        c = WFCELL{};
    return slot;
}
} // namespace entry

extern "C" WFORM wn_frmopn(int n) {
    using namespace entry;
    if (n < 0 || n > INT16_MAX) return nullptr;
    const size_t count = static_cast<size_t>(n);
    auto *b =
        static_cast<FormBlock *>(pc_malloc(sizeof(FormBlock) + (2 * count + 1) * sizeof(WFIELD *)));
    if (!b) return nullptr;
    b->count = n;
    WFIELD **entries = entries_of(b);
    WFIELD **own = own_of(b);
    for (int i = 0; i < n; ++i) {
        auto *slot = static_cast<WFIELD *>(pc_calloc(1, sizeof(WFIELD)));
        if (!slot) {
            while (i-- > 0)
                pc_free(own[i]);
            pc_free(b);
            return nullptr;
        }
        slot->tag = slot;
        entries[i] = own[i] = slot;
    }
    entries[n] = nullptr;
    b->next = live_forms;
    live_forms = b;
    return entries;
}

extern "C" int wn_frmcls(WFORM form) {
    using namespace entry;
    FormBlock *b = find_block(form);
    if (!b) bad_form("wn_frmcls");
    WFIELD **entries = entries_of(b);
    WFIELD **own = own_of(b);
    for (int i = 0; i < b->count; ++i) {
        pc_free(own[i]); // the library's own pointer: the program may have changed entries
        entries[i] = own[i] = nullptr;
    }
    for (FormBlock **p = &live_forms; *p; p = &(*p)->next) {
        if (*p == b) {
            *p = b->next;
            break;
        }
    }
    pc_free(b);
    return 1;
}
