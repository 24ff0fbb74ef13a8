// workload.cpp: the steps of the hundred-window show and its generator.
#include "workload.h"

#include <cstdio>

namespace bench {

// Builds the window places and the step list once, on first use, and hands out references to the
// same static vectors afterwards. A step's win is an index into windows().
const std::vector<WinPlace> &windows() {
    static const std::vector<WinPlace> w = [] {
        std::vector<WinPlace> v;
        uint32_t state = 1;
        auto next = [&] {
            state = state * 214013u + 2531011u;
            return int((state >> 16) & 0x7FFF);
        };
        for (int i = 0; i < kWindows; ++i) {
            // The draw order matters: the third number gives batrib and the fourth atrib.
            int r1 = next(), r2 = next(), r3 = next(), r4 = next();
            // Rows run 3-14 and columns 2-63, so the 13 x 9 outer frame fits the screen. A first
            // draw of 41 gives row 41 % 12 + 3 = 8.
            v.push_back({r1 % 12 + 3, r2 % 62 + 2, uint8_t(r4 % 128), uint8_t(r3 % 16)});
        }
        return v;
    }();
    return w;
}

const std::vector<Step> &steps() {
    static const std::vector<Step> s = [] {
        std::vector<Step> v;
        for (int i = 0; i < kWindows; ++i)
            v.push_back({StepKind::Open, i});
        for (int i = 0; i < kActivated; ++i)
            v.push_back({StepKind::Activate, i});
        for (int i = kWindows - 1; i >= 0; --i) {
            v.push_back({StepKind::Closing, i});
            v.push_back({StepKind::Close, i});
        }
        return v;
    }();
    return s;
}

const char *step_text(const Step &s, char *buf, int size) {
    switch (s.kind) {
    case StepKind::Open: std::snprintf(buf, size_t(size), "%d", s.win); return buf;
    case StepKind::Activate: return " Activated!\n";
    case StepKind::Closing: return " Closing\n";
    case StepKind::Close: break;
    }
    return "";
}

} // namespace bench
