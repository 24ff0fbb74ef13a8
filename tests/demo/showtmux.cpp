// showtmux.cpp: the private tmux server of the real-terminal runs and the reader of
// its pane's cells.
#include "showtmux.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace demo {
using namespace std::chrono_literals;

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shell_quote(const std::string &s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the command through the shell and collects its standard output only; callers must quote
// their arguments with shell_quote.
std::string command_output(const std::string &cmd, int *status) {
    std::string out;
    FILE *p = popen(cmd.c_str(), "r");
    if (p == nullptr) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    // This is the raw wait status, not the exit code: 0 means a normal exit with code 0, and other
    // values need the WIFEXITED family of macros to read.
    int st = pclose(p);
    if (status != nullptr) *status = st;
    return out;
}

// The `<=` makes a final newline yield one more, empty, line: "a\nb\n" gives "a", "b" and "", and
// an empty pane gives a single empty line.
std::vector<std::string> lines_of(const std::string &pane) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos <= pane.size()) {
        size_t end = pane.find('\n', pos);
        if (end == std::string::npos) end = pane.size();
        out.push_back(pane.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

namespace {

// The colour an SGR list sets from position i (38 or 48 already read): "5;N" or
// "2;R;G;B"; i is left on the last parameter used.
std::string extended_colour(const std::vector<int> &p, size_t &i) {
    // For 38;5;196, `i` moves from the 38 to the 196 and the result is "256:196"; the caller's ++i
    // then goes on to the next code. Leaving `i` behind would have the 5 read as blink.
    if (i + 2 < p.size() && p[i + 1] == 5) {
        i += 2;
        return "256:" + std::to_string(p[i]);
    }
    if (i + 4 < p.size() && p[i + 1] == 2) {
        std::string c = "rgb:" + std::to_string(p[i + 2]) + "," + std::to_string(p[i + 3]) + "," +
                        std::to_string(p[i + 4]);
        i += 4;
        return c;
    }
    // An incomplete or unknown form leaves `i` where it was, so the parameters after it are read
    // as ordinary codes.
    return "?";
}

// Each letter appears at most once, so turning on a flag twice and off once leaves it off. Letters
// stand in the order they were turned on.
void set_flag(std::string &flags, char f, bool on) {
    const size_t at = flags.find(f);
    if (on && at == std::string::npos) flags += f;
    if (!on && at != std::string::npos) flags.erase(at, 1);
}

// Changes the pen step by step from left to right, so later codes win: 1;0;4 ends with underline
// alone, because the 0 clears what came before it.
void apply_sgr(PaneCell &pen, const std::vector<int> &p) {
    // A sequence without parameters, ESC [ m, is a full reset, the same as a single 0.
    if (p.empty()) {
        pen = PaneCell{};
        return;
    }
    for (size_t i = 0; i < p.size(); ++i) {
        const int v = p[i];
        if (v == 0) {
            pen = PaneCell{};
        } else if (v == 1 || v == 2 || v == 3 || v == 4 || v == 5 || v == 7) {
            // The string is indexed by code: 1 gives 'b', 4 gives 'u', 7 gives 'r'. The blank
            // holds the place of code 6, which the condition above leaves out.
            set_flag(pen.flags, "bdiuk r"[v - 1], true);
        } else if (v == 22) {
            // SGR has one code for ending both bold and faint, so both flags go.
            set_flag(pen.flags, 'b', false);
            set_flag(pen.flags, 'd', false);
        } else if (v == 23 || v == 24 || v == 25 || v == 27) {
            // Indexed from 23: 24 gives 'u' and 27 gives 'r', with the blank in the place of 26.
            set_flag(pen.flags, "iuk r"[v - 23], false);
        } else if (v >= 30 && v <= 37) {
            pen.fg = "16:" + std::to_string(v - 30);
        } else if (v >= 90 && v <= 97) {
            // Bright colours follow the eight plain ones in the same numbering: 94 becomes
            // "16:12", while 34 is "16:4".
            pen.fg = "16:" + std::to_string(v - 90 + 8);
        } else if (v >= 40 && v <= 47) {
            pen.bg = "16:" + std::to_string(v - 40);
        } else if (v >= 100 && v <= 107) {
            pen.bg = "16:" + std::to_string(v - 100 + 8);
        } else if (v == 38) {
            pen.fg = extended_colour(p, i);
        } else if (v == 48) {
            pen.bg = extended_colour(p, i);
        } else if (v == 39) {
            pen.fg = "default";
        } else if (v == 49) {
            pen.bg = "default";
        }
    }
}

} // namespace

// Walks the capture once with a running pen: escape sequences change the pen, and each character
// is stored as a copy of the pen with its own `ch`. The pen is kept across newlines, so a colour
// set on one row still holds on the next until a sequence changes it.
PaneCells parse_pane(const std::string &captured) {
    PaneCells rows(1);
    PaneCell pen;
    size_t i = 0;
    while (i < captured.size()) {
        const unsigned char c = static_cast<unsigned char>(captured[i]);
        if (c == '\n') {
            rows.emplace_back();
            ++i;
            continue;
        }
        if (c == 0x1B && i + 1 < captured.size() && captured[i + 1] == '[') {
            // A CSI sequence: its parameters up to the final byte; only SGR counts.
            size_t j = i + 2;
            std::vector<int> params;
            // -1 marks a parameter with no digits yet, which is stored as 0 when a separator
            // follows: ESC [ ; 1 m gives 0 and 1, a reset and then bold.
            int v = -1;
            while (j < captured.size() && (captured[j] == ';' || captured[j] == ':' ||
                                           (captured[j] >= '0' && captured[j] <= '9'))) {
                if (captured[j] == ';' || captured[j] == ':') {
                    params.push_back(v < 0 ? 0 : v);
                    v = -1;
                } else {
                    // Builds the number digit by digit: for "38", v goes from -1 to 3 to 38.
                    v = (v < 0 ? 0 : v * 10) + (captured[j] - '0');
                }
                ++j;
            }
            if (v >= 0) params.push_back(v);
            if (j < captured.size() && captured[j] == 'm') apply_sgr(pen, params);
            // Continues after the final byte, whether or not the sequence was an SGR one.
            i = j + 1;
            continue;
        }
        if (c == 0x1B) { // another escape (a character set, a string): skipped
            i += 2;
            continue;
        }
        // One character: a whole UTF-8 sequence.
        size_t n = 1;
        // The lead byte tells the length of the sequence: 0xE2, which begins the box characters,
        // means three bytes. Taking them together gives one cell per character and keeps columns
        // aligned.
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        PaneCell cell = pen;
        const std::string b = cp437(captured.substr(i, n));
        cell.ch = b.empty() ? '?' : b[0];
        rows.back().push_back(cell);
        i += n;
    }
    // The newline that ends the last row has opened another, empty one; it is dropped so that the
    // row count matches the pane.
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

// The server's socket is in the scratch folder, which goes with the server; a folder
// too deep for a socket's path (at most 107 bytes) takes a name in tmux's own folder.
Tmux::Tmux(int rows, int cols)
    : socket_((conf_.path() / "socket").string()), rows_(rows), cols_(cols) {
    // Kept below the system's limit. The replacement name has no leading '/', which is how base()
    // and the destructor tell a named socket from a path. The process id keeps test programs
    // running side by side on separate servers.
    constexpr size_t kMaxSocketPath = 100;
    if (socket_.size() > kMaxSocketPath)
        socket_ = "winlib-demo-" + std::to_string(getpid()) + "-" + std::to_string(rows);
    // Each bell the pane rings adds a line to a file (tmux's bell hook).
    std::ofstream(conf_.path() / "tmux.conf") << "set -g status off\n"
                                              << "set -g default-terminal screen-256color\n"
                                              << "set -g monitor-bell on\n"
                                              << "set -g bell-action any\n"
                                              << "set-hook -g alert-bell \"run-shell 'echo >> "
                                              << (conf_.path() / "bells").string() << "'\"\n";
}

Tmux::~Tmux() {
    // The server is stopped in the destructor's body, before the members are destroyed, because
    // the socket and the bell file lie in the folder of conf_. Its error output is discarded,
    // since the server may already have ended.
    command_output(base() + " kill-server 2>/dev/null");
    // tmux leaves a named server's socket in its own folder when the server ends.
    if (socket_.front() != '/') {
        // Follows tmux's own rule for the place: TMUX_TMPDIR, or /tmp when that is unset or empty,
        // then a folder named after the user id. The error_code form keeps a failed removal from
        // throwing in a destructor.
        const char *tmp = std::getenv("TMUX_TMPDIR");
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
                                    ("tmux-" + std::to_string(getuid())) / socket_,
                                ec);
    }
}

// Begins every tmux command here, so that all of them reach this private server and not one the
// user is running: -S takes a socket path, -L a name in tmux's own folder.
std::string Tmux::base() const {
    return (socket_.front() == '/' ? "tmux -S " : "tmux -L ") + shell_quote(socket_);
}

// tmux reads the -f file only when the server starts, so the constructor must have written it by
// now. The session is detached with a fixed size, and its name, "show", is the target of the later
// commands. The status is that of tmux, not of the command running in the session.
bool Tmux::start(const std::string &shell_command) {
    int st = 0;
    command_output(base() + " -f " + shell_quote((conf_.path() / "tmux.conf").string()) +
                       " new-session -d -x " + std::to_string(cols_) + " -y " +
                       std::to_string(rows_) + " -s show " + shell_quote(shell_command),
                   &st);
    return st == 0;
}

std::string Tmux::capture() {
    return command_output(base() + " capture-pane -p -t show");
}

PaneCells Tmux::capture_cells() {
    // -e adds the escape sequences that parse_pane reads, and -N keeps trailing spaces, so
    // coloured blanks at the end of a row still come back as cells.
    return parse_pane(command_output(base() + " capture-pane -e -N -p -t show"));
}

// Takes a tmux format such as #{cursor_x} and gives its value without the newline tmux adds, ready
// to compare.
std::string Tmux::display(const std::string &format) {
    std::string out = command_output(base() + " display -p -t show " + shell_quote(format));
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// The text goes to the shell unquoted, so one call can send several keys, as in "Down Enter"; a
// key that is special to the shell must be quoted by the caller.
void Tmux::keys(const std::string &tmux_keys) {
    command_output(base() + " send-keys -t show " + tmux_keys);
    std::this_thread::sleep_for(250ms); // a lone Esc is told from a sequence by a pause
}

// The count runs from the start of the server, so compare two readings to see the bells of one
// step. Before the first bell there is no file, and the result is 0.
int Tmux::bells() {
    std::ifstream in(conf_.path() / "bells");
    int n = 0;
    std::string line;
    while (std::getline(in, line))
        ++n;
    return n;
}

// All the texts must be present in the same capture, in any order; having appeared one after
// another is not enough. The pane is read about every 50 ms, and the exception carries the last
// capture to show where the program stood.
std::string Tmux::wait_for(std::initializer_list<std::string> texts, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    std::string pane;
    while (std::chrono::steady_clock::now() < end) {
        pane = capture();
        bool all = true;
        for (const std::string &t : texts)
            all = all && pane.find(t) != std::string::npos;
        if (all) return pane;
        std::this_thread::sleep_for(50ms);
    }
    std::string want;
    for (const std::string &t : texts)
        want += "\"" + t + "\" ";
    // Nothing after this step can work: end the test here.
    throw std::runtime_error("the pane never showed " + want + "\n" + pane);
}

void Tmux::skip_pause(const std::string &text, const std::string &next) {
    wait_for({text});
    // Looks at the pane afresh, because the pause may have run out by itself; an Escape sent then
    // would go to the next screen and could close it.
    if (capture().find(next) == std::string::npos) keys("Escape");
    wait_for({next});
}

} // namespace demo
