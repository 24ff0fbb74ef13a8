// cast_test.cpp: headless recordings (WINLIB_RECORD) of the whole show, menushow
// started with system() included: the cast's header, its frames replayed through
// libvterm giving each dumped screen in turn, and the same script giving the same
// cast and the same picture (WINLIB_SHOT) byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vterm.h>

#include "pc/cp437.h"
#include "picture_support.h"
#include "showkeys.h"
#include "showrun.h"
#include "pc/term/colors.h"

namespace {

using namespace pictest;
namespace fs = std::filesystem;

struct Event {
    double time;
    std::string bytes;
};

// The JSON string starting at s[i] (at its quote); i ends past the closing quote.
std::string json_string(const std::string &s, size_t &i) {
    std::string out;
    for (++i; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        char e = s[++i];
        if (e == 'u') {
            unsigned v = unsigned(std::stoul(s.substr(i + 1, 4), nullptr, 16));
            i += 4;
            out += char(v); // the recorder escapes only single bytes this way
        } else {
            out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
        }
    }
    ++i;
    return out;
}

struct Cast {
    std::string header;
    std::vector<Event> events;
};

Cast parse_cast(const std::string &text) {
    Cast c;
    std::istringstream in(text);
    std::getline(in, c.header);
    std::string line;
    while (std::getline(in, line)) {
        EXPECT_EQ(line.substr(0, 1), "[") << line;
        size_t comma = line.find(',');
        Event e{std::stod(line.substr(1, comma - 1)), ""};
        EXPECT_EQ(line.substr(comma, 7), ", \"o\", ") << line;
        size_t i = comma + 7;
        e.bytes = json_string(line, i);
        EXPECT_EQ(line.substr(i), "]") << line;
        c.events.push_back(e);
    }
    return c;
}

// A terminal the cast is played into.
class Vt {
  public:
    Vt() : vt_(vterm_new(25, 80)) {
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_reset(screen_, 1);
    }
    ~Vt() { vterm_free(vt_); }
    void write(const std::string &s) { vterm_input_write(vt_, s.data(), s.size()); }
    VTermScreenCell cell(int r, int c) const {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
        return cell;
    }
    // The first cell that differs from the dumped screen, described; empty when none.
    std::string differs(const demo::Screen &s) const {
        using namespace pc::term;
        for (int r = 0; r < 25; ++r) {
            for (int c = 0; c < 80; ++c) {
                VTermScreenCell cell{};
                vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
                int ch = cell.chars[0] ? pc::cp437_from_unicode(cell.chars[0]) : ' ';
                int want = uint8_t(s.ch(r, c)) ? uint8_t(s.ch(r, c)) : ' ';
                int a = s.attr(r, c);
                Color fg = pc_color(a & 15, ColorMode::Palette256);
                Color bg = pc_color((a >> 4) & 7, ColorMode::Palette256);
                // A blank shows no foreground (the terminal may keep any there).
                bool blank = want == ' ' || want == 0xFF;
                bool fg_ok =
                    blank || (VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx == fg);
                bool bg_ok = VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx == bg;
                if (ch != want || !fg_ok || !bg_ok)
                    return "cell " + std::to_string(r) + "," + std::to_string(c) + ": char " +
                           std::to_string(ch) + " want " + std::to_string(want) + ", attr " +
                           std::to_string(a) + (fg_ok ? "" : " fg differs") +
                           (bg_ok ? "" : " bg differs");
            }
        }
        return "";
    }
    // Where plain text first shows on the screen: row and column, or (-1, -1).
    std::pair<int, int> find(const std::string &text) const {
        for (int r = 0; r < 25; ++r) {
            std::string row;
            for (int c = 0; c < 80; ++c) {
                VTermScreenCell cell{};
                vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
                row += cell.chars[0] > 0 && cell.chars[0] < 0x80 ? char(cell.chars[0]) : ' ';
            }
            if (size_t at = row.find(text); at != std::string::npos) return {r, int(at)};
        }
        return {-1, -1};
    }

