// dos_calls_test.cpp: dos.h on the headless PC: the timer-tick routine at the
// PC's 18.2 Hz on the virtual clock, Ctrl-Break, refused vectors, delays, the
// speaker, the date and time as the program's own view, far words and ports,
// the int 21h console functions underneath, and intr with every register.
// The PC's test API first: the DOS keywords (interrupt ...) mean nothing after it.
#include "dos_fixture.h"

#include <dos.h>

using namespace pc::test;

namespace {

class DosCalls : public DosTest {};

int g_ticks_seen = 0;
void count_tick(WINLIB_DOS_ISR_ARGS) {
    ++g_ticks_seen;
}

TEST_F(DosCalls, TimerRoutineRunsAtEveryTick) {
    g_ticks_seen = 0;
    winlib_dos_vector old = getvect(0x1C);
    ASSERT_NE(old, nullptr);
    old(); // the routine found there can be chained to
    setvect(0x1C, count_tick);
    uint32_t start = ticks();
    delay(10000); // ten seconds of the virtual clock, polled all along
    uint32_t passed = ticks() - start;
    EXPECT_NEAR(passed, 182, 1);
    EXPECT_NEAR(g_ticks_seen, int(passed), 1);
    setvect(0x1C, old);
    int seen = g_ticks_seen;
    delay(1000);
    EXPECT_EQ(g_ticks_seen, seen); // put back: no more calls
}

int g_breaks = 0;
void on_break(WINLIB_DOS_ISR_ARGS) {
    ++g_breaks;
}

TEST_F(DosCalls, CtrlBreakCallsTheBreakRoutineAndGoesOn) {
    g_breaks = 0;
    setvect(0x23, on_break);
    ASSERT_TRUE(push_keys("C-c \"x\""));
    union REGS r {};
    r.h.ah = 0x01; // read with echo, checks for Ctrl-C
    intdos(&r, &r);
    EXPECT_EQ(r.h.al, 'x');
    EXPECT_EQ(g_breaks, 1);
    EXPECT_EQ(row_text(0).substr(0, 2), "^C");
    EXPECT_EQ(row_text(1).substr(0, 1), "x");
    ASSERT_TRUE(push_key(0x0000)); // Ctrl-Break, as the BIOS buffers it
    ASSERT_TRUE(push_keys("\"y\""));
    r.h.ah = 0x08;
    intdos(&r, &r);
    EXPECT_EQ(r.h.al, 'y');
    EXPECT_EQ(g_breaks, 2);
    ASSERT_TRUE(push_keys("C-c"));
    r.h.ah = 0x07; // the direct read takes Ctrl-C as a key
    intdos(&r, &r);
    EXPECT_EQ(r.h.al, 3);
    EXPECT_EQ(g_breaks, 2);
}

TEST_F(DosCalls, BuiltInBreakRoutineEndsTheProgram) {
    EXPECT_EXIT(
        {
            push_keys("C-c");
            union REGS r {};
            r.h.ah = 0x08;
            intdos(&r, &r);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(DosCalls, OtherVectorsAreRefusedWithAMessage) {
    const int vectors[] = {0x10, 0x13, 0x21, 0x33, 0x70};
    for (int v : vectors) {
        SCOPED_TRACE(v);
        EXPECT_EXIT(setvect(v, count_tick), ::testing::ExitedWithCode(2),
                    "setvect\\(0x[0-9A-F]+\\): only vectors 08h \\(timer\\), 09h \\(keyboard\\), "
                    "1Ch \\(timer tick\\) and 23h");
        EXPECT_EXIT(getvect(v), ::testing::ExitedWithCode(2), "getvect");
    }
}

TEST_F(DosCalls, DelayAndSleepWaitOnThePcClock) {
    uint64_t t0 = now_us();
    delay(250);
    uint64_t t1 = now_us();
    EXPECT_GE(t1 - t0, 250000u);
    EXPECT_LT(t1 - t0, 260000u);
    sleep(2);
    EXPECT_GE(now_us() - t1, 2000000u);
    EXPECT_LT(now_us() - t1, 2010000u);
}

// A sleep whose milliseconds do not fit an unsigned (4294968 s is 4294968000 ms,
// just past UINT_MAX) waits its whole length: far past the headless PC's idle
// limit, which ends the run, where a wrapped count would return after 0.7 s.
TEST_F(DosCalls, LongSleepWaitsItsWholeLength) {
    EXPECT_EXIT(sleep(4294968), ::testing::ExitedWithCode(3), "key script exhausted");
    uint64_t t0 = now_us();
    sleep(500); // the longest within the limit, in one delay
    EXPECT_GE(now_us() - t0, 500000000ull);
    EXPECT_LT(now_us() - t0, 501000000ull);
}

TEST_F(DosCalls, SoundRingsOncePerTone) {
    record_calls(true);
    sound(440);
    sound(880); // the same tone goes on
    nosound();
    sound(440);
    nosound();
    nosound();
    size_t bells = 0;
    for (const Call &c : calls_of(0x10, 0x0E))
        bells += c.in.h.al == 7;
    EXPECT_EQ(bells, 2u);
}

TEST_F(DosCalls, DateAndTimeAreTheProgramsOwnView) {
    struct date d = {2024, 29, 2};
    setdate(&d);
    struct date back {};
    getdate(&back);
    EXPECT_EQ(back.da_year, 2024);
    EXPECT_EQ(back.da_mon, 2);
    EXPECT_EQ(back.da_day, 29);
    struct dosdate_t dd {};
    _dos_getdate(&dd);
    EXPECT_EQ(dd.year, 2024u);
    EXPECT_EQ(dd.dayofweek, 4); // a Thursday
    struct date bad = {2023, 29, 2};
    setdate(&bad); // not a date: refused
    getdate(&back);
    EXPECT_EQ(back.da_year, 2024);

    struct time t = {59, 23, 50, 58}; // 23:59:58.50
    settime(&t);
    EXPECT_EQ(ticks(), uint32_t((23 * 3600 + 59 * 60 + 58.5) * 1573040.0 / 86400));
    delay(3000); // past midnight: the date moves on too
    struct time now {};
    gettime(&now);
    EXPECT_EQ(now.ti_hour, 0);
    EXPECT_EQ(now.ti_min, 0);
    EXPECT_EQ(now.ti_sec, 1);
    getdate(&back);
    EXPECT_EQ(back.da_mon, 3);
    EXPECT_EQ(back.da_day, 1);
    struct dostime_t dt {};
    _dos_gettime(&dt);
    EXPECT_EQ(dt.second, 1);
}

TEST_F(DosCalls, FarWordsAndPorts) {
    poke(0xB800, 0, 0x1F41);
    EXPECT_EQ(chr(0, 0), 'A');
    EXPECT_EQ(attr(0, 0), 0x1F);
    EXPECT_EQ(peek(0xB800, 0), 0x1F41);
    pokeb(0xB800, 2, 'B');
    EXPECT_EQ(peekb(0xB800, 2), 'B');
    char far *screen = (char far *)MK_FP(0xB800, 0);
    EXPECT_EQ(screen[2], 'B');
    EXPECT_EQ(FP_SEG(screen), 0xB800);
    outportb(0x3D9, 0x04);
    EXPECT_EQ(border_colour(), 4);
    int status = inportb(0x3DA);
    EXPECT_GE(status, 0);
    disable();
    EXPECT_FALSE(interrupts_enabled());
    enable();
    EXPECT_TRUE(interrupts_enabled());
}

TEST_F(DosCalls, ConsoleFunctionsOfInt21h) {
    union REGS r {};
    r.h.ah = 0x02;
    r.h.dl = 'A';
    intdos(&r, &r);
    r.h.dl = '\t'; // a tab runs to the next stop of eight
    intdos(&r, &r);
    r.h.dl = 'B';
    intdos(&r, &r);
    EXPECT_EQ(row_text(0).substr(0, 9), "A       B");

    // 09h: a string up to '$', at DS:DX of the PC's memory.
    struct SREGS s {};
    const char msg[] = "hello$world";
    memcpy(MK_FP(0x2000, 0x10), msg, sizeof msg);
    s.ds = 0x2000;
    r.h.ah = 0x09;
    r.x.dx = 0x10;
    intdosx(&r, &r, &s);
    EXPECT_EQ(row_text(0).substr(9, 6), "hello ");

    // 06h with DL FFh and 0Bh: polls that take nothing.
    r.h.ah = 0x06;
    r.h.dl = 0xFF;
    intdos(&r, &r);
    EXPECT_EQ(r.x.zflag, 1);
    push_keys("\"k\"");
    r.h.ah = 0x0B;
    intdos(&r, &r);
    EXPECT_EQ(r.h.al, 0xFF);
    intdos(&r, &r);
    EXPECT_EQ(keys_waiting(), 1);
    r.h.ah = 0x06;
    r.h.dl = 0xFF;
    intdos(&r, &r);
    EXPECT_EQ(r.x.zflag, 0);
    EXPECT_EQ(r.h.al, 'k');

    // 0Ch: empties the buffer, then reads (07h).
    push_keys("\"12\"");
    set_script("\"3\"");
    r.h.ah = 0x0C;
    r.h.al = 0x07;
    intdos(&r, &r);
    EXPECT_EQ(r.h.al, '3');
}

// 02h and 06h leave the character written in AL: 02h a blank after a tab (the
// last character it wrote), 06h the DL it was given.
TEST_F(DosCalls, ConsoleOutputReturnsTheCharacterInAl) {
    struct Case {
        uint8_t ah, dl, al;
        int col_after;
    };
    const Case cases[] = {
        {0x02, 'A', 'A', 1}, {0x02, '\t', ' ', 8},  {0x02, '\r', '\r', 0},
        {0x06, 'B', 'B', 1}, {0x06, '\t', '\t', 8}, {0x06, 0x07, 0x07, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.ah) + " " + std::to_string(c.dl));
        pc::test::reset();
        union REGS r {};
        r.h.ah = c.ah;
        r.h.dl = c.dl;
        r.h.al = 0x99;
        intdos(&r, &r);
        EXPECT_EQ(r.h.al, c.al);
        EXPECT_EQ(cursor_col(), c.col_after);
    }
}

// intr: every register goes in and comes back, BP and ES included, and the
// service's carry and zero land in r_flags beside the flags that were there.
TEST_F(DosCalls, IntrCarriesEveryRegister) {
    struct REGPACK p {};
    p.r_ax = 0x1130;
    p.r_bx = 0x0600;
    p.r_si = 0x1111, p.r_di = 0x2222, p.r_ds = 0x3333;
    p.r_flags = 0x0200; // interrupts on
    intr(0x10, &p);
    EXPECT_EQ(p.r_es, 0xF000u);
    EXPECT_EQ(p.r_bp, 0xC000u);
    EXPECT_EQ(p.r_cx, 16u);
    EXPECT_EQ(p.r_dx & 0xFF, 24u);
    EXPECT_EQ(p.r_si, 0x1111u);
    EXPECT_EQ(p.r_di, 0x2222u);
    EXPECT_EQ(p.r_ds, 0x3333u);
    EXPECT_EQ(p.r_flags, 0x0200u);

    // Freeing what is not a block: carry set, AX the DOS error.
    p = REGPACK{};
    p.r_ax = 0x4900;
    p.r_es = 0x0123;
    p.r_flags = 0x0240; // a zero flag from before goes: the service says it
    intr(0x21, &p);
    EXPECT_EQ(p.r_flags, 0x0201u);
    EXPECT_EQ(p.r_ax, 9u);

    // An empty keyboard poll: zero set. Values past 16 bits are cut.
    p = REGPACK{};
    p.r_ax = 0x10100;
    intr(0x16, &p);
    EXPECT_EQ(p.r_flags, 0x0040u);

    // Write string from a DOS block through ES:BP.
    union REGS a {};
    a.h.ah = 0x48;
    a.x.bx = 1;
    intdos(&a, &a);
    ASSERT_EQ(a.x.cflag, 0);
    memcpy(MK_FP(a.x.ax, 4), "intr", 4);
    p = REGPACK{};
    p.r_ax = 0x1301;
    p.r_bx = 0x002F;
    p.r_cx = 4;
    p.r_dx = 0x0203;
    p.r_es = a.x.ax;
    p.r_bp = 4;
    intr(0x10, &p);
    EXPECT_EQ(row_text(2).substr(3, 4), "intr");
    EXPECT_EQ(attr(2, 3), 0x2F);
    EXPECT_EQ(cursor_col(), 7);
    intr(0x10, nullptr); // nothing to do, nothing done
}

TEST_F(DosCalls, BufferedLineInputStaysInsideItsBuffer) {
    uint8_t *buf = static_cast<uint8_t *>(MK_FP(0x2000, 0));
    memset(buf, '#', 16);
    buf[0] = 5; // four characters and the Enter
    ASSERT_EQ(set_script("\"abXcdefg\" Bksp Bksp Enter"), "");
    struct SREGS s {};
    s.ds = 0x2000;
    union REGS r {};
    r.h.ah = 0x0A;
    r.x.dx = 0;
    intdosx(&r, &r, &s);
    EXPECT_EQ(buf[1], 2);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(buf) + 2, 3), "ab\r");
    for (int i = 7; i < 16; ++i)
        EXPECT_EQ(buf[i], '#') << i;
    EXPECT_EQ(cursor_col(), 0); // Enter echoes a return only
}

} // namespace
