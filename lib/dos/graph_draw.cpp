// graph_draw.cpp: the graphics library's drawing: pixels, lines in their style
// and thickness, rectangles and polygons, circles, arcs and ellipses, the fill
// patterns, bars, filled ellipses and sectors, polygon fills and flood fills.
#include <algorithm>
#include <cmath>
#include <vector>

#include "dos/graph_state.h"

namespace dos::graph {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMinCoord = -32768, kMaxCoord = 32767; // the range of the PC's int

// The line styles' 16-pixel patterns (USERBIT_LINE: the program's own).
constexpr unsigned kLinePatterns[] = {0xFFFF, 0xCCCC, 0xF8F8, 0xF0F0};

// The fill patterns: eight rows, bit 7 the leftmost pixel, aligned to the screen.
constexpr uint8_t kFillPatterns[][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // EMPTY_FILL
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, // SOLID_FILL
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, // LINE_FILL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // LTSLASH_FILL
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70}, // SLASH_FILL
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1}, // BKSLASH_FILL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // LTBKSLASH_FILL
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}, // HATCH_FILL
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // XHATCH_FILL
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}, // INTERLEAVE_FILL
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}, // WIDE_DOT_FILL
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}, // CLOSE_DOT_FILL
};

const uint8_t *fill_rows() {
    const State &s = state();
    return s.fill.pattern == USER_FILL ? s.user_fill : kFillPatterns[s.fill.pattern];
}

