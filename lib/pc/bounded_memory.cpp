// bounded_memory.cpp: wrapped reads, writes and moves in the 1 MiB.
#include "pc/bounded_memory.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pc::mem {

void copy_out(Machine &m, uint32_t a, void *dst, size_t n) {
    auto *out = static_cast<uint8_t *>(dst);
    n = std::min<size_t>(n, PC_MEMORY_BYTES);
    a = wrap(a);
    while (n > 0) {
        // The first piece stops at the end of memory and the next starts at 0: 5 bytes from FFFFEh
        // go as 2, then 3. With n capped at 1 MiB, two pieces are the most it takes.
        const size_t piece = std::min<size_t>(n, PC_MEMORY_BYTES - a);
        std::memcpy(out, m.mem() + a, piece);
        out += piece, n -= piece, a = 0;
    }
}

void copy_in(Machine &m, uint32_t a, const void *src, size_t n) {
    const auto *in = static_cast<const uint8_t *>(src);
    n = std::min<size_t>(n, PC_MEMORY_BYTES);
    a = wrap(a);
    while (n > 0) {
        const size_t piece = std::min<size_t>(n, PC_MEMORY_BYTES - a);
        std::memcpy(m.mem() + a, in, piece);
        in += piece, n -= piece, a = 0;
    }
}

void move(Machine &m, uint32_t dst, uint32_t src, size_t n) {
    n = std::min<size_t>(n, PC_MEMORY_BYTES);
    dst = wrap(dst), src = wrap(src);
    // Both addresses are already below 1 MiB and n is at most that, so these sums cannot overflow.
    if (dst + n <= PC_MEMORY_BYTES && src + n <= PC_MEMORY_BYTES) {
        std::memmove(m.mem() + dst, m.mem() + src, n);
        return;
    }
    // One end wraps: through a copy, so that an overlap moves whole.
    std::vector<uint8_t> bytes(n);
    // The whole source is read before the first write, so the order of the pieces cannot spoil an
    // overlap.
    copy_out(m, src, bytes.data(), n);
    copy_in(m, dst, bytes.data(), n);
}

uint8_t *span(Machine &m, uint32_t a, size_t n) {
    // Unlike the copies, this does not wrap `a`. Testing it first keeps the subtraction from going
    // below zero, and subtracting avoids an overflow of a + n.
    if (a >= PC_MEMORY_BYTES || n > PC_MEMORY_BYTES - a) return nullptr;
    return m.mem() + a;
}

uint8_t seg_read8(Machine &m, uint16_t seg, uint16_t off) {
    return *m.at(seg, off);
}

void seg_load(Machine &m, uint16_t seg, uint16_t off, void *dst, size_t n) {
    auto *out = static_cast<uint8_t *>(dst);
    n = std::min<size_t>(n, 0x10000);
    // The cast wraps each offset: 4 bytes from FFFEh come from FFFEh, FFFFh, 0000h and 0001h.
    for (size_t i = 0; i < n; ++i)
        out[i] = *m.at(seg, uint16_t(off + i));
}

void seg_store(Machine &m, uint16_t seg, uint16_t off, const void *src, size_t n) {
    const auto *in = static_cast<const uint8_t *>(src);
    n = std::min<size_t>(n, 0x10000);
    for (size_t i = 0; i < n; ++i)
        *m.at(seg, uint16_t(off + i)) = in[i];
}

} // namespace pc::mem
