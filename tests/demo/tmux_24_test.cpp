// tmux_24_test.cpp: the whole show, menushow included, in a real 80 x 24 tmux pane
// (the size of a new terminal window), walked scene by scene as a user would. At
// every key the show waits for, the pane holds the scene whole, cell by cell as the
// headless 80 x 25 show has it at the same moment (the scenes stand in the top 24
// rows; the rows that the 24-row layouts move are mapped: the help prompt in the
// help window's frame, the form's last-row windows and menushow's last two rows one
// row up), with the cursor where the PC has it and colours that follow the
// attributes; the timed scenes between have their frames and key lines whole; no
// notice shows; at the end the pane is given back as it was. menushow on its own
// is walked the same way.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "pc/cp437.h"
#include "showrun.h"
#include "showtmux.h"

namespace demo {
namespace {
using namespace std::chrono_literals;

constexpr int kPaneRows = 24;
constexpr char kLightShade = '\xB0';
constexpr char kFullBlock = '\xDB';

// How the pane's rows follow from the headless 80 x 25 screen of the same moment.
enum class Layout {
    Same,     // rows 0-23 as they are
    Help,     // the help window one row shorter: its prompt in the bottom frame
    LastRow,  // a one-row window on the screen's last row (the form's prompt and messages)
    Menushow, // menushow laid out for 24 rows: its last two rows (frame, status) one row up
};

struct Cell {
    char ch;
    int attr;
};
struct Expected {
    std::vector<std::vector<Cell>> rows;
    int cursor_row = -1, cursor_col = -1; // -1: hidden
};

std::vector<Cell> row_of(const Screen &s, int r) {
    std::vector<Cell> out;
    for (int c = 0; c < kCols; ++c)
        out.push_back({s.ch(r, c), s.attr(r, c)});
    return out;
}

Expected expected_on_24(const Screen &s, Layout layout) {
    Expected e;
    for (int r = 0; r < kPaneRows; ++r)
        e.rows.push_back(row_of(s, r));
    int cursor_row = s.cursor_row;
    switch (layout) {
    case Layout::Same: break;
    case Layout::Help: {
        // The prompt (row 23, inside the 25-row window) in the frame row below it.
        std::vector<Cell> frame = row_of(s, 24);
        const std::vector<Cell> prompt = row_of(s, 23);
        int n = kCols - 2;
        while (n > 1 && prompt[n].ch == ' ')
            --n;
        for (int c = 1; c <= n; ++c)
            frame[c] = prompt[c];
        e.rows[23] = frame;
        break;
    }
    case Layout::LastRow: {
        // The window on the 25-row screen's last row covers it from column 0 to the
        // background's light shade.
        const std::vector<Cell> last = row_of(s, 24);
        int n = kCols;
        while (n > 0 && last[n - 1].ch == kLightShade)
            --n;
        for (int c = 0; c < n; ++c)
            e.rows[23][c] = last[c];
        if (cursor_row == 24) cursor_row = 23;
        break;
    }
    case Layout::Menushow:
        e.rows[22] = row_of(s, 23);
        e.rows[23] = row_of(s, 24);
        if (cursor_row >= 23 && cursor_row <= 24) --cursor_row;
        break;
    }
    if (cursor_row >= 0 && cursor_row < kPaneRows && s.cursor_col >= 0 && s.cursor_col < kCols) {
        e.cursor_row = cursor_row;
        e.cursor_col = s.cursor_col;
    }
    return e;
}

// Text whose colour is its background's shows nothing: the terminal may get a blank.
bool invisible(int attr) {
    return (attr & 0x0F) == ((attr >> 4) & 0x07);
}
bool blank(char ch) {
    return ch == ' ' || ch == '\0' || ch == '\xFF';
}

std::string utf8_of(const std::string &cp437_text) {
    std::string out;
    for (char c : cp437_text)
        pc::append_cp437_utf8(out, static_cast<uint8_t>(c));
    return out;
}

std::string pane_row(const PaneCells &pane, int r) {
    std::string out;
    for (int c = 0; c < kCols; ++c)
        out += r < static_cast<int>(pane.size()) && c < static_cast<int>(pane[r].size())
                   ? pane[r][c].ch
                   : ' ';
    return out;
}

// The rows where the pane's characters differ from the expected ones, or "".
std::string char_differences(const Expected &e, const PaneCells &pane) {
    std::ostringstream out;
    if (pane.size() != static_cast<size_t>(kPaneRows))
        out << "the pane has " << pane.size() << " rows\n";
    for (int r = 0; r < kPaneRows; ++r) {
        const std::string got = pane_row(pane, r);
        std::string want;
        bool same = true;
        for (int c = 0; c < kCols; ++c) {
            const Cell &x = e.rows[r][c];
            const char w = blank(x.ch) ? ' ' : x.ch;
            want += w;
            same = same && (got[c] == w || (invisible(x.attr) && got[c] == ' '));
        }
        if (r < static_cast<int>(pane.size()) && pane[r].size() > static_cast<size_t>(kCols))
            same = false;
        if (!same)
            out << "row " << r << "\n  want " << utf8_of(want) << "\n  got  " << utf8_of(got)
                << "\n";
    }
    return out.str();
}

// The pens of the attributes seen so far: every attribute's foreground and
// background must be shown by one pen each, and different colours by different pens.
class Pens {
  public:
    void check(const Expected &e, const PaneCells &pane, const std::string &what) {
        for (int r = 0; r < kPaneRows && r < static_cast<int>(pane.size()); ++r) {
            for (int c = 0; c < kCols && c < static_cast<int>(pane[r].size()); ++c) {
                const Cell &x = e.rows[r][c];
                const PaneCell &p = pane[r][c];
                const bool blinks = p.flags.find('k') != std::string::npos;
                std::string flags = p.flags;
                if (blinks) flags.erase(flags.find('k'), 1);
                const std::string where =
                    what + " row " + std::to_string(r) + " col " + std::to_string(c);
                if (x.ch != kFullBlock)
                    same_pen(bg_, bg_owner_, x.attr >> 4, p.bg + (blinks ? "+blink" : ""), where,
                             "background");
                if (!blank(x.ch) && !invisible(x.attr))
                    same_pen(fg_, fg_owner_, x.attr & 0x0F, p.fg + "+" + flags, where,
                             "foreground");
            }
        }
    }

