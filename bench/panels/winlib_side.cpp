// winlib_side.cpp: the workload with winlib's window calls on the emulated PC, a
// frame presented through the terminal renderer after every step.
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "pc/host/pctest.h"
#include "sides.h"
#include "pc/term/render.h"
#include "winlib/window.h"

namespace bench {

// A short write moves the pointer on and loops for the rest, and an interrupted call is retried.
// Any other error, or a write of zero bytes, ends the loop with the rest unsent and nothing
// reported to the caller.
void write_all(int fd, const char *s, size_t n) {
    while (n) {
        ssize_t w = ::write(fd, s, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        s += w, n -= size_t(w);
    }
}

namespace {

using namespace pc::term;

// TrueColor leaves the switch and shares the final return, so every path yields a mode.
ColorMode mode_of(Colors c) {
    switch (c) {
    case Colors::Terminal16: return ColorMode::Terminal16;
    case Colors::Palette256: return ColorMode::Palette256;
    case Colors::TrueColor: break;
    }
    return ColorMode::TrueColor;
}

class WinlibSide final : public Side {
  public:
    explicit WinlibSide(Colors c) : look_{mode_of(c), false, false} {}

    // The machine is reset before anything is drawn, and the renderer is replaced so that no state
    // from an earlier run carries over. The descriptor must be set before present(), which writes
    // to it.
    std::string begin(int fd) override {
        fd_ = fd;
        pc::test::reset();
        TermEnv env;
        env.term = "xterm-256color";
        renderer_ = Renderer(profile_for(env).caps);
        renderer_.resize(kRows, kCols);
        for (int r = 0; r < kRows; ++r) {
            wns_cursor(0, r, 0);
            // The cell splits into character and attribute: 0x78B0 gives character 0xB0 and
            // attribute 0x78, repeated over the 80 columns.
            wns_wrchars(0, kBackground & 0xFF, kBackground >> 8, kCols);
        }
        wns_hidecur();
        wins_.assign(kWindows, nullptr);
        present();
        return "";
    }

    bool step(const Step &s) override {
        char buf[16];
        // A reference into the table, so Open stores the new window and Close clears its slot for
        // this number.
        WINDOW *&w = wins_[size_t(s.win)];
        bool ok = true;
        switch (s.kind) {
        case StepKind::Open: {
            const WinPlace &place = windows()[size_t(s.win)];
            w = wn_open(0, place.row, place.col, kWidth, kHeight, place.atrib, place.batrib);
            // When the open fails, w is null and the && skips the write.
            ok = w && wn_printf(w, "%s", step_text(s, buf, sizeof buf));
            break;
        }
        case StepKind::Activate:
        case StepKind::Closing: ok = wn_printf(w, "%s", step_text(s, buf, sizeof buf)); break;
        case StepKind::Close:
            ok = wn_close(w);
            w = nullptr;
            break;
        }
        present();
        return ok;
    }

    void end() override {}

    const uint16_t *cells() const override { return cells_.data(); }

  private:
    // What the terminal backend does for a frame: the active page's cells and the
    // BIOS cursor through the renderer, one write.
    void present() {
        pc::ScreenView v = pc::test::view();
        size_t n = size_t(v.rows) * size_t(v.cols);
        cells_.resize(n);
        // Two bytes a cell: 25 x 80 is 2000 cells, 4000 bytes. The copy is also what cells()
        // returns until the next frame.
        std::memcpy(cells_.data(), v.cells, n * 2);
        Picture p;
        p.rows = v.rows, p.cols = v.cols;
        p.cells = cells_.data();
        p.cursor_row = v.cursor_row, p.cursor_col = v.cursor_col;
        p.cursor = cursor_shape(v.cursor_start, v.cursor_end);
        p.border = v.border;
        out_.clear();
        renderer_.frame(p, look_, out_);
        write_all(fd_, out_.data(), out_.size());
    }

    Look look_;
    Renderer renderer_;
    std::vector<WINDOW *> wins_;
    std::vector<uint16_t> cells_;
    std::string out_;
    int fd_ = -1;
};

} // namespace

std::unique_ptr<Side> make_winlib_side(Colors colors) {
    return std::make_unique<WinlibSide>(colors);
}

} // namespace bench
