// video_mode_set.cpp: the video services that set the geometry: mode set (from the
// mode table), font rows, page selection, and the state read-back.
#include <algorithm>

#include "pc/bios_video.h"
#include "pc/bounded_memory.h"
#include "pc/mouse_driver.h"
#include "pc/rom_font.h"
#include "pc/video_graphics.h"
#include "pc/video_modes.h"

namespace pc::video {
namespace {

constexpr uint8_t kBlankAttr = 0x07;
constexpr uint16_t kColourCursor = 0x0607; // start 6, end 7
constexpr uint16_t kMonoCursor = 0x0B0C;   // start 11, end 12
constexpr uint8_t kTextColourSelect = 0x30;
constexpr uint8_t kKeepMemory = 0x80;        // mode number bit 7: leave video memory as it is
constexpr uint8_t kEgaMemory256k = 0x60;     // 0040:0087h bits 5-6: 256 KiB; bit 3 clear: active
constexpr uint8_t kEgaCtlKept = 0x17;        // 0040:0087h bits a mode set does not touch
constexpr uint8_t kEgaSwitchesColour = 0x09; // 0040:0088h: switches 1001b, no feature bits
constexpr uint8_t kVgaFlags400Lines = 0x51;  // 0040:0089h: 400 lines, switching, VGA active
constexpr uint16_t kEquipmentVideoMask = 0x0030;
constexpr uint16_t kEquipmentColour80 = 0x0020, kEquipmentMono = 0x0030;

// Fills video memory from the mode's segment with blanks.
void clear_memory(Machine &m, const VideoMode &mode) {
    uint8_t *v = m.at(mode.segment, 0);
    // A monochrome card has one page; a VGA's mode 7 has eight, as in colour.
    const uint32_t n = mode.pages <= 1 && mode.mono
                           ? PC_VIDEO_MONO_BYTES
                           : std::max<uint32_t>(PC_VIDEO_COLOUR_BYTES, mode.page_bytes);
    for (uint32_t i = 0; i < n; i += 2) {
        v[i] = ' ';
        v[i + 1] = kBlankAttr;
    }
}

// The EGA/VGA BIOS's own bytes of the data area (0040:0087h-008Ah), set at every
// mode set: the control byte keeps the request's "don't clear" bit with the
// memory size (256 KiB) and "active"; the switches say an enhanced colour display
// with no feature bits (as AH 12h BL 10h answers); the VGA flags say 400 scan
// lines, VGA active and display switching; the combination index is the table's
// entry for the combination set (the VGA with a colour display at power-on).
void set_ega_data(Machine &m, bool keep_memory) {
    if (!m.is_ega_class()) return; // the CGA and monochrome BIOSes have none of these
    // Bits 0-2 and 4 (cursor emulation, monochrome display, wait for display
    // enable) are settings of their own that a mode set leaves.
    const uint8_t kept = m.bda_byte(PC_BDA_VIDEO_CTL) & kEgaCtlKept;
    m.set_bda_byte(PC_BDA_VIDEO_CTL,
                   uint8_t(kept | kEgaMemory256k | (keep_memory ? kKeepMemory : 0)));
    m.set_bda_byte(PC_BDA_VIDEO_SWITCHES, kEgaSwitchesColour);
    if (m.adapter() == Adapter::ega) return; // 89h and 8Ah are the VGA's
    m.set_bda_byte(PC_BDA_VGA_FLAGS, kVgaFlags400Lines);
    m.set_bda_byte(PC_BDA_DCC_INDEX, dcc_index(m));
}

// The equipment word's initial video bits follow a VGA's mode set: 11b for
// mode 7, 10b (80-column colour) for the others.
void set_equipment_video(Machine &m, bool mono) {
    if (m.adapter() == Adapter::mono || m.adapter() == Adapter::cga) return;
    uint16_t eq = uint16_t(m.bda_word(PC_BDA_EQUIPMENT) & ~kEquipmentVideoMask);
    m.set_bda_word(PC_BDA_EQUIPMENT, uint16_t(eq | (mono ? kEquipmentMono : kEquipmentColour80)));
}

// The BIOS data area's geometry words: rows, page size and the active page's start.
void set_geometry(Machine &m, int rows, uint16_t page_bytes) {
    m.video_state().rows = uint8_t(rows);
    m.video_state().page_bytes = page_bytes;
    m.set_bda_byte(PC_BDA_ROWS_MINUS1, uint8_t(rows - 1));
    m.set_bda_word(PC_BDA_PAGE_SIZE, page_bytes);
    int page = m.active_page();
    if (page >= page_limit(m)) page = 0;
    m.set_bda_byte(PC_BDA_ACTIVE_PAGE, uint8_t(page));
    m.set_bda_word(PC_BDA_PAGE_START, uint16_t(page * page_bytes));
}

} // namespace

bool mode_of(Machine &m, uint16_t number, VideoMode &mode) {
    if (const VideoMode *listed = find_mode(number, m.adapter())) {
        mode = *listed;
        return true;
    }
    if (number != kFitMode || m.adapter() != Adapter::vga) return false;
    const VideoState &s = m.video_state();
    mode = fit_mode(s.fit_rows, s.fit_cols);
    return true;
}

VideoMode current_mode(Machine &m) {
    VideoMode mode{};
    return mode_of(m, m.video_state().mode, mode) ? mode : video_modes()[0];
}

int page_limit(Machine &m) {
    return pages_for(current_mode(m), m.video_state().page_bytes);
}

uint8_t *page_cell(Machine &m, int page, int row, int col) {
    // The geometry once, the cheap tests first: every mode has a page 0 (its page
    // limit is one at least), so only another page asks the mode table.
    const int cols = m.cols();
    if (row < 0 || row >= m.rows() || col < 0 || col >= cols || graphics_active(m) || page < 0 ||
        (page != 0 && page >= page_limit(m)))
        return nullptr;
    const uint32_t at = page_start(m, page) + uint32_t(row * cols + col) * 2;
    return mem::span(m, at, 2);
}

void set_mode(Machine &m, uint8_t request) {
    if (!set_table_mode(m, request & ~kKeepMemory, request & kKeepMemory))
        unhandled(m, uint16_t(request)); // not a mode of this adapter
}

bool set_table_mode(Machine &m, uint16_t number, bool keep_memory) {
    VideoMode listed;
    if (!mode_of(m, number, listed)) return false;
    const VideoMode *mode = &listed;
    mouse_video_change(m, true); // the mouse driver takes its pointer off the old screen
    VideoState &s = m.video_state();
    s.mode = mode->number;
    s.cols = mode->cols;
    m.set_bda_byte(PC_BDA_VIDEO_MODE, uint8_t(mode->number));
    m.set_bda_word(PC_BDA_COLUMNS, mode->cols);
    m.set_bda_word(PC_BDA_CHAR_HEIGHT,
                   mode->char_height ? mode->char_height : native_char_height(m.adapter()));
    m.set_bda_byte(PC_BDA_ACTIVE_PAGE, 0);
    set_geometry(m, mode->rows, mode->page_bytes);
    for (int p = 0; p < PC_MAX_PAGES; ++p)
        m.set_bda_word(bda::cursor_pos(p), 0);
    m.set_bda_word(PC_BDA_CURSOR_SHAPE, mode->mono ? kMonoCursor : kColourCursor);
    m.set_bda_word(PC_BDA_CRTC_PORT,
                   uint16_t(mode->mono ? PC_PORT_MONO_CRTC : PC_PORT_COLOUR_CRTC));
    s.mode_control = mode->mode_control;
    s.colour_select = mode->mono ? 0 : kTextColourSelect;
    s.blink = 1;
    m.set_bda_byte(PC_BDA_MODE_CONTROL, s.mode_control);
    m.set_bda_byte(PC_BDA_PALETTE, s.colour_select);
    set_ega_data(m, keep_memory);
    if (m.is_ega_class()) rom_font::install(m); // the mode set resets vector 43h
    set_equipment_video(m, mode->mono);
    note_mode_pixels(m, *mode);
    if (mode->pixels != Pixels::text)
        graphics_mode_set(m, *mode, keep_memory);
    else if (!keep_memory)
        clear_memory(m, *mode);
    mouse_video_change(m, false);
    return true;
}

void font_rows(Machine &m, uint8_t subfunction) {
    int rows = 0;
    uint8_t height = 0;
    // An EGA or VGA switches fonts in every text mode, its mode 7 included.
    if (!m.is_ega_class() || graphics_active(m) ||
        !pc::font_rows(m.adapter(), subfunction, rows, height))
        return unhandled(m, uint16_t(0x1100 | subfunction));
    m.set_bda_word(PC_BDA_CHAR_HEIGHT, height);
    set_geometry(m, rows, page_bytes_for(rows, m.cols()));
}

void select_page(Machine &m, uint8_t page) {
    if (page >= page_limit(m)) return;
    m.set_bda_byte(PC_BDA_ACTIVE_PAGE, page);
    m.set_bda_word(PC_BDA_PAGE_START, uint16_t(page * m.bda_word(PC_BDA_PAGE_SIZE)));
}

void read_state(Machine &m, REGS &r) {
    // An EGA or VGA gives back the "don't clear" bit of the last mode set with the mode.
    const uint8_t keep = m.is_ega_class() ? m.bda_byte(PC_BDA_VIDEO_CTL) & kKeepMemory : 0;
    r.h.al = uint8_t(m.bda_byte(PC_BDA_VIDEO_MODE) | keep);
    r.h.ah = uint8_t(m.cols());
    r.h.bh = uint8_t(m.active_page());
}

} // namespace pc::video
