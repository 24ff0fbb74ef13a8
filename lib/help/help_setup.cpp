// help_setup.cpp: setting the help system up: wn_hlinit, and loading the index of a
// base name and opening its help text file.
#include "help/help_state.h"

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace help {

namespace {

constexpr const char *kNoIndex = "Can't find index file\n";
constexpr const char *kPressKey = "Press any key to continue...";
// An index holds at most 255 short entries; far larger is no index.
constexpr long long kMaxIndexBytes = 1 << 20;
// Topic offsets are 32-bit: a text file past them cannot be indexed.
constexpr long long kMaxTextBytes = INT32_MAX;

// Why a help file cannot be used, in the words shown to the user.
enum class FileProblem { none, missing, not_regular, too_large };

// Opens `path` for reading when it is a regular file of at most `limit` bytes: a
// device or a FIFO would never end (or never start), so it is refused unopened.
FILE *open_help_file(const char *path, long long limit, FileProblem &problem) {
    problem = FileProblem::missing;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        problem = FileProblem::not_regular;
    else if (st.st_size > limit)
        problem = FileProblem::too_large;
    else if (FILE *f = fdopen(fd, "rb")) {
        problem = FileProblem::none;
        return f;
    }
    close(fd);
    return nullptr;
}

// Tells the user why a help file is not used and waits for a key.
void report(const char *what) {
    std::fputs(what, stdout);
    std::fputs(kPressKey, stdout);
    std::fflush(stdout);
    wns_getkey();
}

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
    FileProblem problem;
    FILE *ndx = open_help_file(path, kMaxIndexBytes, problem);
    if (!ndx) {
        for (char *key : state.keys)
            key[0] = '\0';
        report(problem == FileProblem::missing       ? kNoIndex
               : problem == FileProblem::not_regular ? "Index file is not a regular file\n"
                                                     : "Index file is too large\n");
        return 0;
    }
    load_index(ndx);
    std::fclose(ndx);

    std::snprintf(path, sizeof path, "%s.hlp", base);
    state.text = open_help_file(path, kMaxTextBytes, problem);
    if (problem == FileProblem::not_regular) report("Help file is not a regular file\n");
    if (problem == FileProblem::too_large) report("Help file is too large\n");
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
