// program_buffers.cpp: alias segments for the program's own buffers, and the PC's
// memory at the native addresses of far constants.
#include "pc/program_buffers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <unordered_map>

#include "pc/bios_video.h" // video::tracing: WINLIB_TRACE, read once for the PC

extern "C" {
// The program's static data (from the C library's start files) and the top of its
// stack (from the dynamic loader); weak, so that a program without them gets
// aliases of its own for every pointer.
extern char __data_start[] __attribute__((weak));
extern char _end[] __attribute__((weak));
extern void *__libc_stack_end __attribute__((weak));
}

namespace pc {
namespace {

constexpr uint32_t kWindow = 0x10000;
constexpr uint16_t kPoolFirst = kAliasStack + 1;
constexpr size_t kPoolSize = size_t(kAliasLast) - kPoolFirst + 1;
constexpr uint16_t kFarFirst = 0xA000, kFarLast = 0xFF00, kFarStep = 0x100;
constexpr size_t kPage = 4096;

struct Aliases {
    uint8_t *pool[kPoolSize] = {};
    std::unordered_map<uintptr_t, uint16_t> by_base;
    size_t next = 0;
};
Aliases g_aliases;
uint8_t g_refused[kWindow + 16];

// The first 64 KiB of the program's data: all of it in a program of DOS's size,
// its own variables first in a larger one (they are linked before the libraries').
uint8_t *data_base() {
    if (!__data_start) return nullptr;
    return reinterpret_cast<uint8_t *>(reinterpret_cast<uintptr_t>(__data_start) & ~uintptr_t(15));
}

uint8_t *stack_base() {
    if (!&__libc_stack_end || !__libc_stack_end) return nullptr;
    uintptr_t top = reinterpret_cast<uintptr_t>(__libc_stack_end);
    return reinterpret_cast<uint8_t *>((top - (kWindow - 16)) & ~uintptr_t(15));
}

// One past the program's static data (the DS window stops there even when it
// is shorter than 64 KiB: the memory after it may not be mapped).
const uint8_t *data_end() {
    return _end ? reinterpret_cast<const uint8_t *>(_end) : nullptr;
}

bool in_window(const uint8_t *base, const uint8_t *p) {
    return base && p >= base && p < base + kWindow;
}

} // namespace

uint16_t alias_of(const void *ptr, uint16_t &off) {
    const auto *p = static_cast<const uint8_t *>(ptr);
    if (uint8_t *b = data_base(); in_window(b, p) && p < data_end()) {
        off = uint16_t(p - b);
        return kAliasData;
    }
    if (uint8_t *b = stack_base(); in_window(b, p)) {
        off = uint16_t(p - b);
        return kAliasStack;
    }
    const uintptr_t base = reinterpret_cast<uintptr_t>(p) & ~uintptr_t(15);
    off = uint16_t(reinterpret_cast<uintptr_t>(p) - base);
    Aliases &a = g_aliases;
    if (auto it = a.by_base.find(base); it != a.by_base.end()) return it->second;
    const size_t slot = a.next;
    a.next = (a.next + 1) % kPoolSize;
    if (a.pool[slot]) a.by_base.erase(reinterpret_cast<uintptr_t>(a.pool[slot]));
    a.pool[slot] = reinterpret_cast<uint8_t *>(base);
    const uint16_t seg = uint16_t(kPoolFirst + slot);
    a.by_base[base] = seg;
    return seg;
}

uint8_t *alias_resolve(uint16_t seg, uint16_t off) {
    uint8_t *base = nullptr;
    if (seg == kAliasData) {
        base = data_base();
        if (base && base + off >= data_end()) return nullptr;
    } else if (seg == kAliasStack)
        base = stack_base();
    else if (seg >= kPoolFirst && seg <= kAliasLast)
        base = g_aliases.pool[seg - kPoolFirst];
    return base ? base + off : nullptr;
}

uint8_t *alias_refused(uint16_t seg, uint16_t off) {
    if (video::tracing())
        fprintf(stderr,
                "winlib: %04X:%04X names no memory of the program (an alias FP_SEG "
                "never gave, or one reused since): the call reads an empty block and "
                "writes nothing\n",
                unsigned(seg), unsigned(off));
    memset(g_refused, '$', sizeof g_refused);
    return g_refused;
}

size_t alias_refused_room(const void *p) {
    const auto *q = static_cast<const uint8_t *>(p);
    if (q < g_refused || q >= g_refused + sizeof g_refused) return SIZE_MAX;
    return size_t(g_refused + sizeof g_refused - q);
}

uint16_t program_data_segment(uint16_t fallback) {
    return data_base() ? kAliasData : fallback;
}

uint16_t program_stack_segment(uint16_t fallback) {
    return stack_base() ? kAliasStack : fallback;
}

void aliases_reset() {
    g_aliases.by_base.clear();
    memset(g_aliases.pool, 0, sizeof g_aliases.pool);
    g_aliases.next = 0;
}

namespace {
bool g_far_mapped[(kFarLast - kFarFirst) / kFarStep + 1];
}

void map_far_constants(int fd, size_t memory_offset, size_t bytes, bool replace) {
    if (memory_offset % kPage) return; // the memory must start on a page
    int missed = 0;
    for (uint32_t seg = kFarFirst; seg <= kFarLast; seg += kFarStep) {
        const size_t i = (seg - kFarFirst) / kFarStep;
        const size_t linear = size_t(seg) << 4;
        if (linear >= bytes) break;
        const size_t length = std::min<size_t>(kWindow, bytes - linear) & ~(kPage - 1);
        void *want = reinterpret_cast<void *>(uintptr_t(seg) << 16);
        if (replace && !g_far_mapped[i]) continue;
        // Addresses this process mapped before (for an earlier PC) are its own to map over.
        const bool ours = replace || g_far_mapped[i];
        const int flags = MAP_SHARED | (ours ? MAP_FIXED : MAP_FIXED_NOREPLACE);
        void *got =
            mmap(want, length, PROT_READ | PROT_WRITE, flags, fd, off_t(memory_offset + linear));
        if (got == MAP_FAILED || got != want) {
            if (got != MAP_FAILED) munmap(got, length); // a kernel without NOREPLACE
            g_far_mapped[i] = false;
            ++missed;
            continue;
        }
        g_far_mapped[i] = true;
    }
    static bool said = false;
    if (missed && video::tracing() && !said) {
        said = true;
        fprintf(stderr,
                "winlib: far constants: %d of the segments A000h-FF00h (at S<<16) are "
                "taken by other mappings: pointers made from those numbers do not reach "
                "the PC\n",
                missed);
    }
}

bool far_constant_of(const void *p, uint16_t &seg, uint16_t &off) {
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    if (a < (uintptr_t(kFarFirst) << 16) || a >= ((uintptr_t(kFarLast) + kFarStep) << 16))
        return false;
    const uint16_t s = uint16_t(a >> 16);
    if (s % kFarStep) return false; // between two windows
    if (!g_far_mapped[(s - kFarFirst) / kFarStep]) return false;
    seg = s;
    off = uint16_t(a & 0xFFFF);
    return true;
}

} // namespace pc
