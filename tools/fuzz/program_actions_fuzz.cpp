// program_actions_fuzz.cpp: libFuzzer target for what a program can do to the PC:
// int86/int86x calls of every interrupt the PC serves with any registers and
// segments, peeks and pokes anywhere (the data area's geometry bytes most of
// all), far moves, mode sets, the mouse, and screen dumps and pictures taken in
// between. Whatever the program does, nothing is read or written outside the
// PC's 1 MiB: the pages behind it are made unreadable for the run (a read or a
// write there crashes), and the bytes just behind it must stay zero.
//
// Input layout: a byte chooses the adapter, then actions until the end, each an
// opcode byte and its arguments (a byte read past the end is 0):
//   0 int86x: interrupt (one of 10h 16h 1Ah 21h 33h), AX BX CX DX SI DI ES DS
//   1 pokeb at a data area geometry byte: index, value   2 pokew there: index, word
//   3 pokeb anywhere: segment, offset, value              4 pokew anywhere: the same
//   5 peekb, peekw and peekl anywhere: segment, offset
//   6 far move: destination and source segment and offset, a 24-bit count
//   7 mode set: AL, or a VESA mode (AX=4F02h) with the next byte's bit 0
//   8 the screen dump's text and a picture (HTML, SVG; PNG with the next byte's bit 0)
//   9 the mouse: attach, move to x, y (words), press or release a button
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "pc/headless/screen_dump.h"
#include "pc/host/pctest.h"
#include "pc/picture/picture_writer.h"
#include "pc/picture/shot.h"
#include "winlib/pc.h"
#include "winlib/pcdos.h"

