// machine.h: the emulated PC as one object (memory, BIOS, DOS memory, ports) and the
// Backend interface through which a display shows it and feeds it keys. C++ only.
#ifndef WINLIB_PC_MACHINE_H
#define WINLIB_PC_MACHINE_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "winlib/pc.h"
#include "pc/program_buffers.h"
#include "winlib/pc_facts.h"

namespace pc {

// ---- The emulation's own numbers (the PC's fixed facts are in pc_facts.h) ----

constexpr uint32_t kMemorySlack = 0x10000; // past 1 MiB, kept zero: every access wraps before it
constexpr uint64_t kMicrosPerDay = 86400ull * 1000000ull;
constexpr uint32_t kDefaultArenaParagraphs = 0x9600; // 600 KiB of DOS arena
constexpr uint16_t kProgramCodeSeg = 0x0700;         // CS of the program (segread)
constexpr uint16_t kProgramDataSeg = 0x0890;         // DS, ES and SS of the program
constexpr uint16_t kFirstPsp = 0x0100; // owner tag of the first program; children count on

// Places in the BIOS data area (its offsets are in pc_facts.h).
namespace bda {
constexpr uint32_t kLinear = uint32_t(PC_SEG_BDA) << 4; // 0400h: where the data area starts
// The cursor position word of display page `page`.
constexpr uint16_t cursor_pos(int page) {
    return uint16_t(PC_BDA_CURSOR_POS + 2 * page);
}
} // namespace bda

enum class Adapter : uint8_t { vga, ega, cga, mono, bw };
// What a poll is for. key_read: int 16h AH 00h, which blocks in wait_key when no
// key is waiting, so the backend need not idle at that poll.
enum class PollKind : uint8_t { keyboard, ticks, mouse, key_read };
// Where the PC is shown (host/machine_config.h).
enum class Display : uint8_t;

// The subsystems' records. Each is defined in its subsystem's header and reached
// through the accessors below only by that subsystem (and the test API); they are
// laid out together in the mapping a child program attaches to (host/shared_layout.h).
struct SharedState;
struct VideoState;      // bios_video.h
struct KeyboardState;   // bios_keyboard.h
struct TimerState;      // bios_timer.h
struct PortState;       // ports.h
struct DosState;        // dos_memory.h
struct MouseState;      // mouse_driver.h
struct ScriptState;     // headless/script_state.h
struct ScriptKey;       // headless/script_state.h: the keys after the shared state
struct DumpState;       // headless/dump_state.h
struct FamilyState;     // family.h
struct DosConsoleState; // dos_console.h: this process's own, not in the shared mapping
struct GraphicsState;   // video_graphics.h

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
    // The PC was charged `us` of work (PC pacing): the clock moves on by it, or
    // the program waits for real time to catch up with it. May present a frame.
    virtual void pace(uint64_t us) { (void)us; }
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

// How a machine powers up (host/machine_config.h).
struct MachineConfig;

class Machine {
  public:
    // The machine of this process: created on first use from the environment
    // (WINLIB_ADAPTER, WINLIB_DISPLAY, WINLIB_KEYS, WINLIB_DUMP), or attached to the
    // parent's when this program was started by a winlib program with system().
    // Inline: every call of the PC asks for it.
    static Machine &get() { return current_ ? *current_ : first_use(); }
    // Power up a fresh machine with `config`, replacing any earlier one (the PC's
    // reset, for tests).
    static Machine &replace(const MachineConfig &config);

    ~Machine();
    Machine(const Machine &) = delete;
    Machine &operator=(const Machine &) = delete;

    Backend &backend() { return *backend_; }
    Adapter adapter() const { return adapter_; }

    // The subsystems' records (see above).
    VideoState &video_state() { return *video_; } // inline: every video call reads it
    const VideoState &video_state() const { return *video_; }
    KeyboardState &keyboard_state();
    TimerState &timer_state();
    PortState &port_state();
    DosState &dos_state() { return *dos_; } // inline: every int86 call reads it
    MouseState &mouse_record();
    ScriptState &script_state();
    ScriptKey *script_keys();
    DumpState &dump_state();
    FamilyState &family_state();
    DosConsoleState &console_state();                      // made at the first use
    GraphicsState &graphics_state() { return *graphics_; } // inline: every int 10h call reads it
    bool is_ega_class() const;                             // answers int 10h AH 12h BL 10h
    bool is_child() const { return child_; }
    bool headless() const { return headless_; }

    // Memory.
    uint8_t *mem() { return memory_; }
    static uint32_t linear(uint16_t seg, uint16_t off) {
        return ((uint32_t(seg) << 4) + off) & (PC_MEMORY_BYTES - 1);
    }
    // What a service reads or writes at seg:off: the PC's memory, or the program's
    // own buffer for an alias segment that FP_SEG gave (see program_buffers.h).
    uint8_t *at(uint16_t seg, uint16_t off) {
        return is_alias_segment(seg) ? program_at(seg, off) : mem() + linear(seg, off);
    }
    static uint8_t *program_at(uint16_t seg, uint16_t off);
    uint8_t bda_byte(uint16_t off) const { return memory_[bda::kLinear + off]; }
    uint16_t bda_word(uint16_t off) const;
    void set_bda_byte(uint16_t off, uint8_t v) { memory_[bda::kLinear + off] = v; }
    void set_bda_word(uint16_t off, uint16_t v);

    // Interrupts.
    void interrupt(int intno, REGS &r, SREGS &s);
    // The same with BP, which int 10h AH 13h reads and AX 1130h sets (intr).
    void interrupt(int intno, REGS &r, SREGS &s, uint16_t &bp);
    void video_service(REGS &r, SREGS &s, uint16_t &bp);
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
    uint32_t ticks() const { return bda_dword(PC_BDA_TICKS); }
    // The PC's clock: the backend's, shifted in a child program so that it goes on
    // from where its parent's stood (a backend clock may start at 0 in each process).
    uint64_t now_us();
    void set_time_of_day(uint64_t us);
    uint64_t time_of_day_us();

    // Video.
    ScreenView screen() const;
    uint16_t video_seg() const;
    // The screen's geometry as the mode set it (never the data area's bytes), and
    // the active page (the data area's, kept below the mode's pages).
    int rows() const;
    int cols() const;
    int active_page() const;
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
    static Machine &first_use();
    static inline Machine *current_ = nullptr; // the machine get() gives, once made
    static Machine *create_from_environment();
    static Machine *attach_inherited();
    static Machine *build(const MachineConfig &config);
    void power_on(const MachineConfig &config);
    void map(void *p, size_t bytes, int fd);
    void make_backend(Display display);
    uint32_t bda_dword(uint16_t off) const;
    uint8_t status_bits();

    SharedState *state_ = nullptr;
    DosState *dos_ = nullptr;           // the DOS record in state_
    VideoState *video_ = nullptr;       // the video record in state_
    GraphicsState *graphics_ = nullptr; // the graphics record in state_
    uint8_t *memory_ = nullptr;
    Adapter adapter_ = Adapter::vga;
    size_t mapped_bytes_ = 0;
    int fd_ = -1;
    bool child_ = false;
    bool headless_ = true;
    uint16_t own_psp_ = 0;
    uint64_t clock_offset_ = 0;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<DosConsoleState> console_;
    friend struct MachineAccess;
};

// system() has returned: a child that ended without cleaning up (crashed, killed)
// gives the PC back now, its parent's screen restored before the parent writes
// again. Nothing happens in a program without a PC.
void after_system_returns();

} // namespace pc

#endif