  private:
    VTerm *vt_;
    VTermScreen *screen_;
};

struct Recorded {
    demo::RunResult run;
    std::string cast, png;
};

// The whole show recorded; `speed` is WINLIB_SPEED (empty: the show's own choice, pc).
Recorded record_show(const fs::path &dir, const char *speed = "") {
    fs::path cast = dir / "show.cast", png = dir / "end.png";
    setenv("WINLIB_SPEED", speed, 1);
    setenv("WINLIB_RECORD", cast.c_str(), 1);
    setenv("WINLIB_SHOT", png.c_str(), 1);
    setenv("WINLIB_TIME", "09:30", 1); // the clock starts at the same time of day
    demo::RunOptions o;
    o.keys = demo::keys::whole_show();
    Recorded r{demo::run_headless(demo::show_program("winshow"), o), read_file(cast),
               read_file(png)};
    unsetenv("WINLIB_RECORD");
    unsetenv("WINLIB_SHOT");
    unsetenv("WINLIB_TIME");
    unsetenv("WINLIB_SPEED");
    return r;
}

TEST(HeadlessCast, ReplaysToEveryDumpedScreen) {
    demo::TempDir dir;
    Recorded r = record_show(dir.path());
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    ASSERT_GT(r.run.screens.size(), 30u);
    Cast cast = parse_cast(r.cast);
    EXPECT_EQ(cast.header, "{\"version\": 2, \"width\": 80, \"height\": 25, \"env\": {\"TERM\": "
                           "\"xterm-256color\"}, \"title\": \"winshow\"}");
    for (size_t i = 1; i < cast.events.size(); ++i)
        EXPECT_LE(cast.events[i - 1].time, cast.events[i].time) << "event " << i;
    ASSERT_FALSE(cast.events.empty()) << r.cast.substr(0, 500);
    // Each frame is one of the screens the program waited at (a screen that
    // did not change needs no frame): play the frames until the screen is shown.
    Vt vt;
    size_t next = 0;
    bool menushow_seen = false;
    for (const demo::Screen &s : r.run.screens) {
        while (!vt.differs(s).empty() && next < cast.events.size())
            vt.write(cast.events[next++].bytes);
        ASSERT_EQ(vt.differs(s), "") << "screen " << s.number << " (" << s.why << ")\n" << s.utf8();
        menushow_seen |= s.contains("Load");
    }
    // Frames after the last screen's may move the cursor, never change a cell.
    while (next < cast.events.size())
        vt.write(cast.events[next++].bytes);
    EXPECT_EQ(vt.differs(r.run.screens.back()), "") << "the cast ends on the last screen";
    EXPECT_TRUE(menushow_seen) << "menushow, started with system(), is in the recording";
}

TEST(HeadlessCast, SameScriptGivesTheSameCastAndPicture) {
    demo::TempDir one, two;
    Recorded a = record_show(one.path()), b = record_show(two.path());
    ASSERT_EQ(a.run.status, 0);
    ASSERT_FALSE(a.cast.empty());
    ASSERT_FALSE(a.png.empty());
    EXPECT_TRUE(a.cast == b.cast) << "the casts differ";
    EXPECT_TRUE(a.png == b.png) << "the pictures differ";
}

// Where a text stood in each frame of a cast, and when, up to the frame that
// first shows `until`: one entry per frame in which the text had moved.
struct Place {
    int row, col;
    double time;
};
std::vector<Place> places_of(const Cast &cast, const std::string &text, const std::string &until) {
    Vt vt;
    std::vector<Place> out;
    for (const Event &e : cast.events) {
        vt.write(e.bytes);
        if (vt.find(until).first >= 0) break;
        auto [row, col] = vt.find(text);
        if (row >= 0 && (out.empty() || out.back().row != row || out.back().col != col))
            out.push_back({row, col, e.time});
    }
    return out;
}

// Each move of a title box, (+1, +step) from the last, is a frame of its own, later than the last.
void expect_moves(const std::vector<Place> &p, int moves, int step, const char *box) {
    ASSERT_GE(p.size(), size_t(moves)) << box;
    const size_t first = p.size() - size_t(moves); // the frame of the first move
    for (size_t i = first + 1; i < p.size(); ++i) {
        EXPECT_EQ(p[i].row - p[i - 1].row, 1) << box << " move " << i - first;
        EXPECT_EQ(p[i].col - p[i - 1].col, step) << box << " move " << i - first;
        EXPECT_GT(p[i].time, p[i - 1].time) << box << " move " << i - first;
    }
}

TEST(PacedCast, EachMoveOfTheTitleBoxesIsItsOwnFrame) {
    demo::TempDir dir;
    Recorded r = record_show(dir.path(), "pc");
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    Cast cast = parse_cast(r.cast);
    const std::string note = "PLEASE NOTE";
    std::vector<Place> first = places_of(cast, "Presenting", note);
    std::vector<Place> second = places_of(cast, "W i n d o w", note);
    expect_moves(first, 10, 2, "first box");
    expect_moves(second, 7, 6, "second box");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(first.back().row - first.front().row, first.size() - 1);
    // The ten moves of the first box take a visible moment, and the whole
    // opening up to the note a few seconds of the PC's time.
    const double ten = first.back().time - first[first.size() - 10].time;
    EXPECT_GE(ten, 0.3);
    EXPECT_LE(ten, 3.0);
    const double opening = second.back().time - first[first.size() - 10].time;
    EXPECT_GE(opening, 0.3);
    EXPECT_LE(opening, 20.0);
    EXPECT_GT(second[second.size() - 7].time, first.back().time);
    // At most one frame per 1/60 s of the PC's time (menushow, started later,
    // records on its own).
    for (size_t i = 1; i < cast.events.size() && cast.events[i].time < 60; ++i)
        EXPECT_GE(cast.events[i].time - cast.events[i - 1].time, 1 / 60.0 - 1e-6) << "event " << i;
}

// Unpaced, the moves finish between frames: the pacing is what makes them seen.
TEST(PacedCast, AtMaxTheMovesAreNotSeen) {
    demo::TempDir dir;
    Recorded r = record_show(dir.path(), "max");
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    EXPECT_LT(places_of(parse_cast(r.cast), "Presenting", "PLEASE NOTE").size(), 4u);
}

TEST(PacedCast, TwoPacedRunsGiveTheSameCast) {
    demo::TempDir one, two;
    Recorded a = record_show(one.path(), "pc"), b = record_show(two.path(), "pc");
    ASSERT_EQ(a.run.status, 0);
    ASSERT_FALSE(a.cast.empty());
    EXPECT_TRUE(a.cast == b.cast) << "the casts differ";
}

// The screens at the key waits are the program's, whatever the speed.
TEST(PacedCast, KeyWaitScreensDoNotDependOnTheSpeed) {
    demo::TempDir one, two, three;
    Recorded paced = record_show(one.path(), "pc"), fast = record_show(two.path(), "max"),
             double_speed = record_show(three.path(), "2");
    for (const Recorded *r : {&paced, &fast, &double_speed}) {
        ASSERT_EQ(r->run.status, 0) << r->run.err;
        ASSERT_EQ(r->run.screens.size(), fast.run.screens.size());
    }
    for (size_t i = 0; i < fast.run.screens.size(); ++i) {
        const demo::Screen &f = fast.run.screens[i];
        for (const Recorded *r : {&paced, &double_speed}) {
            const demo::Screen &s = r->run.screens[i];
            EXPECT_EQ(s.why, f.why) << "screen " << f.number;
            EXPECT_EQ(demo::differences(s, f), "") << "screen " << f.number << "\n" << s.utf8();
            EXPECT_EQ(s.cursor_row, f.cursor_row) << "screen " << f.number;
            EXPECT_EQ(s.cursor_col, f.cursor_col) << "screen " << f.number;
        }
    }
    EXPECT_GT(paced.cast.size(), fast.cast.size()) << "the paced cast has the frames of motion";
}

// A graphics screen is recorded in half blocks: replayed, the frame of the key
// wait shows the library program's blue background and red bar, and the end
// shows its text screen again, exactly as dumped.
TEST(HeadlessCast, GraphicsScreensAsHalfBlocks) {
    demo::TempDir dir;
    const fs::path cast = dir.path() / "g.cast";
    setenv("WINLIB_RECORD", cast.c_str(), 1);
    demo::RunOptions o;
    o.keys = "Enter Enter";
    o.cwd = dir.path();
    demo::RunResult r = demo::run_headless(GRAPHLIB_PROGRAM, o);
    unsetenv("WINLIB_RECORD");
    ASSERT_EQ(r.status, 0) << r.err;
    Cast c = parse_cast(read_file(cast));
    ASSERT_EQ(c.events.size(), 2u); // the graphics screen, the text screen (the exit is the same)
    Vt vt;
    vt.write(c.events[0].bytes);
    using pc::term::nearest_256;
    const auto index = [&](int row, int col, bool fg) {
        VTermScreenCell cell = vt.cell(row, col);
        const VTermColor &v = fg ? cell.fg : cell.bg;
        return VTERM_COLOR_IS_INDEXED(&v) ? int(v.indexed.idx) : -1;
    };
    EXPECT_EQ(vt.cell(0, 0).chars[0], 0x2580u);
    EXPECT_EQ(index(0, 0, false), nearest_256({0, 0, 170}));  // blue
    EXPECT_EQ(index(4, 36, true), nearest_256({170, 0, 0}));  // the bar
    EXPECT_EQ(index(20, 36, true), nearest_256({0, 0, 170})); // below it
    EXPECT_EQ(vt.cell(0, 66).chars[0], 0u);                   // right of the picture
    for (size_t i = 1; i < c.events.size(); ++i)
        vt.write(c.events[i].bytes);
    ASSERT_FALSE(r.screens.empty());
    EXPECT_EQ(vt.differs(r.screens.back()), "");
}

} // namespace
