// invariant_test.cpp: random runs of opens, writes, raises, moves and closes checked
// at every step against a reference model that recomposes the screen from scratch.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>

#include "pc_fixture.h"
#include "screen_probe.h"
#include "winlib/window.h"

namespace {

using probe::Screen;

// The reference model: the screen without windows, and for each open window (in
// stack order, bottom first) where it is and what it looks like.
struct Model {
    struct Win {
        WINDOW *h;
        int row, col, ow, oh, b, atrib;
        std::vector<uint16_t> look; // ow x oh cells
        WINDOW *shad_r = nullptr, *shad_b = nullptr;
        bool see_through = false, is_shadow = false;
        uint16_t &at(int r, int c) { return look[r * ow + c]; }
    };

    Screen base;
    std::vector<Win> wins; // bottom to top

    int index(WINDOW *h) const {
        for (size_t i = 0; i < wins.size(); ++i)
            if (wins[i].h == h) return static_cast<int>(i);
        return -1;
    }
    Win &get(WINDOW *h) { return wins[index(h)]; }

    static void paste(Screen &s, const Win &w) {
        for (int r = 0; r < w.oh; ++r)
            for (int c = 0; c < w.ow; ++c)
                s[(w.row + r) * probe::cols() + w.col + c] = w.look[r * w.ow + c];
    }
    static std::vector<uint16_t> under(const Screen &s, const Win &w) {
        std::vector<uint16_t> v;
        for (int r = 0; r < w.oh; ++r)
            for (int c = 0; c < w.ow; ++c)
                v.push_back(s[(w.row + r) * probe::cols() + w.col + c]);
        return v;
    }
    // The screen composed from the windows below stack position n.
    Screen compose(size_t n) const {
        Screen s = base;
        for (size_t i = 0; i < n && i < wins.size(); ++i)
            paste(s, wins[i]);
        return s;
    }

    void to_top(WINDOW *h) {
        const int i = index(h);
        Win w = wins[i];
        wins.erase(wins.begin() + i);
        wins.push_back(w);
    }
    void remove_top() { wins.pop_back(); }

    // The see-through shadow shows what lies under it in 07h.
    void repaint(WINDOW *owner) {
        const Win &o = get(owner);
        for (WINDOW *s : {o.shad_r, o.shad_b}) {
            if (!s) continue;
            const int i = index(s);
            const std::vector<uint16_t> below = under(compose(i), wins[i]);
            for (size_t k = 0; k < below.size(); ++k)
                wins[i].look[k] = probe::cell(probe::ch(below[k]), 0x07);
        }
    }

    // What wn_activate does to the stack.
    void raise(WINDOW *h) {
        if (wins.back().h == h) return;
        Win &w = get(h);
        if (w.shad_r || w.shad_b) {
            const bool see = w.see_through;
            if (w.shad_r) to_top(w.shad_r);
            if (get(h).shad_b) to_top(get(h).shad_b);
            if (see) repaint(h);
        }
        to_top(h);
    }

    static Win make(WINDOW *h, int row, int col, int ow, int oh, int bw, int atrib, int batrib) {
        Win w{h, row, col, ow, oh, bw / 2, atrib, {}};
        w.look.assign(ow * oh, probe::cell(' ', atrib));
        if (bw) {
            const int a = batrib;
            for (int c = 1; c < ow - 1; ++c) {
                w.at(0, c) = probe::cell(wn_bchars[2], a);
                w.at(oh - 1, c) = probe::cell(wn_bchars[2], a);
            }
            for (int r = 1; r < oh - 1; ++r) {
                w.at(r, 0) = probe::cell(wn_bchars[3], a);
                w.at(r, ow - 1) = probe::cell(wn_bchars[3], a);
            }
            w.at(0, 0) = probe::cell(wn_bchars[0], a);
            w.at(0, ow - 1) = probe::cell(wn_bchars[1], a);
            w.at(oh - 1, 0) = probe::cell(wn_bchars[4], a);
            w.at(oh - 1, ow - 1) = probe::cell(wn_bchars[5], a);
        }
        return w;
    }

