// headless_run_test.cpp: scripted runs on the headless PC: keys at blocking reads
// and `!` keys at polls, the bounded end, the screen dump, and child programs
// started with system() going on with the same PC.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "pc_fixture.h"
#include "test_util.h"
#include "read_file.h"

namespace {

// Runs a headless PC from key scripts and checks the keys read, the virtual clock, the dump file
// and the exit status. Scripted turns script() and a temporary dump path into the PC's options,
// and derived fixtures change the script or the options. Runs that must end the process go inside
// EXPECT_EXIT, and the dump file they leave on disk is read afterwards. Child starts
// PC_CHILD_PROGRAM on the PC of the test, while Config removes WINLIB_PC_SHM from the environment
// so that the program gets a PC of its own.
uint16_t read_key() {
    return call(0x16, 0x00).x.ax;
}
// Function 01h clears the zero flag when a key is waiting and leaves that key in the buffer for
// read_key(). The call is also a poll, so it can itself bring in a `!` key.
bool key_hit() {
    return call(0x16, 0x01).x.zflag == 0;
}

// Builds a path such as /tmp/winlib-1234-dump.txt, where the process id keeps parallel test
// processes apart. An unset or empty TMPDIR means /tmp. The file at that path is deleted, so ask
// once per name and keep the result: a second call would remove what was written since.
std::string temp_path(const char *name) {
    const char *dir = getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/winlib-" +
                       std::to_string(getpid()) + "-" + name;
    unlink(path.c_str());
    return path;
}

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int count_of(const std::string &text, const std::string &what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A process ended by a signal has no exit status and gives -1, which equals no real one.
int exit_status(int system_result) {
    return WIFEXITED(system_result) ? WEXITSTATUS(system_result) : -1;
}

class Scripted : public PcTest {
  protected:
    // options() copies dump_, so the path has to be set before the base class sets the PC up.
    void SetUp() override {
        dump_ = temp_path("dump.txt");
        PcTest::SetUp();
    }
    // The PC writes its exit screen when it goes: it goes first, then its dump file.
    void TearDown() override {
        pc::test::reset();
        unlink(dump_.c_str());
    }
    pc::test::Options options() const override {
        pc::test::Options o;
        o.keys = script();
        o.dump_path = dump_;
        return o;
    }
    // With no script the first blocking read is already past the end and gets an Esc.
    virtual std::string script() const { return ""; }
    std::string dump_;
};

// ---- Delivery ----

class Delivery : public Scripted {
    // Six keys: a, b and c wait for blocking reads, x comes at a poll, Enter waits for a read
    // again, and the last is given as a raw key word and comes at a poll.
    std::string script() const override { return "\"a\" \"bc\" !\"x\" Enter !0x3B00"; }
};

TEST_F(Delivery, KeysArriveWhenTheProgramBlocksAndBangKeysAtTheNextPoll) {
    EXPECT_FALSE(key_hit()); // 'a' waits for a blocking read
    // AX holds the scan code in the high byte and the character in the low one: 1Eh and 61h for
    // 'a'.
    EXPECT_EQ(read_key(), 0x1E61);
    EXPECT_EQ(read_key(), 0x3062);
    EXPECT_EQ(read_key(), 0x2E63);
    EXPECT_EQ(pc::test::dump_count(), 3u); // one screen per wait
    EXPECT_TRUE(key_hit());                // '!x' came with this poll
    // The poll above has put x in the buffer, so this read does not block and writes no screen.
    EXPECT_EQ(read_key(), 0x2D78);
    EXPECT_EQ(pc::test::dump_count(), 3u); // no wait for it
    EXPECT_FALSE(key_hit());               // Enter is not typed ahead
    EXPECT_EQ(read_key(), 0x1C0D);
    peekw(0x40, 0x6C); // a tick read is a poll too
    EXPECT_EQ(pc::test::keys_waiting(), 1);
    EXPECT_EQ(read_key(), 0x3B00);
    EXPECT_EQ(pc::test::script_remaining(), 0u);
}

TEST_F(Delivery, BlockingJumpsTheClockAhead) {
    uint64_t t0 = pc::test::now_us();
    read_key();
    // One blocking read moves the virtual clock by at least a second, counted in microseconds.
    EXPECT_GE(pc::test::now_us() - t0, 1000000u);
}

// ---- The bounded end ----

class Exhausted : public Scripted {
    std::string script() const override { return "\"a\""; }
};

// This loop and the two below never return. Only the PC's own end of the run stops them, so they
// belong inside EXPECT_EXIT.
void read_forever() {
    for (;;)
        read_key();
}

void poll_forever() {
    for (;;)
        key_hit();
}

void read_ticks_forever() {
    for (;;)
        peekw(0x40, 0x6C);
}

TEST_F(Exhausted, HundredEscsThenStatusThreeAfterTheExitScreen) {
    EXPECT_EXIT(read_forever(), ::testing::ExitedWithCode(3), "^winlib: key script exhausted\n$");
    std::string dump = read_file(dump_);
    // Every blocking read writes a screen first: 1 for the script's key and 100 for the Escs. The
    // read after those ends the run, which makes the exit screen number 102.
    EXPECT_EQ(count_of(dump, " key cursor="), 101); // 'a' and 100 Escs
    EXPECT_EQ(count_of(dump, " exit cursor="), 1);
    EXPECT_NE(dump.find("=== 102 exit cursor=0,0\n"), std::string::npos);
}

TEST_F(Exhausted, EscsAreWhatTheProgramReads) {
    EXPECT_EQ(read_key(), 0x1E61);
    // 011Bh is Esc, scan code 01h and character 1Bh.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(read_key(), 0x011B);
    EXPECT_EQ(pc::test::escs_given(), 100u);
}

TEST_F(Exhausted, TenVirtualMinutesWithoutAKeyReadEndTheRun) {
    EXPECT_EXIT(poll_forever(), ::testing::ExitedWithCode(3), "winlib: key script exhausted");
    EXPECT_EXIT(read_ticks_forever(), ::testing::ExitedWithCode(3), "winlib: key script exhausted");
    // Both runs wrote to the same dump file, and the second added its exit screen after that of
    // the first.
    EXPECT_EQ(count_of(read_file(dump_), " exit cursor="), 2);
}

TEST_F(Exhausted, ReadingKeysKeepsTheRunAlive) {
    // Nine minutes of polling, a key read, nine more: no end.
    for (int i = 0; i < 9 * 60 * 1000; ++i)
        key_hit();
    read_key();
    for (int i = 0; i < 9 * 60 * 1000; ++i)
        key_hit();
    EXPECT_GT(pc::test::now_us(), 18ull * 60 * 1000000);
}

// ---- The dump ----

using Dump = Scripted;

// A cell has its attribute in the high byte and its code page 437 character in the low one, and
// the dump writes the character as UTF-8. C9h becomes a three-byte box corner and 01h a three-byte
// smiling face.
TEST_F(Dump, ExactFormatWithCodePage437) {
    pc::test::set_cell(0, 0, 0, 0x1E41);
    pc::test::set_cell(0, 0, 1, 0x0000); // 00h shows as a blank
    pc::test::set_cell(0, 0, 2, 0x07C9);
    pc::test::set_cell(0, 24, 79, 0x7001);
    set_cursor(0, 25, 80); // parked: the stored position is shown
    pc::test::dump_now("key");
    std::string expected = "=== 1 key cursor=25,80\n";
    // Three cells and 77 blanks make the 80 columns, since the three bytes of the corner are one
    // cell.
    expected += "A \xE2\x95\x94" + std::string(77, ' ') + "\n";
    for (int r = 1; r < 24; ++r)
        expected += std::string(80, ' ') + "\n";
    expected += std::string(79, ' ') + "\xE2\x98\xBA\n";
    EXPECT_EQ(read_file(dump_), expected);
}

class DumpAttrs : public Scripted {
    pc::test::Options options() const override {
        // Starting from the options of Scripted keeps the script and the dump path.
        pc::test::Options o = Scripted::options();
        o.dump_attrs = true;
        o.adapter = pc::Adapter::mono;
        return o;
    }
};

TEST_F(DumpAttrs, AttributesFollowAsHex) {
    // Monochrome text memory starts at B000h. The word 7058h is 'X' (58h) with attribute 70h, and
    // the next one is a 00h, shown as a blank, with attribute 0Fh.
    pokew(0xB000, 0, 0x7058);
    pokew(0xB000, 2, 0x0F00);
    pc::test::dump_now("exit");
    std::string text = read_file(dump_);
    // The first two cells give 70 and 0F; the other 78 keep the attribute 07 of a blank screen.
    std::string expected_attrs = "--- attributes\n700F";
    for (int i = 2; i < 80; ++i)
        expected_attrs += "07";
    // With the attributes, the header names how the monochrome screen looks.
    const std::string head = "=== 1 exit cursor=0,0 cursor_shape=11,12 char_height=14 mono=1\nX ";
    EXPECT_EQ(text.substr(0, head.size()), head);
    ASSERT_NE(text.find(expected_attrs + "\n"), std::string::npos) << text;
    // A header, 25 rows of text, the attributes line and 25 rows of attributes make 52 lines.
    EXPECT_EQ(count_of(text, "\n"), 1 + 25 + 1 + 25);
}

TEST_F(Dump, ScreensAreWrittenAtWaitsAndAtExit) {
    // The block runs in a child process, so its exit(0) does not end the tests. The read writes
    // screen 1 and the exit writes screen 2.
    EXPECT_EXIT(
        {
            set_cursor(0, 3, 4);
            tty("hello");
            read_key();
            exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::string text = read_file(dump_);
    // The text starts at column 4 and is five characters long, which leaves the cursor at column
    // 9.
    EXPECT_EQ(text.substr(0, 23), "=== 1 key cursor=3,9\n  ");
    EXPECT_NE(text.find("=== 2 exit cursor=3,9\n"), std::string::npos);
    EXPECT_NE(text.find("    hello"), std::string::npos);
}

TEST_F(Dump, FollowsTheActivePageAndTheRows) {
    REGS r{};
    r.h.al = 2;
    video(0x05, r);
    pc::test::set_cell(2, 0, 0, 0x0732);
    // AX=1112h loads the 8 x 8 font, which gives 50 rows of text, so the dump has to follow the
    // new row count.
    r.h.al = 0x12;
    video(0x11, r);
    pc::test::dump_now("key");
    std::string text = read_file(dump_);
    EXPECT_EQ(count_of(text, "\n"), 1 + 50);
    EXPECT_EQ(text.substr(text.find('\n') + 1, 1), " "); // page 2 of 50 rows is a new page
}

TEST_F(Dump, ALargerScreenSaysItsSizeAndReadsBackRowByRow) {
    // The arguments are rows, then columns, while the header's size field has the columns first.
    pc::test::set_screen(43, 132);
    ASSERT_EQ(pc::test::view().cols, 132);
    // The letters shift by one from row to row. Since 132 % 26 is 2, running past the end of a row
    // would not give the letter that starts the next one, so a wrong row length shows.
    for (int r = 0; r < 43; ++r)
        for (int c = 0; c < 132; ++c)
            pc::test::set_cell(0, r, c, uint16_t(0x0700 | ('A' + (r + c) % 26)));
    pc::test::set_cell(0, 42, 131, 0x07C9);
    pc::test::dump_now("key");
    const std::string text = read_file(dump_);
    std::vector<std::string> lines;
    // Only text that ends in a newline becomes a line, so an unfinished last row would fail the
    // count below.
    for (size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(text.substr(at, nl - at));
    ASSERT_EQ(lines.size(), 1u + 43u);
    EXPECT_EQ(lines[0], "=== 1 key cursor=0,0 size=132x43");
    // Row 42 is left out because its last cell takes three bytes, so its length in bytes is 134
    // and not 132. It is checked by itself below.
    for (int r = 0; r < 42; ++r) {
        ASSERT_EQ(lines[1 + r].size(), 132u) << "row " << r;
        for (int c = 0; c < 132; ++c)
            ASSERT_EQ(lines[1 + r][c], char('A' + (r + c) % 26)) << r << "," << c;
    }
    EXPECT_EQ(lines[43].substr(131), "\xE2\x95\x94") << "the last cell of the last row";
}

// ---- Child programs ----

class Child : public Scripted {
    // The parent reads a first. In the first test the child then reads b and c and the parent gets
    // d; in the crash test the child reads a and b.
    std::string script() const override { return "\"ab\" \"cd\""; }
};

// The arena cannot hold FFFFh paragraphs, so the request fails, takes nothing, and answers with
// the largest free block in BX.
uint16_t largest_free() {
    REGS r{};
    r.x.bx = 0xFFFF;
    return call(0x21, 0x48, r).x.bx;
}

TEST_F(Child, GoesOnWithTheSameScriptClockScreenAndDump) {
    EXPECT_EQ(read_key(), 0x1E61);
    uint16_t free_before = largest_free();
    uint64_t clock_before = pc::test::now_us();
    std::string out = temp_path("child.txt");
    // WINLIB_PC_SHM stays in the environment here, unlike in Config::run, and the child goes on
    // with this PC.
    int status = system((std::string(PC_CHILD_PROGRAM) + " > " + out).c_str());
    ASSERT_EQ(exit_status(status), 0);
    EXPECT_NE(read_file(out).find("keys=3062,2E63 block="), std::string::npos) << read_file(out);
    EXPECT_NE(read_file(out).find("carry=0"), std::string::npos);
    unlink(out.c_str());
    // The parent goes on with the script where the child stopped.
    EXPECT_EQ(read_key(), 0x2064);
    // The child's screen, clock and dump numbering are the parent's now.
    EXPECT_EQ(pc::test::row_text(5).substr(0, 15), "CHILD 3062 2E63");
    // The child's two blocking reads are worth at least a second each, and the parent's read of d
    // comes on top.
    EXPECT_GE(pc::test::now_us() - clock_before, 2000000u);
    std::string dump = read_file(dump_);
    EXPECT_NE(dump.find("=== 2 key"), std::string::npos);
    // The numbers run on across the processes: 1 is the parent's first read, 2 and 3 are the
    // child's reads, 4 is its exit and 5 is the parent's last read. The child's row of 15
    // characters leaves the cursor at 5,15.
    EXPECT_NE(dump.find("=== 4 exit cursor=5,15\n"), std::string::npos);
    EXPECT_NE(dump.find("=== 5 key"), std::string::npos);
    EXPECT_EQ(pc::test::dump_count(), 5u);
    // The block the child took went back when it ended.
    EXPECT_EQ(largest_free(), free_before);
}

TEST_F(Child, BlocksOfAChildThatDiesAreTakenBack) {
    uint16_t free_before = largest_free();
    std::string out = temp_path("child.txt");
    int status = system((std::string(PC_CHILD_PROGRAM) + " crash > " + out + " 2>&1").c_str());
    // Depending on the shell, a crash arrives as a signal, which exit_status() turns into -1, or
    // as a status above 128, so only zero is ruled out.
    EXPECT_NE(exit_status(status), 0);
    EXPECT_NE(read_file(out).find("carry=0"), std::string::npos) << read_file(out);
    unlink(out.c_str());
    // This is the first interrupt call here since the child died, and its answer must already
    // count the child's block as free.
    EXPECT_EQ(largest_free(), free_before);
    EXPECT_EQ(read_key(), 0x2E63); // the child read a and b
}

// ---- Configuration errors ----

class Config : public ::testing::Test {
  protected:
    // Runs the child program on its own PC with extra environment settings.
    static int run(const std::string &env, std::string &err) {
        std::string path = temp_path("err.txt");
        // The extra settings come after WINLIB_DISPLAY=headless, so a test can override even that
        // one. They go into the shell command unquoted and must hold no spaces inside a value and
        // no characters special to the shell.
        std::string cmd = "env -u WINLIB_PC_SHM WINLIB_DISPLAY=headless " + env + " " +
                          PC_CHILD_PROGRAM + " > /dev/null 2> " + path + " < /dev/null";
        int status = system(cmd.c_str());
        err = read_file(path);
        unlink(path.c_str());
        return exit_status(status);
    }
};

TEST_F(Config, MalformedKeyScriptEndsWithStatusTwo) {
    std::string script = temp_path("bad.keys");
    {
        // The inner block closes the stream, so the whole script is on disk before the program
        // reads it.
        std::ofstream f(script);
        f << "Esc\nEnter Bogus\n";
    }
    std::string err;
    EXPECT_EQ(run("WINLIB_KEYS=" + script, err), 2);
    EXPECT_EQ(err, "winlib: key script '" + script + "', line 2: unknown key 'Bogus'\n");
    unlink(script.c_str());
    EXPECT_EQ(run("WINLIB_KEYS=/nonexistent/keys", err), 2);
    EXPECT_EQ(err, "winlib: cannot read the key script '/nonexistent/keys' (WINLIB_KEYS)\n");
}

TEST_F(Config, UnknownAdapterOrDisplayEndsWithStatusTwo) {
    std::string err;
    EXPECT_EQ(run("WINLIB_ADAPTER=hercules", err), 2);
    EXPECT_EQ(err,
              "winlib: unknown WINLIB_ADAPTER 'hercules' (choose vga, ega, cga, mono or bw)\n");
    EXPECT_EQ(run("WINLIB_DISPLAY=x11", err), 2);
    EXPECT_EQ(err, "winlib: unknown WINLIB_DISPLAY 'x11' (choose terminal or headless)\n");
}

TEST_F(Config, ScreenSizesAndBadValues) {
    std::string err;
    EXPECT_EQ(run("WINLIB_SCREEN=99x9", err), 2);
    EXPECT_EQ(err, "winlib: WINLIB_SCREEN '99x9' is not a screen size of this adapter (choose "
                   "80x25, 80x60, 132x25, 132x43, 132x50, 132x60, or fit)\n");
    // The same size is on the list above for the default adapter, so the refusal depends on the
    // adapter too.
    EXPECT_EQ(run("WINLIB_SCREEN=132x50 WINLIB_ADAPTER=ega", err), 2)
        << "the EGA has no VESA modes";
    EXPECT_EQ(err.rfind("winlib: WINLIB_SCREEN '132x50' is not a screen size", 0), 0u) << err;
    const std::string dump = temp_path("size-dump.txt");
    for (const char *screen : {"132x50", "fit", "80x25"}) {
        // The dump file is added to and not replaced, so without this the first line would still
        // be that of the run before.
        unlink(dump.c_str());
        EXPECT_EQ(run(std::string("WINLIB_SCREEN=") + screen + " WINLIB_DUMP=" + dump, err), 0)
            << screen << ": " << err;
        const std::string text = read_file(dump);
        const std::string head = text.substr(0, text.find('\n'));
        if (std::string(screen) == "132x50")
            EXPECT_NE(head.find(" size=132x50"), std::string::npos) << head;
        else // a headless fit is 80 x 25
            EXPECT_EQ(head.find("size="), std::string::npos) << screen << ": " << head;
    }
    unlink(dump.c_str());
}

TEST_F(Config, TraceReportsEachUnemulatedVideoFunctionOnce) {
    const std::string err_path = temp_path("trace-err.txt");
    for (const char *trace : {"1", "0"}) {
        const std::string cmd = std::string("env -u WINLIB_PC_SHM WINLIB_DISPLAY=headless ") +
                                "WINLIB_TRACE=" + trace + " " + PC_CHILD_PROGRAM + " trace" +
                                " > /dev/null 2> " + err_path + " < /dev/null";
        EXPECT_EQ(exit_status(system(cmd.c_str())), 0);
        // A sanitizer's shadow memory takes the far constants' addresses: the one
        // line that says so is not a video function's.
        std::string err = read_file(err_path);
        // The erased part runs from the start of the message through its newline, so the other
        // lines can be compared exactly.
        if (size_t at = err.find("winlib: far constants:"); at != std::string::npos)
            err.erase(at, err.find('\n', at) + 1 - at);
        // The whole text is compared, so a second report of the same function would fail the test.
        if (std::string(trace) == "1")
            EXPECT_EQ(err, "winlib: int 10h function 4C00h is not emulated (ignored)\n"
                           "winlib: int 10h function 1100h is not emulated (ignored)\n"
                           "winlib: int 16h function 03h is not emulated (ignored)\n");
        else
            EXPECT_EQ(err, "");
    }
    unlink(err_path.c_str());
}

TEST_F(Config, BadDumpSettingsEndWithStatusTwo) {
    std::string err;
    // A path too long for the PC's record is refused, not cut to another file's name.
    std::string long_path = "/tmp/" + std::string(1100, 'd');
    EXPECT_EQ(run("WINLIB_DUMP=" + long_path, err), 2);
    EXPECT_EQ(err, "winlib: WINLIB_DUMP is 1105 bytes long (at most 1023)\n");
    EXPECT_EQ(run("WINLIB_DUMP_ATTRS=yes", err), 2);
    EXPECT_EQ(err, "winlib: unknown WINLIB_DUMP_ATTRS 'yes' (choose 0 or 1)\n");
}

// Each setting read at start: a bad value ends the run before it begins, with
// the message naming the variable and the value.
TEST_F(Config, BadSettingsEndWithStatusTwo) {
    // 5 + 4100 = 4105 bytes, 10 over the 4095 that a WINLIB_RECORD path may have.
    const std::string long_record = "/tmp/" + std::string(4100, 'r');
    struct {
        std::string env, message;
    } cases[] = {
        {"WINLIB_TRACE=yes", "winlib: unknown WINLIB_TRACE 'yes' (choose 0 or 1)\n"},
        {"WINLIB_TRACE=2", "winlib: unknown WINLIB_TRACE '2' (choose 0 or 1)\n"},
        {"WINLIB_TIME=12:005", "winlib: WINLIB_TIME '12:005' is not a time of day HH:MM[:SS]\n"},
        {"WINLIB_TIME=12:00:", "winlib: WINLIB_TIME '12:00:' is not a time of day HH:MM[:SS]\n"},
        {"WINLIB_TIME=24:00", "winlib: WINLIB_TIME '24:00' is not a time of day HH:MM[:SS]\n"},
        {"WINLIB_RECORD=" + long_record,
         "winlib: WINLIB_RECORD is 4105 bytes long (at most 4095)\n"},
        {"WINLIB_SHOT=screen.gif",
         "winlib: WINLIB_SHOT 'screen.gif' names no picture (.png, .html or .svg)\n"},
        {"WINLIB_SHOT_KEY=Bogus",
         "winlib: WINLIB_SHOT_KEY 'Bogus' is not a key name (such as F12)\n"},
        {"WINLIB_SPEED=fast", "winlib: WINLIB_SPEED 'fast' is not a speed (choose max, pc or a "
                              "factor from 0.01 to 1000, such as 2)\n"},
        {"WINLIB_SPEED=0", "winlib: WINLIB_SPEED '0' is not a speed (choose max, pc or a factor "
                           "from 0.01 to 1000, such as 2)\n"},
    };
    for (const auto &c : cases) {
        std::string err;
        // Cutting the setting to 40 characters keeps the long path out of the failure message.
        EXPECT_EQ(run(c.env, err), 2) << c.env.substr(0, 40);
        EXPECT_EQ(err, c.message) << c.env.substr(0, 40);
    }
    std::string err; // the valid values still run
    EXPECT_EQ(run("WINLIB_TRACE=0 WINLIB_TIME=9:05 WINLIB_SHOT_KEY=F12 WINLIB_SPEED=2", err), 0)
        << err;
    EXPECT_EQ(err, "");
}

// With no terminal at all (a new session, no standard streams on a terminal):
// headless unless the terminal is asked for, which is then an error.
TEST_F(Config, NoTerminalMeansHeadlessOrAnError) {
    std::string path = temp_path("err.txt");
    auto detached = [&](const std::string &env) {
        // setsid starts a session without a controlling terminal, and -w makes it wait and pass on
        // the program's exit status. WINLIB_DISPLAY is removed first, so a value from the caller's
        // environment cannot decide the result.
        std::string cmd = "setsid -w env -u WINLIB_PC_SHM -u WINLIB_DISPLAY " + env + " " +
                          PC_CHILD_PROGRAM + " > /dev/null 2> " + path + " < /dev/null";
        return exit_status(system(cmd.c_str()));
    };
    EXPECT_EQ(detached("WINLIB_DISPLAY=terminal"), 2);
    EXPECT_EQ(read_file(path),
              "winlib: WINLIB_DISPLAY is terminal, but there is no terminal to show on\n");
    EXPECT_EQ(detached("WINLIB_ADAPTER=vga"), 0); // headless: the keys it reads are Escs
    EXPECT_EQ(read_file(path), "");
    unlink(path.c_str());
}

TEST_F(Config, ScriptedRunOfItsOwn) {
    std::string script = temp_path("ok.keys"), dump = temp_path("own-dump.txt");
    {
        std::ofstream f(script);
        f << "\"x\" Esc\n";
    }
    std::string err;
    EXPECT_EQ(run("WINLIB_KEYS=" + script + " WINLIB_DUMP=" + dump + " WINLIB_ADAPTER=mono", err),
              0);
    EXPECT_EQ(err, "");
    std::string text = read_file(dump);
    // Two key reads and the exit make three screens.
    EXPECT_EQ(count_of(text, "=== "), 3);
    EXPECT_NE(text.find("=== 3 exit cursor=5,15\n"), std::string::npos) << text;
    // The child prints the key words it read: 2D78h is x and 011Bh is Esc.
    EXPECT_NE(text.find("CHILD 2D78 011B"), std::string::npos);
    unlink(script.c_str());
    unlink(dump.c_str());
}

} // namespace
