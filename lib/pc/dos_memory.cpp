// dos_memory.cpp: the DOS memory arena, a chain of real memory control blocks in
// conventional memory, and int 21h AH 48h (allocate, first fit) and 49h (free), which
// the int 21h dispatcher (dos_service.cpp) calls.
#include "pc/dos_memory.h"
#include "pc/machine.h"

namespace pc {
namespace {

constexpr uint8_t kMiddle = 'M', kLast = 'Z';
constexpr uint16_t kErrArenaBroken = 7, kErrNoMemory = 8, kErrBadBlock = 9;

// A memory control block: signature, owner (0 free), size in paragraphs after it.
struct Mcb {
    uint8_t *p;
    uint8_t sig() const { return p[0]; }
    uint16_t owner() const { return uint16_t(p[1] | p[2] << 8); }
    uint16_t size() const { return uint16_t(p[3] | p[4] << 8); }
    void set_sig(uint8_t s) { p[0] = s; }
    void set_owner(uint16_t o) {
        p[1] = uint8_t(o);
        p[2] = uint8_t(o >> 8);
    }
    void set_size(uint16_t s) {
        p[3] = uint8_t(s);
        p[4] = uint8_t(s >> 8);
    }
};

} // namespace

// Walks the chain, joining neighbouring free blocks on the way. Calls `visit(seg,
// mcb)` for each block; a false answer stops. Returns false if the chain is broken.
template <class F> static bool walk_arena(Machine &m, F visit) {
    const DosState &d = m.dos_state();
    const uint32_t end = uint32_t(d.arena_start) + d.arena_paragraphs;
    uint32_t seg = d.arena_start;
    while (true) {
        if (seg >= end) return false;
        Mcb b{m.at(uint16_t(seg), 0)};
        if (b.sig() != kMiddle && b.sig() != kLast) return false;
        if (seg + 1 + b.size() > end) return false;
        while (b.owner() == 0 && b.sig() == kMiddle) {
            Mcb next{m.at(uint16_t(seg + 1 + b.size()), 0)};
            if (next.sig() != kMiddle && next.sig() != kLast) return false;
            if (next.owner() != 0) break;
            b.set_size(uint16_t(b.size() + 1 + next.size()));
            b.set_sig(next.sig());
        }
        if (!visit(uint16_t(seg), b)) return true;
        if (b.sig() == kLast) return true;
        seg += 1 + b.size();
    }
}

bool Machine::dos_alloc(uint16_t paragraphs, uint16_t &seg, uint16_t &error, uint16_t &largest) {
    largest = 0;
    bool found = false;
    bool intact = walk_arena(*this, [&](uint16_t s, Mcb b) {
        if (b.owner() != 0) return true;
        if (b.size() > largest) largest = b.size();
        if (b.size() < paragraphs) return true;
        if (b.size() > paragraphs) { // split: the rest becomes a free block of its own
            Mcb rest{at(uint16_t(s + 1 + paragraphs), 0)};
            rest.set_sig(b.sig());
            rest.set_owner(0);
            rest.set_size(uint16_t(b.size() - paragraphs - 1));
            b.set_sig(kMiddle);
            b.set_size(paragraphs);
        }
        b.set_owner(dos_state().current_psp);
        seg = uint16_t(s + 1);
        found = true;
        return false;
    });
    if (!intact) {
        error = kErrArenaBroken;
        return false;
    }
    if (!found) error = kErrNoMemory;
    return found;
}

uint16_t Machine::dos_free(uint16_t seg) {
    bool hit = false;
    bool intact = walk_arena(*this, [&](uint16_t s, Mcb b) {
        if (uint16_t(s + 1) != seg) return true;
        if (b.owner() != 0) {
            b.set_owner(0);
            hit = true;
        }
        return false;
    });
    if (!intact) return kErrArenaBroken;
    return hit ? 0 : kErrBadBlock;
}

uint16_t Machine::current_psp() {
    return dos_state().current_psp;
}

void Machine::dos_power_on(uint32_t paras) {
    const uint32_t max_paras = PC_SEG_CONVENTIONAL_TOP - 0x0100u;
    if (paras > max_paras) paras = max_paras;
    if (paras < 2) paras = 2;
    DosState &d = dos_state();
    d.arena_paragraphs = uint16_t(paras);
    d.arena_start = uint16_t(PC_SEG_CONVENTIONAL_TOP - paras);
    Mcb b{at(d.arena_start, 0)}; // one free block spanning the arena
    b.set_sig(kLast);
    b.set_owner(0);
    b.set_size(uint16_t(paras - 1));
}

void Machine::free_blocks_of(uint16_t owner_from) {
    walk_arena(*this, [&](uint16_t, Mcb b) {
        if (b.owner() >= owner_from) b.set_owner(0);
        return true;
    });
}

namespace dos {

void allocate(Machine &m, REGS &r) {
    uint16_t seg = 0, error = 0, largest = 0;
    if (m.dos_alloc(r.x.bx, seg, error, largest)) {
        r.x.ax = seg;
        r.x.cflag = 0;
    } else {
        r.x.ax = error;
        r.x.bx = largest;
        r.x.cflag = 1;
    }
}

void free_block(Machine &m, REGS &r, SREGS &s) {
    uint16_t error = m.dos_free(s.es);
    r.x.cflag = error ? 1 : 0;
    if (error) r.x.ax = error;
}

} // namespace dos

} // namespace pc
