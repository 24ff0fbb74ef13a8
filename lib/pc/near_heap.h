// near_heap.h: the controls of the program's near heap (pc_malloc and its kin):
// a budget of outstanding bytes, an allocation made to fail, and the counts the
// tests read. C++ only.
#ifndef WINLIB_PC_NEAR_HEAP_H
#define WINLIB_PC_NEAR_HEAP_H

#include <cstddef>

namespace pc {

// Near-heap controls (see pc_malloc).
void heap_reset();
void heap_set_budget(long long bytes); // further bytes that may be outstanding; <0 unlimited
void heap_fail_nth(long n);            // the nth allocation from now fails (once); 0 never
size_t heap_in_use();
unsigned long heap_allocations(); // successful allocations since heap_reset

} // namespace pc

#endif
