// text_pictures_test.cpp: winlib-shot's HTML and SVG pictures parsed back give
// every dumped cell's character and colours (all 256 characters and attributes),
// and the cursor where it is.
#include <gtest/gtest.h>

#include <regex>

#include "pc/cp437.h"
#include "picture_support.h"
#include "showrun.h"

namespace {

using namespace pictest;
namespace fs = std::filesystem;

// Both parsers return cells in row-major order, index row * kCols + column, which is how the test
// looks them up. The cell width and height serve only the SVG side, where positions must be turned
// back into rows and columns: cell 7,33 starts at x=330, y=140.
constexpr int kRows = 25, kCols = 80, kCellW = 10, kCellH = 20;

// What a picture says of one cell.
struct Seen {
    // Stays -1 when the picture gives no single character for the cell; no byte has that value, so
    // the comparison fails instead of passing by chance.
    int ch = -1;
    std::string fg, bg; // "#rrggbb"
    bool cursor = false;
};

std::string unescape(std::string s) {
    static const std::pair<const char *, const char *> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    // The ampersand entity comes last, so that the & it produces cannot begin another entity:
    // "&amp;lt;" must end as "&lt;", not "<". Each replacement shortens the text, so the inner
    // loop ends.
    for (auto [from, to] : kEntities)
        for (size_t p; (p = s.find(from)) != std::string::npos;)
            s.replace(p, strlen(from), to);
    return s;
}

// Code page 437 bytes of UTF-8 text.
std::vector<int> cp437_of(const std::string &utf8) {
    std::vector<int> out;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        size_t n = pc::decode_utf8(utf8.data() + i, utf8.size() - i, cp);
        // No bytes decoded would leave i where it is and loop for ever, so the whole text is given
        // up; its cells then keep ch at -1.
        if (!n) return {};
        out.push_back(pc::cp437_from_unicode(cp));
        i += n;
    }
    return out;
}

