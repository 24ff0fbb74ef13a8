// help_page.cpp: the page reader: help text lines from an offset up to a ".cp" or
// "*END*" line, with line endings removed and long lines split into window rows.
#include "help/help_state.h"

#include <cstring>

namespace help {

namespace {

bool starts_with(const char *s, const char *prefix) {
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

// Nothing but the line ending of a line whose text came in the pieces before.
bool only_line_ending(const char *s, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (s[i] != '\r' && s[i] != '\n') return false;
    return true;
}

// Copies a piece into a page line without its carriage returns and line feeds.
void copy_without_line_ends(char *dst, const char *src) {
    for (; *src; ++src)
        if (*src != '\r' && *src != '\n') *dst++ = *src;
    *dst = '\0';
}

} // namespace

int read_page(int32_t offset) {
    state.end_of_topic = false;
    state.page_break = false;
    if (state.ready != kTablesReady || !state.text) {
        state.end_of_topic = true;
        return 0;
    }
    // A page that a full page ended inside a long line does not start a line, so
    // its first piece is text even when it begins like a marker.
    bool at_line_start = true;
    if (offset > 0 && std::fseek(state.text, offset - 1, SEEK_SET) == 0)
        at_line_start = std::getc(state.text) == '\n';
    // An offset outside the file shows an empty topic.
    if (offset < 0 || std::fseek(state.text, offset, SEEK_SET) != 0) {
        state.end_of_topic = true;
        return 0;
    }

    char *buf = state.readbuf;
    int count = 0;
    for (;;) {
        const long piece_start = std::ftell(state.text);
        bool line_end = false;
        const size_t n = read_piece(state.text, buf, state.readlen, &line_end);
        if (n == 0) { // the file ended without "*END*": so does the topic
            state.end_of_topic = true;
            return count;
        }
        if (at_line_start && starts_with(buf, HELP_PAGE_MARK)) state.page_break = true;
        if (at_line_start && starts_with(buf, HELP_END_MARK)) state.end_of_topic = true;
        if (state.page_break || state.end_of_topic) {
            // The next page starts on the line after the marker, however long it is.
            if (!line_end) skip_line(state.text);
            return count;
        }
        if (!at_line_start && only_line_ending(buf, n)) {
            at_line_start = true;
            continue;
        }
        if (count == page_capacity()) {
            // A full page: the rest of the topic goes on the next page.
            std::fseek(state.text, piece_start, SEEK_SET);
            state.page_break = true;
            return count;
        }
        copy_without_line_ends(state.lines[count++], buf);
        at_line_start = line_end;
    }
}

} // namespace help
