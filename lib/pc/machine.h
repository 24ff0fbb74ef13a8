// machine.h: the emulated PC as one object (memory, BIOS, DOS memory, ports) and the
// Backend interface through which a display shows it and feeds it keys. C++ only.
#ifndef WINLIB_PC_MACHINE_H
#define WINLIB_PC_MACHINE_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "winlib/pc.h"
#include "winlib/pc_facts.h"

namespace pc {

// ---- Fixed facts of the PC (the numbers are in pc_facts.h) ----

constexpr uint32_t kMemoryBytes = 0x100000; // the 1 MiB real-mode space
constexpr uint32_t kMemorySlack = 0x10000;  // room past 1 MiB so a move from FFFF:xxxx stays inside
constexpr uint16_t kColourSeg = PC_SEG_COLOUR;
constexpr uint16_t kMonoSeg = PC_SEG_MONO;
constexpr uint32_t kColourVideoBytes = PC_VIDEO_COLOUR_BYTES;
constexpr uint32_t kMonoVideoBytes = PC_VIDEO_MONO_BYTES;
constexpr int kMaxPages = PC_MAX_PAGES;
constexpr uint8_t kMonoMode = PC_MODE_MONO;
constexpr uint32_t kTicksPerDay = 0x1800B0; // 1573040 ticks of 18.2065 Hz
constexpr uint64_t kMicrosPerDay = 86400ull * 1000000ull;
constexpr uint16_t kConventionalTop = 0xA000;        // conventional memory ends at 640 KiB
constexpr uint32_t kDefaultArenaParagraphs = 0x9600; // 600 KiB of DOS arena
constexpr uint32_t kMinScriptCapacity = 4096;        // script keys a machine has room for
constexpr uint16_t kProgramCodeSeg = 0x0700;         // CS of the program (segread)
constexpr uint16_t kProgramDataSeg = 0x0890;         // DS, ES and SS of the program
constexpr uint16_t kFirstPsp = 0x0100; // owner tag of the first program; children count on

// BIOS data area, segment 0040h, standard offsets.
namespace bda {
constexpr uint16_t kSeg = PC_SEG_BDA;
constexpr uint32_t kLinear = uint32_t(kSeg) << 4; // 0400h: where the data area starts
constexpr uint32_t kBytes = PC_BDA_BYTES;

constexpr uint16_t kEquipment = PC_BDA_EQUIPMENT;
constexpr uint16_t kMemoryKb = PC_BDA_MEMORY_KB;
constexpr uint16_t kKbdFlags = PC_BDA_KBD_FLAGS;
constexpr uint16_t kKbdHead = PC_BDA_KBD_HEAD;
constexpr uint16_t kKbdTail = PC_BDA_KBD_TAIL;
constexpr uint16_t kKbdBuffer = PC_BDA_KBD_BUFFER;
constexpr uint16_t kKbdBufferEnd = PC_BDA_KBD_BUFFER_END;
constexpr uint16_t kVideoMode = PC_BDA_VIDEO_MODE;
constexpr uint16_t kColumns = PC_BDA_COLUMNS;
constexpr uint16_t kPageSize = PC_BDA_PAGE_SIZE;
constexpr uint16_t kPageStart = PC_BDA_PAGE_START;
constexpr uint16_t kCursorPos = PC_BDA_CURSOR_POS;
constexpr uint16_t kCursorShape = PC_BDA_CURSOR_SHAPE;
constexpr uint16_t kActivePage = PC_BDA_ACTIVE_PAGE;
constexpr uint16_t kCrtcPort = PC_BDA_CRTC_PORT;
constexpr uint16_t kModeControl = PC_BDA_MODE_CONTROL;
constexpr uint16_t kPalette = PC_BDA_PALETTE;
constexpr uint16_t kTicks = PC_BDA_TICKS;
constexpr uint16_t kMidnight = PC_BDA_MIDNIGHT;
constexpr uint16_t kKbdStart = PC_BDA_KBD_START;
constexpr uint16_t kKbdEnd = PC_BDA_KBD_END;
constexpr uint16_t kRowsMinus1 = PC_BDA_ROWS_MINUS1;
constexpr uint16_t kCharHeight = PC_BDA_CHAR_HEIGHT;
// The cursor position word of display page `page`.
constexpr uint16_t cursor_pos(int page) {
    return uint16_t(kCursorPos + 2 * page);
}
} // namespace bda

// Adapter ports.
namespace port {
constexpr unsigned kColourCrtc = PC_PORT_COLOUR_CRTC;
constexpr unsigned kColourModeControl = PC_PORT_COLOUR_MODE;
constexpr unsigned kColourSelect = PC_PORT_COLOUR_SELECT;
constexpr unsigned kColourStatus = PC_PORT_COLOUR_STATUS;
constexpr unsigned kMonoCrtc = PC_PORT_MONO_CRTC;
constexpr unsigned kMonoModeControl = PC_PORT_MONO_MODE;
constexpr unsigned kMonoStatus = PC_PORT_MONO_STATUS;
constexpr uint8_t kStatusRetrace = PC_STATUS_RETRACE;
constexpr uint8_t kStatusVerticalRetrace = PC_STATUS_VRETRACE;
// Mode control register bits.
constexpr uint8_t kModeVideoEnable = PC_MODECTL_VIDEO_ENABLE;
constexpr uint8_t kModeBlink = PC_MODECTL_BLINK;
} // namespace port

// Interrupt numbers.
namespace intno {
constexpr int kVideo = PC_INT_VIDEO;
constexpr int kKeyboard = PC_INT_KEYBOARD;
constexpr int kTimer = PC_INT_TIMER;
constexpr int kDos = PC_INT_DOS;
constexpr int kMouse = PC_INT_MOUSE;
} // namespace intno

enum class Adapter : uint8_t { vga, ega, cga, mono, bw };
// What a poll is for. key_read: int 16h AH 00h, which blocks in wait_key when no
// key is waiting, so the backend need not idle at that poll.
enum class PollKind : uint8_t { keyboard, ticks, mouse, key_read };
enum class Display : uint8_t { automatic, headless, terminal };

// What an entry of a key script is: a key, or a mouse action (always delivered
// at the next poll): a move to a cell (code: row x 256 + column), a button
// (code: 0 left, 1 right, 2 middle) going down or up.
enum class ScriptKind : uint8_t { key, mouse_move, mouse_press, mouse_release };

// One key of a key script: the PC code and whether it is typed while the program
// runs (`!` in the script: delivered at the next poll) rather than when it blocks.
struct ScriptKey {
    uint16_t code;
    uint8_t typed_ahead;
    ScriptKind kind;
};

// The subsystems' records. Each is defined in its subsystem's header and reached
// through the accessors below only by that subsystem (and the test API); they are
// laid out together in the mapping a child program attaches to (shared_layout.h).
struct SharedState;
struct VideoState;    // bios_video.h
struct KeyboardState; // bios_keyboard.h
struct TimerState;    // bios_timer.h
struct PortState;     // ports.h
struct DosState;      // dos_memory.h
struct MouseState;    // mouse_driver.h
struct ScriptState;   // headless/script_state.h
struct DumpState;     // headless/dump_state.h
struct FamilyState;   // family.h
struct GraphicsState; // video_graphics.h

// What a display does for the PC. The machine owns one backend for its lifetime.
class Backend {
  public:
    virtual ~Backend() = default;
    // Called at every poll (int 16h AH 00h/01h, each read of the tick count through
    // peek, each mouse call). May present a frame (rate-limited), read input into
    // the key buffer (Machine::push_key), and idle a millisecond when nothing is new.
    virtual void poll(PollKind kind) = 0;
    // int 16h AH 00h found the buffer empty: present the screen, then put at least
    // one key into the buffer or end the run. Called again while the buffer stays empty.
    virtual void wait_key() = 0;
    // Monotonic microseconds; drives the tick count (real or virtual time). A child
    // program attached to the same machine must go on counting from the same origin
    // (CLOCK_MONOTONIC, or a clock kept in the shared state).
    virtual uint64_t now_us() = 0;
    // Teletype output of 07h.
    virtual void bell() {}
    // A status read saw a vertical retrace begin (the library waits for these on a CGA).
    virtual void vertical_retrace() {}
    // True: the 3DAh bits follow now_us() (60 Hz frames) on a CGA; false: they come
    // and go with the number of reads.
    virtual bool realtime_retrace() const { return false; }
    // The terminal's size now (rows, columns); false when there is no terminal.
    virtual bool terminal_size(int &rows, int &cols) {
        (void)rows, (void)cols;
        return false;
    }
    // The program is ending with `status` (exit, return from main, fatal report).
    virtual void shutdown(int status) { (void)status; }
};

// What the screen shows now, for renderers and dumps.
struct ScreenView {
    const uint8_t *cells; // rows x cols cells, character then attribute
    int rows, cols;
    int page;
    int cursor_row, cursor_col;       // as stored; may be parked off the screen
    uint8_t cursor_start, cursor_end; // shape; start bit 5 hides it
    bool mono;                        // monochrome attributes (underline)
    bool blink;                       // bit 7 blinks (else bright background)
    bool video_enabled;               // 3D8h bit 3 (colour adapters)
    uint8_t border;                   // 3D9h bits 0-3
    bool graphics;                    // a graphics mode: no cells (video_graphics.h)
};

struct MachineConfig {
    Adapter adapter = Adapter::vga;
    Display display = Display::headless;
    uint32_t arena_paragraphs = kDefaultArenaParagraphs;
    int64_t time_of_day_us = -1; // -1: the local time of day now
    std::vector<ScriptKey> script;
    std::string dump_path;
    bool dump_attrs = false;
    uint16_t start_mode = 0; // the text mode the PC boots into; 0: the adapter's own
    bool fit_screen = false; // boot into a mode of the terminal\'s size (WINLIB_SCREEN=fit)
};

class Machine {
  public:
    // The machine of this process: created on first use from the environment
    // (WINLIB_ADAPTER, WINLIB_DISPLAY, WINLIB_KEYS, WINLIB_DUMP), or attached to the
    // parent's when this program was started by a winlib program with system().
    static Machine &get();
    // Power up a fresh machine with `config`, replacing any earlier one (the PC's
    // reset, for tests).
    static Machine &replace(const MachineConfig &config);

