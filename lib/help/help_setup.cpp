// help_setup.cpp: setting the help system up: wn_hlinit, and loading the index of a
// base name and opening its help text file.
#include "help_state.h"

#include <cstring>

namespace help {

namespace {

constexpr const char *kNoIndex = "Can't find index file\n";
constexpr const char *kPressKey = "Press any key to continue...";

} // namespace

int load_files(const char *base) {
    if (state.ready != kTablesReady) return 0;
    if (std::strlen(base) > HELP_BASE_MAX) return 0;
    // Loading again replaces what an earlier load left.
    if (state.text) {
        std::fclose(state.text);
        state.text = nullptr;
    }
    char path[HELP_BASE_MAX + sizeof ".ndx"];
    std::snprintf(path, sizeof path, "%s.ndx", base);
    FILE *ndx = std::fopen(path, "rb");
    if (!ndx) {
        for (char *key : state.keys)
            key[0] = '\0';
        std::fputs(kNoIndex, stdout);
        std::fputs(kPressKey, stdout);
        std::fflush(stdout);
        wns_getkey();
        return 0;
    }
    load_index(ndx);
    std::fclose(ndx);

    std::snprintf(path, sizeof path, "%s.hlp", base);
    state.text = std::fopen(path, "rb");
    return state.text ? 1 : 0;
}

} // namespace help

using namespace help;

namespace {

// Whether a bordered help window of this interior size fits the screen, with its
// corner on it: the buffers are sized from the geometry, so a size no window can
// have is refused before anything is taken. (A window that fits but sticks out
// where it is placed is refused later, when it is opened.)
bool size_fits(int row, int col, int width, int height) {
    if (row < 0 || col < 0 || row >= scr_rows || col >= scr_cols) return false;
    return width >= 1 && height >= 1 && width <= scr_cols - 2 && height <= scr_rows - 2;
}

} // namespace

int wn_hlinit(int row, int col, int width, int height, int atrib, int batrib, const char *base) {
    if (state.ready != kNotSetUp) return state.ready == kFailed ? 0 : 1;
    if (!size_fits(row, col, width, height)) return 0;
    if (!alloc_buffers(row, col, width, height, atrib, batrib)) return 0;
    if (!wn_help("@")) {
        state.ready = kFailed;
        return 0;
    }
    // The base name is loaded directly, so one starting with '%', '@' or '$' is
    // still taken as a file name.
    return base ? load_files(base) : 0;
}
