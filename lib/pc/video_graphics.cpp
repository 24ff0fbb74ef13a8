// video_graphics.cpp: the graphics modes: palettes at a mode set, the planar
// write and read paths of the graphics controller, pixels by mode, text drawn
// with the 8x8 font, the int 10h graphics calls and the shown picture.
#include "pc/video_graphics.h"

#include <algorithm>
#include <cstring>

#include "pc/bios_video.h"
#include "pc/rom_font.h"
#include "pc/video_modes.h"

namespace pc::video {
namespace {

constexpr uint32_t kGraphicsLinear = uint32_t(kGraphicsSeg) << 4;
constexpr uint32_t kCgaOddBank = 0x2000; // CGA: odd rows start 8 KiB in
constexpr uint8_t kXorColour = 0x80;     // colour bit 7: XOR the pixel
constexpr uint8_t kDacMax = 63;
constexpr int kSmallFont = 8;            // the 8 x 8 character set
constexpr uint8_t kCgaMonoSelect = 0x3F; // mode 06h: the foreground white

// The palette calls of int 10h AH=10h.
constexpr uint8_t kSetAttrPalette = 0x00, kSetBorder = 0x01, kSetAllAttr = 0x02,
                  kGetAttrPalette = 0x07, kSetDac = 0x10, kSetDacBlock = 0x12, kGetDac = 0x15,
                  kGetDacBlock = 0x17;

// The EGA's default attribute palette: the 16 colours as 6-bit rgbRGB values.
constexpr uint8_t kEgaAttrPalette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                         0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
// The VGA's default grey ramp (entries 16-31 of the mode 13h palette).
constexpr uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
// The hue wheel of entries 32-247: three intensities, each at three saturations
// (the lowest level of the colour), 24 hues around from blue.
constexpr uint8_t kWheelHigh[3] = {63, 28, 16};
constexpr uint8_t kWheelLow[3][3] = {{0, 31, 45}, {0, 14, 20}, {0, 8, 11}};
constexpr int kWheelHues = 24, kFirstWheel = 32, kFirstGrey = 16;

bool is_graphics(const VideoMode &mode) {
    return mode.pixels != Pixels::text;
}

GraphicsState &gs(Machine &m) {
    return m.graphics_state();
}

// 6-bit r, g, b of a colour of the 16-colour rgbi set.
void rgbi(int c, uint8_t out[3]) {
    const uint8_t hi = (c & 8) ? 0x15 : 0;
    out[0] = uint8_t(((c & 4) ? 0x2A : 0) + hi);
    out[1] = uint8_t(((c & 2) ? 0x2A : 0) + hi);
    out[2] = uint8_t(((c & 1) ? 0x2A : 0) + hi);
    if (c == 6) out[1] = 0x15; // brown, not dark yellow
}

// 6-bit r, g, b of an EGA rgbRGB colour.
void ega_colour(int c, uint8_t out[3]) {
    out[0] = uint8_t(((c & 4) ? 0x2A : 0) + ((c & 0x20) ? 0x15 : 0));
    out[1] = uint8_t(((c & 2) ? 0x2A : 0) + ((c & 0x10) ? 0x15 : 0));
    out[2] = uint8_t(((c & 1) ? 0x2A : 0) + ((c & 0x08) ? 0x15 : 0));
}

void load_wheel(GraphicsState &g) {
    int at = kFirstWheel;
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 3; ++s) {
            const int lo = kWheelLow[i][s], hi = kWheelHigh[i];
            auto level = [&](int k) { return uint8_t(lo + (hi - lo) * k / 4); };
            for (int h = 0; h < kWheelHues; ++h) {
                const int seg = h / 4, k = h % 4;
                uint8_t r = 0, gr = 0, b = 0;
                switch (seg) {
                case 0: r = level(k), gr = uint8_t(lo), b = uint8_t(hi); break;
                case 1: r = uint8_t(hi), gr = uint8_t(lo), b = level(4 - k); break;
                case 2: r = uint8_t(hi), gr = level(k), b = uint8_t(lo); break;
                case 3: r = level(4 - k), gr = uint8_t(hi), b = uint8_t(lo); break;
                case 4: r = uint8_t(lo), gr = uint8_t(hi), b = level(k); break;
                default: r = uint8_t(lo), gr = level(4 - k), b = uint8_t(hi); break;
                }
                g.dac[at][0] = r, g.dac[at][1] = gr, g.dac[at][2] = b;
                ++at;
            }
        }
}

// The DAC as the VGA BIOS loads it: the 256-colour set for mode 13h, else the
// EGA's 64 colours (repeated) that the attribute palette picks from.
void load_default_palette(GraphicsState &g, bool vga256) {
    std::memset(g.dac, 0, sizeof g.dac);
    if (vga256) {
        for (int c = 0; c < 16; ++c)
            rgbi(c, g.dac[c]);
        for (int i = 0; i < 16; ++i)
            g.dac[kFirstGrey + i][0] = g.dac[kFirstGrey + i][1] = g.dac[kFirstGrey + i][2] =
                kGreys[i];
        load_wheel(g);
    } else {
        for (int c = 0; c < kDacEntries; ++c)
            ega_colour(c & 0x3F, g.dac[c]);
    }
    for (int i = 0; i < 16; ++i)
        g.attr_palette[i] = vga256 ? uint8_t(i) : kEgaAttrPalette[i];
}

void reset_registers(GraphicsState &g) {
    g.map_mask = 0x0F;
    g.set_reset = g.enable_set_reset = g.color_compare = g.data_rotate = 0;
    g.read_map = g.gc_mode = 0;
    g.color_dont_care = 0x0F;
    g.bit_mask = 0xFF;
    g.dac_write = g.dac_read = g.dac_component = g.dac_component_read = 0;
    g.attr_index = g.attr_flip = g.seq_index = g.gc_index = 0;
    std::memset(g.latch, 0, sizeof g.latch);
}

// Bytes of one pixel row in video memory (a planar mode: of one plane).
int row_bytes(const VideoMode &mode) {
    switch (mode.pixels) {
    case Pixels::linear256: return mode.width;
    case Pixels::cga4: return mode.width / 4;
    default: return mode.width / 8;
    }
}

// Where page `page` starts in the mode's memory (or plane).
uint32_t page_start(const VideoMode &mode, int page) {
    if (page < 0 || page >= mode.pages) page = 0;
    return uint32_t(page) * mode.page_bytes;
}

// One CGA byte of row y: even rows in the first bank, odd rows in the second.
uint32_t cga_offset(const VideoMode &mode, int x, int y) {
    const int per_byte = mode.pixels == Pixels::cga4 ? 4 : 8;
    return uint32_t(y & 1) * kCgaOddBank + uint32_t(y >> 1) * uint32_t(row_bytes(mode)) +
           uint32_t(x / per_byte);
}

uint8_t rotate_right(uint8_t v, int n) {
    n &= 7;
    return n ? uint8_t((v >> n) | (v << (8 - n))) : v;
}

// The logical function of the data rotate register: replace, AND, OR, XOR with the latch.
uint8_t combine(const GraphicsState &g, uint8_t data, uint8_t latch) {
    switch ((g.data_rotate >> 3) & 3) {
    case 1: return data & latch;
    case 2: return data | latch;
    case 3: return data ^ latch;
    default: return data;
    }
}

// The byte of plane memory that holds pixel (x, y) of `page` in a planar mode.
uint32_t planar_offset(const VideoMode &mode, int page, int x, int y) {
    return (page_start(mode, page) + uint32_t(y) * uint32_t(row_bytes(mode)) + uint32_t(x / 8)) &
           (kPlaneBytes - 1);
}

// One pixel of `mode`, the mode set now (its callers look it up once for all the
// pixels they draw or read).
void put_pixel_in(Machine &m, const VideoMode &mode, int page, int x, int y, uint8_t colour) {
    if (!is_graphics(mode) || x < 0 || y < 0 || x >= mode.width || y >= mode.height) return;
    const bool x_or = colour & kXorColour;
    switch (mode.pixels) {
    case Pixels::linear256: {
        uint8_t &px = m.mem()[kGraphicsLinear + uint32_t(y) * uint32_t(mode.width) + uint32_t(x)];
        px = x_or ? uint8_t(px ^ colour) : colour;
        return;
    }
    case Pixels::planar16: {
        const uint32_t off = planar_offset(mode, page, x, y);
        const uint8_t bit = uint8_t(0x80 >> (x % 8));
        for (int p = 0; p < kPlanes; ++p) {
            uint8_t &b = gs(m).planes[p][off];
            const bool on = colour & (1 << p);
            if (x_or)
                b = on ? uint8_t(b ^ bit) : b;
            else
                b = on ? uint8_t(b | bit) : uint8_t(b & ~bit);
        }
        return;
    }
    default: {
        const bool four = mode.pixels == Pixels::cga4;
        const int bits = four ? 2 : 1, per_byte = 8 / bits;
        const int shift = (per_byte - 1 - x % per_byte) * bits;
        const uint8_t field = uint8_t(((1 << bits) - 1) << shift);
        const uint8_t v = uint8_t((colour << shift) & field);
        uint8_t &b = *m.at(mode.segment, uint16_t(cga_offset(mode, x, y)));
        b = x_or ? uint8_t(b ^ v) : uint8_t((b & ~field) | v);
        return;
    }
    }
}

uint8_t get_pixel_in(Machine &m, const VideoMode &mode, int page, int x, int y) {
    if (!is_graphics(mode) || x < 0 || y < 0 || x >= mode.width || y >= mode.height) return 0;
    switch (mode.pixels) {
    case Pixels::linear256:
        return m.mem()[kGraphicsLinear + uint32_t(y) * uint32_t(mode.width) + uint32_t(x)];
    case Pixels::planar16: {
        const uint32_t off = planar_offset(mode, page, x, y);
        uint8_t v = 0;
        for (int p = 0; p < kPlanes; ++p)
            if (gs(m).planes[p][off] & (0x80 >> (x % 8))) v |= uint8_t(1 << p);
        return v;
    }
    default: {
        const bool four = mode.pixels == Pixels::cga4;
        const int bits = four ? 2 : 1, per_byte = 8 / bits;
        const int shift = (per_byte - 1 - x % per_byte) * bits;
        const uint8_t b = *m.at(mode.segment, uint16_t(cga_offset(mode, x, y)));
        return uint8_t((b >> shift) & ((1 << bits) - 1));
    }
    }
}

// The text cell geometry of a graphics mode.
int char_height(Machine &m) {
    return std::clamp<int>(m.bda_word(PC_BDA_CHAR_HEIGHT), 1, 32);
}

uint8_t default_colour(const VideoMode &mode) {
    switch (mode.pixels) {
    case Pixels::cga4: return 3;
    case Pixels::cga2: return 1;
    default: return 15;
    }
}

// Draws character ch at text cell (row, col) of `page`: foreground `colour` (bit 7
// XORs it onto what is there), the background 0 unless XORing.
void draw_char(Machine &m, int page, int row, int col, uint8_t ch, uint8_t colour) {
    // The BIOS's own set of the mode's character height (8, 14 or 16 lines); any
    // other height stretches the 8 x 8 set.
    const int h = char_height(m);
    const int set = h == 16 || h == 14 ? h : kSmallFont;
    const uint8_t *glyph = rom_font::glyphs(set) + size_t(ch) * size_t(set);
    const bool x_or = colour & kXorColour;
    const VideoMode mode = current_mode(m);
    for (int line = 0; line < h; ++line) {
        const uint8_t bits = glyph[line * set / h];
        for (int b = 0; b < 8; ++b) {
            const int x = col * 8 + b, y = row * h + line;
            const bool on = bits & (0x80 >> b);
            if (x_or) {
                if (on) put_pixel_in(m, mode, page, x, y, colour);
            } else {
                put_pixel_in(m, mode, page, x, y, on ? colour : 0);
            }
        }
    }
}

// Scrolls the cells (top, left)-(bottom, right) of the active page by `lines`
// text rows, the freed rows filled with `fill`.
void scroll_pixels(Machine &m, int lines, bool up, int top, int left, int bottom, int right,
                   uint8_t fill) {
    const int h = char_height(m), page = m.active_page();
    bottom = std::min(bottom, m.rows() - 1);
    right = std::min(right, m.cols() - 1);
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    if (lines <= 0 || lines > height) lines = height;
    const int x0 = left * 8, x1 = right * 8 + 7, shift = lines * h;
    const int y0 = top * h, y1 = bottom * h + h - 1;
    fill &= uint8_t(~kXorColour);
    const VideoMode mode = current_mode(m);
    auto move_row = [&](int to, int from) {
        for (int x = x0; x <= x1; ++x)
            put_pixel_in(m, mode, page, x, to,
                         from < y0 || from > y1 ? fill : get_pixel_in(m, mode, page, x, from));
    };
    if (up)
        for (int y = y0; y <= y1; ++y)
            move_row(y, y + shift);
    else
        for (int y = y1; y >= y0; --y)
            move_row(y, y - shift);
}

void write_chars(Machine &m, REGS &r) {
    const int page = r.h.bh;
    const uint16_t pos = m.bda_word(bda::cursor_pos(page & (PC_MAX_PAGES - 1)));
    int row = pos >> 8, col = pos & 0xFF;
    for (int i = 0; i < r.x.cx && row < m.rows(); ++i) {
        if (col < m.cols()) draw_char(m, page, row, col, r.h.al, r.h.bl);
        if (++col >= m.cols()) col = 0, ++row;
    }
}

// int 10h AH=10h: the attribute palette and the DAC.
void palette_call(Machine &m, REGS &r, SREGS &s) {
    GraphicsState &g = gs(m);
    switch (r.h.al) {
    case kSetAttrPalette: g.attr_palette[r.h.bl & 0x0F] = r.h.bh & 0x3F; break;
    case kSetBorder: break;
    case kSetAllAttr: {
        const uint8_t *p = m.at(s.es, r.x.dx);
        for (int i = 0; i < 16; ++i)
            g.attr_palette[i] = p[i] & 0x3F;
        break;
    }
    case kGetAttrPalette: r.h.bh = g.attr_palette[r.h.bl & 0x0F]; break;
    case kSetDac: {
        uint8_t *e = g.dac[r.x.bx & 0xFF];
        e[0] = r.h.dh & kDacMax, e[1] = r.h.ch & kDacMax, e[2] = r.h.cl & kDacMax;
        break;
    }
    case kGetDac: {
        const uint8_t *e = g.dac[r.x.bx & 0xFF];
        r.h.dh = e[0], r.h.ch = e[1], r.h.cl = e[2];
        break;
    }
    case kSetDacBlock:
    case kGetDacBlock: {
        // CX entries from BX on, three bytes each at ES:DX; the block stays in
        // the DAC and in the segment (wrapping as the adapter's index does).
        for (int i = 0; i < r.x.cx && i < kDacEntries; ++i) {
            uint8_t *e = g.dac[(r.x.bx + i) & 0xFF];
            for (int k = 0; k < 3; ++k) {
                uint8_t *b = m.at(s.es, uint16_t(r.x.dx + 3 * i + k));
                if (r.h.al == kSetDacBlock)
                    e[k] = *b & kDacMax;
                else
                    *b = e[k];
            }
        }
        break;
    }
    default: return palette(m, r); // the blink bit and what is not emulated
    }
}

// int 10h AH=0Bh: the CGA's background (BH=0) and palette (BH=1).
void cga_palette(Machine &m, REGS &r) {
    VideoState &v = m.video_state();
    if (r.h.bh == 0)
        v.colour_select = uint8_t((v.colour_select & 0xE0) | (r.h.bl & 0x1F));
    else if (r.h.bh == 1)
        v.colour_select = uint8_t((v.colour_select & ~0x20) | ((r.h.bl & 1) << 5));
    m.set_bda_byte(PC_BDA_PALETTE, v.colour_select);
}

// The CGA's colours (indices of the 16-colour set): mode 04h's palettes from the
// colour select register, mode 06h's foreground.
uint8_t cga_colour(Machine &m, const VideoMode &mode, uint8_t value) {
    const uint8_t sel = m.video_state().colour_select;
    if (mode.pixels == Pixels::cga2) return value ? (sel & 0x0F) : 0;
    if (value == 0) return sel & 0x0F;
    static constexpr uint8_t kPalettes[2][3] = {{2, 4, 6}, {3, 5, 7}};
    return uint8_t(kPalettes[(sel >> 5) & 1][value - 1] | ((sel & 0x10) ? 8 : 0));
}

} // namespace