    ~Machine();
    Machine(const Machine &) = delete;
    Machine &operator=(const Machine &) = delete;

    Backend &backend() { return *backend_; }
    Adapter adapter() const { return adapter_; }

    // The subsystems' records (see above).
    VideoState &video_state();
    KeyboardState &keyboard_state();
    TimerState &timer_state();
    PortState &port_state();
    DosState &dos_state();
    MouseState &mouse_record();
    ScriptState &script_state();
    ScriptKey *script_keys();
    DumpState &dump_state();
    FamilyState &family_state();
    GraphicsState &graphics_state();
    bool is_ega_class() const; // answers int 10h AH 12h BL 10h
    bool is_child() const { return child_; }
    bool headless() const { return headless_; }

    // Memory.
    uint8_t *mem() { return memory_; }
    static uint32_t linear(uint16_t seg, uint16_t off) {
        return ((uint32_t(seg) << 4) + off) & (kMemoryBytes - 1);
    }
    uint8_t *at(uint16_t seg, uint16_t off) { return mem() + linear(seg, off); }
    uint8_t bda_byte(uint16_t off) const { return memory_[bda::kLinear + off]; }
    uint16_t bda_word(uint16_t off) const;
    void set_bda_byte(uint16_t off, uint8_t v) { memory_[bda::kLinear + off] = v; }
    void set_bda_word(uint16_t off, uint16_t v);