namespace {

constexpr size_t kMaxActions = 192;
// The data area's bytes that say the screen's geometry and state.
constexpr uint16_t kGeometryBytes[] = {0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50,
                                       0x51, 0x5E, 0x5F, 0x60, 0x61, 0x62, 0x63, 0x65,
                                       0x66, 0x84, 0x85, 0x86, 0x87, 0x88};
// The keyboard buffer's pointers (head, tail, start, end). A program that points
// them elsewhere never sees its keys again: a headless run then ends as one whose
// script ran out, which ends the fuzzer too. They are put back after each action.
constexpr uint16_t kKeyboardWords[] = {0x1A, 0x1C, 0x80, 0x82};
constexpr uint8_t kInterrupts[] = {0x10, 0x16, 0x1A, 0x21, 0x33};
// Keys for every read that waits (Enter ends a DOS line).
const std::string kKeys = [] {
    std::string s;
    for (int i = 0; i < 250; ++i)
        s += "Enter ";
    return s;
}();

void check(bool ok) {
    if (!ok) __builtin_trap();
}

struct Input {
    const uint8_t *p;
    size_t n, at = 0;
    bool done() const { return at >= n; }
    uint8_t byte() { return at < n ? p[at++] : 0; }
    uint16_t word() {
        uint16_t lo = byte();
        return uint16_t(lo | byte() << 8);
    }
};

// Whole pages from just behind the 1 MiB to the end of its slack, unreadable
// while the input runs.
struct Guard {
    uint8_t *from = nullptr;
    size_t bytes = 0;
    explicit Guard(uint8_t *mem) {
        const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
        const uintptr_t top = uintptr_t(mem) + PC_MEMORY_BYTES;
        const uintptr_t first = (top + page - 1) & ~(page - 1);
        const uintptr_t end = (top + pc::kMemorySlack) & ~(page - 1);
        if (end <= first) return;
        from = reinterpret_cast<uint8_t *>(first);
        bytes = end - first;
        check(mprotect(from, bytes, PROT_NONE) == 0);
    }
    ~Guard() {
        if (from) mprotect(from, bytes, PROT_READ | PROT_WRITE);
    }
};

bool slack_clean(const uint8_t *mem) {
    // The part of the slack before the first guarded page.
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t top = uintptr_t(mem) + PC_MEMORY_BYTES;
    const uintptr_t first = (top + page - 1) & ~(page - 1);
    for (const uint8_t *q = mem + PC_MEMORY_BYTES; uintptr_t(q) < first; ++q)
        if (*q) return false;
    return true;
}

// Calls that end the program or wait for ever are left out: ending it is not the
// PC's business here.
bool ends_or_hangs(uint8_t intno, const REGS &r) {
    if (intno != 0x21) return false;
    const uint8_t ah = r.h.ah;
    return ah == 0x00 || ah == 0x31 || ah == 0x4C;
}

void no_break() {}

void call(Input &in) {
    const uint8_t intno = kInterrupts[in.byte() % sizeof kInterrupts];
    REGS r{};
    SREGS s{};
    r.x.ax = in.word(), r.x.bx = in.word(), r.x.cx = in.word(), r.x.dx = in.word();
    r.x.si = in.word(), r.x.di = in.word();
    s.es = in.word(), s.ds = in.word();
    s.cs = 0x1000, s.ss = 0x2000;
    if (ends_or_hangs(intno, r)) return;
    int86x(intno, &r, &r, &s);
}

void picture(Input &in) {
    pc::Machine &m = pc::test::machine();
    const pc::ScreenView v = m.screen();
    check(v.rows >= 1 && v.rows <= 100 && v.cols >= 1 && v.cols <= 255);
    const std::string text = pc::format_screen(v, true);
    check(text.size() < size_t(v.rows) * size_t(v.cols) * 6 + size_t(v.rows) * 2 + 32);
    const pc::picture::Shot shot = pc::picture::shot_of(m);
    // A text screen's cells, or a graphics screen's pixels, and nothing else.
    if (shot.graphics)
        check(shot.frame.width > 0 && shot.frame.width <= 640 && shot.frame.height > 0 &&
              shot.frame.height <= 480 &&
              shot.frame.pixels.size() == size_t(shot.frame.width) * size_t(shot.frame.height));
    else
        check(shot.chars.size() == size_t(shot.rows) * size_t(shot.cols));
    (void)pc::picture::html_picture(shot, "fuzz");
    (void)pc::picture::svg_picture(shot);
    if (in.byte() & 1) {
        std::string png, error;
        check(pc::picture::png_picture(shot, 1, png, error) || !error.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Input in{data, size};
    pc::test::Options o;
    const pc::Adapter adapters[] = {pc::Adapter::vga, pc::Adapter::ega, pc::Adapter::cga,
                                    pc::Adapter::mono, pc::Adapter::bw};
    o.adapter = adapters[in.byte() % 5];
    o.keys = kKeys;
    pc::test::reset(o);
    pc_set_user_vector(0x23, no_break); // Ctrl-C typed into a DOS read does not end the run
    uint8_t *mem = pc::test::machine().mem();
    uint16_t keyboard[std::size(kKeyboardWords)];
    for (size_t i = 0; i < std::size(kKeyboardWords); ++i)
        keyboard[i] = peekw(0x40, kKeyboardWords[i]);
    {
        Guard guard(mem);
        for (size_t actions = 0; !in.done() && actions < kMaxActions; ++actions) {
            switch (in.byte() % 10) {
            case 0: call(in); break;
            case 1: {
                const uint16_t off = kGeometryBytes[in.byte() % std::size(kGeometryBytes)];
                pokeb(0x40, off, in.byte());
                break;
            }
            case 2: {
                const uint16_t off = kGeometryBytes[in.byte() % std::size(kGeometryBytes)];
                pokew(0x40, off, in.word());
                break;
            }
            case 3: {
                const uint16_t seg = in.word(), off = in.word();
                pokeb(seg, off, in.byte());
                break;
            }
            case 4: {
                const uint16_t seg = in.word(), off = in.word();
                pokew(seg, off, in.word());
                break;
            }
            case 5: {
                const uint16_t seg = in.word(), off = in.word();
                (void)peekb(seg, off), (void)peekw(seg, off), (void)peekl(seg, off);
                break;
            }
            case 6: {
                const uint16_t dseg = in.word(), doff = in.word(), sseg = in.word(),
                               soff = in.word();
                const size_t n = size_t(in.word()) | size_t(in.byte()) << 16;
                pc_memmove(MK_FP(dseg, doff), MK_FP(sseg, soff), n);
                break;
            }
            case 7: {
                REGS r{};
                const uint8_t mode = in.byte();
                if (in.byte() & 1) {
                    r.x.ax = 0x4F02;
                    r.x.bx = uint16_t(0x100 | mode);
                } else {
                    r.h.al = mode;
                }
                int86(0x10, &r, &r);
                break;
            }
            case 8: picture(in); break;
            case 9: {
                pc::test::attach_mouse(true);
                const uint16_t x = in.word(), y = in.word();
                pc::test::mouse_move(int16_t(x), int16_t(y));
                const uint8_t b = in.byte();
                if (b & 4)
                    pc::test::mouse_press(b % 3);
                else
                    pc::test::mouse_release(b % 3);
                (void)pc::test::ticks(); // a poll: the pointer is drawn
                break;
            }
            }
            for (size_t i = 0; i < std::size(kKeyboardWords); ++i)
                if (peekw(0x40, kKeyboardWords[i]) != keyboard[i]) {
                    pokew(0x40, kKeyboardWords[0], keyboard[0]);
                    pokew(0x40, kKeyboardWords[1], keyboard[1]);
                    pokew(0x40, kKeyboardWords[2], keyboard[2]);
                    pokew(0x40, kKeyboardWords[3], keyboard[3]);
                }
        }
        picture(in);
    }
    check(slack_clean(mem));
    return 0;
}
