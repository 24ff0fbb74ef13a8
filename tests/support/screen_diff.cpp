// screen_diff.cpp: side-by-side HTML pages of two screens, their differences marked.
#include "screen_diff.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "pc/cp437.h"
#include "pc/picture/shot.h"

namespace screendiff {
namespace {

namespace fs = std::filesystem;

// Turns two cell buffers into a text list of their differences and an HTML page showing both
// screens. report calls describe first and lets its result decide whether write_page runs, so
// screens that agree leave no file behind. write_page names the file after the running test and
// calls screen twice with the buffers swapped, which marks each panel against the other. Cells are
// addressed row by row as r * cols + c throughout, and a non-empty mask limits which of them are
// compared.
fs::path folder() {
    const char *d = getenv("WINLIB_DIFF_DIR");
    return d && *d ? fs::path(d) : fs::temp_directory_path() / "winlib-screen-diffs";
}

// Outside a running test there is no test info and the name falls back to "screen". Slashes in the
// names of parameterised tests become underscores, so the result stays one file name and opens no
// subfolder.
std::string test_name() {
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "screen";
    // isalnum is undefined for negative values, hence the cast for bytes above 127.
    for (char &c : name)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    return name;
}

void screen(std::string &out, const char *title, const Cells &cells, const Cells &other, int rows,
            int cols, const std::vector<bool> &mask) {
    pc::picture::Shot shot; // colours as the adapter shows them (blinking: visible phase)
    out += "<div class=\"side\"><h2>" + std::string(title) + "</h2><div class=\"screen\">\n";
    for (int r = 0; r < rows; ++r) {
        out += "<div>";
        for (int c = 0; c < cols; ++c) {
            size_t i = size_t(r * cols + c);
            // Positions past the end of a short buffer are drawn as cell 0, so both panels keep
            // the full rows by cols shape.
            uint16_t v = i < cells.size() ? cells[i] : 0;
            auto look = pc::picture::cell_look(shot, uint8_t(v >> 8));
            bool counts = mask.empty() || mask[i];
            bool differs = counts && (i >= other.size() || other[i] != v);
            // The f and b classes carry palette indexes and match the style rules that write_page
            // generates for 0 to 15. Added to them is d for a compared cell that differs or x for
            // one the mask leaves out. The title shows row and column when the mouse rests on the
            // cell.
            out += "<span class=\"f" + std::to_string(look.fg_index) + " b" +
                   std::to_string(look.bg_index) +
                   (differs  ? " d"
                    : counts ? ""
                             : " x") +
                   "\" title=\"" + std::to_string(r) + "," + std::to_string(c) + "\">";
            uint8_t ch = uint8_t(v & 0xFF);
            // In element text only these two characters could be taken for markup, so the others
            // go straight to the UTF-8 conversion.
            if (ch == '<')
                out += "&lt;";
            else if (ch == '&')
                out += "&amp;";
            else
                pc::append_cp437_utf8(out, ch);
            out += "</span>";
        }
        out += "</div>\n";
    }
    out += "</div></div>\n";
}

// One cell as text: its character (in UTF-8, quoted) and its bytes.
std::string cell_text(uint16_t v) {
    std::string out = "'";
    uint8_t ch = uint8_t(v & 0xFF);
    if (ch < 0x20 || ch == 0x7F)
        out += '?'; // a control character would break the line; the byte follows
    else
        pc::append_cp437_utf8(out, ch);
    char bytes[16];
    // The format begins with the closing quote. A cell 0x0741 gives 'A' 41/07, the character byte
    // before the attribute.
    std::snprintf(bytes, sizeof bytes, "' %02X/%02X", ch, unsigned(v >> 8));
    return out + bytes;
}

} // namespace

std::string describe(const Cells &expected, const Cells &actual, int rows, int cols,
                     const std::vector<bool> &mask, int limit) {
    std::string out;
    int found = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            size_t i = size_t(r * cols + c);
            // With a mask shorter than the screen, the cells past its end are left out of the
            // comparison.
            if (!mask.empty() && (i >= mask.size() || !mask[i])) continue;
            uint16_t e = i < expected.size() ? expected[i] : 0;
            uint16_t a = i < actual.size() ? actual[i] : 0;
            if (e == a) continue;
            // The count goes up for every difference, also once the limit is reached, because the
            // closing line needs the total: 11 differences with a limit of 8 give 8 lines and "...
            // 3 more".
            if (found++ < limit)
                out += "(" + std::to_string(r) + "," + std::to_string(c) + "): expected " +
                       cell_text(e) + ", actual " + cell_text(a) + "\n";
        }
    }
    if (found > limit) out += "... " + std::to_string(found - limit) + " more\n";
    return out;
}

std::string report(const Cells &expected, const Cells &actual, int rows, int cols,
                   const std::vector<bool> &mask, int limit) {
    std::string out = describe(expected, actual, rows, cols, mask, limit);
    if (!out.empty()) out += "picture: " + write_page(expected, actual, rows, cols, mask) + "\n";
    return out;
}

std::string write_page(const Cells &expected, const Cells &actual, int rows, int cols,
                       const std::vector<bool> &mask) {
    // The counter separates several pages of one test, and the process id separates test processes
    // that share the folder.
    static std::atomic<int> count{0};
    std::error_code ec;
    // The error code keeps a failure here from throwing. If the folder is missing, opening the
    // file fails and the function returns an empty path.
    fs::create_directories(folder(), ec);
    fs::path path = folder() / (test_name() + "-" + std::to_string(getpid()) + "-" +
                                std::to_string(++count) + ".html");
    std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + test_name() +
                      "</title>\n<style>\nbody{background:#222;color:#eee;font-family:sans-serif}\n"
                      ".side{display:inline-block;margin:8px;vertical-align:top}\n"
                      ".screen{font-family:'DejaVu Sans Mono',monospace;font-size:16px}\n"
                      ".screen div{height:20px;white-space:pre}\n"
                      ".screen span{display:inline-block;width:10px;height:20px;"
                      "text-align:center;vertical-align:top;overflow:hidden}\n"
                      ".d{outline:2px solid #ff00ff;outline-offset:-2px}\n.x{opacity:0.4}\n";
    // One text and one background rule per palette entry, so the spans need class names only and
    // no colours of their own.
    for (int i = 0; i < 16; ++i) {
        std::string c = pc::picture::hex_color(pc::term::kVgaPalette[i]);
        out += ".f" + std::to_string(i) + "{color:" + c + "}.b" + std::to_string(i) +
               "{background:" + c + "}\n";
    }
    out += "</style></head><body>\n<p>Differing cells are outlined; cells left out of the "
           "comparison are faded.</p>\n";
    screen(out, "expected", expected, actual, rows, cols, mask);
    screen(out, "actual", actual, expected, rows, cols, mask);
    out += "</body></html>\n";
    std::ofstream f(path, std::ios::binary);
    f << out;
    return f ? path.string() : "";
}

} // namespace screendiff
