// dump_reader.cpp: parsing dump text: headers, character lines (UTF-8 code page
// 437) and the attribute block.
#include "pc/picture/dump_reader.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <string_view>
#include <unistd.h>

#include "pc/cp437.h"
#include "pc/headless/pixel_dump.h"

namespace pc::picture {
namespace {

// Turns dump text into DumpScreen records. read_bounded loads a file under size limits; read_dump
// first checks the line ends and lengths of the whole text, then has read_screen take one screen
// after another from a shared Lines cursor. Each step leaves that cursor on the first line it did
// not use, which is where read_dump expects the next header. A failure returns false up the chain
// with a message naming the line, and read_dump_file puts the path in front.
constexpr const char *kHeader = "=== ";
constexpr const char *kAttrHeader = "--- attributes";

// The text's lines, taken one at a time as the parse goes on: a bad line ends the
// parse before the rest of a large input is looked at.
struct Lines {
    // A view, not a copy: the string given to read_dump has to outlive the cursor.
    std::string_view text;
    size_t pos = 0;  // where the current line starts
    size_t end = 0;  // where it ends (its line feed, or the end of the text)
    size_t at = 0;   // its number, from 0
    std::string cur; // the current line, without its line end
    // Tests the position, not the line, because a blank line inside the text also leaves `cur`
    // empty.
    bool done() const { return pos >= text.size(); }
    const std::string &peek() const { return cur; }
    void load() {
        if (done()) return cur.clear();
        end = std::min(text.find('\n', pos), text.size());
        cur.assign(text.substr(pos, end - pos));
    }
    void next() {
        // Steps over the line feed. The clamp matters for a last line without one: in "ab\ncd" the
        // second line ends at 5, and pos becomes 5 rather than 6.
        pos = std::min(end + 1, text.size());
        ++at;
        load();
    }
};

// Takes a line number counted from 0 and prints it from 1. It returns false so that callers can
// return its result directly.
bool fail(std::string &error, size_t line, const std::string &what) {
    // The whole message is built before the assignment, so `what` may be `error` itself, as
    // read_screen passes it for pixel errors.
    error = "line " + std::to_string(line + 1) + ": " + what;
    return false;
}

bool parse_int(const std::string &s, int &out) {
    // Nine digits at most keep the value within 999999999, so the sum below cannot overflow a
    // 32-bit int. Signs and spaces are refused too, and `out` keeps its value on failure.
    if (s.empty() || s.size() > 9) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// Splits at the first separator; a second one makes parse_int refuse the rest, as in "1,2,3". For
// a size, "80x25" gives 80 and 25, while "25,80" has no 'x' and fails before either number is
// touched, so the caller can try the comma form next.
bool parse_pair(const std::string &s, int &a, int &b, char between = ',') {
    size_t sep = s.find(between);
    return sep != std::string::npos && parse_int(s.substr(0, sep), a) &&
           parse_int(s.substr(sep + 1), b);
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The header's words; rows/cols stay 0 when it does not give them.
bool parse_header(const std::string &line, DumpScreen &d, int &rows, int &cols) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (line.rfind(kHeader, 0) != 0) return false;
    std::istringstream in(line.substr(4));
    std::string word;
    if (!(in >> word) || !parse_int(word, d.number)) return false;
    in >> d.why;
    Shot &s = d.shot;
    // Words without '=' and unknown keys are passed over, and most values that do not parse leave
    // their field alone. Only a bad pixel size or a bad digit in a mode rejects the header.
    while (in >> word) {
        size_t eq = word.find('=');
        if (eq == std::string::npos) continue;
        std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        int a = 0, b = 0;
        if (key == "cursor" && parse_pair(value, a, b)) s.cursor_row = a, s.cursor_col = b;
        if (key == "cursor_shape" && parse_pair(value, a, b))
            s.cursor_start = uint8_t(a), s.cursor_end = uint8_t(b);
        if (key == "blink" && parse_int(value, a)) s.blink = a != 0;
        if (key == "mono" && parse_int(value, a)) s.mono = a != 0;
        // height_given keeps read_screen from replacing this height with one derived from the row
        // count.
        if (key == "char_height" && parse_int(value, a)) s.char_height = a, d.height_given = true;
        if (key == "rows" && parse_int(value, a)) rows = a;
        if (key == "cols" && parse_int(value, a)) cols = a;
        // The library writes size=COLSxROWS; size=ROWS,COLS is taken as well.
        if (key == "size" && (parse_pair(value, b, a, 'x') || parse_pair(value, a, b)))
            rows = a, cols = b;
        if (key == "pixels") {
            if (!parse_pair(value, s.frame.width, s.frame.height, 'x')) return false;
            s.graphics = true;
        }
        // Allows one to four digits after "0x", so the mode fits 16 bits: "0x13" gives 1, then 1 *
        // 16 + 3 = 19.
        if (key == "mode" && value.size() > 2 && value.size() <= 6 && value.rfind("0x", 0) == 0) {
            uint16_t mode = 0;
            for (size_t i = 2; i < value.size(); ++i) {
                const int h = hex_digit(value[i]);
                if (h < 0) return false;
                mode = uint16_t(mode * 16 + h);
            }
            s.frame.mode = mode;
        }
    }
    return true;
}

// One line of characters as code page 437 bytes; false when it is not UTF-8 of
// code page 437 characters.
bool decode_row(const std::string &line, std::vector<uint8_t> &out) {
    // An empty line succeeds with no bytes; read_screen rejects the empty row itself.
    out.clear();
    for (size_t i = 0; i < line.size();) {
        char32_t cp = 0;
        size_t n = decode_utf8(line.data() + i, line.size() - i, cp);
        // Dumps show every character as its glyph: control characters are no screen text.
        int ch = n && cp >= 0x20 && cp != 0x7F ? cp437_from_unicode(cp) : -1;
        if (ch < 0) return false;
        out.push_back(uint8_t(ch));
        i += n;
    }
    return true;
}

// Expects s.attrs to hold rows * cols cells already. Each cell is two hex digits, high half first:
// "1F" is 1 * 16 + 15 = 31.
bool read_attrs(Lines &ls, Shot &s, std::string &error) {
    for (int r = 0; r < s.rows; ++r, ls.next()) {
        if (ls.done()) return fail(error, ls.at, "the attributes are cut short");
        const std::string &line = ls.peek();
        if (line.size() != size_t(s.cols) * 2)
            return fail(error, ls.at,
                        "an attribute line of " + std::to_string(line.size()) +
                            " digits on a screen " + std::to_string(s.cols) + " wide");
        for (int c = 0; c < s.cols; ++c) {
            int hi = hex_digit(line[size_t(2 * c)]), lo = hex_digit(line[size_t(2 * c + 1)]);
            if (hi < 0 || lo < 0) return fail(error, ls.at, "not a hex attribute");
            s.attrs[size_t(r * s.cols + c)] = uint8_t(hi * 16 + lo);
        }
    }
    return true;
}

// The text modes: 25 lines (43 on an EGA, 50 on a VGA) of 40 or 80 characters.
bool standard_size(int rows, int cols) {
    return (rows == 25 || rows == 43 || rows == 50) && (cols == 40 || cols == 80);
}

bool read_screen(Lines &ls, DumpScreen &d, std::string &error) {
    // Kept for errors about the screen as a whole, which name its header although the cursor has
    // moved on by then.
    size_t head = ls.at;
    int rows = 0, cols = 0;
    if (!parse_header(ls.peek(), d, rows, cols)) return fail(error, head, "a malformed header");
    ls.next();
    Shot &s = d.shot;
    if (s.graphics) {
        d.has_attrs = true; // a graphics screen has its colours whatever the dump's setting
        // The palette's and the pixels' lines, as many as the header's size asks for.
        constexpr size_t kBlockLines = 18; // the two headings and the 16 palette lines
        // The height comes from the header, so it is clamped before it decides how many lines are
        // copied: a height of 200 asks for 218.
        const size_t want = kBlockLines + size_t(std::clamp(s.frame.height, 0, kMaxDumpHeight));
        const size_t first = ls.at;
        std::vector<std::string> block;
        while (!ls.done() && block.size() < want) {
            block.push_back(ls.peek());
            ls.next();
        }
        size_t at = 0;
        // `first` turns the index within the block back into a line of the dump.
        if (!parse_pixels(block, at, s.frame, error)) return fail(error, first + at, error);
        return true;
    }
    std::vector<std::vector<uint8_t>> text;
    std::vector<uint8_t> row;
    while (!ls.done() && ls.peek().rfind(kHeader, 0) != 0 && ls.peek() != kAttrHeader) {
        if (!decode_row(ls.peek(), row) || row.empty())
            return fail(error, ls.at, "not a line of screen text");
        // The first row sets the width that the others must match.
        if (!text.empty() && row.size() != text[0].size())
            return fail(error, ls.at,
                        "a line of " + std::to_string(row.size()) + " characters after lines of " +
                            std::to_string(text[0].size()));
        text.push_back(row);
        if (text.size() > size_t(kMaxShotRows))
            return fail(error, ls.at, "more than " + std::to_string(kMaxShotRows) + " lines");
        ls.next();
    }
    if (text.empty()) return fail(error, head, "a screen without lines");
    s.rows = int(text.size()), s.cols = int(text[0].size());
    // Zero means the header did not give that dimension, so only given ones are compared.
    if ((rows && rows != s.rows) || (cols && cols != s.cols))
        return fail(error, head, "the header's size does not match the screen's lines");
    if (s.cols < 1 || s.cols > kMaxShotCols || s.rows > kMaxShotRows)
        return fail(error, head, "a screen of impossible size");
    // Without a row count in the header, only a standard size shows that the screen is whole: 24
    // lines of 80 are refused here, but pass if the header says rows=24.
    if (!rows && !standard_size(s.rows, s.cols))
        return fail(error, head,
                    "a screen of " + std::to_string(s.rows) + " lines of " +
                        std::to_string(s.cols) + " (a text mode has 25, 43 or 50 of 40 or 80)");
    if (!d.height_given) s.char_height = s.rows > 25 ? 8 : 16;
    s.chars.clear();
    for (auto &t : text)
        s.chars.insert(s.chars.end(), t.begin(), t.end());
    // Sizes the array that read_attrs fills, and leaves light grey on black where the dump has no
    // attributes.
    s.attrs.assign(s.chars.size(), 0x07);
    d.has_attrs = !ls.done() && ls.peek() == kAttrHeader;
    if (d.has_attrs) {
        ls.next();
        if (!read_attrs(ls, s, error)) return false;
    }
    return true;
}

} // namespace

// `screens` is emptied first, but on failure it keeps the screens read before the bad one.
bool read_dump(const std::string &text, std::vector<DumpScreen> &screens, std::string &error) {
    Lines ls;
    ls.text = text;
    ls.load();
    screens.clear();
    if (ls.done() || ls.peek().rfind(kHeader, 0) != 0)
        return fail(error, 0, "not a screen dump (no \"=== \" header)");
    // Every line is checked against the longest a screen has before it is parsed.
    for (size_t pos = 0, line = 0; pos < text.size(); ++line) {
        // Every line needs its line feed, the last one included; a missing one is taken as a sign
        // of a truncated dump.
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            return fail(error, line, "the dump is cut short (no line end)");
        if (end - pos > kMaxDumpLineBytes)
            return fail(error, line, "a line longer than any screen's");
        pos = end + 1;
    }
    int text_attrs = -1; // whether the text screens have their attributes: all or none
    while (!ls.done()) {
        DumpScreen d;
        size_t head = ls.at;
        if (ls.peek().rfind(kHeader, 0) != 0)
            return fail(error, head, "a line after the screen that starts no screen");
        if (!read_screen(ls, d, error)) return false;
        if (!d.shot.graphics) {
            // The first text screen decides for all later ones; graphics screens take no part.
            if (text_attrs < 0) text_attrs = d.has_attrs;
            if (text_attrs != int(d.has_attrs))
                return fail(error, head, "a screen without its attributes (the dump is cut short)");
        }
        screens.push_back(std::move(d));
    }
    return true;
}

bool read_dump_file(const std::string &path, std::vector<DumpScreen> &screens, std::string &error) {
    std::string text;
    if (!read_bounded(path, text, error)) return false;
    if (!read_dump(text, screens, error)) {
        // Only parse errors get the path here, since read_bounded already names it in its own.
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool read_bounded(const std::string &path, std::string &text, std::string &error) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read '" + path + "': " + strerror(errno);
        return false;
    }
    text.clear();
    char buf[1 << 16];
    size_t line_start = 0, line = 0;
    bool ok = true;
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        // A signal interrupted the read before any data came, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read '" + path + "': " + strerror(errno);
            ok = false;
            break;
        }
        if (n == 0) break;
        // Checked before appending, so the text never grows past the limit, whatever kind of file
        // the path names.
        if (text.size() + size_t(n) > kMaxDumpBytes) {
            error = "'" + path + "' is larger than a dump may be (" +
                    std::to_string(kMaxDumpBytes >> 20) + " MiB)";
            ok = false;
            break;
        }
        size_t from = text.size();
        text.append(buf, size_t(n));
        // Scans only the new bytes. line_start and line carry over between reads, so a line split
        // across two of them is still measured in full.
        for (size_t i = from; i < text.size(); ++i)
            if (text[i] == '\n') line_start = i + 1, ++line;
        // Looks only at the line still open at the end of the data, which stops an endless line
        // early; read_dump measures the finished ones.
        if (text.size() - line_start > kMaxDumpLineBytes) {
            error =
                path + ": line " + std::to_string(line + 1) + ": a line longer than any screen's";
            ok = false;
            break;
        }
    }
    close(fd);
    // A failed read leaves no partial text for the caller.
    if (!ok) text.clear();
    return ok;
}

} // namespace pc::picture