void note_mode_pixels(Machine &m, const VideoMode &mode) {
    gs(m).pixels = uint8_t(mode.pixels);
}

void graphics_mode_set(Machine &m, const VideoMode &mode, bool keep_memory) {
    GraphicsState &g = gs(m);
    reset_registers(g);
    load_default_palette(g, mode.pixels == Pixels::linear256);
    if (mode.pixels == Pixels::cga2) { // white on black
        m.video_state().colour_select = kCgaMonoSelect;
        m.set_bda_byte(PC_BDA_PALETTE, kCgaMonoSelect);
    }
    if (keep_memory) return;
    std::memset(g.planes, 0, sizeof g.planes);
    if (mode.pixels == Pixels::linear256) std::memset(m.mem() + kGraphicsLinear, 0, kPlaneBytes);
    if (mode.pixels == Pixels::cga4 || mode.pixels == Pixels::cga2)
        std::memset(m.at(mode.segment, 0), 0, PC_VIDEO_COLOUR_BYTES);
}

bool planar_write(Machine &m, uint32_t linear, uint8_t value) {
    // The address first: every byte the library writes comes this way.
    if (linear < kGraphicsLinear || linear >= kGraphicsLinear + kPlaneBytes) return false;
    if (gs(m).pixels != uint8_t(Pixels::planar16)) return false;
    GraphicsState &g = gs(m);
    const uint32_t off = linear - kGraphicsLinear;
    const int write_mode = g.gc_mode & 3;
    const uint8_t rotated = rotate_right(value, g.data_rotate & 7);
    for (int p = 0; p < kPlanes; ++p) {
        if (!(g.map_mask & (1 << p))) continue;
        const uint8_t latch = g.latch[p];
        const uint8_t set = (g.set_reset & (1 << p)) ? 0xFF : 0x00;
        uint8_t data = 0, mask = g.bit_mask;
        switch (write_mode) {
        case 0: data = (g.enable_set_reset & (1 << p)) ? set : rotated; break;
        case 1: g.planes[p][off] = latch; continue;
        case 2: data = (value & (1 << p)) ? 0xFF : 0x00; break;
        default: data = set, mask = uint8_t(mask & rotated); break;
        }
        data = write_mode == 3 ? data : combine(g, data, latch);
        g.planes[p][off] = uint8_t((data & mask) | (latch & ~mask));
    }
    return true;
}

