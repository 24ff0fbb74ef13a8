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

  private:
    VTerm *vt_;
    VTermScreen *screen_;
};

struct Recorded {
    demo::RunResult run;
    std::string cast, png;
};

Recorded record_show(const fs::path &dir) {
    fs::path cast = dir / "show.cast", png = dir / "end.png";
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
    EXPECT_EQ(next, cast.events.size()) << "frames left after the last screen";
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
