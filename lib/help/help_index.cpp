// help_index.cpp: the index loader: key lines ('%' first) each followed by the
// decimal byte offset of its topic in the help text file; other lines are ignored.
#include "help/help_state.h"

#include <cstdlib>
#include <cstring>

namespace help {

namespace {

// The offset as atol reads it (white space, sign, digits, anything after ignored),
// held to the signed 32-bit range instead of overflowing.
int32_t parse_offset(const char *text) {
    const long long v = std::strtoll(text, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Reads one whole line into buf, cut to what fits; the rest of a longer line is
// skipped rather than taken as a line of its own. Returns 0 at end of file.
size_t read_line_cut(FILE *f, char *buf, size_t size) {
    bool line_end = false;
    const size_t n = read_piece(f, buf, size, &line_end);
    if (n > 0 && !line_end) skip_line(f);
    return n;
}

} // namespace

int load_index(FILE *ndx) {
    for (int i = 0; i < HELP_MAX_TOPICS; ++i) {
        if (state.keys[i]) state.keys[i][0] = '\0';
        state.offsets[i] = 0;
    }
    if (state.ready != kTablesReady) return 0;

    int n = 0;
    char line[HELP_KEY_SIZE];
    while (n < HELP_MAX_TOPICS) {
        if (read_line_cut(ndx, line, sizeof line) == 0) break;
        if (line[0] != '%') continue; // blank and comment lines
        // The whole key line, newline included, is the key: prefixes of it match.
        std::memcpy(state.keys[n], line, sizeof line);
        if (read_line_cut(ndx, state.readbuf, state.readlen) == 0) {
            state.keys[n][0] = '\0'; // a key with no offset line is no entry
            break;
        }
        state.offsets[n] = parse_offset(state.readbuf);
        ++n;
    }
    return n;
}

} // namespace help
