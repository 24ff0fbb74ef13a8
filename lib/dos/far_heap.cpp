// far_heap.cpp: alloc.h's far heap (native blocks counted against DOS's memory
// arena), the free memory DOS reports, and mem.h's block moves.
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "alloc.h"
#include "mem.h"
#include "winlib/pc.h"

namespace {
constexpr unsigned kNearLimit = 0xFFF0; // a near heap never passes one segment
constexpr uint16_t kAskEverything = 0xFFFF;
constexpr unsigned long kParagraph = 16;

// Each far block keeps its bytes on the native heap and takes the same number of
// paragraphs from DOS's arena, so that farcoreleft falls as the program allocates
// and farmalloc fails when the PC's conventional memory is used up, as on a PC.
// The header before the program's bytes names the DOS block and its size.
struct alignas(std::max_align_t) FarHeader {
    uint16_t dos_seg;
    unsigned long bytes;
};

uint16_t paragraphs_for(unsigned long nbytes) {
    unsigned long p = nbytes ? (nbytes + kParagraph - 1) / kParagraph : 1;
    return p >= kAskEverything ? kAskEverything : uint16_t(p);
}

// A DOS block of `paragraphs` (0 when DOS has none that large).
uint16_t dos_allocate(uint16_t paragraphs) {
    REGS r{};
    r.h.ah = 0x48;
    r.x.bx = paragraphs;
    int86(0x21, &r, &r);
    return r.x.cflag ? 0 : r.x.ax;
}

void dos_release(uint16_t seg) {
    SREGS s{};
    segread(&s);
    s.es = seg;
    REGS r{};
    r.h.ah = 0x49;
    int86x(0x21, &r, &r, &s);
}

// Resizes the DOS block in place; false when DOS cannot.
bool dos_resize(uint16_t seg, uint16_t paragraphs) {
    SREGS s{};
    segread(&s);
    s.es = seg;
    REGS r{};
    r.h.ah = 0x4A;
    r.x.bx = paragraphs;
    int86x(0x21, &r, &r, &s);
    return !r.x.cflag;
}

FarHeader *header_of(void *block) {
    return static_cast<FarHeader *>(block) - 1;
}

// A block of one paragraph's worth of DOS memory at the least, as DOS gives.
void *far_allocate(unsigned long nbytes) {
    if (nbytes >= kAskEverything * kParagraph) return nullptr; // more than DOS can have
    uint16_t seg = dos_allocate(paragraphs_for(nbytes));
    if (!seg) return nullptr;
    auto *h = static_cast<FarHeader *>(malloc(sizeof(FarHeader) + (nbytes ? nbytes : 1)));
    if (!h) {
        dos_release(seg);
        return nullptr;
    }
    h->dos_seg = seg;
    h->bytes = nbytes;
    return h + 1;
}

} // namespace

extern "C" {

void *farmalloc(unsigned long nbytes) {
    return far_allocate(nbytes);
}

void *farcalloc(unsigned long nunits, unsigned long unitsz) {
    if (unitsz && nunits > (unsigned long)-1 / unitsz) return nullptr;
    unsigned long n = nunits * unitsz;
    void *p = far_allocate(n);
    if (p) memset(p, 0, n);
    return p;
}

void farfree(void *block) {
    if (!block) return;
    FarHeader *h = header_of(block);
    dos_release(h->dos_seg);
    free(h);
}

void *farrealloc(void *block, unsigned long nbytes) {
    if (!block) return far_allocate(nbytes);
    FarHeader *h = header_of(block);
    if (nbytes >= kAskEverything * kParagraph) return nullptr;
    if (dos_resize(h->dos_seg, paragraphs_for(nbytes))) {
        auto *grown =
            static_cast<FarHeader *>(realloc(h, sizeof(FarHeader) + (nbytes ? nbytes : 1)));
        if (!grown) {
            dos_resize(h->dos_seg, paragraphs_for(h->bytes));
            return nullptr;
        }
        grown->bytes = nbytes;
        return grown + 1;
    }
    // DOS cannot grow the block where it is: a new one, the bytes copied over.
    void *moved = far_allocate(nbytes);
    if (!moved) return nullptr;
    memcpy(moved, block, h->bytes < nbytes ? h->bytes : nbytes);
    farfree(block);
    return moved;
}

unsigned long farcoreleft(void) {
    // Asking DOS for all memory fails and answers with the largest free block.
    REGS r{};
    r.h.ah = 0x48;
    r.x.bx = kAskEverything;
    int86(0x21, &r, &r);
    if (!r.x.cflag) { // it was all free: give it back
        dos_release(r.x.ax);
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
