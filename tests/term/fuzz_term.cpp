// fuzz_term.cpp: libFuzzer target for the key decoder and the renderer. Input
// bytes are typed keys (decoder) and cell changes (renderer, checked against
// libvterm's cells).
#include <vterm.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/term/keydecode.h"
#include "pc/term/render.h"

namespace {

using namespace pc::term;

// Whatever was typed before, once the decoder settles, a key typed is that key.
void fuzz_decoder(const uint8_t *data, size_t size) {
    KeyDecoder d;
    std::vector<InputEvent> ev;
    int64_t t = 0;
    for (size_t i = 0; i < size;) {
        size_t n = 1 + data[i] % 8;
        if (n > size - i) n = size - i;
        d.feed(data + i, n, t, ev);
        t += data[i] % 50;
        i += n;
    }
    d.timeout(t + KeyDecoder::kEscTimeoutMs, ev);
    ev.clear();
    d.feed("k", 1, t + 2 * KeyDecoder::kEscTimeoutMs, ev);
    if (ev.size() != 1 || ev[0].key != 0x256B) abort();
}

bool blank(uint8_t c) {
    return c == 0 || c == 0x20 || c == 0xFF;
}

// Frames of changes (row, column, character, attribute per four bytes) shown
// through libvterm: its characters and backgrounds must be the cells'.
void fuzz_renderer(const uint8_t *data, size_t size) {
    constexpr int rows = 25, cols = 80;
    std::vector<uint16_t> cells(rows * cols, 0x0720);
    Look look{ColorMode(data[0] % 5), bool(data[0] & 0x10), bool(data[0] & 0x20)};
    VTerm *vt = vterm_new(rows, cols);
    vterm_set_utf8(vt, 1);
    VTermScreen *screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
    Renderer r;
    std::string out;
    for (size_t i = 1; i + 4 <= size; i += 4) {
        const uint8_t *c = data + i;
        cells[size_t((c[0] % rows) * cols + c[1] % cols)] = uint16_t(c[3] << 8 | c[2]);
        if (c[0] & 0x80 || i + 8 > size) {
            Picture p;
            p.cells = cells.data();
            p.cursor_row = c[1] % (rows + 1), p.cursor_col = c[2] % cols;
            out.clear();
            r.frame(p, look, out);
            vterm_input_write(vt, out.data(), out.size());
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            uint16_t cell = cells[size_t(row * cols + col)];
            bool hidden = false;
            Pen pen = pen_for(uint8_t(cell >> 8), look, &hidden);
            VTermScreenCell v;
            vterm_screen_get_cell(screen, VTermPos{row, col}, &v);
            uint32_t want =
                blank(uint8_t(cell)) || hidden ? 0x20 : uint32_t(pc::kCp437[cell & 0xFF]);
            uint32_t got = v.chars[0] ? v.chars[0] : 0x20;
            if (got != want) abort();
            bool reverse = pen.modes & kReverse;
            if (bool(v.attrs.reverse) != reverse ||
                bool(v.attrs.underline) != bool(pen.modes & kUnderline))
                abort();
        }
    }
    vterm_free(vt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) return 0;
    if (data[0] & 0x40)
        fuzz_renderer(data + 1, size - 1);
    else
        fuzz_decoder(data + 1, size - 1);
    return 0;
}
