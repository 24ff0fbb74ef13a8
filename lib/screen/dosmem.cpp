/* dosmem.cpp: far blocks from DOS memory (int 21h 48h/49h), with the one-time probe
 * that lets the near heap claim its room before the first far block is taken. */
#include "winlib/pc.h"
#include "screen/screenhw.h"

using namespace wns;

namespace {
constexpr uint8_t DOS_ALLOC = 0x48;
constexpr uint8_t DOS_FREE = 0x49;
constexpr uint16_t ASK_ALL = 0xFFFE;   // paragraphs: more than DOS ever has
constexpr uint16_t HEAP_SEG = 0x1000;  // paragraphs of one 64 KB data segment
constexpr size_t PROBE_BLOCK = 0x400;  // 1 KB
constexpr unsigned MAX_BYTES = 0xFFEF; // largest request (bytes + 16) holds in 16 bits

// Grow the near heap by as many 1 KB blocks as the free DOS memory exceeds 64 KB,
// then give them all back to it.
void probe_near_heap() {
    REGS r{};
    r.h.ah = DOS_ALLOC;
    r.x.bx = ASK_ALL;
    int86(PC_INT_DOS, &r, &r);
    const uint16_t largest = r.x.bx;
    const uint16_t n = static_cast<uint16_t>(static_cast<uint16_t>(largest - HEAP_SEG) >> 6);
    auto blocks = static_cast<void **>(pc_malloc(n * sizeof(void *)));
    if (blocks != nullptr) {
        uint16_t held = 0;
        while (held < n && (blocks[held] = pc_malloc(PROBE_BLOCK)) != nullptr)
            ++held;
        while (held > 0)
            pc_free(blocks[--held]);
        pc_free(blocks);
    }
    heap_probed = 1;
}
} // namespace

extern "C" int wns_dosalloc(unsigned bytes, uint16_t *seg, uint16_t *off, uint16_t *ok) {
    if (!heap_probed) probe_near_heap();
    *seg = *off = *ok = 0;
    // One paragraph more than bytes / 16, in 16-bit arithmetic; a size whose request
    // would wrap around to a smaller block is refused.
    if (bytes > MAX_BYTES) return 0;
    REGS r{};
    r.h.ah = DOS_ALLOC;
    r.x.bx = static_cast<uint16_t>(static_cast<uint16_t>(bytes + 16) >> 4);
    int86(PC_INT_DOS, &r, &r);
    if (r.x.cflag) return 0; // 8: not enough memory, 7: arena destroyed
    *seg = r.x.ax;
    *ok = r.x.ax;
    return 1;
}

extern "C" int wns_dosfree(uint16_t seg, uint16_t off) {
    (void)off; // far blocks always start at offset 0
    REGS r{};
    SREGS sr{};
    r.h.ah = DOS_FREE;
    sr.es = seg;
    int86x(PC_INT_DOS, &r, &r, &sr);
    return r.x.cflag ? 0 : 1; // 9: not a block DOS gave out
}
