// pctest.cpp: the test API of the emulated PC.
#include "pc/host/pctest.h"
#include "pc/pacing.h"

#include <algorithm>
#include <cstdio>

#include "pc/bios_video.h"
#include "pc/cp437.h"
#include "pc/headless/dump_state.h"
#include "pc/headless/script_state.h"
#include "pc/ports.h"
#include "pc/video_modes.h"
#include "pc/headless/key_script.h"
#include "pc/headless/screen_dump.h"
#include "pc/env_vars.h"
#include "pc/headless/headless_backend.h"
#include "pc/host/machine_config.h"
#include "pc/near_heap.h"
#include "pc/mouse_driver.h"

namespace pc::test {
namespace {

// Filled by the observer that record_calls installs. It lives outside the machine, so installing a
// new machine does not empty it; reset clears it explicitly.
std::vector<Call> g_calls;

// The cell's bytes in video memory, or null for a place off the screen.
uint8_t *cell_at(int page, int row, int col) {
    return video::page_cell(machine(), page, row, col);
}

} // namespace

// The key script is parsed while the configuration is still being built, so a malformed one
// reaches config_error before the heap controls, the pacing or the call record are touched. The
// machine is replaced last, from the finished configuration.
void reset(const Options &o) {
    MachineConfig c;
    c.adapter = o.adapter;
    c.display = Display::headless;
    c.arena_paragraphs = o.arena_paragraphs;
    // Wraps a time past midnight into one day: 25 hours starts the clock at 01:00.
    c.time_of_day_us = int64_t(o.time_of_day_us % kMicrosPerDay);
    c.dump_path = o.dump_path;
    c.dump_attrs = o.dump_attrs;
    if (!o.keys.empty()) {
        KeyScript s = parse_key_script(o.keys);
        if (!s.error.empty()) config_error("test key script, " + s.error);
        c.script = std::move(s.keys);
    }
    heap_reset();
    pacing::reset();
    g_calls.clear();
    Machine::replace(c);
}

Machine &machine() {
    return Machine::get();
}

bool push_key(uint16_t code) {
    return machine().push_key(code);
}

// All or nothing: parsing and the room check both come before the first key or mouse action takes
// effect.
bool push_keys(std::string_view script) {
    KeyScript s = parse_key_script(script);
    if (!s.error.empty()) return false;
    auto is_key = [](const ScriptKey &k) { return k.kind == ScriptKind::key; };
    // Only keys take room in the buffer, which holds at most 15. With 10 waiting, a script of 5
    // keys and 3 mouse actions passes, while one of 6 keys is refused.
    if (std::count_if(s.keys.begin(), s.keys.end(), is_key) > 15 - keys_waiting()) return false;
    // Keys and mouse actions are carried out in script order. The result of push_key can be
    // ignored because room was checked above.
    for (const ScriptKey &k : s.keys)
        if (is_key(k))
            machine().push_key(k.code);
        else
            mouse_script_action(machine(), k);
    return true;
}

// Both error returns come before the first write, so a refused script leaves the current one and
// its position intact. The keys are copied into the machine's own array, whose size is the
// capacity checked here. A script without mouse actions leaves the mouse as it was, attached or
// not.
std::string set_script(std::string_view script) {
    KeyScript s = parse_key_script(script);
    if (!s.error.empty()) return s.error;
    ScriptState &st = machine().script_state();
    ScriptKey *keys = machine().script_keys();
    if (s.keys.size() > st.capacity) return "script longer than the machine's room";
    for (size_t i = 0; i < s.keys.size(); ++i)
        keys[i] = s.keys[i];
    st.count = uint32_t(s.keys.size());
    st.pos = 0;
    if (script_has_mouse(keys, st.count)) mouse_attach(machine(), true);
    return "";
}

int keys_waiting() {
    return machine().keys_waiting();
}
uint32_t script_remaining() {
    const ScriptState &s = machine().script_state();
    return s.count - s.pos;
}
uint32_t escs_given() {
    return machine().script_state().escs_given;
}

void step_clock(uint64_t us) {
    Machine &m = machine();
    // Adding to virtual_us does not move the tick count by itself; update_ticks brings it into
    // line.
    m.script_state().virtual_us += us;
    m.update_ticks();
}

void set_time_of_day(uint64_t us) {
    machine().set_time_of_day(us);
}

void set_time(int h, int m, int s) {
    // Widened before multiplying: 23:59:59 is 86,399,000,000 microseconds, more than 32 bits hold.
    set_time_of_day((uint64_t(h) * 3600 + uint64_t(m) * 60 + uint64_t(s)) * 1000000);
}

uint32_t ticks() {
    return peekl(PC_SEG_BDA, PC_BDA_TICKS);
}
uint64_t now_us() {
    return machine().now_us();
}

void set_screen(int rows, int cols) {
    Machine &m = machine();
    // A mode that matches in size but that set_table_mode refuses does not end the search; the fit
    // mode is used only when no entry succeeds.
    for (const VideoMode &mode : video_modes())
        if (mode.pixels == Pixels::text && mode.rows == rows && mode.cols == cols &&
            video::set_table_mode(m, mode.number, false))
            return;
    // The size must be stored before kFitMode is set, as that mode takes its dimensions from here.
    // Clamping precedes the narrowing, since a bare cast would turn 300 into 44.
    m.video_state().fit_rows = uint8_t(std::clamp(rows, 1, kFitMaxRows));
    m.video_state().fit_cols = uint8_t(std::clamp(cols, 1, kFitMaxCols));
    video::set_table_mode(m, kFitMode, false);
}

uint16_t cell(int page, int row, int col) {
    const uint8_t *c = cell_at(page, row, col);
    // The character is the low byte: 'A' with attribute 07h reads as 0741h. A result of 0 can also
    // be a real cell holding two zero bytes.
    return c ? uint16_t(c[0] | c[1] << 8) : 0;
}

uint8_t chr(int row, int col, int page) {
    return uint8_t(cell(page, row, col) & 0xFF);
}
uint8_t attr(int row, int col, int page) {
    return uint8_t(cell(page, row, col) >> 8);
}

void set_cell(int page, int row, int col, uint16_t value) {
    uint8_t *c = cell_at(page, row, col);
    if (!c) return;
    c[0] = uint8_t(value);
    c[1] = uint8_t(value >> 8);
}

void fill(int page, uint16_t value) {
    Machine &m = machine();
    for (int r = 0; r < m.rows(); ++r)
        for (int c = 0; c < m.cols(); ++c)
            set_cell(page, r, c, value);
}

// The cell at (row, col) is at index row * cols + col; on an 80-column screen, row 2, column 5 is
// element 165.
std::vector<uint16_t> cells(int page) {
    Machine &m = machine();
    std::vector<uint16_t> out;
    out.reserve(size_t(m.rows()) * size_t(m.cols()));
    for (int r = 0; r < m.rows(); ++r)
        for (int c = 0; c < m.cols(); ++c)
            out.push_back(cell(page, r, c));
    return out;
}

// Characters outside ASCII take several bytes in UTF-8, so a byte offset in the result is not
// always a column.
std::string row_text(int row, int page) {
    std::string out;
    for (int c = 0; c < machine().cols(); ++c)
        append_cp437_utf8(out, chr(row, c, page));
    return out;
}

std::string screen_text(bool attrs) {
    return format_screen(machine().screen(), attrs);
}

int cursor_row(int page) {
    // The word holds the row in its high byte and the column in its low byte: 0C05h is row 12,
    // column 5. The mask keeps the index within the eight page entries, so page 9 reads page 1.
    return machine().bda_word(bda::cursor_pos(page & 7)) >> 8;
}
int cursor_col(int page) {
    return machine().bda_word(bda::cursor_pos(page & 7)) & 0xFF;
}

ScreenView view() {
    return machine().screen();
}
bool video_enabled() {
    return machine().screen().video_enabled;
}
bool blink_enabled() {
    return machine().video_state().blink != 0;
}
uint32_t bells() {
    return machine().video_state().bells;
}
int colour_select() {
    return machine().video_state().colour_select;
}
uint32_t unhandled_video_calls() {
    return machine().video_state().unhandled;
}
int border_colour() {
    return machine().screen().border;
}
bool interrupts_enabled() {
    return machine().port_state().interrupts_on != 0;
}

void heap_budget(long long bytes) {
    heap_set_budget(bytes);
}
void fail_allocation(long n) {
    heap_fail_nth(n);
}
size_t heap_in_use() {
    // The pc:: is needed: unqualified, the name would find this function and recurse without end.
    return pc::heap_in_use();
}
unsigned long heap_allocations() {
    return pc::heap_allocations();
}

void record_calls(bool on) {
    // Stopping empties the record too, so read the calls before turning recording off.
    g_calls.clear();
    if (on)
        machine().call_observer = [](int intno, const REGS &in, const REGS &out) {
            // The input registers are those the service was given, with the carry and zero flags
            // already cleared by pc_int86bp.
            g_calls.push_back(Call{intno, in, out});
        };
    else
        machine().call_observer = nullptr;
}

// Refers to the live record: a further recorded call may reallocate it, so copy it before making
// interrupt calls while iterating.
const std::vector<Call> &calls() {
    return g_calls;
}

std::vector<Call> calls_of(int intno, int ah) {
    std::vector<Call> out;
    // AH is matched as it was on entry, since a service may change it; any negative ah accepts
    // every function.
    for (const Call &c : g_calls)
        if (c.intno == intno && (ah < 0 || c.in.h.ah == ah)) out.push_back(c);
    return out;
}

uint32_t status_reads() {
    return machine().port_state().status_reads;
}

void attach_mouse(bool attached) {
    mouse_attach(machine(), attached);
}
void mouse_move(int x, int y) {
    mouse_move_to(machine(), x, y);
}
void mouse_move_cell(int row, int col) {
    // Columns become x and rows y: row 3, column 10 is pixel (80, 24).
    mouse_move_to(machine(), col * kPixelsPerCell, row * kPixelsPerCell);
}
void mouse_press(int button) {
    mouse_button(machine(), button, true);
}
void mouse_release(int button) {
    mouse_button(machine(), button, false);
}
const MouseState &mouse() {
    return mouse_state(machine());
}

// No dump path, a file that cannot be opened and an empty file all give an empty string.
std::string dump_text() {
    const char *path = machine().dump_state().path;
    std::string text;
    if (!path[0]) return text;
    FILE *f = fopen(path, "rb");
    if (!f) return text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    fclose(f);
    return text;
}

std::string dump_path() {
    return machine().dump_state().path;
}

uint32_t dump_count() {
    return machine().dump_state().count;
}
void dump_now(const char *why) {
    write_dump(machine(), why);
}

} // namespace pc::test
