// screen_dump.cpp: formatting and appending screen dumps.
#include "screen_dump.h"

#include "dump_state.h"

#include <cstdio>

#include "cp437.h"

namespace pc {
namespace {
constexpr int kUsualRows = 25, kUsualCols = 80;
}

std::string format_screen(const ScreenView &v, bool attrs) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (int r = 0; r < v.rows; ++r) {
        for (int c = 0; c < v.cols; ++c)
            append_cp437_utf8(out, v.cells[(r * v.cols + c) * 2]);
        out += '\n';
    }
    if (attrs) {
        out += "--- attributes\n";
        for (int r = 0; r < v.rows; ++r) {
            for (int c = 0; c < v.cols; ++c) {
                uint8_t a = v.cells[(r * v.cols + c) * 2 + 1];
                out += kHex[a >> 4];
                out += kHex[a & 15];
            }
            out += '\n';
        }
    }
    return out;
}

// The header words for pictures of the screen, each only where it differs from a
// colour screen's defaults: blink=0 (bright backgrounds), cursor_shape=start,end
// (other than 6,7), char_height=N (other than 16 for 25 rows, 8 for more), mono=1.
static std::string look_words(const Machine &m, const ScreenView &v) {
    std::string w;
    if (!v.blink) w += " blink=0";
    if (v.cursor_start != 6 || v.cursor_end != 7)
        w += " cursor_shape=" + std::to_string(v.cursor_start) + "," + std::to_string(v.cursor_end);
    int height = m.bda_word(bda::kCharHeight);
    if (height != (v.rows > 25 ? 8 : 16)) w += " char_height=" + std::to_string(height);
    if (v.mono) w += " mono=1";
    return w;
}

void write_dump(Machine &m, const char *why) {
    DumpState &s = m.dump_state();
    if (!s.path[0]) return;
    ScreenView v = m.screen();
    // The geometry is said when it is not the PC's usual 80 x 25.
    const std::string size = v.rows == kUsualRows && v.cols == kUsualCols
                                 ? ""
                                 : " size=" + std::to_string(v.cols) + "x" + std::to_string(v.rows);
    std::string text = "=== " + std::to_string(++s.count) + " " + why +
                       " cursor=" + std::to_string(v.cursor_row) + "," +
                       std::to_string(v.cursor_col) + size + (s.attrs ? look_words(m, v) : "") +
                       "\n" + format_screen(v, s.attrs);
    FILE *f = fopen(s.path, "ab");
    if (!f) {
        fprintf(stderr, "winlib: cannot write the screen dump '%s' (WINLIB_DUMP)\n", s.path);
        s.path[0] = 0; // say it once
        return;
    }
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

} // namespace pc