    // Interrupts.
    void interrupt(int intno, REGS &r, SREGS &s);
    void video_service(REGS &r, SREGS &s);
    void keyboard_service(REGS &r);
    void dos_service(REGS &r, SREGS &s);
    void timer_service(REGS &r);

    // A poll: finished children reclaimed, the backend's turn, then the tick count
    // brought up to date.
    void poll(PollKind kind);
    // A child program that ended without cleaning up after itself (it crashed):
    // free what it held and take the PC back. Done at every interrupt call and poll.
    void reclaim_children();

    // Keyboard buffer.
    bool push_key(uint16_t code); // false when the buffer is full (15 keys)
    int keys_waiting() const;
    bool peek_key(uint16_t &code) const;
    bool pop_key(uint16_t &code);
    void clear_keys();
    uint64_t last_key_read_us(); // the clock at the last int 16h key read

    // Timer.
    void update_ticks();
    uint32_t ticks() const { return bda_dword(bda::kTicks); }
    // The PC's clock: the backend's, shifted in a child program so that it goes on
    // from where its parent's stood (a backend clock may start at 0 in each process).
    uint64_t now_us();
    void set_time_of_day(uint64_t us);
    uint64_t time_of_day_us();

    // Video.
    ScreenView screen() const;
    uint16_t video_seg() const;
    int rows() const { return bda_byte(bda::kRowsMinus1) + 1; }
    int cols() const { return bda_word(bda::kColumns); }
    int active_page() const { return bda_byte(bda::kActivePage); }
    void set_mode(uint8_t mode);
    void teletype(uint8_t ch);