bool planar_read(Machine &m, uint32_t linear, uint8_t &value) {
    // The address first: every byte the library writes comes this way.
    if (linear < kGraphicsLinear || linear >= kGraphicsLinear + kPlaneBytes) return false;
    if (gs(m).pixels != uint8_t(Pixels::planar16)) return false;
    GraphicsState &g = gs(m);
    const uint32_t off = linear - kGraphicsLinear;
    for (int p = 0; p < kPlanes; ++p)
        g.latch[p] = g.planes[p][off];
    if (g.gc_mode & 0x08) { // read mode 1: which pixels have the compare colour
        uint8_t match = 0xFF;
        for (int p = 0; p < kPlanes; ++p) {
            if (!(g.color_dont_care & (1 << p))) continue;
            const uint8_t want = (g.color_compare & (1 << p)) ? 0xFF : 0x00;
            match &= uint8_t(~(g.latch[p] ^ want));
        }
        value = match;
    } else {
        value = g.latch[g.read_map & 3];
    }
    return true;
}

void put_pixel(Machine &m, int page, int x, int y, uint8_t colour) {
    put_pixel_in(m, current_mode(m), page, x, y, colour);
}

uint8_t get_pixel(Machine &m, int page, int x, int y) {
    return get_pixel_in(m, current_mode(m), page, x, y);
}

