// viewer_fixture.cpp: the help viewer's fixture: scratch directory, help files,
// key scripts, and the parser of screen dumps back into cells.
#include "viewer_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pc/cp437.h"

namespace fs = std::filesystem;

namespace {

// The process id keeps test programs running at the same time apart. Within one process each call
// gives the same path, so options() and SetUp() agree on it.
std::string scratch_dir() {
    return (fs::temp_directory_path() / ("winlib_help_" + std::to_string(getpid()))).string();
}

// Decodes one dump row (UTF-8 of code page 437) into its bytes.
std::vector<uint8_t> decode_row(const std::string &line) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < line.size();) {
        char32_t cp = 0;
        size_t n = pc::decode_utf8(line.data() + i, line.size() - i, cp);
        // A byte that can't be decoded counts as one '?', so the loop moves on even over broken
        // input.
        if (n == 0) n = 1, cp = '?';
        const int b = pc::cp437_from_unicode(cp);
        out.push_back(static_cast<uint8_t>(b < 0 ? '?' : b));
        i += n;
    }
    return out;
}

} // namespace

// A negative len reads to the end of the row. Any other len isn't clipped, so col + len must stay
// within the row.
std::string Shown::text(int row, int col, int len) const {
    std::string s;
    const int end = len < 0 ? static_cast<int>(cells[row].size()) : col + len;
    for (int c = col; c < end; ++c)
        s += static_cast<char>(chr(row, c));
    return s;
}

void HelpViewerTest::SetUp() {
    dir_ = scratch_dir();
    // Clears what an earlier run with the same process id may have left.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    PcTest::SetUp();
}

void HelpViewerTest::TearDown() {
    pc::test::reset(); // a PC without the dump file, whose folder goes now
    // Step out of the scratch directory before it is removed, so the process keeps a valid current
    // directory.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir_);
}

pc::test::Options HelpViewerTest::options() const {
    pc::test::Options o;
    // Calls scratch_dir() because dir_ is still empty until SetUp() fills it.
    o.dump_path = scratch_dir() + "/screens.dump";
    o.dump_attrs = true;
    return o;
}

void HelpViewerTest::write_file(const std::string &name, const std::string &bytes) const {
    // Binary mode keeps CR LF and NUL bytes as given; the temporary stream closes at the end of
    // the statement, so the file is complete on return.
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
}

void HelpViewerTest::write_help(const std::vector<std::pair<std::string, long>> &entries,
                                const std::string &text) const {
    std::string ndx;
    for (const auto &[key, offset] : entries)
        ndx += key + "\n" + std::to_string(offset) + "\n";
    write_file("t.ndx", ndx);
    write_file("t.hlp", text);
}

long HelpViewerTest::after(const std::string &text, const std::string &key_line) {
    // For "%a%\ntext" and "%a%" the match is at 0, and 0 + 3 + 1 gives 4. The first match counts;
    // no match gives -1.
    const size_t at = text.find(key_line + "\n");
    return at == std::string::npos ? -1 : static_cast<long>(at + key_line.size() + 1);
}

void HelpViewerTest::keys(const std::string &script) {
    const std::string err = pc::test::set_script(script);
    ASSERT_EQ(err, "") << script;
}

std::vector<Shown> HelpViewerTest::shown() const {
    std::vector<Shown> screens;
    std::istringstream in(pc::test::dump_text());
    std::string line;
    Shown *cur = nullptr;
    bool attrs = false;
    int attr_row = 0;
    while (std::getline(in, line)) {
        if (line.rfind("=== ", 0) == 0) {
            screens.emplace_back();
            // Taken anew for each screen, since growing the vector can move the earlier ones.
            cur = &screens.back();
            std::istringstream head(line.substr(4));
            int n = 0;
            std::string cursor;
            head >> n >> cur->why >> cursor;
            std::sscanf(cursor.c_str(), "cursor=%d,%d", &cur->cursor_row, &cur->cursor_col);
            attrs = false;
            attr_row = 0;
        } else if (line == "--- attributes") {
            attrs = true;
        } else if (cur && !attrs) {
            std::vector<uint16_t> row;
            for (uint8_t ch : decode_row(line))
                row.push_back(ch);
            cur->cells.push_back(row);
        } else if (cur && attr_row < static_cast<int>(cur->cells.size())) {
            // Attribute lines pair with character rows by order.
            auto &row = cur->cells[attr_row++];
            for (size_t c = 0; c < row.size() && 2 * c + 1 < line.size(); ++c)
                row[c] |= static_cast<uint16_t>(std::stoi(line.substr(2 * c, 2), nullptr, 16) << 8);
        }
    }
    return screens;
}

Shown screen_now() {
    Shown s;
    s.why = "now";
    s.cursor_row = pc::test::cursor_row();
    s.cursor_col = pc::test::cursor_col();
    // Reads 25 x 80 cells whatever the screen mode, so rows past the 25th are left out.
    for (int r = 0; r < 25; ++r) {
        std::vector<uint16_t> row;
        for (int c = 0; c < 80; ++c)
            row.push_back(pc::test::cell(0, r, c));
        s.cells.push_back(row);
    }
    return s;
}
