/* numfields.cpp: the number fields: signed and unsigned integers of 16 and 32 bits
 * and single- and double-precision reals, each checked against its range. */
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>

#include "entry/fieldline.h"
#include "entry/fieldrun.h"
#include "entry/slotcells.h"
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

// An integer field's slot: its arguments after the head, in call order, the limits
// as the kind keeps them (16-bit limits already cut to the kind's own type).
template <class Value, class Limit> struct IntegerSlot {
    Value *value;
    int32_t width; // kept as the 16-bit value registered
    Limit min, max;
    char *text;
    const char *help, *errmsg;
    auto cells() { return std::tie(value, width, min, max, text, help, errmsg); }
};
using IntSlot = IntegerSlot<int16_t, int32_t>;
using UintSlot = IntegerSlot<uint16_t, uint32_t>;
using LongSlot = IntegerSlot<int32_t, int32_t>;
using UlongSlot = IntegerSlot<uint32_t, uint32_t>;

// A real field's slot; a single-precision field keeps its limits in single precision.
template <class Value> struct RealSlot {
    Value *value;
    int32_t width, decimals; // kept as the 16-bit values registered
    Value min, max;
    char *text;
    const char *help, *errmsg;
    auto cells() { return std::tie(value, width, decimals, min, max, text, help, errmsg); }
};

// Rounds to single precision; values beyond its range become infinities.
float to_float(double v) {
    constexpr double FLOAT_MAX = std::numeric_limits<float>::max();
    if (v > FLOAT_MAX) return std::numeric_limits<float>::infinity();
    if (v < -FLOAT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

} // namespace

extern "C" int wn_gint(int opt, WFORM form, int index, WINDOW *wn, int row, int col,
                       const char *prompt, int fattr, int fill, int16_t *value, int width, int min,
                       int max, char *text, const char *help, const char *errmsg) {
    const FieldHead h{wn, row, col, prompt, fattr, fill};
    const int16_t lo = static_cast<int16_t>(min), hi = static_cast<int16_t>(max);
    if (opt == FLD_REGISTER) {
        entry::store_cells(entry::register_field(form, index, "wn_gint", GINT, h),
                           IntSlot{value, static_cast<int16_t>(width), lo, hi, text, help, errmsg});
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
        entry::store_cells(
            entry::register_field(form, index, "wn_guint", GUINT, h),
            UintSlot{value, static_cast<int16_t>(width), lo, hi, text, help, errmsg});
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
        entry::store_cells(
            entry::register_field(form, index, "wn_glong", GLONG, h),
            LongSlot{value, static_cast<int16_t>(width), min, max, text, help, errmsg});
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
        entry::store_cells(
            entry::register_field(form, index, "wn_gulong", GULONG, h),
            UlongSlot{value, static_cast<int16_t>(width), min, max, text, help, errmsg});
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
        entry::store_cells(entry::register_field(form, index, "wn_gfloat", GFLOAT, h),
                           RealSlot<float>{value, static_cast<int16_t>(width),
                                           static_cast<int16_t>(decimals), to_float(min),
                                           to_float(max), text, help, errmsg});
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
        entry::store_cells(entry::register_field(form, index, "wn_gdouble", GDOUBL, h),
                           RealSlot<double>{value, static_cast<int16_t>(width),
                                            static_cast<int16_t>(decimals), min, max, text, help,
                                            errmsg});
        return 1;
    }
    if (opt != FLD_RUN) return 0;
    return run_real(h, width, decimals, min, max, text, help, errmsg,
                    [&](double v) { *value = v; });
}

namespace {
// How the form driver runs each kind of this file.
constexpr entry::SlotKind NUMBER_SLOTS[] = {
    {GINT, entry::run_from_slot<wn_gint, IntSlot>},
    {GUINT, entry::run_from_slot<wn_guint, UintSlot>},
    {GLONG, entry::run_from_slot<wn_glong, LongSlot>},
    {GULONG, entry::run_from_slot<wn_gulong, UlongSlot>},
    {GFLOAT, entry::run_from_slot<wn_gfloat, RealSlot<float>>},
    {GDOUBL, entry::run_from_slot<wn_gdouble, RealSlot<double>>},
};
} // namespace

std::span<const entry::SlotKind> entry::number_field_slots() {
    return NUMBER_SLOTS;
}
