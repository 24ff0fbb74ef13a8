// bios_video.cpp: int 10h, the BIOS video service: modes, cursor, pages, scrolling,
// character reads and writes, teletype, the EGA information call, row switching.
#include "machine.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

constexpr uint8_t kBlankAttr = 0x07;
constexpr uint16_t kColourCursor = 0x0607;                    // start 6, end 7
constexpr uint16_t kMonoCursor = 0x0B0C;                      // start 11, end 12
constexpr uint8_t kModeControl[4] = {0x2C, 0x28, 0x2D, 0x29}; // 3D8h values of modes 0-3
constexpr uint8_t kMonoModeControl = 0x29;
constexpr uint8_t kTextColourSelect = 0x30;

uint16_t page_bytes(int rows, int cols) {
    uint32_t b = uint32_t(rows) * uint32_t(cols) * 2;
    return uint16_t(std::min<uint32_t>((b + 0xFF) & ~0xFFu, kColourVideoBytes));
}

uint8_t char_height(Adapter a) {
    switch (a) {
    case Adapter::vga:
    case Adapter::bw: return 16;
    case Adapter::ega: return 14;
    case Adapter::mono: return 14;
    case Adapter::cga: return 8;
    }
    return 16;
}

} // namespace

uint16_t Machine::video_seg() const {
    return bda_byte(bda::kVideoMode) == 7 ? kMonoSeg : kColourSeg;
}

int Machine::page_limit() const {
    if (bda_byte(bda::kVideoMode) == 7) return 1;
    uint16_t size = std::max<uint16_t>(bda_word(bda::kPageSize), 0x100);
    return std::min<int>(kMaxPages, int(kColourVideoBytes / size));
}

uint8_t *Machine::page_cell(int page, int row, int col) {
    if (page < 0 || page >= page_limit() || row < 0 || row >= rows() || col < 0 || col >= cols())
        return nullptr;
    uint32_t off = uint32_t(page) * bda_word(bda::kPageSize) + uint32_t(row * cols() + col) * 2;
    return at(video_seg(), 0) + off;
}

void Machine::set_mode(uint8_t request) {
    uint8_t mode = request & 0x7F;
    bool keep_memory = request & 0x80;
    bool mono = state_->adapter == Adapter::mono;
    if (mono ? mode != 7 : mode > 3) return; // not a text mode of this adapter
    mouse_video_change(*this, true); // the mouse driver takes its pointer off the old screen
    set_bda_byte(bda::kVideoMode, mode);
    int cols = mode == 0 || mode == 1 ? 40 : 80;
    set_bda_word(bda::kColumns, uint16_t(cols));
    set_bda_byte(bda::kRowsMinus1, 24);
    set_bda_word(bda::kCharHeight, char_height(state_->adapter));
    set_bda_word(bda::kPageSize, page_bytes(25, cols));
    set_bda_word(bda::kPageStart, 0);
    for (int p = 0; p < kMaxPages; ++p)
        set_bda_word(bda::cursor_pos(p), 0);
    set_bda_word(bda::kCursorShape, mono ? kMonoCursor : kColourCursor);
    set_bda_byte(bda::kActivePage, 0);
    set_bda_word(bda::kCrtcPort, uint16_t(mono ? port::kMonoCrtc : port::kColourCrtc));
    state_->mode_control = mono ? kMonoModeControl : kModeControl[mode];
    state_->colour_select = mono ? 0 : kTextColourSelect;
    state_->blink = 1;
    set_bda_byte(bda::kModeControl, state_->mode_control);
    set_bda_byte(bda::kPalette, state_->colour_select);
    if (!keep_memory) {
        uint8_t *v = at(video_seg(), 0);
        uint32_t n = mono ? kMonoVideoBytes : kColourVideoBytes;
        for (uint32_t i = 0; i < n; i += 2) {
            v[i] = ' ';
            v[i + 1] = kBlankAttr;
        }
    }
    mouse_video_change(*this, false);
}

