// colors.cpp: the VGA palette, attribute-to-pen rules and minimal SGR changes.
#include "pc/term/colors.h"

#include <cstring>

namespace pc::term {

// Turns PC attribute bytes into terminal pens, and pen changes into escape sequences. pen_for
// splits an attribute into colours and modes, with pc_color mapping each colour to the terminal's
// depth through this palette or the ANSI order. append_sgr then builds two candidate sequences in
// fixed buffers and appends the shorter. No state is kept between calls except a table of nearest
// palette entries, computed on first use.
const Rgb kVgaPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

namespace {

// A short SGR sequence being built (at most two colours and four modes).
struct Sgr {
    // The longest list, four modes switched off and two RGB colours, takes 47 characters with its
    // "ESC [", so it fits; put() drops what would not.
    char text[64];
    size_t n = 0;
    void put(const char *s) {
        while (*s && n < sizeof text)
            text[n++] = *s++;
    }
    void put(char c) {
        if (n < sizeof text) text[n++] = c;
    }
    char back() const { return n ? text[n - 1] : 0; }
};

// The xterm palette entry i (16-255): a 6x6x6 cube, then 24 greys.
Rgb xterm_color(int i) {
    static constexpr uint8_t level[6] = {0, 95, 135, 175, 215, 255};
    if (i >= 232) {
        uint8_t g = uint8_t(8 + 10 * (i - 232));
        return {g, g, g};
    }
    // Entry 124 is 108 in the cube, that is levels 3, 0, 0: the colour 175, 0, 0.
    i -= 16;
    return {level[i / 36], level[(i / 6) % 6], level[i % 6]};
}

void put_num(Sgr &out, unsigned v) {
    char d[4];
    int n = 0;
    do
        d[n++] = char('0' + v % 10), v /= 10;
    while (v && n < 4);
    while (n)
        out.put(d[--n]);
}

void append_color(Sgr &out, Color c, bool fg) {
    if (c >= 8 && c < 16) { // bright: 90-97 and 100-107
        out.put(fg ? "9" : "10");
        out.put(char('0' + c - 8));
        return;
    }
    out.put(fg ? '3' : '4');
    // Must be tested before kRgbTag, because the default colour's value has that bit set as well.
    if (c == kDefaultColor) {
        out.put('9');
    } else if (c & kRgbTag) {
        out.put("8;2;");
        put_num(out, (c >> 16) & 0xFF);
        out.put(';');
        put_num(out, (c >> 8) & 0xFF);
        out.put(';');
        put_num(out, c & 0xFF);
    } else if (c < 8) {
        out.put(char('0' + c));
    } else {
        out.put("8;5;");
        put_num(out, c);
    }
}

// One SGR parameter list: the parts of `to` that differ from `from`.
void append_changes(Sgr &out, const Pen &from, const Pen &to) {
    static constexpr struct {
        uint8_t bit;
        const char *on, *off;
    } kModes[] = {
        {kBold, "1", "22"}, {kUnderline, "4", "24"}, {kBlink, "5", "25"}, {kReverse, "7", "27"}};
    auto sep = [&] {
        // The first parameter after '[' takes no separator; in the reset form the list already
        // begins with 0, so each part gets one.
        if (out.back() != '[') out.put(';');
    };
    for (auto m : kModes) {
        if ((from.modes ^ to.modes) & m.bit) {
            sep();
            out.put((to.modes & m.bit) ? m.on : m.off);
        }
    }
    if (from.fg != to.fg) {
        sep();
        append_color(out, to.fg, true);
    }
    if (from.bg != to.bg) {
        sep();
        append_color(out, to.bg, false);
    }
}

} // namespace

// Starts at 16, leaving out the entries that xterm_color does not cover. On a tie the lower index
// stays. Palette red (170, 0, 0) gives 124, and dark grey (85, 85, 85) gives 240, whose level is
// 88.
uint8_t nearest_256(Rgb c) {
    int best = 16;
    long best_d = -1;
    for (int i = 16; i < 256; ++i) {
        Rgb p = xterm_color(i);
        long dr = p.r - c.r, dg = p.g - c.g, db = p.b - c.b;
        // Weighted as the eye sees differences (red 3, green 4, blue 2).
        long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (best_d < 0 || d < best_d) best = i, best_d = d;
    }
    return uint8_t(best);
}

Color pc_color(int pc, ColorMode mode) {
    pc &= 15;
    switch (mode) {
    case ColorMode::TrueColor: {
        Rgb c = kVgaPalette[pc];
        return kRgbTag | Color(c.r) << 16 | Color(c.g) << 8 | c.b;
    }
    case ColorMode::Palette256: {
        static const auto table = [] {
            struct T {
                uint8_t v[16];
            } t{};
            for (int i = 0; i < 16; ++i)
                t.v[i] = nearest_256(kVgaPalette[i]);
            return t;
        }();
        return table.v[pc];
    }
    case ColorMode::Ansi16:
    // Only the low three bits change order; the intensity bit stays. PC 12 (bright red) has low
    // bits 4, which become 1, and with 8 added gives 9, written as 91 or 101.
    case ColorMode::Terminal16: return Color(ansi_from_pc(pc & 7) + (pc & 8));
    case ColorMode::Mono: break;
    }
    return kDefaultColor;
}

// `hidden` must not be null, as it is written on every call. Bit 7 is either blink or the
// background's intensity: 9Fh is white on blue blinking, or white on bright blue when
// look.bright_background is set.
Pen pen_for(uint8_t a, const Look &look, bool *hidden) {
    Pen p;
    *hidden = false;
    int fg = a & 0x0F, bg = (a >> 4) & 0x07;
    bool blink = (a & 0x80) && !look.bright_background;
    if (look.bright_background) bg |= (a >> 4) & 0x08;
    if (look.monochrome || look.mode == ColorMode::Mono) {
        // The monochrome adapter: black on light for 70h, underline for 01h,
        // nothing for 00h; intensity is bold.
        int f = fg & 7, b = bg & 7;
        if (f == 0 && b == 7)
            p.modes |= kReverse;
        else if (f == 0 && b == 0)
            *hidden = true;
        else if (f == 1)
            p.modes |= kUnderline;
        if (fg & 8) p.modes |= kBold;
        if (blink) p.modes |= kBlink;
        return p;
    }
    p.fg = pc_color(fg, look.mode);
    p.bg = pc_color(bg, look.mode);
    if (blink) p.modes |= kBlink;
    return p;
}

// Only the background is set, as the border holds no characters; without colours the terminal's
// default pen remains.
Pen border_pen(int pc, const Look &look) {
    Pen p;
    if (!look.monochrome && look.mode != ColorMode::Mono) p.bg = pc_color(pc, look.mode);
    return p;
}

// Neither candidate has its final 'm' yet, so their lengths compare fairly, and a tie keeps the
// plain changes. Dropping bold from red text is shorter as 22 than as 0;31, but dropping bold,
// underline and reverse together is shorter as 0 than as 22;24;27.
void append_sgr(std::string &out, const Pen &from, const Pen &to) {
    if (from == to) return;
    Sgr changes, reset;
    changes.put("\x1b[");
    reset.put("\x1b[0");
    append_changes(changes, from, to);
    append_changes(reset, Pen{}, to);
    const Sgr &best = reset.n < changes.n ? reset : changes;
    out.append(best.text, best.n);
    out += 'm';
}

} // namespace pc::term