// One pixel-wide line in a pattern (Bresenham), the pattern stepping on at every pixel.
void thin_line(int x1, int y1, int x2, int y2, unsigned pattern, int colour) {
    // Coordinates as the PC's 16-bit ints held them: a line is never longer than that.
    x1 = std::clamp(x1, kMinCoord, kMaxCoord), y1 = std::clamp(y1, kMinCoord, kMaxCoord);
    x2 = std::clamp(x2, kMinCoord, kMaxCoord), y2 = std::clamp(y2, kMinCoord, kMaxCoord);
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy, step = 0;
    for (;;) {
        if (pattern & (0x8000u >> (step++ & 15))) plot_line_pixel(x1, y1, colour);
        if (x1 == x2 && y1 == y2) return;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

// Angle of a point from the centre, in degrees counterclockwise from three
// o'clock (y grows downwards), 0 to 360.
double angle_of(double dx, double dy) {
    double a = std::atan2(-dy, dx) * 180.0 / kPi;
    return a < 0 ? a + 360.0 : a;
}

bool in_arc(double a, int start, int end) {
    start = ((start % 360) + 360) % 360;
    end = ((end % 360) + 360) % 360;
    if (end == start) return true; // a whole turn (0 to 360 or equal angles)
    return start < end ? a >= start && a <= end : a >= start || a <= end;
}

// The points of an ellipse's outline (midpoint algorithm, all four quadrants),
// each with `f` called for it.
template <typename F> void ellipse_points(int xr, int yr, F f) {
    xr = std::min(xr, kMaxCoord), yr = std::min(yr, kMaxCoord);
    if (xr <= 0 || yr <= 0) {
        for (int x = -xr; x <= xr; ++x)
            f(x, 0);
        for (int y = -yr; y <= yr; ++y)
            f(0, y);
        return;
    }
    auto four = [&](int x, int y) { f(x, y), f(-x, y), f(x, -y), f(-x, -y); };
    const long a2 = long(xr) * xr, b2 = long(yr) * yr;
    long x = 0, y = yr;
    long px = 0, py = 2 * a2 * y;
    long p = long(b2 - a2 * yr + 0.25 * double(a2));
    while (px < py) {
        four(int(x), int(y));
        ++x, px += 2 * b2;
        if (p < 0) {
            p += b2 + px;
        } else {
            --y, py -= 2 * a2;
            p += b2 + px - py;
        }
    }
    p = long(double(b2) * (double(x) + 0.5) * (double(x) + 0.5) +
             double(a2) * double(y - 1) * double(y - 1) - double(a2) * double(b2));
    while (y >= 0) {
        four(int(x), int(y));
        --y, py -= 2 * a2;
        if (p > 0) {
            p += a2 - py;
        } else {
            ++x, px += 2 * b2;
            p += a2 - py + px;
        }
    }
}

// The y radius that makes a circle of x radius r round on the screen.
int round_yr(int r) {
    const State &s = state();
    return int(std::lround(double(r) * s.xasp / s.yasp));
}

// The point of an ellipse at `deg` degrees.
void ellipse_point(int xc, int yc, int xr, int yr, int deg, int &x, int &y) {
    const double a = deg * kPi / 180.0;
    x = xc + int(std::lround(xr * std::cos(a)));
    y = yc - int(std::lround(yr * std::sin(a)));
}

void outline_arc(int xc, int yc, int st, int end, int xr, int yr) {
    State &s = state();
    const int colour = s.colour;
    ellipse_points(xr, yr, [&](int dx, int dy) {
        const double a = angle_of(double(dx) * std::max(yr, 1), double(dy) * std::max(xr, 1));
        if (in_arc(a, st, end)) plot(xc + dx, yc + dy, colour);
    });
    s.arc.x = xc, s.arc.y = yc;
    ellipse_point(xc, yc, xr, yr, st, s.arc.xstart, s.arc.ystart);
    ellipse_point(xc, yc, xr, yr, end, s.arc.xend, s.arc.yend);
}

// The offsets [lo, hi] from centre c within radius r that land on the screen,
// across (x) or down.
void screen_range(int c, int r, bool across, int &lo, int &hi) {
    const State &s = state();
    const int origin = across ? s.view.left : s.view.top;
    const int size = across ? s.info->width : s.info->height;
    lo = int(std::max<long>(-long(r), -long(c) - origin));
    hi = int(std::min<long>(long(r), long(size) - 1 - c - origin));
}

// Fills the part of an ellipse between the angles (a whole one when they meet).
void fill_sector(int xc, int yc, int st, int end, int xr, int yr) {
    if (xr < 0 || yr < 0) return;
    const double a2 = std::max(1.0, double(xr) * xr), b2 = std::max(1.0, double(yr) * yr);
    // Only the rows and columns on the screen are looked at, however large the radii.
    int y_lo, y_hi, x_lo, x_hi;
    screen_range(yc, yr, false, y_lo, y_hi);
    screen_range(xc, xr, true, x_lo, x_hi);
    for (int dy = y_lo; dy <= y_hi; ++dy) {
        const double half = xr * std::sqrt(std::max(0.0, 1.0 - double(dy) * dy / b2));
        const int w = int(std::floor(half + 0.5));
        for (int dx = std::max(-w, x_lo); dx <= std::min(w, x_hi); ++dx) {
            if (double(dx) * dx / a2 + double(dy) * dy / b2 > 1.0 + 1e-9 && (dx || dy)) continue;
            const double a = angle_of(double(dx) * std::max(yr, 1), double(dy) * std::max(xr, 1));
            if ((dx == 0 && dy == 0) || in_arc(a, st, end)) plot_fill(xc + dx, yc + dy);
        }
    }
}

void pie_outline(int xc, int yc, int st, int end, int xr, int yr) {
    outline_arc(xc, yc, st, end, xr, yr);
    const State &s = state();
    if (((st % 360) + 360) % 360 == ((end % 360) + 360) % 360) return; // a whole ellipse
    draw_line(xc, yc, s.arc.xstart, s.arc.ystart);
    draw_line(xc, yc, s.arc.xend, s.arc.yend);
}

// Even-odd scan fill of a polygon of n points (closed).
void scan_fill(int n, const int *pts) {
    if (n < 3) return;
    int ymin = pts[1], ymax = pts[1];
    for (int i = 1; i < n; ++i)
        ymin = std::min(ymin, pts[2 * i + 1]), ymax = std::max(ymax, pts[2 * i + 1]);
    const ModeInfo *m = state().info;
    ymin = std::max(ymin, -state().view.top);
    ymax = std::min(ymax, m->height - 1 - state().view.top);
    std::vector<double> xs;
    for (int y = ymin; y <= ymax; ++y) {
        xs.clear();
        const double yc = y + 0.5;
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            const double x1 = pts[2 * i], y1 = pts[2 * i + 1], x2 = pts[2 * j], y2 = pts[2 * j + 1];
            if ((y1 <= yc && y2 > yc) || (y2 <= yc && y1 > yc))
                xs.push_back(x1 + (yc - y1) * (x2 - x1) / (y2 - y1));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2)
            fill_span(int(std::ceil(xs[k] - 0.5)), int(std::floor(xs[k + 1] - 0.5)), y);
    }
}

} // namespace