    // DOS memory arena (segments of the blocks, after their control block).
    bool dos_alloc(uint16_t paragraphs, uint16_t &seg, uint16_t &error, uint16_t &largest);
    uint16_t dos_free(uint16_t seg); // 0 or the DOS error (9 not a block, 7 arena broken)
    void free_blocks_of(uint16_t owner_from);
    // The arena as one free block of `paragraphs` (kept inside conventional memory).
    void dos_power_on(uint32_t paragraphs);
    uint16_t own_psp() const { return own_psp_; }
    uint16_t current_psp(); // the deepest running program's, which owns new blocks

    // Ports.
    int read_port(unsigned p);
    void write_port(unsigned p, int value);

    // Program end (registered with on_exit): exit dump, backend shutdown, child cleanup.
    void at_exit(int status);

    // Sees every int86/int86x call with its registers before and after (tests).
    std::function<void(int intno, const REGS &in, const REGS &out)> call_observer;

  private:
    Machine() = default;
    static Machine *create_from_environment();
    static Machine *attach_inherited();
    static Machine *build(const MachineConfig &config);
    void power_on(const MachineConfig &config);
    void map(void *p, size_t bytes, int fd);
    void make_backend(Display display);
    uint32_t bda_dword(uint16_t off) const;
    uint8_t status_bits();

    SharedState *state_ = nullptr;
    uint8_t *memory_ = nullptr;
    Adapter adapter_ = Adapter::vga;
    size_t mapped_bytes_ = 0;
    int fd_ = -1;
    bool child_ = false;
    bool headless_ = true;
    uint16_t own_psp_ = 0;
    uint64_t clock_offset_ = 0;
    std::unique_ptr<Backend> backend_;
    friend struct MachineAccess;
};

// The terminal backend, or null where none is built in (then headless is used).
std::unique_ptr<Backend> make_terminal_backend(Machine &machine);
// The headless backend (lib/pc/headless).
std::unique_ptr<Backend> make_headless_backend(Machine &machine);
// The mouse driver, int 33h (lib/pc/mouse_driver.cpp; its hardware side in
// mouse_driver.h). Without a mouse attached it answers as no driver installed.
void mouse_interrupt(Machine &m, REGS &r, SREGS &s);
// True for the int 33h functions that read the mouse (a poll, as keyboard tests
// are): the reset, position, press and release information, motion counters.
bool mouse_call_reads(uint16_t function);
// Around a video mode set (before: true, then false): the mouse driver takes its
// software pointer off the screen and puts it on the new one.
void mouse_video_change(Machine &m, bool before);
// At every poll, after the backend's turn: the mouse driver's user routine.
void mouse_poll(Machine &m);
// A fresh machine runs a fresh program: the driver forgets the routines' addresses.
void mouse_forget_routines();

// Near-heap controls (see pc_malloc).
void heap_reset();
void heap_set_budget(long long bytes); // further bytes that may be outstanding; <0 unlimited
void heap_fail_nth(long n);            // the nth allocation from now fails (once); 0 never
size_t heap_in_use();
unsigned long heap_allocations(); // successful allocations since heap_reset

// Fatal problems of the PC itself (bad environment, malformed key script): a
// message on stderr, exit status 2.
[[noreturn]] void config_error(const std::string &message);

} // namespace pc

#endif