std::string colour(int pc) {
    // Exactly "#rrggbb" and its terminating zero. The digits are lower case because the parsers
    // accept and compare only those.
    char buf[8];
    auto c = pc::term::kVgaPalette[pc];
    snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

// The HTML picture: a div a row, a span a cell, classes fN bN for the palette.
std::vector<Seen> parse_html(const std::string &html) {
    std::vector<Seen> cells;
    std::regex css(R"re(\.f(\d+)\{color:(#[0-9a-f]{6})\}\.b(\d+)\{background:(#[0-9a-f]{6})\})re");
    std::string fgs[16], bgs[16];
    // The mask keeps any class number inside the 16 entries. A class without a rule leaves an
    // empty string, which equals no palette colour.
    for (std::sregex_iterator it(html.begin(), html.end(), css), end; it != end; ++it)
        fgs[std::stoi((*it)[1]) & 15] = (*it)[2], bgs[std::stoi((*it)[3]) & 15] = (*it)[4];
    std::regex span(R"re(<span class="f(\d+) b(\d+)( u)?( cursor)?">([^<]*)</span>)re");
    for (std::sregex_iterator it(html.begin(), html.end(), span), end; it != end; ++it) {
        Seen s;
        std::vector<int> chars = cp437_of(unescape((*it)[5]));
        // A span must hold exactly one character; an empty or longer one is a wrong cell.
        s.ch = chars.size() == 1 ? chars[0] : -1;
        s.fg = fgs[std::stoi((*it)[1]) & 15], s.bg = bgs[std::stoi((*it)[2]) & 15];
        s.cursor = (*it)[4].matched;
        cells.push_back(s);
    }
    return cells;
}

// The SVG picture: background rectangles, then texts with a position per character.
std::vector<Seen> parse_svg(const std::string &svg) {
    // All cells exist from the start, so for SVG the size check proves nothing; a cell that was
    // not drawn shows up by its -1 or empty colours.
    std::vector<Seen> cells(size_t(kRows * kCols));
    // Division finds the cell from any point within it, so a cursor bar low in its cell still
    // counts: y=158 gives row 7. Positions off the screen go to a shared dummy that is never read
    // back.
    auto cell = [&](int x, int y) -> Seen & {
        static Seen none;
        int r = y / kCellH, c = x / kCellW;
        return r >= 0 && r < kRows && c >= 0 && c < kCols ? cells[size_t(r * kCols + c)] : none;
    };
    std::regex rect(
        R"re(<rect (class="cursor" )?x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="(#[0-9a-f]{6})"/>)re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), rect), end; it != end; ++it) {
        int x = std::stoi((*it)[2]), y = std::stoi((*it)[3]), w = std::stoi((*it)[4]);
        if ((*it)[1].matched) {
            cell(x, y).cursor = true;
            continue;
        }
        // One rectangle may cover a run of cells in a row: x=100 with w=30 sets columns 10, 11 and
        // 12. The height is not used.
        for (int dx = 0; dx < w; dx += kCellW)
            cell(x + dx, y).bg = (*it)[6];
    }
    std::regex text(
        R"re(<text xml:space="preserve" x="([\d ]+)" y="(\d+)" fill="(#[0-9a-f]{6})"[^>]*>([^<]*)</text>)re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), text), end; it != end; ++it) {
        std::vector<int> chars = cp437_of(unescape((*it)[4]));
        std::istringstream xs((*it)[1]);
        int y = std::stoi((*it)[2]);
        // Stops at the shorter of the two lists, so a character without a position leaves its cell
        // unset.
        for (size_t i = 0, x; i < chars.size() && xs >> x; ++i) {
            cell(int(x), y).ch = chars[i];
            cell(int(x), y).fg = (*it)[3];
        }
    }
    return cells;
}

struct Format {
    const char *ext;
    std::vector<Seen> (*parse)(const std::string &);
};

class TextPictures : public ::testing::TestWithParam<Format> {};

TEST_P(TextPictures, GiveBackEveryCharacterAndColour) {
    demo::TempDir dir;
    const int cursor_row = 7, cursor_col = 33;
    write_file(dir.path() / "dump", test_dump(kRows, cursor_row, cursor_col, false));
    fs::path out = dir.path() / (std::string("s.") + GetParam().ext);
    ASSERT_EQ(run_shot({"--last", dir.path() / "dump", out}), 0);
    std::vector<Seen> cells = GetParam().parse(read_file(out));
    // Must end the test here on a mismatch, since the loop below indexes by cell number.
    ASSERT_EQ(cells.size(), size_t(kRows * kCols));
    // Five wrong cells are enough to show a pattern without flooding the log with up to 2000.
    int wrong = 0;
    for (int i = 0; i < kRows * kCols && wrong < 5; ++i) {
        uint8_t ch = test_char(i), a = test_attr(i);
        int want_ch = ch == 0 ? ' ' : ch; // 00h is shown (and dumped) as a blank
        const Seen &s = cells[size_t(i)];
        bool cursor = i == cursor_row * kCols + cursor_col;
        // The foreground uses four bits, the background three; bit 7 is not part of the colour.
        // Attribute 9Eh wants palette entries 14 and 1. The cursor must be on its own cell and on
        // no other.
        if (s.ch != want_ch || s.fg != colour(a & 15) || s.bg != colour((a >> 4) & 7) ||
            s.cursor != cursor) {
            ADD_FAILURE() << "cell " << i / kCols << "," << i % kCols << ": char " << s.ch
                          << " (want " << want_ch << ") fg " << s.fg << " bg " << s.bg << " attr "
                          << std::hex << int(a) << " cursor " << s.cursor;
            ++wrong;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TextPictures,
                         ::testing::Values(Format{"html", parse_html}, Format{"svg", parse_svg}),
                         [](const auto &info) { return std::string(info.param.ext); });

} // namespace
