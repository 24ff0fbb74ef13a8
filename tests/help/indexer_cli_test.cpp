// indexer_cli_test.cpp: the winhelpc command line: written files, exit statuses,
// messages on standard error, the usage text, and the sample help source.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "compile.h"
#include "read_file.h"

namespace fs = std::filesystem;

namespace {

// Runs the real program through the shell in a directory of its own and keeps the exit status and
// both output streams for the checks.
class WinhelpcCli : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        dir_ = fs::temp_directory_path() /
               ("winhelpc_" + std::to_string(getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string &name) const { return (dir_ / name).string(); }

    // Binary mode keeps line ends as given, since the index holds byte offsets. The temporary
    // stream closes at the end of the statement, so the file is complete before the program
    // starts.
    void write(const std::string &name, const std::string &text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }

    // Runs winhelpc with args; returns its exit status, keeping its output.
    int run(const std::string &args) {
        const std::string cmd =
            std::string(WINHELPC_PATH) + " " + args + " >" + path("out") + " 2>" + path("err");
        const int status = std::system(cmd.c_str());
        out_ = read_file(path("out"));
        err_ = read_file(path("err"));
        // A command that did not exit normally gives -1, which matches none of the statuses 0, 1
        // and 2.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
    std::string out_, err_;
};

} // namespace

TEST_F(WinhelpcCli, WritesBothFilesNextToTheSourceByDefault) {
    const std::string src = "%a%\nhello\n*END*\n";
    write("topics.src", src);
    ASSERT_EQ(run(path("topics.src")), 0) << err_;
    const winhelpc::Result r = winhelpc::compile_help(src, "x", {});
    EXPECT_EQ(read_file(path("topics.hlp")), r.hlp);
    // The topic text begins after "%a%" and its line end, at byte 4.
    EXPECT_EQ(read_file(path("topics.ndx")), "%a%\n4\n");
    EXPECT_EQ(err_, "");
}

TEST_F(WinhelpcCli, OutputBaseAndOptionsAreHonoured) {
    // The line of 40 breaks the limit of 30 but fits the default width, so the same source fails
    // first and then builds. With CR LF the key line takes five bytes, which moves the offset to
    // 5.
    write("in.txt", "%a%\n" + std::string(40, 'x') + "\n*END*\n");
    EXPECT_EQ(run("-w 30 " + path("in.txt")), 1);
    EXPECT_NE(err_.find(path("in.txt") + ":2: error: line is 40 characters wide"),
              std::string::npos)
        << err_;
    ASSERT_EQ(run("--crlf -o " + path("lib") + " " + path("in.txt")), 0) << err_;
    EXPECT_EQ(read_file(path("lib.ndx")), "%a%\n5\n");
    EXPECT_EQ(read_file(path("lib.hlp")).substr(0, 5), "%a%\r\n");
}

TEST_F(WinhelpcCli, SourceErrorsWriteNothingAndExitOne) {
    write("bad.src", "%a%\nno end\n");
    // An index from an earlier build must survive a failed one.
    write("bad.ndx", "old index\n");
    EXPECT_EQ(run(path("bad.src")), 1);
    EXPECT_NE(err_.find(path("bad.src") + ":1: error: topic %a% has no *END* line"),
              std::string::npos)
        << err_;
    EXPECT_NE(err_.find("nothing written"), std::string::npos);
    EXPECT_EQ(read_file(path("bad.ndx")), "old index\n");
    EXPECT_FALSE(fs::exists(path("bad.hlp")));
}

TEST_F(WinhelpcCli, CheckOnlyWritesNothing) {
    write("ok.src", "%a%\n*END*\n");
    EXPECT_EQ(run("--check " + path("ok.src")), 0);
    EXPECT_FALSE(fs::exists(path("ok.ndx")));
}

TEST_F(WinhelpcCli, UsageErrorsExitTwo) {
    EXPECT_EQ(run(""), 2);
    EXPECT_NE(err_.find("usage: winhelpc"), std::string::npos);
    EXPECT_EQ(run("--frobnicate x.src"), 2);
    EXPECT_NE(err_.find("unknown option --frobnicate"), std::string::npos);
    EXPECT_EQ(run("-w zero x.src"), 2);
    EXPECT_EQ(run("-l"), 2);
    // An unreadable source gives 2 like a wrong command line; 1 is kept for errors inside the
    // source.
    EXPECT_EQ(run(path("missing.src")), 2);
    EXPECT_NE(err_.find("cannot read"), std::string::npos);
}

TEST_F(WinhelpcCli, HelpPrintsTheManualPage) {
    EXPECT_EQ(run("--help"), 0);
    for (const char *section :
         {"SYNOPSIS", "DESCRIPTION", "SOURCE FORMAT", "OPTIONS", "EXIT STATUS", "EXAMPLE"})
        EXPECT_NE(out_.find(std::string("\n") + section + "\n"), std::string::npos) << section;
    // Searching backwards from position 0 can only match at the very start. NAME opens the page,
    // so it has no line end before it and needs this separate check.
    EXPECT_EQ(out_.rfind("NAME\n", 0), 0u);
}

TEST_F(WinhelpcCli, SampleHelpSourceBuildsCleanWithTheDemoTopics) {
    ASSERT_EQ(run("-o " + path("corvhl") + " " + CORVHL_SOURCE), 0) << err_;
    EXPECT_EQ(err_, ""); // not even a warning
    const std::string ndx = read_file(path("corvhl.ndx"));
    // The line end after each key makes sure that the key is complete in the index, not just the
    // beginning of a longer one.
    for (const char *key : {"%general information%", "%terminal%", "%checksum xmit1%",
                            "%checksum recv1%", "%cistty1%", "%qelminfo%"})
        EXPECT_NE(ndx.find(std::string(key) + "\n"), std::string::npos) << key;
}
