// help_readers_fuzz.cpp: libFuzzer target for the help viewer's index loader and
// page reader: any index and help text, read in any window size, stays in bounds.
//
// Input: byte 0 picks the window width, byte 1 the height, bytes 2-3 the length of
// the index part; the index follows, the rest is the help text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "help/help_state.h"
#include "winlib/pc.h"

// The readers take their buffers from the near heap; here it is the process heap.
extern "C" void *pc_malloc(size_t bytes) {
    return std::malloc(bytes);
}
extern "C" void *pc_calloc(size_t count, size_t size) {
    return std::calloc(count, size);
}
extern "C" void pc_free(void *p) {
    std::free(p);
}

namespace {

using help::state;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void reset_state() {
    for (char *&key : state.keys)
        std::free(key);
    if (state.lines)
        for (int i = 0; i < help::page_capacity(); ++i)
            std::free(state.lines[i]);
    std::free(state.lines);
    std::free(state.readbuf);
    if (state.text) std::fclose(state.text);
    state = help::State{};
}

FILE *open_bytes(std::vector<char> &bytes) {
    if (bytes.empty()) bytes.push_back('\n'); // fmemopen wants at least one byte
    return fmemopen(bytes.data(), bytes.size(), "rb");
}

// Every page line fits its buffer and no more lines come than the page holds.
void check_page(int lines) {
    check(lines >= 0 && lines <= help::page_capacity());
    for (int i = 0; i < lines; ++i)
        check(std::strlen(state.lines[i]) <= static_cast<size_t>(state.width) + 1);
}

// Walks a topic forward as the viewer does, then back again.
void walk_topic(int32_t offset) {
    std::vector<int32_t> pages{offset};
    int32_t current = offset;
    for (int p = 0; p < HELP_MAX_PAGES; ++p) {
        check_page(help::read_page(current));
        if (state.end_of_topic) break;
        const long next = std::ftell(state.text);
        current = next < 0 ? -1 : static_cast<int32_t>(next);
        pages.push_back(current);
    }
    for (auto it = pages.rbegin(); it != pages.rend(); ++it)
        check_page(help::read_page(*it));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 4) return 0;
    const int width = 1 + data[0] % 80;
    const int height = 1 + data[1] % 25;
    size_t ndx_len = static_cast<size_t>(data[2] | data[3] << 8);
    data += 4;
    size -= 4;
    if (ndx_len > size) ndx_len = size;
    std::vector<char> ndx(data, data + ndx_len);
    std::vector<char> hlp(data + ndx_len, data + size);

    check(help::alloc_buffers(0, 0, width, height, 0x17, 0x17) == 1);
    check(help::alloc_tables() == 1);
    FILE *f = open_bytes(ndx);
    const int entries = f ? help::load_index(f) : 0;
    if (f) std::fclose(f);
    check(entries >= 0 && entries <= HELP_MAX_TOPICS);
    for (char *key : state.keys)
        check(std::strlen(key) < HELP_KEY_SIZE);

    state.text = open_bytes(hlp);
    if (state.text)
        for (int i = 0; i < entries; ++i)
            walk_topic(state.offsets[i]);
    reset_state();
    return 0;
}