void Machine::scroll(int lines, bool up, int top, int left, int bottom, int right, uint8_t attr,
                     int page) {
    bottom = std::min(bottom, rows() - 1);
    right = std::min(right, cols() - 1);
    if (top > bottom || left > right || page >= page_limit()) return;
    int height = bottom - top + 1, width = right - left + 1;
    if (lines <= 0 || lines > height) lines = height;
    auto row_ptr = [&](int r) { return page_cell(page, r, left); };
    if (up) {
        for (int r = top; r + lines <= bottom; ++r)
            memmove(row_ptr(r), row_ptr(r + lines), size_t(width) * 2);
    } else {
        for (int r = bottom; r - lines >= top; --r)
            memmove(row_ptr(r), row_ptr(r - lines), size_t(width) * 2);
    }
    int first = up ? bottom - lines + 1 : top;
    for (int r = first; r < first + lines; ++r) {
        uint8_t *c = row_ptr(r);
        for (int i = 0; i < width; ++i) {
            c[2 * i] = ' ';
            c[2 * i + 1] = attr;
        }
    }
}

void Machine::teletype(uint8_t ch) {
    int page = bda_byte(bda::kActivePage);
    uint16_t pos = bda_word(bda::cursor_pos(page));
    int row = pos >> 8, col = pos & 0xFF;
    const int nrows = rows(), ncols = cols();
    // A cursor parked off the screen writes at the nearest cell on it.
    row = std::min(row, nrows - 1);
    if (ch == 0x07) {
        ++state_->bells;
        backend_->bell();
        return;
    }
    switch (ch) {
    case 0x08:
        col = std::min(col, ncols - 1);
        if (col > 0) --col;
        break;
    case 0x0D: col = 0; break;
    case 0x0A: ++row; break;
    default:
        col = std::min(col, ncols - 1);
        if (uint8_t *c = page_cell(page, row, col)) c[0] = ch;
        if (++col >= ncols) {
            col = 0;
            ++row;
        }
    }
    if (row >= nrows) {
        const uint8_t *c = page_cell(page, nrows - 1, std::min(col, ncols - 1));
        scroll(1, true, 0, 0, nrows - 1, ncols - 1, c ? c[1] : kBlankAttr, page);
        row = nrows - 1;
    }
    set_bda_word(bda::cursor_pos(page), uint16_t(row << 8 | col));
}

