// run_files_test.cpp: the files a scripted run reads and writes: key scripts that are
// devices, folders or too large, dump targets that cannot take a screen (at start or
// at a write), and the pipes, FIFOs and standard output that work.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "pc_fixture.h"
#include "read_file.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kRunSeconds = 20; // a run that hangs is killed by SIGALRM by then

struct Outcome {
    int status = -1; // exit status, or 128 + signal
    std::string out, err;
};

class RunFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("winlib-runfiles-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char *name) const { return (dir_ / name).string(); }

    // Runs the child program on a PC of its own with `env` added, standard input
    // from `in`, standard output and error to files.
    Outcome run(const std::vector<std::string> &env, const std::string &in = "/dev/null") const {
        const std::string out = path("out.txt"), err = path("err.txt");
        pid_t pid = fork();
        if (pid == 0) {
            unsetenv("WINLIB_PC_SHM");
            setenv("WINLIB_DISPLAY", "headless", 1);
            for (const std::string &e : env)
                putenv(const_cast<char *>(e.c_str()));
            int i = open(in.c_str(), O_RDONLY), o = creat(out.c_str(), 0600),
                e = creat(err.c_str(), 0600);
            if (i < 0 || o < 0 || e < 0) _exit(120);
            dup2(i, 0), dup2(o, 1), dup2(e, 2);
            alarm(kRunSeconds);
            execl(PC_CHILD_PROGRAM, PC_CHILD_PROGRAM, static_cast<char *>(nullptr));
            _exit(121);
        }
        int st = 0;
        waitpid(pid, &st, 0);
        Outcome r;
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        r.out = read_file(out);
        r.err = read_file(err);
        return r;
    }

    fs::path dir_;
};

TEST_F(RunFiles, KeyScriptsThatAreFoldersOrTooLargeAreRefusedAtStart) {
    ASSERT_EQ(symlink("/dev/zero", path("zero.keys").c_str()), 0);
    {
        std::ofstream big(path("big.keys"));
        big << std::string((4u << 20) + 1, ' ');
    }
    {
        std::ofstream fits(path("fits.keys"));
        fits << std::string((4u << 20) - 8, ' ') << "\"ab\"";
    }
    struct Case {
        std::string file, message;
    };
    const Case cases[] = {
        // Endless devices meet the size limit.
        {"/dev/zero", "the key script '/dev/zero' is larger than 4 MiB"},
        {"/dev/urandom", "the key script '/dev/urandom' is larger than 4 MiB"},
        {path("zero.keys"), "the key script '" + path("zero.keys") + "' is larger than 4 MiB"},
        {dir_.string(), "the key script '" + dir_.string() + "' is a folder"},
        {path("big.keys"), "the key script '" + path("big.keys") + "' is larger than 4 MiB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        Outcome r = run({"WINLIB_KEYS=" + c.file});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "winlib: " + c.message + " (WINLIB_KEYS)\n");
    }
    Outcome fits = run({"WINLIB_KEYS=" + path("fits.keys")});
    EXPECT_EQ(fits.status, 0) << fits.err;
    EXPECT_NE(fits.out.find("keys=1E61,3062"), std::string::npos) << fits.out;
}

// /dev/null is the empty script, as any empty file: the run gets its Escs.
TEST_F(RunFiles, DevNullIsTheEmptyKeyScript) {
    { std::ofstream(path("empty.keys")); }
    for (const std::string &file : {std::string("/dev/null"), path("empty.keys")}) {
        SCOPED_TRACE(file);
        Outcome r = run({"WINLIB_KEYS=" + file});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find("keys=011B"), std::string::npos) << r.out;
    }
}

// Every setting is checked at start the same way whatever the display: a bad
// value ends a headless run with status 2 as it ends a terminal one. A value in
// the message is cut and its control bytes escaped.
TEST_F(RunFiles, BadSettingsEndAHeadlessRunWithAShortPrintableMessage) {
    const std::string huge(100000, 'x'); // the most one variable may hold is 128 KiB
    struct Case {
        std::string setting, message;
    };
    const Case cases[] = {
        {"WINLIB_COLORS=bogus",
         "unknown WINLIB_COLORS 'bogus' (choose terminal, truecolor, 256, 16 or mono)"},
        {"WINLIB_SUSPEND=7", "unknown WINLIB_SUSPEND '7' (choose 0 or 1)"},
        {"WINLIB_ADAPTER=\x1b[2J\x01vga", "unknown WINLIB_ADAPTER '\\x1B[2J\\x01vga' (choose "
                                          "vga, ega, cga, mono or bw)"},
        {"WINLIB_SCREEN=" + huge, "WINLIB_SCREEN '" + huge.substr(0, 256) +
                                      "'... (100000 bytes) is not a screen size of this adapter"},
        {"WINLIB_COLORS=\xff\xfe", "unknown WINLIB_COLORS '\\xFF\\xFE'"},
        {"WINLIB_KEYS=" + huge, "WINLIB_KEYS is 100000 bytes long (at most 4095)"},
        {"WINLIB_KEYS=/no/such\x1b]0;title\x07", "cannot read the key script "
                                                 "'/no/such\\x1B]0;title\\x07' (WINLIB_KEYS)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        Outcome r = run({c.setting});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("winlib: " + c.message, 0), 0u) << r.err.substr(0, 300);
        EXPECT_LT(r.err.size(), 400u);
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    }
}

// A garbage key script's message shows its bytes escaped, never raw.
TEST_F(RunFiles, AGarbageKeyScriptsMessageIsPrintable) {
    { std::ofstream(path("garbage.keys"), std::ios::binary) << "\x1b[2J\x9b\x01 F1\n"; }
    Outcome r = run({"WINLIB_KEYS=" + path("garbage.keys")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("winlib: key script '" + path("garbage.keys") + "', line 1", 0), 0u)
        << r.err;
    for (char c : r.err.substr(0, r.err.size() - 1))
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) << r.err;
}

TEST_F(RunFiles, AKeyScriptMayComeThroughAPipe) {
    const std::string fifo = path("keys.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(fifo) << "\"xy\""; });
    Outcome r = run({"WINLIB_KEYS=" + fifo});
    writer.join();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("keys=2D78,1579"), std::string::npos) << r.out;
    // Standard input as the script (a pipe or a file behind /dev/stdin).
    { std::ofstream(path("in.keys")) << "\"cd\""; }
    Outcome s = run({"WINLIB_KEYS=/dev/stdin"}, path("in.keys"));
    EXPECT_EQ(s.status, 0) << s.err;
    EXPECT_NE(s.out.find("keys=2E63,2064"), std::string::npos) << s.out;
}