void plot_fill(int x, int y) {
    const State &s = state();
    const int sx = x + s.view.left, sy = y + s.view.top;
    const bool on = fill_rows()[sy & 7] & (0x80 >> (sx & 7));
    plot(x, y, on ? s.fill.color : 0);
}

void fill_span(int x0, int x1, int y) {
    const State &s = state();
    if (x0 > x1) return;
    long lo = long(x0) + s.view.left, hi = long(x1) + s.view.left;
    const long sy = long(y) + s.view.top;
    if (s.view.clip) {
        if (sy < s.view.top || sy > s.view.bottom) return;
        lo = std::max<long>(lo, s.view.left), hi = std::min<long>(hi, s.view.right);
    }
    if (sy < 0 || sy >= s.info->height) return;
    lo = std::max<long>(lo, 0), hi = std::min<long>(hi, s.info->width - 1);
    if (lo > hi) return;
    if (s.fill.pattern == SOLID_FILL || s.fill.pattern == EMPTY_FILL) {
        device_span(int(lo), int(hi), int(sy), s.fill.pattern == SOLID_FILL ? s.fill.color : 0);
        return;
    }
    for (long x = lo; x <= hi; ++x)
        plot_fill(int(x - s.view.left), y);
}

void draw_line(int x1, int y1, int x2, int y2) {
    const State &s = state();
    const unsigned pattern = s.line.upattern; // setlinestyle keeps each style's pattern there
    thin_line(x1, y1, x2, y2, pattern, s.colour);
    if (s.line.thickness != THICK_WIDTH) return;
    // Thick lines: one more line on each side, across the line's main direction.
    const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    for (int d : {-1, 1})
        if (steep)
            thin_line(x1 + d, y1, x2 + d, y2, pattern, s.colour);
        else
            thin_line(x1, y1 + d, x2, y2 + d, pattern, s.colour);
}

} // namespace dos::graph

using namespace dos::graph;

extern "C" {

void putpixel(int x, int y, int color) {
    if (ready()) plot(x, y, color);
}

unsigned getpixel(int x, int y) {
    if (!ready()) return 0;
    const State &s = state();
    return unsigned(device_get(x + s.view.left, y + s.view.top));
}

void setwritemode(int mode) {
    state().write_mode = mode == XOR_PUT ? XOR_PUT : COPY_PUT;
}

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
    State &s = state();
    if (linestyle < SOLID_LINE || linestyle > USERBIT_LINE ||
        (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
        s.result = grError;
        return;
    }
    s.line = {linestyle, linestyle == USERBIT_LINE ? upattern & 0xFFFF : kLinePatterns[linestyle],
              thickness};
}

void line(int x1, int y1, int x2, int y2) {
    if (ready()) draw_line(x1, y1, x2, y2);
}

void lineto(int x, int y) {
    if (!ready()) return;
    draw_line(state().cx, state().cy, x, y);
    moveto(x, y);
}

void linerel(int dx, int dy) {
    lineto(state().cx + dx, state().cy + dy);
}

void rectangle(int left, int top, int right, int bottom) {
    if (!ready()) return;
    draw_line(left, top, right, top);
    draw_line(right, top, right, bottom);
    draw_line(right, bottom, left, bottom);
    draw_line(left, bottom, left, top);
}

void drawpoly(int numpoints, const int *polypoints) {
    if (!ready() || !polypoints) return;
    for (int i = 0; i + 1 < numpoints; ++i)
        draw_line(polypoints[2 * i], polypoints[2 * i + 1], polypoints[2 * i + 2],
                  polypoints[2 * i + 3]);
}

void circle(int x, int y, int radius) {
    if (ready() && radius >= 0) outline_arc(x, y, 0, 360, radius, round_yr(radius));
}

void arc(int x, int y, int stangle, int endangle, int radius) {
    if (ready() && radius >= 0) outline_arc(x, y, stangle, endangle, radius, round_yr(radius));
}

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    if (ready() && xradius >= 0 && yradius >= 0)
        outline_arc(x, y, stangle, endangle, xradius, yradius);
}