void graphics_teletype(Machine &m, uint8_t ch, uint8_t colour) {
    if (teletype_bell(m, ch)) return;
    const int page = m.active_page();
    const uint16_t pos = m.bda_word(bda::cursor_pos(page));
    int row = pos >> 8, col = pos & 0xFF;
    teletype_move(
        m, row, col, ch, [&](int r, int c) { draw_char(m, page, r, c, ch, colour); },
        [&](int) { scroll_pixels(m, 1, true, 0, 0, m.rows() - 1, m.cols() - 1, 0); });
    m.set_bda_word(bda::cursor_pos(page), uint16_t(row << 8 | col));
}

bool graphics_service(Machine &m, REGS &r, SREGS &s) {
    const bool graphics = graphics_active(m);
    switch (r.h.ah) {
    case 0x0B:
        if (m.adapter() == Adapter::mono) return false;
        cga_palette(m, r);
        return true;
    case 0x0C: put_pixel(m, r.h.bh, r.x.cx, r.x.dx, r.h.al); return true;
    case 0x0D: r.h.al = get_pixel(m, r.h.bh, r.x.cx, r.x.dx); return true;
    case 0x10:
        if (!m.is_ega_class() || r.h.al == 0x03) return false;
        palette_call(m, r, s);
        return true;
    case 0x06:
    case 0x07:
        if (!graphics) return false;
        scroll_pixels(m, r.h.al, r.h.ah == 0x06, r.h.ch, r.h.cl, r.h.dh, r.h.dl, r.h.bh);
        return true;
    case 0x09:
    case 0x0A:
        if (!graphics) return false;
        write_chars(m, r);
        return true;
    case 0x0E:
        if (!graphics) return false;
        graphics_teletype(m, r.h.al, r.h.bl ? r.h.bl : default_colour(current_mode(m)));
        return true;
    default: return false;
    }
}

