// dos_console.cpp: int 21h console input and output (01h, 02h, 06h-0Ch), the date
// and time (2Ah-2Dh), the user routines of vectors 1Ch and 23h, and the DOS line
// input shared by function 0Ah and the C runtime's standard input.
#include "pc/irq.h"
#include "pc/dos_console.h"
#include "pc/bounded_memory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "winlib/pcdos.h"

namespace pc {
namespace {

constexpr uint8_t kCtrlC = 0x03, kBackspace = 0x08, kTab = 0x09;
constexpr uint8_t kReturn = 0x0D, kCtrlZ = 0x1A, kEscape = 0x1B, kBell = 0x07;
constexpr uint8_t kExtendedPrefix = 0xE0;
constexpr int kTabWidth = 8;
constexpr uint32_t kMaxTickCatchUp = 91; // five seconds of ticks after a long wait
constexpr int kBreakStatus = 1;          // the built-in Ctrl-Break routine ends the program so

void default_tick() {}
void default_break() {
    fflush(stdout);
    exit(kBreakStatus);
}

DosConsoleState &console(Machine &m) {
    return m.console_state();
}

int64_t local_day_now() {
    time_t secs = time(nullptr);
    tm local{};
    localtime_r(&secs, &local);
    // Days since 1970-01-01 of the local civil date.
    int y = local.tm_year + 1900, m = local.tm_mon + 1, d = local.tm_mday;
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day, weekday;
};
Civil civil_from_days(int64_t z) {
    int64_t days = z;
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int d = int(doy - (153 * mp + 2) / 5 + 1);
    int m = int(mp < 10 ? mp + 3 : mp - 9);
    int y = int(yoe + era * 400 + (m <= 2));
    int wd = int(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday (4)
    return {y, m, d, wd};
}

int64_t days_from_civil(int y, int m, int d) {
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

// Today as the program sees it: the date at start, the midnights the PC's clock
// passed since, and the program's own shift.
int64_t program_day(Machine &m) {
    if (console(m).start_day < 0) console(m).start_day = local_day_now();
    return console(m).start_day + int64_t(m.time_of_day_us() / kMicrosPerDay) +
           console(m).date_shift;
}

int cursor_col(Machine &m) {
    return m.bda_word(bda::cursor_pos(m.bda_byte(PC_BDA_ACTIVE_PAGE))) & 0xFF;
}

// DOS console output: the BIOS teletype, with tabs expanded to the next stop.
// Returns the last character written (a blank for a tab), which DOS leaves in AL.
uint8_t console_out(Machine &m, uint8_t ch) {
    if (ch != kTab) {
        m.teletype(ch);
        return ch;
    }
    int col = cursor_col(m);
    do {
        m.teletype(' ');
        ++col;
    } while (col % kTabWidth && col < m.cols());
    return ' ';
}

void console_puts(Machine &m, const char *s) {
    for (; *s; ++s)
        console_out(m, uint8_t(*s));
}

// Ctrl-C or Ctrl-Break read at the console: ^C, then the 23h routine (whose
// return lets the program go on).
void console_break(Machine &m) {
    console_puts(m, "^C\r\n");
    console(m).brk();
}

// One character from the keyboard, waiting for it: an extended key gives 0 and
// its scan code at the next read. With check_break, ^C calls the break routine.
uint8_t read_char(Machine &m, bool check_break) {
    for (;;) {
        if (console(m).pending_scan >= 0) {
            uint8_t scan = uint8_t(console(m).pending_scan);
            console(m).pending_scan = -1;
            return scan;
        }
        REGS k{};
        k.h.ah = 0x10; // the enhanced keyboard's read: F11 and F12 reach DOS programs
        m.keyboard_service(k);
        uint8_t ascii = k.h.al, scan = k.h.ah;
        bool ctrl_break = k.x.ax == 0;
        if (check_break && (ascii == kCtrlC || ctrl_break)) {
            console_break(m);
            continue;
        }
        if ((ascii == 0 || ascii == kExtendedPrefix) && scan != 0) {
            console(m).pending_scan = scan;
            return 0;
        }
        return ascii;
    }
}

bool key_ready(Machine &m) {
    if (console(m).pending_scan >= 0) return true;
    REGS k{};
    k.h.ah = 0x11;
    m.keyboard_service(k);
    return k.x.zflag == 0;
}

// The line editor behind 0Ah and standard input. `stdin_style`: Enter echoes a
// new line and Ctrl-Z ends the input; else Enter echoes CR only and Ctrl-Z is
// stored like any character.
int line_input(Machine &m, uint8_t *buf, int max_chars, bool stdin_style, bool &eof) {
    int n = 0;
    eof = false;
    for (;;) {
        uint8_t c = read_char(m, true);
        if (c == 0) { // an extended key: no place in a line
            read_char(m, false);
            continue;
        }
        if (c == kReturn) {
            console_puts(m, stdin_style ? "\r\n" : "\r");
            return n;
        }
        if (c == kCtrlZ && stdin_style) {
            console_puts(m, "^Z\r\n");
            eof = true;
            return n;
        }
        if (c == kEscape) {
            console_puts(m, "\\\r\n");
            n = 0;
        } else if (c == kBackspace) {
            if (n > 0) {
                --n;
                console_puts(m, "\b \b");
            }
        } else if (c < ' ' && c != kTab && c != kCtrlZ) {
            continue;
        } else if (n >= max_chars) {
            console_out(m, kBell);
        } else {
            buf[n++] = c;
            if (c == kCtrlZ)
                console_puts(m, "^Z");
            else
                console_out(m, c);
        }
    }
}

} // namespace

namespace dos {

// 0Ah: DS:DX holds the maximum (Enter included), then the count, then the text.
void buffered_input(Machine &m, REGS &r, SREGS &s) {
    const uint8_t max = mem::seg_read8(m, s.ds, r.x.dx);
    if (max == 0) return;
    // The line is edited in a buffer of its own and stored after, wrapping at 1 MiB.
    uint8_t b[2 + 256];
    bool eof = false;
    int n = line_input(m, b + 2, max - 1, false, eof);
    b[0] = max;
    b[1] = uint8_t(n);
    b[2 + n] = kReturn;
    mem::seg_store(m, s.ds, r.x.dx, b, size_t(3 + n));
}

void get_date(Machine &m, REGS &r) {
    Civil c = civil_from_days(program_day(m));
    r.x.cx = uint16_t(c.year);
    r.h.dh = uint8_t(c.month);
    r.h.dl = uint8_t(c.day);
    r.h.al = uint8_t(c.weekday);
}

void set_date(Machine &m, REGS &r) {
    int y = r.x.cx, mo = r.h.dh, d = r.h.dl;
    static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    bool ok = y >= 1980 && y <= 2099 && mo >= 1 && mo <= 12 && d >= 1 &&
              d <= kMonthDays[mo - 1] - (mo == 2 && !leap);
    if (!ok) {
        r.h.al = 0xFF;
        return;
    }
    console(m).date_shift += days_from_civil(y, mo, d) - program_day(m);
    r.h.al = 0;
}

void get_time(Machine &m, REGS &r) {
    uint64_t t = m.time_of_day_us() % kMicrosPerDay;
    uint64_t secs = t / 1000000;
    r.h.ch = uint8_t(secs / 3600);
    r.h.cl = uint8_t(secs / 60 % 60);
    r.h.dh = uint8_t(secs % 60);
    r.h.dl = uint8_t(t / 10000 % 100);
}

void set_time(Machine &m, REGS &r) {
    if (r.h.ch > 23 || r.h.cl > 59 || r.h.dh > 59 || r.h.dl > 99) {
        r.h.al = 0xFF;
        return;
    }
    // Moving the time of day must not move the date the program sees.
    console(m).date_shift += int64_t(m.time_of_day_us() / kMicrosPerDay);
    uint64_t secs = uint64_t(r.h.ch) * 3600 + uint64_t(r.h.cl) * 60 + r.h.dh;
    m.set_time_of_day(secs * 1000000 + uint64_t(r.h.dl) * 10000);
    r.h.al = 0;
}

// 06h: DL FFh reads a key if one is there (zero flag set when none), else writes DL.
void direct_console(Machine &m, REGS &r) {
    if (r.h.dl != 0xFF) {
        r.h.al = r.h.dl; // DOS gives back the character asked for
        console_out(m, r.h.dl);
        return;
    }
    if (!key_ready(m)) { // a poll, through int 16h
        r.h.al = 0;
        r.x.zflag = 1;
        return;
    }
    r.h.al = read_char(m, false);
    r.x.zflag = 0;
}

void read_key_echo(Machine &m, REGS &r) {
    r.h.al = read_char(m, true);
    if (r.h.al) console_out(m, r.h.al);
}

void write_char(Machine &m, REGS &r) {
    r.h.al = console_out(m, r.h.dl); // DOS leaves the last character written in AL
}

void read_key_raw(Machine &m, REGS &r) {
    r.h.al = read_char(m, false);
}

void read_key(Machine &m, REGS &r) {
    r.h.al = read_char(m, true);
}

void write_string(Machine &m, REGS &r, SREGS &s) {
    // Up to the '$'; without one, a segment's 64 KiB at most, the offset wrapping
    // inside DS as the 8086's 16-bit offset does (and the segment at 1 MiB).
    for (uint32_t i = 0; i < 0x10000; ++i) {
        const uint8_t c = mem::seg_read8(m, s.ds, uint16_t(r.x.dx + i));
        if (c == '$') break;
        console_out(m, c);
    }
    r.h.al = '$';
}

void input_status(Machine &m, REGS &r) {
    r.h.al = key_ready(m) ? 0xFF : 0x00; // a poll, through int 16h
}

void flush_and_input(Machine &m, REGS &r, SREGS &s) {
    m.clear_keys();
    console(m).pending_scan = -1;
    switch (r.h.al) {
    case 0x01: read_key_echo(m, r); break;
    case 0x06: direct_console(m, r); break;
    case 0x07: read_key_raw(m, r); break;
    case 0x08: read_key(m, r); break;
    case 0x0A: buffered_input(m, r, s); break;
    default: break;
    }
}

} // namespace dos

DosConsoleState &Machine::console_state() {
    if (!console_) console_.reset(new DosConsoleState{default_tick, default_break});
    return *console_;
}

void dos_console_poll(Machine &m) {
    uint32_t now = m.ticks();
    DosConsoleState &c = console(m);
    if (!c.tick_known || c.in_tick) {
        if (!c.in_tick) c.last_tick = now;
        c.tick_known = true;
        return;
    }
    uint32_t passed = (now + PC_TICKS_PER_DAY - c.last_tick) % PC_TICKS_PER_DAY;
    c.last_tick = now;
    if (c.tick == default_tick && !irq_timer_hooked()) return;
    passed = std::min(passed, kMaxTickCatchUp);
    c.in_tick = true;
    for (uint32_t i = 0; i < passed; ++i)
        irq_timer_tick(c.tick); // int 08h, whose BIOS routine calls 1Ch
    c.in_tick = false;
}

} // namespace pc

extern "C" {

pc_user_routine pc_get_user_vector(int intno) {
    pc::Machine &m = pc::Machine::get();
    if (intno == PC_INT_TIMER_IRQ || intno == PC_INT_KEYBOARD_IRQ) return pc::irq_get_vector(intno);
    if (intno == 0x1C) return pc::console(m).tick;
    if (intno == 0x23) return pc::console(m).brk;
    return nullptr;
}

int pc_set_user_vector(int intno, pc_user_routine routine) {
    pc::Machine &m = pc::Machine::get();
    if (intno == PC_INT_TIMER_IRQ || intno == PC_INT_KEYBOARD_IRQ) {
        pc::irq_set_vector(m, intno, routine);
        return 0;
    }
    if (intno == 0x1C) {
        pc::console(m).tick = routine ? routine : pc::default_tick;
        if (routine) pc::irq_start(m); // it runs while the program spins, too
        pc::console(m).last_tick = m.ticks();
        pc::console(m).tick_known = true;
        return 0;
    }
    if (intno == 0x23) {
        pc::console(m).brk = routine ? routine : pc::default_break;
        return 0;
    }
    return -1;
}

int pc_dos_read_line(char *buf, int max_chars, int *eof) {
    pc::Machine &m = pc::Machine::get();
    bool end = false;
    int n = pc::line_input(m, reinterpret_cast<uint8_t *>(buf), std::max(max_chars, 0), true, end);
    if (eof) *eof = end;
    return n;
}

uint64_t pc_clock_us(void) {
    pc::Machine &m = pc::Machine::get();
    m.poll(pc::PollKind::ticks);
    return m.now_us();
}
}
