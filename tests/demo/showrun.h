// showrun.h: running the demonstration programs on the headless PC: a key
// script in, the exit status, standard output and the dumped screens out.
#ifndef DEMO_SHOWRUN_H
#define DEMO_SHOWRUN_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

constexpr int kRows = 25;
constexpr int kCols = 80;

// One dumped screen: characters as code page 437 bytes, attributes when dumped.
struct Screen {
    int number = 0;
    std::string why;
    int cursor_row = 0, cursor_col = 0;
    int rows = kRows, cols = kCols; // as the dump's header says (80 x 25 unless it says)
    std::vector<std::string> chars; // rows strings of cols bytes
    std::vector<std::vector<uint8_t>> attrs;

    char ch(int row, int col) const { return chars[row][col]; }
    int attr(int row, int col) const { return attrs.empty() ? -1 : attrs[row][col]; }
    // n characters of a row from col (code page 437 bytes).
    std::string text(int row, int col, int n) const { return chars[row].substr(col, n); }
    bool contains(std::string_view cp437) const;
    // The screen as UTF-8 text, for failure messages and captures.
    std::string utf8() const;
};

// Expects the characters of `str` (code page 437) at (row, col) of a screen.
#define EXPECT_TEXT(s, row, col, str)                                                              \
    EXPECT_EQ((s).text((row), (col), static_cast<int>(std::string_view(str).size())),              \
              std::string(str))

// A rectangle of screen cells, rows top..bottom and columns left..right.
struct Rect {
    int top, left, bottom, right;
    bool holds(int row, int col) const {
        return row >= top && row <= bottom && col >= left && col <= right;
    }
};

// Cells (characters and attributes) where a and b differ outside every rect of
// `except`, described one a line, at most `limit` of them; empty when equal.
std::string differences(const Screen &a, const Screen &b, const std::vector<Rect> &except = {},
                        int limit = 8);

struct RunOptions {
    std::vector<std::string> args;
    std::string keys;          // key script text
    std::string adapter;       // WINLIB_ADAPTER; empty: the default
    std::string screen;        // WINLIB_SCREEN; empty: the default
    std::filesystem::path cwd; // working directory; empty: the show directory
    int timeout_secs = 240;
};

struct RunResult {
    int status = -1; // exit status, or 128 + signal
    std::string out, err;
    std::vector<Screen> screens;
    std::string dump; // the dump file's text

    // Index of the first screen from `from` on that contains the text, or -1.
    int find(std::string_view cp437, int from = 0) const;
};

std::filesystem::path show_dir();
std::filesystem::path show_program(const char *name);

// Runs a program headless with WINLIB_KEYS, WINLIB_DUMP and WINLIB_DUMP_ATTRS=1.
RunResult run_headless(const std::filesystem::path &program, const RunOptions &options);
// In a forked child: runs `program` with `args`, or ends the child with status 127.
[[noreturn]] void exec_program(const std::string &program, const std::vector<std::string> &args);

// A fresh directory under the system's temporary directory, removed at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::filesystem::path &path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Parses dump text into screens.
std::vector<Screen> parse_dump(std::string_view text);

// Code page 437 bytes of UTF-8 text (for expected texts written with box characters).
std::string cp437(std::string_view utf8);

} // namespace demo

#endif
