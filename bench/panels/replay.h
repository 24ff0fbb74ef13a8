// replay.h: feeds a recorded terminal output through libvterm and checks that the
// terminal showed every expected picture, each at the end of its step's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "workload.h"

namespace bench {

using Picture = std::vector<uint16_t>; // kRows x kCols PC cells

struct ReplayResult {
    int pictures = 0;     // pictures checked
    int shown = 0;        // of them, shown exactly by the terminal
    std::string mismatch; // the first difference, "" when every picture was shown
};

// `ends[k]` is the offset in `bytes` where the output for `pictures[k]` ends.
ReplayResult replay(const std::string &bytes, const std::vector<size_t> &ends,
                    const std::vector<Picture> &pictures, Colors colors);

} // namespace bench
