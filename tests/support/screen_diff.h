// screen_diff.h: the picture a failing screen comparison leaves: an HTML file with
// the expected and the actual screen side by side and the differing cells marked.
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

} // namespace screendiff

#endif