  private:
    void same_pen(std::map<int, std::string> &pens, std::map<std::string, int> &owners, int colour,
                  const std::string &pen, const std::string &where, const char *part) {
        if (reports_ >= kMaxReports) return;
        auto [at, fresh] = pens.emplace(colour, pen);
        if (!fresh && at->second != pen) {
            ++reports_;
            ADD_FAILURE() << where << ": " << part << " colour " << colour << " shown as " << pen
                          << ", elsewhere as " << at->second;
        }
        auto [owner, new_pen] = owners.emplace(pen, colour);
        if (!new_pen && owner->second != colour) {
            ++reports_;
            ADD_FAILURE() << where << ": " << part << " colours " << colour << " and "
                          << owner->second << " both shown as " << pen;
        }
    }
    static constexpr int kMaxReports = 12;
    int reports_ = 0;
    std::map<int, std::string> fg_, bg_;
    std::map<std::string, int> fg_owner_, bg_owner_;
};

// One key as the headless script and tmux's send-keys name it, and how many of the
// program's key waits it takes (a typed text: one per character; a key typed while
// the program runs, for menushow's counter loop: none).
struct Key {
    std::string script, tmux;
    int waits;
};
Key key(const std::string &name) {
    static const std::map<std::string, std::string> tmux_name = {
        {"Esc", "Escape"}, {"Space", "Space"}, {"Enter", "Enter"},
        {"Down", "Down"},  {"Right", "Right"}, {"PgUp", "PPage"}};
    return {name, tmux_name.at(name), 1};
}
Key text(const std::string &t) {
    return {"\"" + t + "\"", "-l " + shell_quote(t), static_cast<int>(t.size())};
}

// One step of the walk.
struct Step {
    enum Kind {
        Wait,    // the program waits for a key: the pane as the headless screen, then keys
        Pause,   // a timed pause showing `text`, cut short with Esc unless `next` shows
        Scene,   // a timed scene: its key rows (`rows`: row, column, UTF-8 text) whole
        Running, // once `text` shows, keys typed while the program runs
        Bells,   // the pane has rung `count` bells in all
    } kind;
    std::string text, next;
    Layout layout = Layout::Same;
    std::vector<Key> keys;
    std::vector<std::tuple<int, int, std::string>> rows;
    int count = 0;
};

class Walk {
  public:
    // At a key wait whose screen shows `marker`: the pane checked, then the keys.
    Walk &wait(const std::string &marker, Layout layout, std::vector<Key> keys) {
        steps_.push_back({Step::Wait, marker, "", layout, std::move(keys), {}, 0});
        return *this;
    }
    Walk &pause(const std::string &text, const std::string &next) {
        steps_.push_back({Step::Pause, text, next, Layout::Same, {}, {}, 0});
        return *this;
    }
    Walk &scene(const std::string &text, std::vector<std::tuple<int, int, std::string>> rows) {
        steps_.push_back({Step::Scene, text, "", Layout::Same, {}, std::move(rows), 0});
        return *this;
    }
    // Once `text` shows, `typed` is typed while the program runs. The headless run
    // types it at the program's next poll; `headless_first` goes before it there
    // (an Esc that ends a pause the terminal run has already cut short).
    Walk &running(const std::string &text, const std::string &typed,
                  const std::string &headless_first = "") {
        std::vector<Key> keys;
        if (!headless_first.empty()) keys.push_back({"!" + headless_first, "", 0});
        keys.push_back(text_key_running(typed));
        steps_.push_back({Step::Running, text, "", Layout::Same, std::move(keys), {}, 0});
        return *this;
    }
    Walk &bells(int count) {
        steps_.push_back({Step::Bells, "", "", Layout::Same, {}, {}, count});
        return *this;
    }

