// console_test.cpp: standard output and input as the DOS console, run on a
// pseudo-terminal with a key script; redirected they stay plain files. And the
// names the runtime gives a C and a C++ program.
#include <gtest/gtest.h>

#include "program_run.h"

namespace {

using dostest::ProgramRun;

TEST(Console, PrintfFollowsTheCursorInCallOrderAndScanfReadsTypedKeys) {
    ProgramRun run =
        dostest::run_on_pty(DOS_STDIO_PROGRAM, "\"12x\" Bksp \"3\" Enter \" hello\" Enter \"q\"");
    ASSERT_EQ(run.status, 0) << run.terminal;
    const demo::Screen *s = run.last("key");
    ASSERT_NE(s, nullptr) << run.terminal;
    EXPECT_TEXT(*s, 0, 0, "AAA ");
    EXPECT_TEXT(*s, 4, 9, "BBB");
    EXPECT_TEXT(*s, 5, 0, "cccDDD"); // printf's new line is CR LF
    EXPECT_TEXT(*s, 7, 0, "VW");
    // Not clipped or wrapped by conio's window at columns 60-70.
    EXPECT_TEXT(*s, 9, 59, "stdio goes past the w");
    EXPECT_TEXT(*s, 10, 0, "indow's edge ");
    // The typed keys are echoed, Backspace erased the x.
    EXPECT_TEXT(*s, 14, 0, "Number? 123 ");
    EXPECT_TEXT(*s, 15, 0, "Word?  hello ");
    EXPECT_TEXT(*s, 16, 0, "n=123 word=hello");
    EXPECT_TEXT(*s, 17, 0, "press a key");
    EXPECT_EQ(run.terminal.find("AAA"), std::string::npos); // nothing went to the terminal
}

TEST(Console, RedirectedStreamsStayPlainFiles) {
    ProgramRun run = dostest::run_redirected(DOS_STDIO_PROGRAM, "\"q\"", "45 file\n");
    ASSERT_EQ(run.status, 0) << run.terminal;
    EXPECT_EQ(run.out, "AAABBB\nDDD\nWstdio goes past the window's edgeNumber? Word? n=45 "
                       "word=file\n");
    const demo::Screen *s = run.last("key");
    ASSERT_NE(s, nullptr);
    EXPECT_TEXT(*s, 4, 9, "ccc"); // conio output still goes to the screen, at gotoxy's place
    EXPECT_FALSE(s->contains("AAA"));
}

TEST(Console, EndOfInputAtCtrlZ) {
    ProgramRun run = dostest::run_on_pty(DOS_STDIO_PROGRAM, "C-z \"q\"");
    ASSERT_EQ(run.status, 0) << run.terminal;
    const demo::Screen *s = run.last("key");
    ASSERT_NE(s, nullptr);
    EXPECT_TEXT(*s, 14, 0, "Number? ^Z");
    EXPECT_TEXT(*s, 15, 0, "Word? n=-1 word=none");
}

TEST(Console, DosNamesWinInCAndCpp) {
    for (const char *prog : {DOS_NAMES_C, DOS_NAMES_CPP}) {
        SCOPED_TRACE(prog);
        ProgramRun run = dostest::run_redirected(prog, "\"pw\" Enter", "");
        EXPECT_EQ(run.status, 0) << run.out << run.terminal;
        EXPECT_NE(run.out.find("year-ok=1 gettext=1 itoa=-42 y1=3 max=6"), std::string::npos)
            << run.out;
    }
}

} // namespace
