// winlib_cc_test.cpp: winlib-cc, the compiler driver for DOS sources, used as a
// user would: from an installed tree, on programs written the DOS way (old C++,
// void main, K&R C, backslash includes in another letter case, CR-LF ends and a
// trailing Ctrl-Z), whose screens are then checked cell by cell. The source files
// must be left exactly as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/wait.h>

#include "program_run.h"
#include "read_file.h"
#include "showtmux.h"

namespace {

namespace fs = std::filesystem;

// Creates the parent folders, so a test can name a file in a folder that does not exist yet.
// Binary mode keeps CR-LF and Ctrl-Z bytes as given, which the later comparisons with the files on
// disk rely on.
void spit(const fs::path &p, const std::string &text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// The status is the command's exit status, 128 if it did not exit normally, or -1 if it could not
// be started.
struct Result {
    int status;
    std::string output; // standard output and error together
};

Result shell(const std::string &command) {
    Result r{-1, {}};
    int st = -1; // stays so when the command could not be started
    r.output = demo::command_output(command + " 2>&1", &st);
    if (st != -1) r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128;
    return r;
}

// For paths put into a command line, so that spaces or quotes in a folder's name do not split the
// command.
std::string quoted(const fs::path &p) {
    return demo::shell_quote(p.string());
}

// The build installed once into a folder of the suite's, as a user installs it.
class WinlibCc : public testing::Test {
  protected:
    // Googletest calls this once, before the suite's first test. The outcome is only stored here;
    // SetUp asserts it, so that each test reports a failed install together with the installer's
    // output.
    static void SetUpTestSuite() {
        prefix_ = new demo::TempDir;
        Result r = shell("'" CMAKE_COMMAND "' --install '" WINLIB_BUILD_DIR "' --prefix " +
                         quoted(prefix_->path()));
        install_ok_ = r.status == 0;
        install_output_ = r.output;
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so no test tries a compiler that
    // was not installed.
    void SetUp() override { ASSERT_TRUE(install_ok_) << install_output_; }

    // winlib-cc with `args` in folder `dir`.
    Result cc(const fs::path &dir, const std::string &args) {
        // A sanitizer build installs a sanitized library: its programs take the same flags.
        return shell("cd " + quoted(dir) + " && " + quoted(prefix_->path() / "bin/winlib-cc") +
                     " " WINLIB_CC_TEST_FLAGS " " + args);
    }

    // Static because googletest makes a new fixture object for each test, while the installed tree
    // is shared by the whole suite.
    static demo::TempDir *prefix_;
    static bool install_ok_;
    static std::string install_output_;
};
demo::TempDir *WinlibCc::prefix_ = nullptr;
bool WinlibCc::install_ok_ = false;
std::string WinlibCc::install_output_;

// Old C++ in several ways at once: a header name in capitals, iostream headers with .h, cout and
// cin without std::, void main and CR-LF line ends.
const char *const kOldCpp = "#include <IOSTREAM.H>\r\n"
                            "#include <iomanip.h>\r\n"
                            "#include <conio.h>\r\n"
                            "\r\n"
                            "void main()\r\n"
                            "{\r\n"
                            "    clrscr();\r\n"
                            "    gotoxy(5, 3);\r\n"
                            "    cout << \"Your age: \";\r\n"
                            "    int age;\r\n"
                            "    cin >> age;\r\n"
                            "    gotoxy(5, 5);\r\n"
                            "    cout << \"[\" << setw(6) << age * 2 << \"]\" << endl;\r\n"
                            "    getch();\r\n"
                            "}\r\n";

// Positions in gotoxy count from 1 and those of the dumped screen from 0, so gotoxy(5, 3) is
// checked at row 2, column 4. The answer 21 doubled is 42, which setw(6) pads with four blanks;
// endl then leaves the cursor at row 5, column 0.
TEST_F(WinlibCc, BuildsAnOldCppProgramWhoseStreamsAreTheConsole) {
    demo::TempDir work;
    spit(work.path() / "AGE.CPP", kOldCpp);
    Result r = cc(work.path(), "AGE.CPP -o age");
    ASSERT_EQ(r.status, 0) << r.output;
    dostest::ProgramRun run =
        dostest::run_on_pty((work.path() / "age").string(), "\"21\" Enter \"x\"");
    ASSERT_EQ(run.status, 0) << run.terminal;
    // Keeps the last key screen that holds the result. Screens dumped before the "[" is printed,
    // such as while the age is still being typed, do not match.
    const demo::Screen *s = nullptr;
    for (const demo::Screen &k : run.screens)
        if (k.why == "key" && k.contains("[")) s = &k;
    ASSERT_NE(s, nullptr);
    EXPECT_TEXT(*s, 2, 4, "Your age: 21");
    EXPECT_TEXT(*s, 4, 4, "[    42]");
    EXPECT_EQ(s->cursor_row, 5);
    EXPECT_EQ(s->cursor_col, 0);
}

// The include names differ from the disk in slashes and letter case: include\screen.h is
// INCLUDE/SCREEN.H, and ..\TITLE.H, taken from that header's own folder, is Title.h one level up.
// The function banner has no return type and declares its parameters in the K&R way.
TEST_F(WinlibCc, BuildsATwoFolderCProgramAsItIsOnDisk) {
    demo::TempDir work;
    const fs::path prog = work.path() / "prog";
    const std::string main_c = "#include <conio.h>\r\n"
                               "#include \"include\\screen.h\"\r\n"
                               "\r\n"
                               "banner(row, text)\r\n"
                               "int row;\r\n"
                               "char *text;\r\n"
                               "{\r\n"
                               "    gotoxy(SCREEN_LEFT, row);\r\n"
                               "    cputs(text);\r\n"
                               "}\r\n"
                               "\r\n"
                               "void main()\r\n"
                               "{\r\n"
                               "    clrscr();\r\n"
                               "    banner(2, TITLE);\r\n"
                               "    getch();\r\n"
                               "}\r\n\x1a";
    // The header ends in Ctrl-Z bytes as well, so the end mark has to be handled in included files
    // and not just in the main source.
    const std::string screen_h = "#define SCREEN_LEFT 7\r\n#include \"..\\TITLE.H\"\r\n\x1a\x1a";
    const std::string title_h = "#define TITLE \"two folders\"\r\n";
    spit(prog / "MAIN.C", main_c);
    spit(prog / "INCLUDE" / "SCREEN.H", screen_h);
    spit(prog / "Title.h", title_h);
    Result r = cc(prog, "MAIN.C -o main");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(read_file(prog / "MAIN.C"), main_c);
    EXPECT_EQ(read_file(prog / "INCLUDE" / "SCREEN.H"), screen_h);
    EXPECT_EQ(read_file(prog / "Title.h"), title_h);
    // The program must be the only new entry: a work file left beside the sources would show up in
    // this list. A directory iterator gives no fixed order, hence the sort; in byte order capitals
    // come before small letters, which puts "main" last.
    std::vector<std::string> left;
    for (const auto &e : fs::directory_iterator(prog))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"INCLUDE", "MAIN.C", "Title.h", "main"}));
    dostest::ProgramRun run = dostest::run_on_pty((prog / "main").string(), "\"x\"");
    ASSERT_EQ(run.status, 0) << run.terminal;
    const demo::Screen *s = run.last("key");
    ASSERT_NE(s, nullptr);
    // Row 2 and SCREEN_LEFT 7 become row 1, column 6. The blank in column 5 shows that the text
    // does not start further left.
    EXPECT_TEXT(*s, 1, 6, "two folders");
    EXPECT_EQ(s->ch(1, 5), ' ');
}