    // The headless key script of the walk's keys.
    std::string script() const {
        std::string s;
        for (const Step &st : steps_)
            for (const Key &k : st.keys)
                s += k.script + "\n";
        return s;
    }

    void run(Tmux &tmux, const RunResult &headless) {
        // The headless screens of key waits, in order (a program's end is dumped too:
        // menushow's, in the middle of the show).
        std::vector<const Screen *> key_screens;
        for (const Screen &s : headless.screens)
            if (s.why == "key") key_screens.push_back(&s);
        int waits = 0; // key waits the walk's keys have taken so far
        Pens pens;
        for (const Step &st : steps_) {
            switch (st.kind) {
            case Step::Wait: {
                ASSERT_LT(waits, static_cast<int>(key_screens.size()))
                    << "the headless show ended before \"" << st.text << "\"";
                const Screen &s = *key_screens[waits];
                ASSERT_TRUE(s.contains(cp437(st.text)))
                    << "headless screen " << waits << " has no \"" << st.text << "\":\n"
                    << s.utf8();
                if (st.layout == Layout::Same) {
                    // Nothing of the scene on the 25th row, which 80 x 24 has not: the row
                    // is one run of the same cell (the background, or the user's screen).
                    for (int c = 1; c < kCols; ++c)
                        ASSERT_TRUE(s.ch(24, c) == s.ch(24, 0) && s.attr(24, c) == s.attr(24, 0))
                            << "at \"" << st.text << "\" the 25-row scene uses row 24:\n"
                            << s.utf8();
                }
                const Expected e = expected_on_24(s, st.layout);
                const PaneCells pane = wait_for_pane(tmux, e, st.text);
                pens.check(e, pane, "\"" + st.text + "\"");
                break;
            }
            case Step::Pause:
                if (st.next.empty()) { // the pause leads to a key wait that looks the same
                    tmux.wait_for({st.text});
                    tmux.keys("Escape");
                } else {
                    tmux.skip_pause(st.text, st.next);
                }
                break;
            case Step::Scene: wait_for_rows(tmux, st.text, st.rows); break;
            case Step::Running: tmux.wait_for({st.text}); break;
            case Step::Bells: wait_for_bells(tmux, st.count); break;
            }
            for (const Key &k : st.keys) {
                if (!k.tmux.empty()) tmux.keys(k.tmux);
                waits += k.waits;
            }
        }
    }