TEST_F(RunFiles, ADumpThatCannotBeWrittenEndsTheRunWithStatusTwo) {
    const std::string fifo = path("dump.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string dump, reason;
    };
    const Case cases[] = {
        {"/dev/full", "No space left on device"},             // at the first screen
        {path("none/dump.txt"), "No such file or directory"}, // at start
        {dir_.string(), "Is a directory"},
        {fifo, "it is a FIFO that no program reads"}, // at start, not blocking for ever
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dump);
        Outcome r = run({"WINLIB_DUMP=" + c.dump});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "winlib: cannot write the screen dump '" + c.dump + "': " + c.reason +
                             " (WINLIB_DUMP)\n");
        EXPECT_EQ(r.out.find("child ticks"), std::string::npos) << "the program ran on";
    }
}

TEST_F(RunFiles, AFailingWriteAtTheExitScreenIsAnErrorToo) {
    // Keys typed ahead: the program never waits, so the exit screen is the first.
    { std::ofstream(path("ahead.keys")) << "!\"ab\""; }
    Outcome r = run({"WINLIB_KEYS=" + path("ahead.keys"), "WINLIB_DUMP=/dev/full"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "winlib: cannot write the screen dump '/dev/full': No space left on device "
                     "(WINLIB_DUMP)\n");
    EXPECT_NE(r.out.find("child ticks"), std::string::npos) << "the program ran to its end";
}

TEST_F(RunFiles, DumpsGoToPipesFifosWithAReaderAndStandardOutput) {
    // Standard output, a file here: the screens and what the program prints share it.
    Outcome out = run({"WINLIB_DUMP=/dev/stdout"});
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_NE(out.out.find("=== 1 key cursor=0,0\n"), std::string::npos);
    EXPECT_NE(out.out.find("=== 3 exit cursor=5,15\n"), std::string::npos);
    EXPECT_NE(out.out.find("child ticks"), std::string::npos);
    // A FIFO read by another program gets every screen in one stream.
    const std::string fifo = path("dump.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string got;
    std::thread reader([&] { got = read_file(fifo); });
    Outcome r;
    for (int tries = 0; tries < 200; ++tries) { // until the reader has the FIFO open
        r = run({"WINLIB_DUMP=" + fifo});
        if (r.status == 0) break;
        usleep(10000);
    }
    reader.join();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(got.find("=== 1 key"), std::string::npos);
    EXPECT_NE(got.find("=== 3 exit cursor=5,15\n"), std::string::npos);
}

// The dump stays open between screens; a file removed or replaced under its name
// meanwhile gets the next screen at the name, as each screen did when opened anew.
TEST_F(RunFiles, AScreenAfterTheDumpFileWasRemovedGoesToTheNameAgain) {
    pc::test::Options o;
    o.dump_path = path("dump.txt");
    pc::test::reset(o);
    pc::test::dump_now("key");
    EXPECT_NE(read_file(o.dump_path).find("=== 1 key"), std::string::npos);
    ASSERT_EQ(unlink(o.dump_path.c_str()), 0);
    pc::test::dump_now("key");
    EXPECT_EQ(read_file(o.dump_path).rfind("=== 2 key", 0), 0u);
    fs::rename(o.dump_path, path("moved.txt"));
    { std::ofstream(o.dump_path) << "new file\n"; }
    pc::test::dump_now("key");
    EXPECT_EQ(read_file(o.dump_path).rfind("new file\n=== 3 key", 0), 0u);
    EXPECT_EQ(read_file(path("moved.txt")).find("=== 3"), std::string::npos);
    pc::test::reset(); // no dump at exit into the folder that goes
}

} // namespace