bool graphics_frame(Machine &m, PixelFrame &f) {
    const VideoMode &mode = current_mode(m);
    if (!is_graphics(mode)) return false;
    const GraphicsState &g = gs(m);
    f.width = mode.width, f.height = mode.height, f.mode = mode.number;
    f.pixels.assign(size_t(f.width) * size_t(f.height), 0);
    const bool cga = mode.pixels == Pixels::cga4 || mode.pixels == Pixels::cga2;
    for (int i = 0; i < kDacEntries; ++i) {
        uint8_t c[3];
        if (cga)
            rgbi(i & 0x0F, c);
        else
            std::memcpy(c, g.dac[i], 3);
        for (int k = 0; k < 3; ++k)
            f.rgb[size_t(3 * i + k)] = uint8_t(c[k] * 255 / kDacMax);
    }
    if (!(m.video_state().mode_control & PC_MODECTL_VIDEO_ENABLE)) return true; // blanked: black
    const int page = m.active_page();
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const uint8_t v = get_pixel_in(m, mode, page, x, y);
            uint8_t &out = f.pixels[size_t(y) * size_t(f.width) + size_t(x)];
            switch (mode.pixels) {
            case Pixels::linear256: out = v; break;
            case Pixels::planar16: out = g.attr_palette[v & 0x0F]; break;
            default: out = cga_colour(m, mode, v); break;
            }
        }
    return true;
}