  private:
    static Key text_key_running(const std::string &t) {
        return {"!\"" + t + "\"", "-l " + shell_quote(t), 0};
    }

    static void no_notice(const PaneCells &pane, const std::string &what) {
        for (int r = 0; r < static_cast<int>(pane.size()); ++r)
            if (pane_row(pane, r).find("winlib:") != std::string::npos)
                throw std::runtime_error("a notice shows at " + what + ": " +
                                         utf8_of(pane_row(pane, r)));
    }

    // Waits until the pane's characters and cursor are the expected ones.
    static PaneCells wait_for_pane(Tmux &tmux, const Expected &e, const std::string &what) {
        const auto end = std::chrono::steady_clock::now() + 40s;
        std::string why;
        for (;;) {
            const PaneCells pane = tmux.capture_cells();
            no_notice(pane, what);
            why = char_differences(e, pane);
            if (why.empty()) {
                const std::string cursor = tmux.display("#{cursor_flag} #{cursor_y} #{cursor_x}");
                const std::string want = e.cursor_row < 0 ? "0"
                                                          : "1 " + std::to_string(e.cursor_row) +
                                                                " " + std::to_string(e.cursor_col);
                if (cursor.substr(0, want.size()) == want) return pane;
                why = "the cursor (shown, row, column) is " + cursor + ", not " + want;
            }
            if (std::chrono::steady_clock::now() > end)
                throw std::runtime_error("at \"" + what + "\" the pane never showed the scene:\n" +
                                         why);
            std::this_thread::sleep_for(50ms);
        }
    }

    static void wait_for_rows(Tmux &tmux, const std::string &what,
                              const std::vector<std::tuple<int, int, std::string>> &rows) {
        const auto end = std::chrono::steady_clock::now() + 40s;
        for (;;) {
            const PaneCells pane = tmux.capture_cells();
            no_notice(pane, what);
            std::string why;
            for (const auto &[r, c, t] : rows) {
                const std::string want = cp437(t);
                const std::string got = pane_row(pane, r).substr(c, want.size());
                if (got != want)
                    why += "row " + std::to_string(r) + " col " + std::to_string(c) + "\n  want " +
                           t + "\n  got  " + utf8_of(got) + "\n";
            }
            if (pane.size() != static_cast<size_t>(kPaneRows))
                why += "rows: " + std::to_string(pane.size());
            if (why.empty()) return;
            if (std::chrono::steady_clock::now() > end)
                throw std::runtime_error("the scene \"" + what + "\" never showed whole:\n" + why);
            std::this_thread::sleep_for(50ms);
        }
    }

    static void wait_for_bells(Tmux &tmux, int count) {
        const auto end = std::chrono::steady_clock::now() + 40s;
        while (tmux.bells() < count) {
            if (std::chrono::steady_clock::now() > end)
                throw std::runtime_error("the pane rang " + std::to_string(tmux.bells()) +
                                         " bells, not " + std::to_string(count));
            std::this_thread::sleep_for(50ms);
        }
    }

