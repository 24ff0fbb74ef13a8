// graph_text.cpp: the graphics library's text: the 8x8 font at any size (the
// stroked fonts drawn with it, scaled to about their size), both directions, the
// justification, textwidth and textheight.
#include <algorithm>
#include <cstring>

#include "dos/graph_state.h"

// The video BIOS's character sets (pc/rom_font.h, which the DOS names of this
// runtime's headers cannot be read beside): the library draws with the 8 x 8 set,
// as it carried a copy of its own.
namespace pc::rom_font {
const uint8_t *glyphs(int height);
}

namespace dos::graph {
namespace {

constexpr int kGlyph = 8;
constexpr int kMaxCharSize = 10;
constexpr int kMaxUserScale = 32; // a user size's largest factor

// Pixels a font pixel becomes, across and down.
void scale_of(int &sx_num, int &sx_den, int &sy_num, int &sy_den) {
    const State &s = state();
    if (s.text.charsize == USER_CHAR_SIZE) {
        sx_num = s.mult_x, sx_den = s.div_x, sy_num = s.mult_y, sy_den = s.div_y;
        return;
    }
    int k = s.text.charsize;
    // A stroked font of size 4 stands about 25 pixels: the 8x8 font three times.
    if (s.text.font != DEFAULT_FONT) k = std::max(1, (k * 3 + 2) / 4);
    sx_num = sy_num = k;
    sx_den = sy_den = 1;
}

int text_w(const char *text) {
    int n, d, m, e;
    scale_of(n, d, m, e);
    return int(strlen(text)) * kGlyph * n / d;
}

int text_h() {
    int n, d, m, e;
    scale_of(n, d, m, e);
    return kGlyph * m / e;
}

// Draws the text with its top left corner at (x, y) of the viewport, along the
// direction (vertical text runs upwards, its glyphs turned a quarter left).
void draw_text(int x, int y, const char *text) {
    const State &s = state();
    int n, d, m, e;
    scale_of(n, d, m, e);
    const int cw = kGlyph * n / d, ch = kGlyph * m / e;
    const bool vertical = s.text.direction == VERT_DIR;
    for (int i = 0; text[i]; ++i) {
        const uint8_t *glyph = pc::rom_font::glyphs(kGlyph) + size_t(uint8_t(text[i])) * kGlyph;
        for (int gy = 0; gy < ch; ++gy)
            for (int gx = 0; gx < cw; ++gx) {
                const int fy = gy * e / m, fx = gx * d / n;
                if (!(glyph[fy] & (0x80 >> fx))) continue;
                if (vertical)
                    plot(x + gy, y - i * cw - gx, s.colour);
                else
                    plot(x + i * cw + gx, y + gy, s.colour);
            }
    }
}

// The top left corner of text placed at (x, y) by the justification.
void justify(int x, int y, const char *text, int &left, int &top) {
    const State &s = state();
    const int w = text_w(text), h = text_h();
    if (s.text.direction == VERT_DIR) {
        // Along the text runs up the screen: the horizontal justification picks
        // the column, the vertical the run's extent.
        left = s.text.horiz == LEFT_TEXT ? x : s.text.horiz == CENTER_TEXT ? x - h / 2 : x - h + 1;
        top = s.text.vert == BOTTOM_TEXT ? y : s.text.vert == CENTER_TEXT ? y + w / 2 : y + w - 1;
        return;
    }
    left = s.text.horiz == LEFT_TEXT ? x : s.text.horiz == CENTER_TEXT ? x - w / 2 : x - w + 1;
    top = s.text.vert == TOP_TEXT ? y : s.text.vert == CENTER_TEXT ? y - h / 2 : y - h + 1;
}

} // namespace
} // namespace dos::graph

using namespace dos::graph;

extern "C" {

void settextstyle(int font, int direction, int charsize) {
    State &s = state();
    if (font < DEFAULT_FONT || font > BOLD_FONT) {
        s.result = grInvalidFontNum;
        return;
    }
    s.text.font = font;
    s.text.direction = direction == VERT_DIR ? VERT_DIR : HORIZ_DIR;
    s.text.charsize = std::clamp(charsize, 0, kMaxCharSize);
    if (s.text.charsize == USER_CHAR_SIZE && font == DEFAULT_FONT) s.text.charsize = 1;
}

void settextjustify(int horiz, int vert) {
    State &s = state();
    if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) {
        s.result = grError;
        return;
    }
    s.text.horiz = horiz, s.text.vert = vert;
}

void setusercharsize(int multx, int divx, int multy, int divy) {
    State &s = state();
    if (multx <= 0 || divx <= 0 || multy <= 0 || divy <= 0) return;
    // At most kMaxUserScale times the 8x8 font, at least its pixels.
    s.mult_x = std::min(multx, divx * kMaxUserScale), s.div_x = std::min(divx, multx * kGlyph);
    s.mult_y = std::min(multy, divy * kMaxUserScale), s.div_y = std::min(divy, multy * kGlyph);
    s.text.charsize = USER_CHAR_SIZE;
}

int textwidth(const char *textstring) {
    return textstring ? text_w(textstring) : 0;
}

int textheight(const char *textstring) {
    return textstring ? text_h() : 0;
}

void outtextxy(int x, int y, const char *textstring) {
    if (!ready() || !textstring) return;
    int left, top;
    justify(x, y, textstring, left, top);
    draw_text(left, top, textstring);
}

// At the current position, which moves on past the text when it is left
// justified and horizontal.
void outtext(const char *textstring) {
    if (!ready() || !textstring) return;
    State &s = state();
    outtextxy(s.cx, s.cy, textstring);
    if (s.text.direction == HORIZ_DIR && s.text.horiz == LEFT_TEXT) s.cx += text_w(textstring);
}

} // extern "C"