bool graphics_port_read(Machine &m, unsigned p, int &value) {
    if (!m.is_ega_class()) return false;
    GraphicsState &g = gs(m);
    switch (p) {
    case port::kAttrRead: value = g.attr_palette[g.attr_index & 0x0F]; return true;
    case port::kSeqData: value = g.seq_index == gc::kSeqMapMask ? g.map_mask : 0xFF; return true;
    case port::kDacWriteIndex: value = g.dac_write; return true;
    case port::kDacData: {
        value = g.dac[g.dac_read][g.dac_component_read];
        if (++g.dac_component_read == 3) g.dac_component_read = 0, ++g.dac_read;
        return true;
    }
    case port::kGcData: {
        const uint8_t regs[] = {g.set_reset,   g.enable_set_reset, g.color_compare,
                                g.data_rotate, g.read_map,         g.gc_mode,
                                0x05,          g.color_dont_care,  g.bit_mask};
        value = g.gc_index < sizeof regs ? regs[g.gc_index] : 0xFF;
        return true;
    }
    case PC_PORT_COLOUR_STATUS: g.attr_flip = 0; return false; // the status read goes on
    default: return false;
    }
}

bool graphics_port_write(Machine &m, unsigned p, uint8_t v) {
    if (!m.is_ega_class()) return false;
    GraphicsState &g = gs(m);
    switch (p) {
    case port::kAttrController:
        if (g.attr_flip == 0) {
            g.attr_index = v & 0x1F;
        } else if (g.attr_index < 16) {
            g.attr_palette[g.attr_index] = v & 0x3F;
        }
        g.attr_flip ^= 1;
        return true;
    case port::kSeqIndex: g.seq_index = v; return true;
    case port::kSeqData:
        if (g.seq_index == gc::kSeqMapMask) g.map_mask = v & 0x0F;
        return true;
    case port::kDacReadIndex: g.dac_read = v, g.dac_component_read = 0; return true;
    case port::kDacWriteIndex: g.dac_write = v, g.dac_component = 0; return true;
    case port::kDacData:
        g.dac[g.dac_write][g.dac_component] = v & kDacMax;
        if (++g.dac_component == 3) g.dac_component = 0, ++g.dac_write;
        return true;
    case port::kGcIndex: g.gc_index = v; return true;
    case port::kGcData:
        switch (g.gc_index) {
        case gc::kSetReset: g.set_reset = v & 0x0F; break;
        case gc::kEnableSetReset: g.enable_set_reset = v & 0x0F; break;
        case gc::kColorCompare: g.color_compare = v & 0x0F; break;
        case gc::kDataRotate: g.data_rotate = v & 0x1F; break;
        case gc::kReadMap: g.read_map = v & 3; break;
        case gc::kMode: g.gc_mode = v; break;
        case gc::kColorDontCare: g.color_dont_care = v & 0x0F; break;
        case gc::kBitMask: g.bit_mask = v; break;
        default: break;
        }
        return true;
    default: return false;
    }
}

} // namespace pc::video