    std::vector<Step> steps_;
};

std::string frame(const char *left, const char *fill, const char *right, int n) {
    std::string s = left;
    for (int i = 0; i < n; ++i)
        s += fill;
    return s + right;
}

// The walk: every scene of the show and of menushow, the keys a user presses.
Walk whole_walk() {
    Walk w;
    const Key space = key("Space"), enter = key("Enter"), esc = key("Esc"), down = key("Down"),
              right = key("Right");
    const std::string main_top = "╔═══════════════════ The Window QELM for C ══════════════════╗";
    const std::string main_bottom = frame("╚", "═", "╝", 60);
    const std::string out_top = frame("╔", "═", "╗", 50), out_bottom = frame("╚", "═", "╝", 50);

    // The titles and the note on pauses.
    w.bells(1).wait("PLEASE NOTE", Layout::Same, {space});
    // The information window's three pages, each cut short.
    w.scene("page 1", {{1, 9, main_top},
                       {3, 9, "║  The Window QELM is a library of text-mode windows for     ║"},
                       {21, 9, "║  on the screen is drawn by the library itself.             ║"},
                       {23, 9, main_bottom}});
    w.pause("is drawn by the library itself.", "reader poll");
    w.scene("page 2", {{1, 9, main_top},
                       {21, 9, "║                           -- Screenwright Journal, review  ║"},
                       {23, 9, main_bottom}});
    w.pause("Screenwright Journal", "THE READERS HAVE SPOKEN:");
    w.scene("page 3", {{1, 9, main_top},
                       {18, 9, "║                     ███   █   █  █████                     ║"},
                       {20, 9, "║              -- sales ranking, Text Mode Quarterly         ║"},
                       {23, 9, main_bottom}});
    w.pause("Text Mode Quarterly", " Simple text output is very fast");
    // The output window: fast text, printf and scrolling, colours.
    w.scene("output window", {{5, 5, out_top},
                              {6, 5, "║ Simple text output is very fast"},
                              {16, 5, out_bottom},
                              {23, 9, main_bottom}});
    w.pause(" Watch this....", "Very fast screen output");
    w.pause("Very fast screen output", "Another window full of fast text.");
    w.pause("Another window full of fast text.", "supports a printf");
    w.pause("Lets count (slowly) to 10...", "The count is: 1");
    w.pause("full speed.. (counting to 25)", "The count is: 25");
    w.scene("count to 25", {{5, 5, out_top},
                            {6, 5, "║ The count is: 17"},
                            {14, 5, "║ The count is: 25"},
                            {16, 5, out_bottom}});
    w.pause("The count is: 25", "Full color support is provided.");
    // The window moved down to row 12: its bottom frame on the pane's last row.
    w.pause("As is window movement....watch...",
            "╔══════════════════════════════════════════════════╗░░░░");
    w.scene("moved window", {{12, 24, out_top},
                             {13, 24, "║ Full color support is provided.                  ║"},
                             {19, 24, "║ As is window movement....watch...                ║"},
                             {23, 24, out_bottom}});
    w.pause("Full color support is provided.", "Lets put it back where we started");
    w.pause("Lets put it back where we started", "Now, lets add a title");
    w.pause("Now, lets add a title", "Pretty Powerful Stuff");
    w.scene("title",
            {{5, 5, "╔══════════════ Pretty Powerful Stuff ═════════════╗"}, {16, 5, out_bottom}});
    w.pause("Tiled windows are supported", "Press a key and watch TWO move");
    // The tiled windows, each raised at a key.
    w.wait("Press a key and watch TWO move", Layout::Same, {space});
    w.wait("Press a key and watch THREE move", Layout::Same, {space});
    w.wait("Press a key and watch ONE move", Layout::Same, {space});
    w.wait("and we will continue with the show!", Layout::Same, {space});
    // The hundred windows: opened, the bottom ten raised at each beep, then closed.
    w.wait("100 are as easy as 3!!", Layout::Same, {space});
    w.pause("When you hear the beep press a key...", "");
    w.bells(2).wait("When you hear the beep press a key...", Layout::Same, {space});
    for (int i = 0; i <= 9; ++i)
        w.bells(3 + i).wait(std::to_string(i) + " Activated", Layout::Same, {space});
    w.wait("Truly Powerful Stuff!!", Layout::Same, {space});

    // Quick help: each of the five topics, page by page (PgUp once), then out.
    w.wait("Quick - Help", Layout::Same, {enter});
    w.wait("PgUp for previous screen", Layout::Help, {space});
    w.wait("PgUp for previous screen", Layout::Help, {key("PgUp")});
    w.wait("PgUp for previous screen", Layout::Help, {space});
    w.wait("PgUp for previous screen", Layout::Help, {space});
    for (int topic = 2; topic <= 5; ++topic) {
        w.wait("Quick - Help", Layout::Same, {down});
        w.wait("Quick - Help", Layout::Same, {enter});
        w.wait("PgUp for previous screen", Layout::Help, {space});
        w.wait("End of help", Layout::Help, {space});
    }
    w.wait("Quick - Help", Layout::Same, {esc});

    // menushow, laid out for 24 rows: every pulldown and message.
    const Layout m = Layout::Menushow;
    w.pause("Pulldown Menus are easy too!!", "Activates The Menu");
    w.running("Main Program Is Running", "/", "Esc");
    w.wait("<ESC Exits Menus>", m, {text("F")});
    w.wait(" Save As ", m, {text("L")});
    w.wait("User Would Load A Data File Here", m, {space});
    w.wait("Data Loaded...Run And View/Input Are Now Active.", m, {space});
    w.running("<Slash Key", "/");
    w.wait("<ESC Exits Menus>", m, {text("R")});
    w.wait("This Is A Main Menu Option With No Pulldown Menu", m, {space});
    w.running("<Slash Key", "/");
    w.wait("<ESC Exits Menus>", m, {text("V")});
    w.wait(" Graphics ", m, {text("G")});
    w.wait(" Draw Graph ", m, {text("X")});
    w.wait(" Lateral Load ", m, {text("S")});
    w.wait(" Lateral Load ", m, {esc});
    w.wait(" Draw Graph ", m, {text("Y")});
    w.wait(" SELECT ONE OR MORE ", m, {text("A")});
    w.wait(" SELECT ONE OR MORE ", m, {esc});
    w.wait(" Draw Graph ", m, {text("D")});
    w.wait("Graphics choice: 4", m, {space});
    w.wait(" Draw Graph ", m, {esc});
    w.wait(" Graphics ", m, {esc});
    w.wait("<ESC Exits Menus>", m, {text("S")});
    w.wait(" Plotter ", m, {text("P")});
    w.wait(" ESC TO ", m, {text("E")});
    w.wait(" ESC TO ", m, {esc});
    w.wait("Printer Selected, So File/Print Option Is now Active", m, {space});
    w.wait(" Plotter ", m, {right});
    w.wait(" MODEM MUST ", m, {right});
    w.wait(" Help On Help ", m, {text("C")});
    w.wait("Help choice: 1", m, {space});
    w.wait(" Help On Help ", m, {esc});
    w.wait("<ESC Exits Menus>", m, {text("E")});
    w.wait(" Paste ", m, {text("t")});
    w.wait("OK, You Cut, BUT I deal.", m, {space});
    w.running("<Slash Key", "/");
    w.wait("<ESC Exits Menus>", m, {text("F")});
    w.wait(" Save As ", m, {text("x")});
    w.wait("Current Data Has Not Been Saved", m, {space});
    w.wait("User Should Be Given The Option To Save It", m, {space});

    // The sample form, field by field (a blank age refused once), then its summary.
    w.pause("Lets try a small sample", "Sample Data Entry Form");
    w.wait("Date: __/__/__", Layout::Same, {text("010291"), enter});
    w.wait("Date: 01/02/91", Layout::Same, {text("123456"), enter});
    w.wait("Time: 12:34:56", Layout::Same, {text("Ann Example"), enter});
    w.wait("Name: Ann Example", Layout::Same, {text("40 Cell Row"), enter});
    w.wait("Addr: 40 Cell Row", Layout::Same, {text("Springfield"), enter});
    w.wait("City: Springfield", Layout::Same, {text("ny"), enter});
    w.wait("ST: NY", Layout::Same, {text("12345"), enter});
    w.wait("Zip: 12345", Layout::Same, {text("5551234567"), enter});
    w.wait("(555) 123-4567", Layout::Same, {enter});
    w.wait("Age must be between 1 and 99", Layout::LastRow, {space});
    w.wait("(555) 123-4567", Layout::Same, {text("42"), enter});
    w.wait("[Press ENTER to Accept", Layout::LastRow, {enter});
    w.wait("Data entered was:", Layout::Same, {space});

    // The summary topic, every page, and the closing screen.
    w.pause("of SOME of the functions available...", "PgUp for previous screen");
    for (int page = 1; page <= 5; ++page)
        w.wait("PgUp for previous screen", Layout::Help, {space});
    w.wait("End of help", Layout::Help, {space});
    w.scene("closing screen", {{5, 5, "╔══════════════ The Window QELM for C ═════════════╗"},
                               {7, 5, "║       The Window QELM for C - the winlib library ║"},
                               {13, 5, "║                           Thats all folks...     ║"},
                               {16, 5, out_bottom},
                               {23, 9, main_bottom}});
    w.pause("Thats all folks...", "THE-SHOW-STATUS=");
    return w;
}

// Runs `program` headless with the walk's keys, then in an 80 x 24 pane along the
// walk; at its end the pane must be given back: the main screen, the cursor shown,
// the shell's lines in the terminal's own colours and nothing of the program left.
void walk_in_pane(const char *program, Walk walk) {
    RunOptions o;
    o.keys = walk.script();
    RunResult headless = run_headless(show_program(program), o);
    ASSERT_FALSE(headless.screens.empty()) << headless.err;
    EXPECT_EQ(headless.status, 0) << headless.err;

    Tmux tmux(kPaneRows, kCols);
    ASSERT_TRUE(tmux.start("cd " + shell_quote(show_dir().string()) +
                           " && unset WINLIB_DISPLAY WINLIB_KEYS WINLIB_DUMP WINLIB_ADAPTER"
                           " WINLIB_SCREEN && printf 'BEFORE-THE-SHOW\\n' && ./" +
                           program + "; echo THE-SHOW-STATUS=$?; sleep 600"));
    try {
        walk.run(tmux, headless);
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }

    const std::string after = tmux.wait_for({"THE-SHOW-STATUS=0"});
    EXPECT_NE(after.find("BEFORE-THE-SHOW"), std::string::npos) << after;
    EXPECT_EQ(after.find("winlib:"), std::string::npos) << after;
    EXPECT_EQ(after.find("\u2591"), std::string::npos) << after;
    EXPECT_EQ(after.find("\u2500"), std::string::npos) << after;
    EXPECT_EQ(tmux.display("#{alternate_on}"), "0");
    EXPECT_EQ(tmux.display("#{cursor_flag}"), "1");
    const PaneCells pane = tmux.capture_cells();
    for (size_t r = 0; r < pane.size(); ++r)
        for (size_t c = 0; c < pane[r].size(); ++c) {
            const PaneCell &p = pane[r][c];
            ASSERT_TRUE(p.fg == "default" && p.bg == "default" && p.flags.empty())
                << "row " << r << " col " << c << ": " << p.fg << " on " << p.bg << " " << p.flags;
        }
}

TEST(WinshowTerminal24, EveryScene) {
    if (command_output("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    walk_in_pane("winshow", whole_walk());
}

// menushow started on its own: laid out for 24 rows, and the pane given back after
// File Exit.
TEST(WinshowTerminal24, MenushowOnItsOwn) {
    if (command_output("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    Walk w;
    w.running("Main Program Is Running", "/");
    w.wait("<ESC Exits Menus>", Layout::Menushow, {text("F")});
    w.wait(" Save As ", Layout::Menushow, {text("x")});
    walk_in_pane("menushow", std::move(w));
}

} // namespace
} // namespace demo