    // After a call that failed for lack of far memory: the order of the stack, the
    // places and the shadows are taken from the library (a failure may leave
    // shadows raised, or closed, or a move half done); the looks stay the model's.
    void resync() {
        std::vector<Win> next;
        for (WINDOW *h : probe::stack()) {
            const int i = index(h);
            ASSERT_GE(i, 0) << "a window the model does not know";
            Win w = wins[i];
            w.row = h->row;
            w.col = h->col;
            if (!w.is_shadow) {
                w.shad_r = h->shad_r;
                w.shad_b = h->shad_b;
            }
            next.push_back(w);
        }
        wins = next;
    }
};

// Every window's saved picture equals what lies under it when the screen is
// composed from scratch, and the screen equals the whole composition.
void check(const Model &m, const std::string &where) {
    const std::vector<WINDOW *> real = probe::stack();
    ASSERT_EQ(real.size(), m.wins.size()) << where;
    Screen s = m.base;
    for (size_t i = 0; i < real.size(); ++i) {
        const Model::Win &w = m.wins[i];
        ASSERT_EQ(real[i], w.h) << where << ": stack position " << i;
        ASSERT_EQ(w.h->row, w.row) << where;
        ASSERT_EQ(w.h->col, w.col) << where;
        const std::vector<uint16_t> want = Model::under(s, w);
        const std::vector<uint16_t> got(w.h->image, w.h->image + w.ow * w.oh);
        for (size_t k = 0; k < want.size(); ++k)
            ASSERT_EQ(got[k], want[k]) << where << ": picture of window " << i << " at cell "
                                       << k / w.ow << "," << k % w.ow;
        Model::paste(s, w);
    }
    const Screen shown = pc::test::cells();
    for (size_t k = 0; k < s.size(); ++k)
        ASSERT_EQ(shown[k], s[k]) << where << ": screen cell " << k / probe::cols() << ","
                                  << k % probe::cols();
}

struct RunOptions {
    unsigned seed;
    int steps;
    bool see_through = true; // see-through shadows among the open codes
    bool tight = false;      // far memory may run out: failures are allowed
    bool hostile = false;    // sizes, places, rows and columns of any int in every call
};

// After a call that may write anywhere in window h (stream output, row deletion,
// titles): h is the top window if the call raised it. No cell outside h's outer
// rectangle may differ from the composition; what h now shows becomes its look.
void adopt(Model &m, WINDOW *h, const std::string &where) {
    if (wtop == h) m.raise(h);
    const Screen want = m.compose(m.wins.size());
    const Screen shown = pc::test::cells();
    const Model::Win &w = m.get(h);
    for (int r = 0; r < probe::rows(); ++r)
        for (int c = 0; c < probe::cols(); ++c) {
            const bool inside = r >= w.row && r < w.row + w.oh && c >= w.col && c < w.col + w.ow;
            if (inside) continue;
            ASSERT_EQ(shown[r * probe::cols() + c], want[r * probe::cols() + c])
                << where << ": cell " << r << "," << c << " outside the window changed";
        }
    if (wtop != h) return; // not raised: nothing may have changed at all (check() sees it)
    Model::Win &x = m.get(h);
    for (int r = 0; r < x.oh; ++r)
        for (int c = 0; c < x.ow; ++c)
            x.at(r, c) = shown[(x.row + r) * probe::cols() + x.col + c];
}

// Whether a window of this place and size (and its shadow) lies on the screen,
// in 64 bits so that any int can be asked about.
bool fits(long long row, long long col, long long w, long long h, int bw, bool shadow) {
    if (row < 0 || col < 0 || w < 0 || h < 0 || row >= probe::rows() || col >= probe::cols())
        return false;
    return row + h + bw + (shadow ? 1 : 0) <= probe::rows() &&
           col + w + bw + (shadow ? 2 : 0) <= probe::cols();
}

struct RunResult {
    int failures = 0, successes = 0, max_open = 0;
};

RunResult random_run(const RunOptions &opt, Model &m) {
    std::mt19937 rng(opt.seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % n); };
    // In a hostile run, a value from lo..hi half the time, else just outside it,
    // far outside it (past 16 bits), or an extreme of an int.
    auto wild = [&](int lo, int hi) -> int {
        if (!opt.hostile || pick(2)) return lo + pick(std::max(1, hi - lo + 1));
        switch (pick(6)) {
        case 0: return INT_MIN;
        case 1: return INT_MAX;
        case 2: return lo - 1 - pick(70000);
        case 3: return hi + 1 + pick(70000);
        case 4: return lo - 1;
        default: return hi + 1;
        }
    };
    RunResult res;

