// bios_video.cpp: int 10h, the BIOS video service: one case per function calling
// its named service, and the view of the shown page for renderers and dumps.
#include "pc/bios_video.h"
#include "pc/video_graphics.h"

#include <algorithm>

#include "pc/bounded_memory.h"
#include "pc/video_modes.h"

namespace pc {
namespace {
constexpr int kDefaultRows = 25, kDefaultCols = 80; // before the first mode set

// The functions of the text modes, and those of every mode.
void text_service(Machine &m, REGS &r, SREGS &s, uint16_t &bp) {
    switch (r.h.ah) {
    case 0x00: video::set_mode(m, r.h.al); break;
    case 0x01: video::set_cursor_shape(m, r.h.ch, r.h.cl); break;
    case 0x02: video::set_cursor(m, r.h.bh, r.h.dh, r.h.dl); break;
    case 0x03: video::read_cursor(m, r); break;
    case 0x05: video::select_page(m, r.h.al); break;
    case 0x06:
        video::scroll(m, r.h.al, true, r.h.ch, r.h.cl, r.h.dh, r.h.dl, r.h.bh, m.active_page());
        break;
    case 0x07:
        video::scroll(m, r.h.al, false, r.h.ch, r.h.cl, r.h.dh, r.h.dl, r.h.bh, m.active_page());
        break;
    case 0x08: video::read_cell(m, r); break;
    case 0x09: video::write_cells(m, r, true); break;
    case 0x0A: video::write_cells(m, r, false); break;
    case 0x0E: video::teletype(m, r.h.al); break;
    case 0x0F: video::read_state(m, r); break;
    case 0x10: video::palette(m, r); break;
    case 0x11: video::character_generator(m, r, s, bp); break;
    case 0x12: video::ega_info(m, r); break;
    case 0x13: video::write_string(m, r, s, bp); break;
    case 0x1A: video::display_combination(m, r); break;
    case 0x4F: video::vesa(m, r, s); break;
    case 0xF0: video::resize_extension(m, r); break;
    default: video::unhandled(m, uint16_t(r.h.ah << 8)); break;
    }
}

// A call graphics_service may take (pixels, palettes, text drawn), else the text one.
[[gnu::noinline]] void graphics_or_text(Machine &m, REGS &r, SREGS &s, uint16_t &bp) {
    if (!video::graphics_service(m, r, s)) text_service(m, r, s, bp);
}

} // namespace

void Machine::video_service(REGS &r, SREGS &s, uint16_t &bp) {
    // The test inline and both ways out tail calls: a text call in a text mode
    // goes straight to its function.
    if (video::graphics_may_take(*this, r.h.ah)) return graphics_or_text(*this, r, s, bp);
    text_service(*this, r, s, bp);
}

void Machine::set_mode(uint8_t mode) {
    video::set_mode(*this, mode);
}

void Machine::teletype(uint8_t ch) {
    video::teletype(*this, ch);
}

uint16_t Machine::video_seg() const {
    return video_state().mode == PC_MODE_MONO ? PC_SEG_MONO : PC_SEG_COLOUR;
}

int Machine::rows() const {
    const int r = video_state().rows;
    return r ? std::min(r, kFitMaxRows) : kDefaultRows;
}

int Machine::cols() const {
    const int c = video_state().cols;
    return c ? std::min(c, kFitMaxCols) : kDefaultCols;
}

int Machine::active_page() const {
    auto *self = const_cast<Machine *>(this);
    const int page = bda_byte(PC_BDA_ACTIVE_PAGE);
    return page < video::page_limit(*self) ? page : 0;
}

uint32_t video::page_start(Machine &m, int page) {
    return Machine::linear(m.video_seg(), 0) + uint32_t(page) * m.video_state().page_bytes;
}

ScreenView Machine::screen() const {
    ScreenView v{};
    auto *self = const_cast<Machine *>(this);
    const VideoState &s = self->video_state();
    v.page = active_page();
    v.rows = rows();
    v.cols = cols();
    // The mode table keeps every page inside the 1 MiB; a screen that would run
    // past it (never one of the table's) shows as many rows as fit.
    const uint32_t start = video::page_start(*self, v.page);
    while (v.rows > 1 && !mem::span(*self, start, size_t(v.rows) * size_t(v.cols) * 2))
        --v.rows;
    v.cells = self->mem() + start;
    uint16_t pos = bda_word(bda::cursor_pos(v.page & 7));
    v.cursor_row = pos >> 8;
    v.cursor_col = pos & 0xFF;
    uint16_t shape = bda_word(PC_BDA_CURSOR_SHAPE);
    v.cursor_start = uint8_t(shape >> 8);
    v.cursor_end = uint8_t(shape & 0xFF);
    v.mono = s.mode == PC_MODE_MONO;
    v.blink = s.blink;
    v.video_enabled = v.mono || (s.mode_control & PC_MODECTL_VIDEO_ENABLE);
    v.border = s.colour_select & 0x0F;
    v.graphics = video::graphics_active(*self);
    return v;
}

} // namespace pc