void Machine::video_service(REGS &r) {
    const int page_arg = r.h.bh;
    switch (r.h.ah) {
    case 0x00: set_mode(r.h.al); break;
    case 0x01: set_bda_word(bda::kCursorShape, uint16_t(r.h.ch << 8 | r.h.cl)); break;
    case 0x02:
        if (page_arg < kMaxPages)
            set_bda_word(bda::cursor_pos(page_arg & 7), uint16_t(r.h.dh << 8 | r.h.dl));
        break;
    case 0x03: {
        uint16_t pos = bda_word(bda::cursor_pos(page_arg & 7));
        uint16_t shape = bda_word(bda::kCursorShape);
        r.h.dh = uint8_t(pos >> 8);
        r.h.dl = uint8_t(pos & 0xFF);
        r.h.ch = uint8_t(shape >> 8);
        r.h.cl = uint8_t(shape & 0xFF);
        break;
    }
    case 0x05:
        if (r.h.al < page_limit()) {
            set_bda_byte(bda::kActivePage, r.h.al);
            set_bda_word(bda::kPageStart, uint16_t(r.h.al * bda_word(bda::kPageSize)));
        }
        break;
    case 0x06:
    case 0x07:
        scroll(r.h.al, r.h.ah == 0x06, r.h.ch, r.h.cl, r.h.dh, r.h.dl, r.h.bh,
               bda_byte(bda::kActivePage));
        break;
    case 0x08: {
        uint16_t pos = bda_word(bda::cursor_pos(page_arg & 7));
        const uint8_t *c = page_cell(page_arg, pos >> 8, pos & 0xFF);
        r.x.ax = c ? uint16_t(c[0] | c[1] << 8) : 0;
        break;
    }
    case 0x09:
    case 0x0A: {
        uint16_t pos = bda_word(bda::cursor_pos(page_arg & 7));
        int row = pos >> 8, col = pos & 0xFF;
        if (row >= rows() || col >= cols()) break;
        // Count copies from the cursor on, row after row, never past the screen.
        int room = (rows() - row) * cols() - col;
        int n = std::min<int>(r.x.cx, room);
        uint8_t *c = page_cell(page_arg, row, col);
        if (!c) break;
        for (int i = 0; i < n; ++i) {
            c[2 * i] = r.h.al;
            if (r.h.ah == 0x09) c[2 * i + 1] = r.h.bl;
        }
        break;
    }
    case 0x0E: teletype(r.h.al); break;
    case 0x0F:
        r.h.al = bda_byte(bda::kVideoMode);
        r.h.ah = uint8_t(cols());
        r.h.bh = bda_byte(bda::kActivePage);
        break;
    case 0x10:
        if (r.h.al == 0x03 && is_ega_class()) {
            state_->blink = r.h.bl ? 1 : 0;
            uint8_t mc = bda_byte(bda::kModeControl);
            set_bda_byte(bda::kModeControl,
                         uint8_t(state_->blink ? mc | port::kModeBlink : mc & ~port::kModeBlink));
        }
        break;
    case 0x11: {
        if (!is_ega_class() || bda_byte(bda::kVideoMode) == 7) break;
        int new_rows = 0;
        if (r.h.al == 0x12) new_rows = state_->adapter == Adapter::ega ? 43 : 50;
        if (r.h.al == 0x11 || r.h.al == 0x14) new_rows = 25;
        if (!new_rows) break;
        set_bda_byte(bda::kRowsMinus1, uint8_t(new_rows - 1));
        set_bda_word(bda::kCharHeight, new_rows == 25 ? char_height(state_->adapter) : 8);
        set_bda_word(bda::kPageSize, page_bytes(new_rows, cols()));
        int page = bda_byte(bda::kActivePage);
        if (page >= page_limit()) page = 0;
        set_bda_byte(bda::kActivePage, uint8_t(page));
        set_bda_word(bda::kPageStart, uint16_t(page * bda_word(bda::kPageSize)));
        break;
    }
    case 0x12:
        if (r.h.bl == 0x10 && is_ega_class()) {
            r.h.bh = 0; // colour
            r.h.bl = 3; // 256 KiB
            r.h.ch = 0;
            r.h.cl = 9;
        }
        break;
    case 0x1A:
        if (r.h.al == 0x00 && (state_->adapter == Adapter::vga || state_->adapter == Adapter::bw)) {
            r.h.al = 0x1A;
            r.h.bl = 0x08; // VGA with colour display
            r.h.bh = 0x00;
        }
        break;
    default: break;
    }
}

ScreenView Machine::screen() const {
    ScreenView v{};
    auto *self = const_cast<Machine *>(this);
    v.page = bda_byte(bda::kActivePage);
    v.rows = rows();
    v.cols = cols();
    v.cells = self->at(video_seg(), 0) + bda_word(bda::kPageStart);
    uint16_t pos = bda_word(bda::cursor_pos(v.page & 7));
    v.cursor_row = pos >> 8;
    v.cursor_col = pos & 0xFF;
    uint16_t shape = bda_word(bda::kCursorShape);
    v.cursor_start = uint8_t(shape >> 8);
    v.cursor_end = uint8_t(shape & 0xFF);
    v.mono = bda_byte(bda::kVideoMode) == 7;
    v.blink = state_->blink;
    v.video_enabled = v.mono || (state_->mode_control & port::kModeVideoEnable);
    v.border = state_->colour_select & 0x0F;
    return v;
}

} // namespace pc
