/* slotcells.h: field slots as data: each field kind names its arguments after the
 * head once, as a record whose cells() lists them in call order; storing a
 * registered field, loading it back and running it from its slot all follow that
 * one list, and the form driver finds a slot's runner in its family's slot table. */
#ifndef WINLIB_SLOTCELLS_H
#define WINLIB_SLOTCELLS_H

#include <cstdint>
#include <span>
#include <tuple>

#include "winlib/entry.h"

namespace entry {
// The cell each type of argument is kept in: pointers in ptr, texts in str, signed
// numbers in num, unsigned 32-bit ones in unum, reals in real or dreal.
inline void put(WFCELL &c, const char *s) {
    c.str = s;
}
template <class T> void put(WFCELL &c, T *p) {
    c.ptr = p;
}
inline void put(WFCELL &c, int32_t v) {
    c.num = v;
}
inline void put(WFCELL &c, uint32_t v) {
    c.unum = v;
}
inline void put(WFCELL &c, float v) {
    c.real = v;
}
inline void put(WFCELL &c, double v) {
    c.dreal = v;
}

inline void get(const WFCELL &c, const char *&s) {
    s = c.str;
}
template <class T> void get(const WFCELL &c, T *&p) {
    p = static_cast<T *>(c.ptr);
}
inline void get(const WFCELL &c, int32_t &v) {
    v = c.num;
}
inline void get(const WFCELL &c, uint32_t &v) {
    v = c.unum;
}
inline void get(const WFCELL &c, float &v) {
    v = c.real;
}
inline void get(const WFCELL &c, double &v) {
    v = c.dreal;
}

// Stores a kind's arguments in the slot's cells, in the order its cells() lists them.
template <class Args> void store_cells(WFIELD *slot, Args args) {
    std::apply(
        [slot](auto &...arg) {
            static_assert(sizeof...(arg) <= WFIELD_CELLS, "more arguments than a slot has cells");
            int i = 0;
            (put(slot->cells[i++], arg), ...);
        },
        args.cells());
}

// The arguments a slot's cells hold, as store_cells put them there.
template <class Args> Args load_cells(const WFIELD &slot) {
    Args args{};
    std::apply(
        [&slot](auto &...arg) {
            int i = 0;
            (get(slot.cells[i++], arg), ...);
        },
        args.cells());
    return args;
}

// Runs a registered slot through its input function, exactly as the program would
// call it with FLD_RUN: the slot's head, then the arguments from its cells.
template <auto InputFunction, class Args> int run_from_slot(const WFIELD &slot) {
    Args args = load_cells<Args>(slot);
    return std::apply(
        [&slot](auto &...arg) {
            return InputFunction(FLD_RUN, nullptr, 0, slot.window, slot.row, slot.col, slot.prompt,
                                 slot.fattr, slot.fill, arg...);
        },
        args.cells());
}

// One row of a slot table: the kind code a slot carries and how to run it.
struct SlotKind {
    int kind;
    int (*run)(const WFIELD &slot);
};

// The slot tables, each beside its field family's input functions.
std::span<const SlotKind> fixed_field_slots();  // date, time, telephone, SSN, yes/no
std::span<const SlotKind> number_field_slots(); // integers and reals
std::span<const SlotKind> text_field_slots();   // texts, password, lines, display text
} // namespace entry

#endif
