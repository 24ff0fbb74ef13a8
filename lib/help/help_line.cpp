// help_line.cpp: bounded line reading for the help files: pieces of a line that
// never run past the buffer, and skipping what is left of a line.
#include "help/help_state.h"

namespace help {

size_t read_piece(FILE *f, char *buf, size_t size, bool *line_end) {
    size_t n = 0;
    *line_end = false;
    if (size == 0) return 0;
    while (n + 1 < size) {
        const int c = std::getc(f);
        if (c == EOF) {
            *line_end = true;
            break;
        }
        buf[n++] = static_cast<char>(c);
        if (c == '\n') {
            *line_end = true;
            break;
        }
    }
    buf[n] = '\0';
    return n;
}

void skip_line(FILE *f) {
    int c;
    do
        c = std::getc(f);
    while (c != EOF && c != '\n');
}

} // namespace help
