/* numfields.cpp: the number fields: signed and unsigned integers of 16 and 32 bits
 * and single- and double-precision reals, each checked against its range. */
#include <cstdint>
#include <cstring>
#include <limits>

#include "entry/fieldline.h"
#include "entry/fieldrun.h"
#include "entry/textscan.h"

namespace {
using entry::FieldHead;

constexpr int INT_WIDTH = 6;    // widest 16-bit field: "-32768"
constexpr int LONG_WIDTH = 10;  // widest signed 32-bit field
constexpr int ULONG_WIDTH = 12; // widest unsigned 32-bit field
constexpr int REAL_WIDTH = 20;  // widest real field

// The template of an integer field: width '#', or false when the width is refused.
bool int_template(int width, int max_width, char *tmpl) {
    if (width < 1 || width > max_width) return false;
    std::memset(tmpl, '#', static_cast<size_t>(width));
    tmpl[width] = '\0';
    return true;
}

// The template of a real field: width - decimals - 1 'F', a point, decimals 'F'.
bool real_template(int width, int decimals, char *tmpl) {
    if (width < 1 || width > REAL_WIDTH || decimals < 0 || decimals >= width) return false;
    const int whole = width - decimals - 1;
    std::memset(tmpl, 'F', static_cast<size_t>(width));
    tmpl[whole] = '.';
    tmpl[width] = '\0';
    return true;
}

// The value of an integer field: what the scan reads, 0 when it holds no number.
int64_t int_value(const char *text) {
    int64_t v = 0;
    return entry::scan_ints(text, 0, &v, 1) > 0 ? v : 0;
}
double real_value(const char *text) {
    double v = 0.0;
    return entry::scan_real(text, &v) > 0 ? v : 0.0;
}

// Runs an integer field whose value must lie in lo..hi (the type's own range
// intersected with the caller's); store() keeps an accepted value.
template <class Store>
int run_integer(const FieldHead &h, int width, int max_width, int64_t lo, int64_t hi, char *text,
                const char *help, const char *errmsg, Store store) {
    char tmpl[entry::LINE];
    if (!int_template(width, max_width, tmpl)) {
        entry::empty_text(text);
        return 0;
    }
    return entry::run_validated(h, tmpl, text, help, errmsg, [&](const char *t) {
        const int64_t v = int_value(t);
        if (v < lo || v > hi) return false;
        store(v);
        return true;
    });
}

template <class Store>
int run_real(const FieldHead &h, int width, int decimals, double min, double max, char *text,
             const char *help, const char *errmsg, Store store) {
    char tmpl[entry::LINE];
    if (!real_template(width, decimals, tmpl)) {
        entry::empty_text(text);
        return 0;
    }
    return entry::run_validated(h, tmpl, text, help, errmsg, [&](const char *t) {
        const double v = real_value(t);
        if (!(v >= min && v <= max)) return false;
        store(v);
        return true;
    });
}

// Cells of the integer kinds: value pointer, width, min, max, text, help, errmsg.
void integer_cells(WFIELD *f, void *value, int width, WFCELL min, WFCELL max, char *text,
                   const char *help, const char *errmsg) {
    f->cells[0].ptr = value;
    f->cells[1].num = static_cast<int16_t>(width);
    f->cells[2] = min;
    f->cells[3] = max;
    f->cells[4].ptr = text;
    f->cells[5].str = help;
    f->cells[6].str = errmsg;
}
// Cells of the real kinds: value pointer, width, decimals, min, max, text, help, errmsg.
void real_cells(WFIELD *f, void *value, int width, int decimals, WFCELL min, WFCELL max, char *text,
                const char *help, const char *errmsg) {
    f->cells[0].ptr = value;
    f->cells[1].num = static_cast<int16_t>(width);
    f->cells[2].num = static_cast<int16_t>(decimals);
    f->cells[3] = min;
    f->cells[4] = max;
    f->cells[5].ptr = text;
    f->cells[6].str = help;
    f->cells[7].str = errmsg;
}

WFCELL signed_cell(int32_t v) {
    WFCELL c{};
    c.num = v;
    return c;
}
WFCELL unsigned_cell(uint32_t v) {
    WFCELL c{};
    c.unum = v;
    return c;
}
// Rounds to single precision; values beyond its range become infinities.
float to_float(double v) {
    constexpr double FLOAT_MAX = std::numeric_limits<float>::max();
    if (v > FLOAT_MAX) return std::numeric_limits<float>::infinity();
    if (v < -FLOAT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// A registered single-precision field keeps its limits in single precision.
WFCELL float_cell(double v) {
    WFCELL c{};
    c.real = to_float(v);
    return c;
}
WFCELL double_cell(double v) {
    WFCELL c{};
    c.dreal = v;
    return c;
}
} // namespace

extern "C" int wn_gint(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                       const char *prompt, int fattr, int fill, int16_t *value, int width, int min,
                       int max, char *text, const char *help, const char *errmsg) {
    const FieldHead h{wn, row, col, prompt, fattr, fill};
    const int16_t lo = static_cast<int16_t>(min), hi = static_cast<int16_t>(max);
    if (opt == FLD_REGISTER) {
        WFIELD *f = entry::register_field(form, index, "wn_gint", GINT, h);
        integer_cells(f, value, width, signed_cell(lo), signed_cell(hi), text, help, errmsg);
        return 1;
    }
    if (opt != FLD_RUN) return 0;
    return run_integer(h, width, INT_WIDTH, lo, hi, text, help, errmsg,
                       [&](int64_t v) { *value = static_cast<int16_t>(v); });
}

extern "C" int wn_guint(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                        const char *prompt, int fattr, int fill, uint16_t *value, int width,
                        int min, int max, char *text, const char *help, const char *errmsg) {
    const FieldHead h{wn, row, col, prompt, fattr, fill};
    const uint16_t lo = static_cast<uint16_t>(min), hi = static_cast<uint16_t>(max);
    if (opt == FLD_REGISTER) {
        WFIELD *f = entry::register_field(form, index, "wn_guint", GUINT, h);
        integer_cells(f, value, width, unsigned_cell(lo), unsigned_cell(hi), text, help, errmsg);
        return 1;
    }
    if (opt != FLD_RUN) return 0;
    return run_integer(h, width, INT_WIDTH, lo, hi, text, help, errmsg,
                       [&](int64_t v) { *value = static_cast<uint16_t>(v); });
}

extern "C" int wn_glong(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                        const char *prompt, int fattr, int fill, int32_t *value, int width,
                        int32_t min, int32_t max, char *text, const char *help,
                        const char *errmsg) {
    const FieldHead h{wn, row, col, prompt, fattr, fill};
    if (opt == FLD_REGISTER) {
        WFIELD *f = entry::register_field(form, index, "wn_glong", GLONG, h);
        integer_cells(f, value, width, signed_cell(min), signed_cell(max), text, help, errmsg);
        return 1;
    }
    if (opt != FLD_RUN) return 0;
    return run_integer(h, width, LONG_WIDTH, min, max, text, help, errmsg,
                       [&](int64_t v) { *value = static_cast<int32_t>(v); });
}

// A typed minus sign never gives an unsigned value: the range starts at 0.
extern "C" int wn_gulong(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                         const char *prompt, int fattr, int fill, uint32_t *value, int width,
                         uint32_t min, uint32_t max, char *text, const char *help,
                         const char *errmsg) {
    const FieldHead h{wn, row, col, prompt, fattr, fill};
    if (opt == FLD_REGISTER) {
        WFIELD *f = entry::register_field(form, index, "wn_gulong", GULONG, h);
        integer_cells(f, value, width, unsigned_cell(min), unsigned_cell(max), text, help, errmsg);
        return 1;
    }
    if (opt != FLD_RUN) return 0;
    return run_integer(h, width, ULONG_WIDTH, min, max, text, help, errmsg,
                       [&](int64_t v) { *value = static_cast<uint32_t>(v); });
}

extern "C" int wn_gfloat(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                         const char *prompt, int fattr, int fill, float *value, int width,
                         int decimals, double min, double max, char *text, const char *help,
                         const char *errmsg) {
    const FieldHead h{wn, row, col, prompt, fattr, fill};
    if (opt == FLD_REGISTER) {
        WFIELD *f = entry::register_field(form, index, "wn_gfloat", GFLOAT, h);
        real_cells(f, value, width, decimals, float_cell(min), float_cell(max), text, help, errmsg);
        return 1;
    }
    if (opt != FLD_RUN) return 0;
    return run_real(h, width, decimals, min, max, text, help, errmsg,
                    [&](double v) { *value = to_float(v); });
}

extern "C" int wn_gdouble(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                          const char *prompt, int fattr, int fill, double *value, int width,
                          int decimals, double min, double max, char *text, const char *help,
                          const char *errmsg) {
    const FieldHead h{wn, row, col, prompt, fattr, fill};
    if (opt == FLD_REGISTER) {
        WFIELD *f = entry::register_field(form, index, "wn_gdouble", GDOUBL, h);
        real_cells(f, value, width, decimals, double_cell(min), double_cell(max), text, help,
                   errmsg);
        return 1;
    }
    if (opt != FLD_RUN) return 0;
    return run_real(h, width, decimals, min, max, text, help, errmsg,
                    [&](double v) { *value = v; });
}
