/* fixedfields.cpp: the fixed-layout typed fields (date, time, telephone number,
 * social-security number) and the yes/no field. */
#include <cstdint>
#include <tuple>

#include "entry/fieldline.h"
#include "entry/fieldrun.h"
#include "entry/slotcells.h"
#include "entry/textscan.h"

namespace {
using entry::FieldHead;

// A field of three numbers laid out by a fixed template.
struct TripleKind {
    const char *name;     // reported for a bad slot when registering
    int kind;             // kind code
    const char *tmpl;     // field template
    const char *literals; // template characters made blanks before the scan
    int width;            // characters per number for the scan (0: no limit)
    int64_t lo[3], hi[3]; // accepted range of each number
};

constexpr TripleKind DATE{"wn_gdate", GDATE, "##/##/##", "/", 2, {1, 1, 0}, {12, 31, 99}};
constexpr TripleKind TIME{"wn_gtime", GTIME, "##:##:##", ":", 2, {0, 0, 0}, {24, 59, 59}};
// Telephone and social-security groups have no range of their own; each must fit
// the 16-bit result.
constexpr TripleKind PHONE{"wn_gphone",
                           GPHONE,
                           "(###) ###-####",
                           "()-",
                           0,
                           {INT16_MIN, INT16_MIN, INT16_MIN},
                           {INT16_MAX, INT16_MAX, INT16_MAX}};
constexpr TripleKind SSN{"wn_gssn",
                         GSSN,
                         "###-##-####",
                         "()-",
                         0,
                         {INT16_MIN, INT16_MIN, INT16_MIN},
                         {INT16_MAX, INT16_MAX, INT16_MAX}};

// A three-number field's slot: its arguments after the head, in call order.
struct TripleSlot {
    int16_t *a, *b, *c;
    char *text;
    const char *help, *errmsg;
    auto cells() { return std::tie(a, b, c, text, help, errmsg); }
};

int triple_field(const TripleKind &k, int opt, WFORM form, int index, const FieldHead &h,
                 const TripleSlot &s) {
    if (opt == FLD_REGISTER) {
        entry::store_cells(entry::register_field(form, index, k.name, k.kind, h), s);
        return 1;
    }
    if (opt != FLD_RUN) return 0;
    int16_t *const out[3] = {s.a, s.b, s.c};
    return entry::run_validated(h, k.tmpl, s.text, s.help, s.errmsg, [&](const char *t) {
        char buf[entry::LINE];
        entry::blank_literals(t, k.literals, buf, sizeof buf);
        int64_t v[3] = {0, 0, 0};
        const int n = entry::scan_ints(buf, k.width, v, 3);
        if (n <= 0) { // no number at all: the field stands for zeros
            for (int16_t *p : out)
                *p = 0;
            return true;
        }
        if (n != 3) return false;
        for (int i = 0; i < 3; ++i)
            if (v[i] < k.lo[i] || v[i] > k.hi[i]) return false;
        for (int i = 0; i < 3; ++i)
            *out[i] = static_cast<int16_t>(v[i]);
        return true;
    });
}

// The yes/no field's slot.
struct BoolSlot {
    int16_t *value;
    char *text;
    const char *help, *errmsg;
    auto cells() { return std::tie(value, text, help, errmsg); }
};

constexpr const char *BOOL_TEMPLATE = "u";
} // namespace

extern "C" int wn_gdate(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                        const char *prompt, int fattr, int fill, int16_t *month, int16_t *day,
                        int16_t *year, char *text, const char *help, const char *errmsg) {
    return triple_field(DATE, opt, form, index, {wn, row, col, prompt, fattr, fill},
                        {month, day, year, text, help, errmsg});
}

extern "C" int wn_gtime(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                        const char *prompt, int fattr, int fill, int16_t *hours, int16_t *minutes,
                        int16_t *seconds, char *text, const char *help, const char *errmsg) {
    return triple_field(TIME, opt, form, index, {wn, row, col, prompt, fattr, fill},
                        {hours, minutes, seconds, text, help, errmsg});
}

extern "C" int wn_gphone(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                         const char *prompt, int fattr, int fill, int16_t *area, int16_t *exchange,
                         int16_t *number, char *text, const char *help, const char *errmsg) {
    return triple_field(PHONE, opt, form, index, {wn, row, col, prompt, fattr, fill},
                        {area, exchange, number, text, help, errmsg});
}

extern "C" int wn_gssn(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                       const char *prompt, int fattr, int fill, int16_t *first, int16_t *second,
                       int16_t *third, char *text, const char *help, const char *errmsg) {
    return triple_field(SSN, opt, form, index, {wn, row, col, prompt, fattr, fill},
                        {first, second, third, text, help, errmsg});
}

extern "C" int wn_gbool(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                        const char *prompt, int fattr, int fill, int16_t *value, char *text,
                        const char *help, const char *errmsg) {
    const FieldHead h{wn, row, col, prompt, fattr, fill};
    if (opt == FLD_REGISTER) {
        entry::store_cells(entry::register_field(form, index, "wn_gbool", GBOOL, h),
                           BoolSlot{value, text, help, errmsg});
        return 1;
    }
    if (opt != FLD_RUN) return 0;
    return entry::run_validated(h, BOOL_TEMPLATE, text, help, errmsg, [&](const char *t) {
        switch (t[0]) {
        case 'T':
        case 'Y': *value = 1; return true;
        case 'F':
        case 'N': *value = 0; return true;
        default: return false;
        }
    });
}

namespace {
// How the form driver runs each kind of this file; a GEDATE slot runs as a date.
constexpr entry::SlotKind FIXED_SLOTS[] = {
    {GDATE, entry::run_from_slot<wn_gdate, TripleSlot>},
    {GEDATE, entry::run_from_slot<wn_gdate, TripleSlot>},
    {GTIME, entry::run_from_slot<wn_gtime, TripleSlot>},
    {GPHONE, entry::run_from_slot<wn_gphone, TripleSlot>},
    {GSSN, entry::run_from_slot<wn_gssn, TripleSlot>},
    {GBOOL, entry::run_from_slot<wn_gbool, BoolSlot>},
};
} // namespace

std::span<const entry::SlotKind> entry::fixed_field_slots() {
    return FIXED_SLOTS;
}
