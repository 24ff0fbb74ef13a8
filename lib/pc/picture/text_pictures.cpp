// text_pictures.cpp: the HTML and SVG pictures: every cell in its colours, the
// characters as Unicode text that can be selected and searched.
#include <cstdio>

#include "pc/cp437.h"
#include "pc/picture/picture_writer.h"

namespace pc::picture {
namespace {

// Serves as the CSS and SVG font size, and in SVG also places the baseline: 16 - 1 = 15 pixels
// below the top of a row.
constexpr int kFontPixels = 16;
constexpr int kCursorPixels = 3; // the cursor's underline in the text pictures

// Takes a code page 437 byte, not UTF-8, and appends one visible character. An entity also counts
// as one character, which the x lists in svg_picture rely on.
void append_escaped(std::string &out, uint8_t ch) {
    switch (ch) {
    case '&': out += "&amp;"; return;
    case '<': out += "&lt;"; return;
    case '>': out += "&gt;"; return;
    case '"': out += "&quot;"; return;
    default: append_cp437_utf8(out, ch);
    }
}

// Builds one .fN and one .bN rule for each of the 16 colours, so a cell's span only has to name
// two classes.
std::string palette_css() {
    std::string css;
    for (int i = 0; i < 16; ++i) {
        std::string c = hex_color(term::kVgaPalette[i]);
        css += ".f" + std::to_string(i) + "{color:" + c + "}.b" + std::to_string(i) +
               "{background:" + c + "}\n";
    }
    return css;
}

// Only the yes or no of cursor_lines matters here. The scan lines it fills in are dropped, because
// the text pictures draw a bar of fixed height whatever the cursor's shape.
bool cursor_at(const Shot &s, int r, int c) {
    int first, last;
    return r == s.cursor_row && c == s.cursor_col && cursor_lines(s, s.char_height, first, last);
}

} // namespace

// For a text screen, chars and attrs must hold rows x cols entries, since ch() and attr() do not
// check their index.
std::string html_picture(const Shot &s, const std::string &title) {
    if (s.graphics) return pixel_html(s, title);
    std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
    // Sending every byte through append_escaped would turn each byte of a multibyte character into
    // a separate code page 437 character.
    for (char c : title) // UTF-8 as it is, the markup characters escaped
        if (c == '<' || c == '>' || c == '&' || c == '"')
            append_escaped(out, uint8_t(c));
        else
            out += c;
    // The fixed width and hidden overflow of a span keep the columns aligned when a glyph is wider
    // than its cell. The cursor is an inset shadow, which takes no room in the layout and follows
    // the cell's text colour.
    out += "</title>\n<style>\nbody{margin:0;background:#000}\n"
           ".screen{display:inline-block;padding:0;font-family:'DejaVu Sans Mono',monospace;"
           "font-size:" +
           std::to_string(kFontPixels) + "px;line-height:" + std::to_string(kTextCellHeight) +
           "px}\n"
           ".screen div{height:" +
           std::to_string(kTextCellHeight) +
           "px;white-space:pre}\n.screen span{display:inline-block;width:" +
           std::to_string(kTextCellWidth) + "px;height:" + std::to_string(kTextCellHeight) +
           "px;text-align:center;overflow:hidden;vertical-align:top}\n"
           ".u{text-decoration:underline}\n.cursor{box-shadow:inset 0 -" +
           std::to_string(kCursorPixels) + "px currentColor}\n" + palette_css() +
           "</style></head>\n<body><div class=\"screen\">\n";
    for (int r = 0; r < s.rows; ++r) {
        out += "<div>";
        for (int c = 0; c < s.cols; ++c) {
            CellLook l = cell_look(s, s.attr(r, c));
            // An underlined cell of colour 7 on 1 gets the class "f7 b1 u". No white space may go
            // between spans, because the row's white-space:pre would show it.
            out += "<span class=\"f" + std::to_string(l.fg_index) + " b" +
                   std::to_string(l.bg_index) + (l.underline ? " u" : "") +
                   (cursor_at(s, r, c) ? " cursor" : "") + "\">";
            append_escaped(out, s.ch(r, c));
            out += "</span>";
        }
        out += "</div>\n";
    }
    out += "</div></body></html>\n";
    return out;
}

std::string svg_picture(const Shot &s) {
    if (s.graphics) return pixel_svg(s);
    int w = s.cols * kTextCellWidth, h = s.rows * kTextCellHeight;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " +
                      std::to_string(w) + " " + std::to_string(h) +
                      "\" font-family=\"DejaVu Sans Mono, monospace\" font-size=\"" +
                      std::to_string(kFontPixels) + "\">\n";
    // Backgrounds: one rectangle per run of a colour along a row.
    for (int r = 0; r < s.rows; ++r) {
        // The step is c = end at the bottom. With colour 1 in columns 0-9 and colour 0 in 10-79, c
        // goes 0, 10, 80 and the row takes two rectangles.
        for (int c = 0; c < s.cols;) {
            int bg = cell_look(s, s.attr(r, c)).bg_index, end = c + 1;
            // The column test must come first: past the last column, attr() would read the next
            // row, or beyond the vector on the last one.
            while (end < s.cols && cell_look(s, s.attr(r, end)).bg_index == bg)
                ++end;
            out += "<rect x=\"" + std::to_string(c * kTextCellWidth) + "\" y=\"" +
                   std::to_string(r * kTextCellHeight) + "\" width=\"" +
                   std::to_string((end - c) * kTextCellWidth) + "\" height=\"" +
                   std::to_string(kTextCellHeight) + "\" fill=\"" +
                   hex_color(term::kVgaPalette[bg]) + "\"/>\n";
            c = end;
        }
    }
    // Characters: one text per run of a foreground colour, each character placed in its cell.
    for (int r = 0; r < s.rows; ++r) {
        // This is a second pass because SVG paints in document order: a background written later
        // would cover any part of a glyph that reaches into the next cell.
        for (int c = 0; c < s.cols;) {
            CellLook l = cell_look(s, s.attr(r, c));
            int end = c + 1;
            // A change of background does not end a run, since the rectangles are already painted.
            while (end < s.cols && cell_look(s, s.attr(r, end)).fg_index == l.fg_index &&
                   cell_look(s, s.attr(r, end)).underline == l.underline)
                ++end;
            // One x per character keeps the columns exact whatever the font's own advance. The + 1
            // sets each character a pixel in from its cell's left edge.
            std::string xs;
            for (int i = c; i < end; ++i) {
                if (i > c) xs += ' ';
                xs += std::to_string(i * kTextCellWidth + 1);
            }
            // Without xml:space="preserve" runs of blanks would collapse, and the remaining
            // characters would take the wrong entries of the x list.
            out += "<text xml:space=\"preserve\" x=\"" + xs + "\" y=\"" +
                   std::to_string(r * kTextCellHeight + kFontPixels - 1) + "\" fill=\"" +
                   hex_color(l.fg) + "\"" + (l.underline ? " text-decoration=\"underline\"" : "") +
                   ">";
            for (int i = c; i < end; ++i)
                append_escaped(out, s.ch(r, i));
            out += "</text>\n";
            c = end;
        }
    }
    // The position is compared with itself, so cursor_lines alone decides. The bar comes last to
    // lie over the text, its top kCursorPixels above the lower edge of the cell.
    if (cursor_at(s, s.cursor_row, s.cursor_col)) {
        CellLook l = cell_look(s, s.attr(s.cursor_row, s.cursor_col));
        out += "<rect class=\"cursor\" x=\"" + std::to_string(s.cursor_col * kTextCellWidth) +
               "\" y=\"" + std::to_string((s.cursor_row + 1) * kTextCellHeight - kCursorPixels) +
               "\" width=\"" + std::to_string(kTextCellWidth) + "\" height=\"" +
               std::to_string(kCursorPixels) + "\" fill=\"" + hex_color(l.fg) + "\"/>\n";
    }
    out += "</svg>\n";
    return out;
}

} // namespace pc::picture
