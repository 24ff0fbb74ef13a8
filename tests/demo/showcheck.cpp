// showcheck.cpp: the show's window places, the hundred windows' generator and
// the help files' topics, as the checks see them.
#include "showcheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace demo {
namespace fs = std::filesystem;

// A fixed seed and unsigned 32-bit wraparound give the same hundred windows in each run. The first
// four draws are 41, 18467, 6334 and 26500, so the first window gets row 41 % 12 + 3 = 8, column
// 55, atrib 4 and batrib 14.
std::vector<RandomWindow> hundred_windows(bool mono) {
    uint32_t state = 1;
    auto next = [&state] {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    };
    std::vector<RandomWindow> out;
    for (int i = 0; i < 100; i++) {
        // The fourth draw feeds atrib and the third batrib. All four are taken in mono too, so the
        // places match the colour run.
        int r1 = next(), r2 = next(), r3 = next(), r4 = next();
        RandomWindow w{r1 % 12 + 3, r2 % 62 + 2, r4 % 128, r3 % 16};
        if (mono) w.atrib = w.batrib = 0x0F;
        out.push_back(w);
    }
    return out;
}

std::string help_first_line(const std::string &key) {
    FILE *ndx = fopen((show_dir() / "corvhl.ndx").c_str(), "rb");
    if (ndx == nullptr) return "";
    char line[256];
    long offset = -1;
    while (fgets(line, sizeof line, ndx) != nullptr) {
        // The index pairs a key line with a line holding its byte offset. The key is compared as a
        // prefix, so the first line starting with it wins.
        if (strncmp(line, key.c_str(), key.size()) == 0 && fgets(line, sizeof line, ndx)) {
            offset = atol(line);
            break;
        }
    }
    fclose(ndx);
    FILE *hlp = fopen((show_dir() / "corvhl.hlp").c_str(), "rb");
    // An offset still at -1 means that no key line matched.
    if (hlp == nullptr || offset < 0) {
        if (hlp != nullptr) fclose(hlp);
        return "";
    }
    std::string first;
    if (fseek(hlp, offset, SEEK_SET) == 0 && fgets(line, sizeof line, hlp) != nullptr)
        for (char *p = line; *p != '\0'; p++)
            if (*p != '\r' && *p != '\n') first += *p;
    fclose(hlp);
    return first;
}

void copy_from_show(const fs::path &dir, const std::vector<std::string> &names) {
    for (const std::string &n : names)
        fs::copy_file(show_dir() / n, dir / n, fs::copy_options::overwrite_existing);
}

} // namespace demo
