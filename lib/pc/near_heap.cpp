// near_heap.cpp: the near heap (pc_malloc/pc_calloc/pc_free): the process heap
// behind a byte budget and fail-the-Nth-allocation fault injection for tests.
#include "pc/near_heap.h"

#include <cstdlib>
#include <cstring>

namespace pc {
namespace {

// Each block carries its size in a header, so freeing returns it to the budget.
struct alignas(std::max_align_t) Header {
    size_t bytes;
};

struct HeapControl {
    size_t in_use = 0;
    long long limit = -1; // most bytes outstanding; -1 unlimited
    long fail_countdown = 0;
    unsigned long allocations = 0;
};
HeapControl g_heap;

} // namespace

void heap_reset() {
    g_heap.limit = -1;
    g_heap.fail_countdown = 0;
    g_heap.allocations = 0;
}

void heap_set_budget(long long bytes) {
    g_heap.limit = bytes < 0 ? -1 : (long long)g_heap.in_use + bytes;
}

void heap_fail_nth(long n) {
    g_heap.fail_countdown = n < 0 ? 0 : n;
}
size_t heap_in_use() {
    return g_heap.in_use;
}
unsigned long heap_allocations() {
    return g_heap.allocations;
}

} // namespace pc

extern "C" {

void *pc_malloc(size_t bytes) {
    using pc::g_heap;
    if (g_heap.fail_countdown > 0 && --g_heap.fail_countdown == 0) return nullptr;
    if (bytes > (size_t(-1) >> 1)) return nullptr;
    if (g_heap.limit >= 0 && (long long)(g_heap.in_use + bytes) > g_heap.limit) return nullptr;
    auto *h = static_cast<pc::Header *>(malloc(sizeof(pc::Header) + bytes));
    if (!h) return nullptr;
    h->bytes = bytes;
    g_heap.in_use += bytes;
    ++g_heap.allocations;
    return h + 1;
}

void *pc_calloc(size_t count, size_t size) {
    if (size && count > (size_t(-1) >> 1) / size) return nullptr;
    void *p = pc_malloc(count * size);
    if (p) memset(p, 0, count * size);
    return p;
}

void pc_free(void *p) {
    if (!p) return;
    auto *h = static_cast<pc::Header *>(p) - 1;
    pc::g_heap.in_use -= h->bytes;
    free(h);
}
}
