// ncurses_side.cpp: the same workload with ncurses and its panel library: one panel
// per window, top_panel to raise, update_panels + doupdate after every step.
#define NCURSES_WIDECHAR 1
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <curses.h>
#include <panel.h>
#include <vector>

#include "pc/cp437.h"
#include "sides.h"
#include "pc/term/colors.h"

namespace bench {

namespace {

// The terminal colour number an ncurses program would give PC colour `pc`.
short color_of(int pc, Colors c) {
    if (c == Colors::Terminal16) return short(pc::term::ansi_from_pc(pc & 7) + (pc & 8));
    return short(pc::term::nearest_256(pc::term::kVgaPalette[pc & 15]));
}

// One colour pair per PC attribute 00h-7Fh (pair = attribute + 1).
short pair_of(uint8_t atrib) {
    return short((atrib & 0x7F) + 1);
}

cchar_t wide(uint8_t cp437, uint8_t atrib) {
    wchar_t s[2] = {wchar_t(pc::kCp437[cp437]), 0};
    cchar_t c;
    setcchar(&c, s, A_NORMAL, pair_of(atrib), nullptr);
    return c;
}

class NcursesSide final : public Side {
  public:
    explicit NcursesSide(Colors c) : colors_(c) {}
    ~NcursesSide() override { end(); }

    std::string begin(int fd) override {
        std::setlocale(LC_ALL, "C.UTF-8");
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        out_ = fdopen(dup(fd), "w");
        in_ = std::fopen("/dev/null", "r");
        if (!out_ || !in_) return "cannot open the output";
        screen_ = newterm("xterm-256color", out_, in_);
        if (!screen_) return "newterm failed for xterm-256color";
        if (LINES != kRows || COLS != kCols) return "the terminal is not 80 x 25";
        start_color();
        if (COLORS < 256 || COLOR_PAIRS < 129) return "too few colours";
        for (int a = 0; a < 128; ++a)
            init_pair(pair_of(uint8_t(a)), color_of(a & 15, colors_), color_of(a >> 4, colors_));
        typeahead(-1); // input is not a terminal: never cut an update short
        curs_set(0);
        leaveok(stdscr, TRUE);
        cchar_t shade = wide(kBackground & 0xFF, kBackground >> 8);
        for (int r = 0; r < kRows; ++r)
            mvwhline_set(stdscr, r, 0, &shade, kCols);
        wins_.assign(kWindows, Win{});
        wnoutrefresh(stdscr); // the background lies under the panels, outside the deck
        show();
        return "";
    }

    bool step(const Step &s) override {
        char buf[16];
        Win &w = wins_[size_t(s.win)];
        switch (s.kind) {
        case StepKind::Open: {
            const WinPlace &place = windows()[size_t(s.win)];
            w.win = newwin(kHeight + 2, kWidth + 2, place.row, place.col);
            if (!w.win) return false;
            leaveok(w.win, TRUE);
            cchar_t blank = wide(' ', place.atrib);
            wbkgrnd(w.win, &blank);
            uint8_t b = place.batrib;
            cchar_t ul = wide(0xC9, b), ur = wide(0xBB, b), ll = wide(0xC8, b), lr = wide(0xBC, b),
                    hz = wide(0xCD, b), vt = wide(0xBA, b);
            wborder_set(w.win, &vt, &vt, &hz, &hz, &ul, &ur, &ll, &lr);
            w.panel = new_panel(w.win);
            w.atrib = place.atrib;
            w.row = w.col = 0;
            put(w, step_text(s, buf, sizeof buf));
            break;
        }
        case StepKind::Activate:
        case StepKind::Closing:
            top_panel(w.panel);
            put(w, step_text(s, buf, sizeof buf));
            break;
        case StepKind::Close:
            del_panel(w.panel);
            delwin(w.win);
            w = Win{};
            break;
        }
        show();
        return true;
    }

    void end() override {
        if (!screen_) return;
        for (Win &w : wins_) {
            if (w.panel) del_panel(w.panel);
            if (w.win) delwin(w.win);
        }
        wins_.clear();
        endwin();
        delscreen(screen_);
        screen_ = nullptr;
        std::fclose(out_);
        std::fclose(in_);
    }

  private:
    struct Win {
        ::WINDOW *win = nullptr;
        PANEL *panel = nullptr;
        uint8_t atrib = 0;
        int row = 0, col = 0; // output position inside the frame
    };

    // Text at the window's output position in its text colours: what passes the
    // right edge is dropped, a newline goes to the start of the next row.
    static void put(Win &w, const char *text) {
        wattr_set(w.win, A_NORMAL, pair_of(w.atrib), nullptr);
        while (*text) {
            const char *run = text;
            while (*text && *text != '\n')
                ++text;
            int n = int(text - run);
            if (n > kWidth - w.col) n = kWidth - w.col;
            if (n > 0 && w.row < kHeight) mvwaddnstr(w.win, 1 + w.row, 1 + w.col, run, n);
            w.col += int(text - run);
            if (w.col > kWidth) w.col = kWidth;
            if (*text == '\n') {
                ++text;
                w.col = 0;
                ++w.row;
            }
        }
    }

    void show() {
        update_panels();
        doupdate();
        std::fflush(out_);
    }

    Colors colors_;
    SCREEN *screen_ = nullptr;
    FILE *out_ = nullptr, *in_ = nullptr;
    std::vector<Win> wins_;
};

} // namespace

std::unique_ptr<Side> make_ncurses_side(Colors colors) {
    return std::make_unique<NcursesSide>(colors);
}

} // namespace bench
