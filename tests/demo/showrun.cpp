// showrun.cpp: runs a demonstration program headless in a child process and
// reads back its screen dumps.
#include "showrun.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "pc/cp437.h"
#include "screen_diff.h"
#include "read_file.h"

namespace demo {
namespace fs = std::filesystem;

namespace {
// The stream is closed when this returns, so a child forked afterwards finds the whole key script
// on disk; binary mode keeps its line ends as given.
void write_file(const fs::path &p, std::string_view text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
} // namespace

// Each decoded character becomes exactly one byte, so an offset in the result is a screen column:
// a three-byte UTF-8 box character takes one place, as it does on the screen. Characters without a
// code page 437 equivalent become '?'.
std::string cp437(std::string_view utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        size_t n = pc::decode_utf8(utf8.data() + i, utf8.size() - i, cp);
        // Bytes that don't decode give one '?' each; stepping a single byte keeps the loop moving
        // and lets it pick up again at the next valid character.
        if (n == 0) {
            out += '?';
            i++;
            continue;
        }
        int b = cp == U' ' ? ' ' : pc::cp437_from_unicode(cp);
        out += static_cast<char>(b < 0 ? '?' : b);
        i += n;
    }
    return out;
}

// The search goes row by row, so text that wraps from one row to the next is not found. The text
// must already be in code page 437 bytes; pass box characters through cp437() first.
bool Screen::contains(std::string_view text) const {
    for (const std::string &row : chars)
        if (row.find(text) != std::string::npos) return true;
    return false;
}

std::string Screen::utf8() const {
    std::string out;
    for (const std::string &row : chars) {
        for (char c : row)
            pc::append_cp437_utf8(out, static_cast<uint8_t>(c));
        out += '\n';
    }
    return out;
}

// Walks a fixed 25 x 80 grid, so both screens must have at least that many rows and columns.
std::string differences(const Screen &a, const Screen &b, const std::vector<Rect> &except,
                        int limit) {
    screendiff::Cells ca, cb;
    std::vector<bool> mask;
    for (int r = 0; r < kRows; r++) {
        for (int c = 0; c < kCols; c++) {
            // Packs a cell into 16 bits, character low and attribute high: 'A' (0x41) with
            // attribute 0x1F gives 0x1F41. A screen without attributes returns -1, masked to 0xFF,
            // so two such screens are compared by their characters alone.
            ca.push_back(uint16_t(uint8_t(a.ch(r, c)) | (a.attr(r, c) & 0xFF) << 8));
            cb.push_back(uint16_t(uint8_t(b.ch(r, c)) | (b.attr(r, c) & 0xFF) << 8));
            // True means the cell is compared; lying inside any one of the excepted rectangles is
            // enough to leave it out.
            bool counts = true;
            for (const Rect &x : except)
                counts = counts && !x.holds(r, c);
            mask.push_back(counts);
        }
    }
    return screendiff::report(ca, cb, kRows, kCols, mask, limit);
}

// Splits the text into lines, then looks for "=== " headers. A header that can't be read is passed
// over, and its body lines are skipped in turn because they don't start a header.
std::vector<Screen> parse_dump(std::string_view text) {
    std::vector<Screen> screens;
    std::vector<std::string_view> lines;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    for (size_t i = 0; i < lines.size(); i++) {
        if (lines[i].substr(0, 4) != "=== ") continue;
        Screen s;
        char why[32] = "";
        std::string head(lines[i]);
        // All four fields must be read; the width of 31 leaves room in `why` for the terminating
        // null.
        if (sscanf(head.c_str(), "=== %d %31s cursor=%d,%d", &s.number, why, &s.cursor_row,
                   &s.cursor_col) != 4)
            continue;
        s.why = why;
        if (head.find(" pixels=") != std::string::npos) continue; // a graphics screen: no cells
        // The size is optional and gives columns first: " size=40x25" sets cols to 40 and rows to
        // 25. Without it the Screen defaults of 80 x 25 stay.
        if (size_t at = head.find(" size=");
            at != std::string::npos &&
            sscanf(head.c_str() + at, " size=%dx%d", &s.cols, &s.rows) != 2)
            continue;
        // `i` moves along with the rows read, so the outer loop resumes after this screen's body.
        // Stopping at the last line guards against a dump that was cut short.
        for (int r = 0; r < s.rows && i + 1 < lines.size(); r++) {
            std::string row = cp437(lines[++i]);
            // Pads or cuts the row to the screen's width, so that ch() can index any column even
            // where the dumped line is shorter.
            row.resize(size_t(s.cols), ' ');
            s.chars.push_back(row);
        }
        if (i + 1 < lines.size() && lines[i + 1] == "--- attributes") {
            i++;
            for (int r = 0; r < s.rows && i + 1 < lines.size(); r++) {
                std::string_view hex = lines[++i];
                // Two hex digits make one cell: "1F" is 1 * 16 + 15 = 31. Cells beyond the end of
                // a short line keep attribute 0.
                std::vector<uint8_t> row(size_t(s.cols), 0);
                for (int c = 0; c < s.cols && 2 * c + 1 < static_cast<int>(hex.size()); c++)
                    row[c] = static_cast<uint8_t>(hex_digit(hex[2 * c]) * 16 +
                                                  hex_digit(hex[2 * c + 1]));
                s.attrs.push_back(row);
            }
        }
        // A screen with too few character rows, as when the program was killed while dumping, is
        // dropped, so callers can rely on `rows` full strings.
        if (static_cast<int>(s.chars.size()) == s.rows) screens.push_back(std::move(s));
    }
    return screens;
}

// A negative `from` starts at screen 0, and one past the end gives -1. To look for a later
// occurrence, pass the previous result plus one.
int RunResult::find(std::string_view text, int from) const {
    for (int i = std::max(from, 0); i < static_cast<int>(screens.size()); i++)
        if (screens[i].contains(text)) return i;
    return -1;
}

fs::path show_dir() {
    return fs::path(WINLIB_SHOW_DIR);
}
fs::path show_program(const char *name) {
    return show_dir() / name;
}

TempDir::TempDir() {
    // mkdtemp writes the unique name over the six X's in place, so it needs this modifiable
    // string. If it fails, path_ stays empty and the destructor removes nothing.
    std::string tmpl = (fs::temp_directory_path() / "winlib-demo-XXXXXX").string();
    if (mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

void exec_program(const std::string &program, const std::vector<std::string> &args) {
    // argv_s owns the strings that argv points into, so it must not grow once the pointers are
    // taken. The program's own path goes first, as argv[0], and execv needs the closing null
    // pointer.
    std::vector<std::string> argv_s{program};
    argv_s.insert(argv_s.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &a : argv_s)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips destructors and the flushing of stdio buffers,
    // which belong to the parent: a child unwinding normally would delete the parent's TempDir.
    _exit(127);
}

// The script goes in and the results come out through files in a scratch directory that is deleted
// on return, so everything has to be read into the result before then.
RunResult run_headless(const fs::path &program, const RunOptions &options) {
    TempDir work;
    fs::path keys = work.path() / "keys.txt";
    fs::path dump = work.path() / "dump.txt";
    fs::path out = work.path() / "stdout.txt";
    fs::path err = work.path() / "stderr.txt";
    write_file(keys, options.keys);
    fs::path cwd = options.cwd.empty() ? show_dir() : options.cwd;

    RunResult result;
    pid_t pid = fork();
    if (pid == 0) {
        // The directory changes before the program is started, so a relative program path is
        // resolved against `cwd`, not the caller's directory. Status 126 marks a failed chdir, as
        // 127 marks a failed exec.
        if (chdir(cwd.c_str()) != 0) _exit(126);
        int in = open("/dev/null", O_RDONLY);
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(o, 1);
        dup2(e, 2);
        setenv("WINLIB_DISPLAY", "headless", 1);
        setenv("WINLIB_KEYS", keys.c_str(), 1);
        setenv("WINLIB_DUMP", dump.c_str(), 1);
        setenv("WINLIB_DUMP_ATTRS", "1", 1);
        // Unset rather than left alone, so that a value in the tester's own environment can't
        // change the run.
        if (options.adapter.empty())
            unsetenv("WINLIB_ADAPTER");
        else
            setenv("WINLIB_ADAPTER", options.adapter.c_str(), 1);
        if (options.screen.empty())
            unsetenv("WINLIB_SCREEN");
        else
            setenv("WINLIB_SCREEN", options.screen.c_str(), 1);
        unsetenv("WINLIB_PC_SHM");
        exec_program(program.string(), options.args);
    }
    // Without a child there is nothing to wait for; the result keeps status -1 and no screens.
    if (pid < 0) return result;

    // The steady clock keeps the limit right when the system time is changed during a run.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_secs);
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 while the child still runs, which lets the loop check the deadline
        // between sleeps of 5 ms.
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (r < 0 && errno != EINTR) break;
        if (std::chrono::steady_clock::now() > deadline) {
            // The second waitpid blocks until the killed child is reaped, so no zombie stays
            // behind and `status` holds the signal: a timeout is reported as 128 + 9 = 137.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.status = 128 + WTERMSIG(status);
    // Read only after the child has ended, when its files are complete; after a timeout they hold
    // what was written up to then.
    result.out = read_file(out);
    result.err = read_file(err);
    result.dump = read_file(dump);
    result.screens = parse_dump(result.dump);
    return result;
}

} // namespace demo