    auto user_windows = [&] {
        std::vector<WINDOW *> v;
        for (const auto &w : m.wins)
            if (!w.is_shadow) v.push_back(w.h);
        return v;
    };
    auto failed = [&](bool ok, const std::string &what) {
        if (ok) {
            ++res.successes;
            return false;
        }
        EXPECT_TRUE(opt.tight) << what << " failed with plenty of far memory";
        ++res.failures;
        m.resync();
        return true;
    };

    for (int step = 0; step < opt.steps; ++step) {
        const std::vector<WINDOW *> users = user_windows();
        // The first third of the run mostly opens, to pile windows up.
        int op = pick(opt.hostile ? 13 : 10);
        if (users.empty())
            op = 0;
        else if (step < opt.steps / 3)
            op = op < 6 ? 0 : 3 + pick(opt.hostile ? 10 : 7);
        const std::string where = "seed " + std::to_string(opt.seed) + " step " +
                                  std::to_string(step) + " op " + std::to_string(op);
        WINDOW *t = users.empty() ? nullptr : users[pick(static_cast<int>(users.size()))];

        if (op <= 2 && users.size() < 100) { // open
            static const int codes[] = {0, NOBORDER, EXPLODE, SHADOW, TSHADOW};
            int code = codes[pick(5)];
            if (code == TSHADOW && !opt.see_through) code = SHADOW;
            int w = pick(4) ? pick(30) : pick(probe::cols() - 1),
                h = pick(4) ? pick(10) : pick(probe::rows() - 1);
            const int bw = code == NOBORDER ? 0 : 2;
            // Mostly places that fit, sometimes anywhere (refused when off the screen).
            int row = pick(4) ? pick(std::max(1, probe::rows() - h - bw)) : pick(probe::rows());
            int col = pick(4) ? pick(std::max(1, probe::cols() - w - bw)) : pick(probe::cols());
            if (opt.hostile && pick(3) == 0) {
                w = wild(0, 30);
                h = wild(0, 10);
                row = wild(0, probe::rows() - 1);
                col = wild(0, probe::cols() - 1);
            }
            const int atrib = 1 + pick(0x7F), batrib = 1 + pick(0x7F);
            const bool shadow = code == SHADOW || code == TSHADOW;
            WINDOW *nw = wn_open(code, row, col, w, h, atrib, batrib);
            EXPECT_EQ(nw != nullptr, fits(row, col, w, h, bw, shadow)) << where;
            if (nw) {
                m.wins.push_back(Model::make(nw, row, col, w + bw, h + bw, bw, atrib, batrib));
                if (shadow) {
                    Model::Win &o = m.wins.back();
                    o.shad_r = nw->shad_r;
                    o.shad_b = nw->shad_b;
                    o.see_through = code == TSHADOW;
                    Model::Win r = Model::make(nw->shad_r, row + 1, col + w + bw, 2, h + bw, 0,
                                               shadow_atrib, 0);
                    Model::Win b = Model::make(nw->shad_b, row + h + bw, col + 2, w + bw - 2, 1, 0,
                                               shadow_atrib, 0);
                    r.is_shadow = b.is_shadow = true;
                    m.wins.push_back(r);
                    m.wins.push_back(b);
                    if (code == TSHADOW) m.repaint(nw);
                }
            }
        } else if (op <= 4) { // placed text
            Model::Win &w = m.get(t);
            const int iw = w.ow - 2 * w.b, ih = w.oh - 2 * w.b;
            if (ih <= 0 && !opt.hostile) continue;
            const int r = opt.hostile ? wild(0, ih - 1) : pick(ih);
            const int c = opt.hostile ? wild(0, iw) : pick(iw + 1);
            std::string s;
            for (int n = pick(40); n > 0; --n)
                s += static_cast<char>(0x21 + pick(0xDE));
            // A row outside the interior or a column left of it is refused.
            const bool takes = r >= 0 && r < ih && c >= 0;
            const int got = wn_puts(t, r, c, s.c_str());
            if (!takes) {
                EXPECT_EQ(got, 0) << where;
                check(m, where);
                if (::testing::Test::HasFatalFailure()) return res;
                continue;
            }
            if (failed(got == 1, where)) {
                check(m, where);
                continue;
            }
            m.raise(t);
            Model::Win &x = m.get(t);
            for (long long i = 0; i < static_cast<long long>(s.size()) && c + i < iw; ++i)
                x.at(x.b + r, x.b + c + static_cast<int>(i)) =
                    probe::cell(static_cast<unsigned char>(s[i]), x.atrib);
        } else if (op == 5) { // clear
            if (failed(wn_clr(t) == 1, where)) {
                check(m, where);
                continue;
            }
            m.raise(t);
            Model::Win &x = m.get(t);
            for (int r = x.b; r < x.oh - x.b; ++r)
                for (int c = x.b; c < x.ow - x.b; ++c)
                    x.at(r, c) = probe::cell(' ', x.atrib);
        } else if (op == 6) { // raise
            if (failed(wn_activate(t) == 1, where)) {
                check(m, where);
                continue;
            }
            m.raise(t);
        } else if (op == 7 || op == 8) { // move
            const Model::Win &w = m.get(t);
            const bool shadow = w.shad_r || w.shad_b || t->shadow;
            int row =
                pick(4) ? std::clamp(w.row + pick(9) - 4, -1, probe::rows()) : pick(probe::rows());
            int col =
                pick(4) ? std::clamp(w.col + pick(13) - 6, -1, probe::cols()) : pick(probe::cols());
            if (opt.hostile && pick(3) == 0) {
                row = wild(0, probe::rows() - 1);
                col = wild(0, probe::cols() - 1);
            }
            const bool fits = ::fits(row, col, w.ow, w.oh, 0, shadow);
            WINDOW *moved = wn_move(t, row, col);
            if (!fits) {
                EXPECT_EQ(moved, nullptr) << where;
            } else if (!failed(moved == t, where)) {
                m.raise(t);
                Model::Win &x = m.get(t);
                x.row = row;
                x.col = col;
                const bool see = x.see_through;
                WINDOW *sr = x.shad_r, *sb = x.shad_b;
                if (sr) {
                    m.to_top(sr);
                    m.get(sr).row = row + 1;
                    m.get(sr).col = col + m.get(t).ow;
                }
                if (sb) {
                    m.to_top(sb);
                    m.get(sb).row = row + m.get(t).oh;
                    m.get(sb).col = col + 2;
                }
                if (see) m.repaint(t);
            }
        } else if (op == 10) { // stream output from a wild position
            const Model::Win &w = m.get(t);
            const int iw = w.ow - 2 * w.b, ih = w.oh - 2 * w.b;
            wn_locate(t, wild(0, ih - 1), wild(0, iw));
            wn_wrap(t, pick(2));
            std::string s;
            static const char kBytes[] = "ab\n\r\t\b\x7f\x07xyz";
            for (int n = pick(30); n > 0; --n)
                s += pick(3) ? kBytes[pick(sizeof kBytes - 1)] : static_cast<char>(0x21 + pick(90));
            wn_printf(t, "%s", s.c_str());
            adopt(m, t, where);
        } else if (op == 11) { // row deletion, placed characters and reads anywhere
            const Model::Win &w = m.get(t);
            const int iw = w.ow - 2 * w.b, ih = w.oh - 2 * w.b;
            wn_delrow(t, wild(0, ih - 1));
            adopt(m, t, where);
            if (::testing::Test::HasFatalFailure()) return res;
            check(m, where);
            if (::testing::Test::HasFatalFailure()) return res;
            wn_putca(t, wild(0, ih - 1), wild(0, iw - 1), 0x21 + pick(90), 1 + pick(0x7E));
            adopt(m, t, where);
            if (::testing::Test::HasFatalFailure()) return res;
            const int r = wild(0, ih - 1), c = wild(0, iw - 1);
            const int cell = wn_getca(t, r, c);
            if (r < 0 || r >= ih || c < 0 || c >= iw) {
                EXPECT_EQ(cell, 0) << where;
            }
            adopt(m, t, where);
        } else if (op == 12) { // titles, null ones included
            static const char *const kTitles[] = {nullptr, "", "T", " Title ",
                                                  "a title much wider than most windows here"};
            wn_title(t, kTitles[pick(5)]);
            adopt(m, t, where);
        } else { // close
            if (failed(wn_close(t) == 1, where)) {
                check(m, where);
                continue;
            }
            Model::Win &x = m.get(t);
            WINDOW *sr = x.shad_r, *sb = x.shad_b;
            for (WINDOW *s : {sb, sr}) {
                if (!s) continue;
                m.to_top(s);
                m.remove_top();
            }
            m.to_top(t);
            m.remove_top();
        }
        res.max_open = std::max(res.max_open, static_cast<int>(user_windows().size()));
        check(m, where);
        if (::testing::Test::HasFatalFailure()) return res;
    }
    return res;
}