void setfillstyle(int pattern, int color) {
    State &s = state();
    if (pattern < EMPTY_FILL || pattern > USER_FILL) {
        s.result = grError;
        return;
    }
    s.fill = {pattern, s.open ? std::clamp(color, 0, s.info->colours - 1) : color};
}

void setfillpattern(const char *upattern, int color) {
    State &s = state();
    if (!upattern) return;
    for (int i = 0; i < 8; ++i)
        s.user_fill[i] = uint8_t(upattern[i]);
    s.fill = {USER_FILL, s.open ? std::clamp(color, 0, s.info->colours - 1) : color};
}

void getfillpattern(char *pattern) {
    if (!pattern) return;
    for (int i = 0; i < 8; ++i)
        pattern[i] = char(state().user_fill[i]);
}

void bar(int left, int top, int right, int bottom) {
    if (!ready()) return;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // The rows on the screen only, however far the corners lie.
    const int first = std::max(top, -state().view.top);
    const int last = std::min(bottom, state().info->height - 1 - state().view.top);
    for (int y = first; y <= last; ++y)
        fill_span(left, right, y);
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
    if (!ready()) return;
    bar(left, top, right, bottom);
    rectangle(left, top, right, bottom);
    if (depth <= 0) return;
    const int rise = depth * 3 / 4; // the depth drawn at the usual slant
    if (topflag) {
        draw_line(left, top, left + depth, top - rise);
        draw_line(left + depth, top - rise, right + depth, top - rise);
    }
    draw_line(right, top, right + depth, top - rise);
    draw_line(right + depth, top - rise, right + depth, bottom - rise);
    draw_line(right + depth, bottom - rise, right, bottom);
}

void fillellipse(int x, int y, int xradius, int yradius) {
    if (!ready() || xradius < 0 || yradius < 0) return;
    fill_sector(x, y, 0, 360, xradius, yradius);
    outline_arc(x, y, 0, 360, xradius, yradius);
}

void pieslice(int x, int y, int stangle, int endangle, int radius) {
    sector(x, y, stangle, endangle, radius, round_yr(radius));
}

void sector(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    if (!ready() || xradius < 0 || yradius < 0) return;
    fill_sector(x, y, stangle, endangle, xradius, yradius);
    pie_outline(x, y, stangle, endangle, xradius, yradius);
}

void fillpoly(int numpoints, const int *polypoints) {
    if (!ready() || !polypoints || numpoints < 2) return;
    scan_fill(numpoints, polypoints);
    drawpoly(numpoints, polypoints);
    draw_line(polypoints[2 * numpoints - 2], polypoints[2 * numpoints - 1], polypoints[0],
              polypoints[1]);
}

// Fills from (x, y) outwards up to pixels of the border colour, span by span; each
// pixel is visited once, so a fill pattern holding the border colour cannot loop.
void floodfill(int x, int y, int border) {
    if (!ready() || !visible(x, y)) return;
    const State &s = state();
    const int left = s.view.clip ? s.view.left : 0;
    const int right = s.view.clip ? s.view.right : s.info->width - 1;
    const int top = s.view.clip ? s.view.top : 0;
    const int bottom = s.view.clip ? s.view.bottom : s.info->height - 1;
    const int w = right - left + 1, h = bottom - top + 1;
    std::vector<uint8_t> seen(size_t(w) * size_t(h), 0);
    auto open_at = [&](int sx, int sy) {
        return !seen[size_t(sy - top) * size_t(w) + size_t(sx - left)] &&
               device_get(sx, sy) != border;
    };
    std::vector<std::pair<int, int>> todo{{x + s.view.left, y + s.view.top}};
    while (!todo.empty()) {
        auto [sx, sy] = todo.back();
        todo.pop_back();
        if (!open_at(sx, sy)) continue;
        int a = sx, b = sx;
        while (a > left && open_at(a - 1, sy))
            --a;
        while (b < right && open_at(b + 1, sy))
            ++b;
        for (int i = a; i <= b; ++i)
            seen[size_t(sy - top) * size_t(w) + size_t(i - left)] = 1;
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < top || ny > bottom) continue;
            for (int i = a; i <= b; ++i)
                if (open_at(i, ny) && (i == a || !open_at(i - 1, ny))) todo.push_back({i, ny});
        }
        for (int i = a; i <= b; ++i)
            plot_fill(i - s.view.left, sy - s.view.top);
    }
}

} // extern "C"