TEST_F(WinlibCc, DiagnosticsNameTheOriginalFileAndLine) {
    demo::TempDir work;
    spit(work.path() / "sub" / "BAD.H", "\r\n\r\nint broken(;\r\n");
    spit(work.path() / "BAD.C", "#include \"SUB\\bad.h\"\r\n"
                                "void main()\r\n"
                                "{\r\n"
                                "    int far *screen = 0;\r\n"
                                "    unsigned short far *cells = 0;\r\n"
                                "}\r\n");
    Result r = cc(work.path(), "-c BAD.C");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("sub/BAD.H:3:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("BAD.C:4: warning: a far pointer to 'int' cells"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("BAD.C:5:"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("winlib-cc."), std::string::npos) << r.output; // no copy is named
}

// The sample is compiled from its source folder, but the program goes to the temporary one. The
// marks 70, 45 and 62 add up to 177, and 177 / 3 is the average of 59.
TEST_F(WinlibCc, BuildsTheOldDialectSample) {
    demo::TempDir work;
    Result r = cc(work.path(), "'" DOS_DEMO_SOURCE_DIR "/oldgrade.cpp' -o oldgrade");
    ASSERT_EQ(r.status, 0) << r.output;
    dostest::ProgramRun run = dostest::run_on_pty((work.path() / "oldgrade").string(),
                                                  "\"70\" Enter \"45\" Enter \"62\" Enter \"x\"");
    ASSERT_EQ(run.status, 0) << run.terminal;
    const demo::Screen *s = run.last("key");
    ASSERT_NE(s, nullptr);
    EXPECT_TEXT(*s, 3, 11, "Mark 1: 70");
    EXPECT_TEXT(*s, 5, 11, "Mark 3: 62");
    EXPECT_TEXT(*s, 7, 9, "Total     177");
    EXPECT_TEXT(*s, 8, 9, "Average    59");
    EXPECT_TEXT(*s, 10, 9, "Passed.");
}

// Covers the parameter lists (...) and (void), both as definitions and as arguments to setvect,
// and a call through the old vector. A bare (...) is not valid in C before C23, so the driver has
// to make it acceptable. Only the build is checked; the program is not run.
TEST_F(WinlibCc, TakesBothFormsOfInterruptRoutinesInC) {
    demo::TempDir work;
    spit(work.path() / "HOOK.C", "#include <dos.h>\n"
                                 "void interrupt (*old)(...);\n"
                                 "void interrupt handler(...) { old(); }\n"
                                 "void interrupt other(void) { old(); }\n"
                                 "int main(void) {\n"
                                 "    old = getvect(0x1C);\n"
                                 "    setvect(0x1C, handler);\n"
                                 "    setvect(0x1C, other);\n"
                                 "    printf(\"(...)\\n\");\n"
                                 "    return 0;\n"
                                 "}\n");
    Result r = cc(work.path(), "HOOK.C -o hook");
    ASSERT_EQ(r.status, 0) << r.output;
}

TEST_F(WinlibCc, IsACMakeProjectsCompiler) {
    demo::TempDir work;
    // Naming both C and CXX makes CMake probe both compilers while configuring, so winlib-cc has
    // to pass those checks before HELLO.C is built at all.
    spit(work.path() / "CMakeLists.txt", "cmake_minimum_required(VERSION 3.20)\nproject(old C "
                                         "CXX)\nadd_executable(hello HELLO.C)\n");
    spit(work.path() / "HELLO.C",
         "#include <conio.h>\r\nvoid main() { cputs(\"hello\"); getch(); }\r\n");
    // This string hides the fixture's cc() for the rest of the test, so the command goes through
    // shell(). CMake reads CC, CXX and the flag variables from the environment when it first
    // configures a build folder, and b is new here.
    const std::string cc = quoted(prefix_->path() / "bin/winlib-cc");
    // CMake takes a .C file for C++: CXX is winlib-cc too, which compiles it as C.
    Result r = shell("cd " + quoted(work.path()) + " && CC=" + cc + " CXX=" + cc +
                     " CFLAGS='" WINLIB_CC_TEST_FLAGS "' CXXFLAGS='" WINLIB_CC_TEST_FLAGS
                     "' '" CMAKE_COMMAND "' -S . -B b && '" CMAKE_COMMAND "' --build b");
    ASSERT_EQ(r.status, 0) << r.output;
    dostest::ProgramRun run = dostest::run_on_pty((work.path() / "b" / "hello").string(), "\"x\"");
    ASSERT_EQ(run.status, 0) << run.terminal;
    const demo::Screen *s = run.last("key");
    ASSERT_NE(s, nullptr);
    EXPECT_TEXT(*s, 0, 0, "hello");
}

// rfind with position 0 can match only at the very start, so these checks ask whether the output
// begins with the text; whatever follows, such as the version number, is left open. An option
// without a source file must end with status 2 and a message.
TEST_F(WinlibCc, TellsItsVersionAndUsageAndRefusesNoSources) {
    demo::TempDir work;
    Result v = cc(work.path(), "--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.output.rfind("winlib-cc (winlib) ", 0), 0u) << v.output;
    Result h = cc(work.path(), "--help");
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.output.rfind("usage: winlib-cc", 0), 0u) << h.output;
    Result none = cc(work.path(), "-O2");
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.output.find("no source files"), std::string::npos);
}

} // namespace
