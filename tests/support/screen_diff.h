// screen_diff.h: what a failing screen comparison says: the first differing cells as
// text, and an HTML file with the expected and the actual screen side by side and
// the differing cells marked.
#ifndef WINLIB_TESTS_SCREEN_DIFF_H
#define WINLIB_TESTS_SCREEN_DIFF_H

#include <cstdint>
#include <string>
#include <vector>

namespace screendiff {

// Cells as character + 256 x attribute, row by row.
using Cells = std::vector<uint16_t>;

// Writes the side-by-side page under WINLIB_DIFF_DIR (default: the system's
// temporary directory, folder winlib-screen-diffs), named for the running test,
// and returns its path (empty when it cannot be written). `mask` (same size, may
// be empty) marks the cells that take part in the comparison.
std::string write_page(const Cells &expected, const Cells &actual, int rows, int cols,
                       const std::vector<bool> &mask = {});

// The first `limit` differing cells (of those `mask` marks), one a line:
// "(3,7): expected 'A' 41/07, actual 'X' 58/1E", the characters in UTF-8; then
// "... N more" when there are more. Empty when the screens agree.
std::string describe(const Cells &expected, const Cells &actual, int rows, int cols,
                     const std::vector<bool> &mask = {}, int limit = 8);

// The report of a failing comparison: describe()'s lines, then "picture: PATH" of the
// side-by-side page. Empty, and no page written, when the screens agree.
std::string report(const Cells &expected, const Cells &actual, int rows, int cols,
                   const std::vector<bool> &mask = {}, int limit = 8);

} // namespace screendiff

#endif
