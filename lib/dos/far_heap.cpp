// far_heap.cpp: alloc.h's far heap on the native heap, the free memory DOS
// reports, and mem.h's block moves.
#include <cstdlib>
#include <cstring>

#include "alloc.h"
#include "mem.h"
#include "winlib/pc.h"

namespace {
constexpr unsigned kNearLimit = 0xFFF0; // a near heap never passes one segment
constexpr uint16_t kAskEverything = 0xFFFF;
constexpr unsigned long kParagraph = 16;
} // namespace

extern "C" {

void *farmalloc(unsigned long nbytes) {
    return malloc(nbytes ? nbytes : 1);
}

void *farcalloc(unsigned long nunits, unsigned long unitsz) {
    return calloc(nunits ? nunits : 1, unitsz ? unitsz : 1);
}

void farfree(void *block) {
    free(block);
}

void *farrealloc(void *block, unsigned long nbytes) {
    return realloc(block, nbytes ? nbytes : 1);
}

unsigned long farcoreleft(void) {
    // Asking DOS for all memory fails and answers with the largest free block.
    REGS r{};
    r.h.ah = 0x48;
    r.x.bx = kAskEverything;
    int86(0x21, &r, &r);
    if (!r.x.cflag) { // it was all free: give it back
        SREGS s{};
        segread(&s);
        s.es = r.x.ax;
        REGS f{};
        f.h.ah = 0x49;
        int86x(0x21, &f, &f, &s);
        return kAskEverything * kParagraph;
    }
    return r.x.bx * kParagraph;
}

unsigned coreleft(void) {
    unsigned long n = farcoreleft();
    return n > kNearLimit ? kNearLimit : unsigned(n);
}

// Both moves wrap at 1 MiB where an end lies in the far memory.
void movedata(unsigned srcseg, unsigned srcoff, unsigned dstseg, unsigned dstoff, size_t n) {
    pc_memmove(pc_mkfp(uint16_t(dstseg), uint16_t(dstoff)),
               pc_mkfp(uint16_t(srcseg), uint16_t(srcoff)), n);
}

void movmem(const void *src, void *dest, unsigned length) {
    pc_memmove(dest, src, length);
}

void setmem(void *dest, unsigned length, char value) {
    memset(dest, value, length);
}
}