// Closes every window in a random order (seed 0: from the top down, the owner of a
// shadow standing for it).
void close_all(Model &m, unsigned seed) {
    std::mt19937 rng(seed);
    for (;;) {
        std::vector<WINDOW *> users;
        for (const auto &w : m.wins)
            if (!w.is_shadow) users.push_back(w.h);
        if (users.empty()) break;
        WINDOW *t = users[rng() % users.size()];
        if (seed == 0) {
            t = m.wins.back().h;
            for (const auto &w : m.wins)
                if (w.shad_r == t || w.shad_b == t) t = w.h;
        }
        ASSERT_EQ(wn_close(t), 1);
        Model::Win &x = m.get(t);
        for (WINDOW *s : {x.shad_b, x.shad_r}) {
            if (!s) continue;
            m.to_top(s);
            m.remove_top();
        }
        m.to_top(t);
        m.remove_top();
        check(m, "closing");
        if (::testing::Test::HasFatalFailure()) return;
    }
}

class WindowInvariant : public PcTest {};
class WindowInvariantSeeds : public ::testing::WithParamInterface<unsigned>, public PcTest {};

TEST_P(WindowInvariantSeeds, EveryPictureIsExactAndClosingAllRestoresTheScreen) {
    Model m;
    m.base = probe::random_background(GetParam());
    probe::paint(m.base);
    wn_explspeed(0);
    const RunResult r = random_run({GetParam(), 900}, m);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(r.max_open, 60) << "the run should pile up many windows";
    close_all(m, GetParam());
    EXPECT_EQ(wtop, nullptr);
    EXPECT_TRUE(probe::same_screen(m.base, pc::test::cells()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, WindowInvariantSeeds, ::testing::Values(1u, 2u, 3u, 4u),
                         [](const ::testing::TestParamInfo<unsigned> &info) {
                             return "seed" + std::to_string(info.param);
                         });

// The same with hostile arguments in every call: sizes and places of zero, negative,
// past 16 bits and at the ends of an int for opens and moves, rows and columns
// outside the interior for placed and stream output, row deletion, cells and
// titles. No cell outside a call's window ever changes, the screen is the start
// screen again once all are closed, and all far memory and near heap come back.
class WindowInvariantHostile : public ::testing::WithParamInterface<unsigned>, public PcTest {};

TEST_P(WindowInvariantHostile, NothingOutsideAWindowChangesAndAllComesBack) {
    Model m;
    m.base = probe::random_background(GetParam());
    probe::paint(m.base);
    wn_explspeed(0);
    probe::settle_far_memory();
    const unsigned far_before = probe::largest_free();
    const size_t heap_before = pc::test::heap_in_use();
    RunOptions o{GetParam(), 1500};
    o.hostile = true;
    const RunResult r = random_run(o, m);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(r.max_open, 20) << "the run should still pile windows up";
    close_all(m, GetParam());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(wtop, nullptr);
    EXPECT_EQ(pc::test::cells(), m.base);
    EXPECT_EQ(probe::largest_free(), far_before) << "far blocks were not all given back";
    EXPECT_EQ(pc::test::heap_in_use(), heap_before) << "near heap not all given back";
}

INSTANTIATE_TEST_SUITE_P(Seeds, WindowInvariantHostile, ::testing::Values(21u, 22u, 23u, 24u),
                         [](const ::testing::TestParamInfo<unsigned> &info) {
                             return "seed" + std::to_string(info.param);
                         });

TEST_F(WindowInvariant, HundredWindowsUpAndDown) {
    // Open a hundred small windows, raise the bottom one each time, then close them
    // from the top down after writing to each (which raises it first).
    Model m;
    m.base = probe::random_background(99);
    probe::paint(m.base);
    std::mt19937 rng(7);
    for (int i = 0; i < 100; ++i) {
        const int w = 1 + rng() % 20, h = 1 + rng() % 8;
        const int row = rng() % (25 - h - 2), col = rng() % (80 - w - 2);
        WINDOW *nw = wn_open(0, row, col, w, h, 0x1F, 0x4E);
        ASSERT_NE(nw, nullptr);
        m.wins.push_back(Model::make(nw, row, col, w + 2, h + 2, 2, 0x1F, 0x4E));
        WINDOW *bottom = m.wins.front().h;
        ASSERT_EQ(wn_activate(bottom), 1);
        m.raise(bottom);
        check(m, "opening " + std::to_string(i));
        ASSERT_FALSE(HasFatalFailure());
    }
    while (!m.wins.empty()) {
        WINDOW *t = m.wins.back().h;
        ASSERT_EQ(wn_puts(t, 0, 0, "x"), 1);
        ASSERT_EQ(wn_close(t), 1);
        m.remove_top();
    }
    EXPECT_TRUE(probe::same_screen(m.base, pc::test::cells()));
}

TEST_F(WindowInvariant, ThroughTheBios) {
    direct_video = 0;
    Model m;
    m.base = probe::random_background(5);
    probe::paint(m.base);
    wn_explspeed(0);
    random_run({5, 300}, m);
    ASSERT_FALSE(HasFatalFailure());
    close_all(m, 5);
    EXPECT_TRUE(probe::same_screen(m.base, pc::test::cells()));
}

// A DOS arena of 24 KiB: room for the composed screen (251 paragraphs) and some
// lifted windows, so that raising a window deep in the stack often runs out.
class TinyArena : public PcTest {
  protected:
    pc::test::Options options() const override {
        pc::test::Options o;
        o.arena_paragraphs = 1500;
        return o;
    }
};

TEST_F(TinyArena, FarMemoryRunsOutMidRaiseAndNothingIsLost) {
    Model m;
    m.base = probe::random_background(11);
    probe::paint(m.base);
    wn_explspeed(0);
    probe::settle_far_memory();
    const unsigned free_before = probe::largest_free();
    ASSERT_LT(free_before, 1500u);
    const RunResult r = random_run({11, 900, false, true}, m);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(r.failures, 10) << "the tiny arena should refuse some raises";
    EXPECT_GT(r.successes, 100);
    // Closing from the top down needs no far memory.
    close_all(m, 0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(probe::same_screen(m.base, pc::test::cells()));
    EXPECT_EQ(probe::largest_free(), free_before) << "far blocks were not all given back";
}

} // namespace
