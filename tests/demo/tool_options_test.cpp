// tool_options_test.cpp: every program answers --version with the one version
// number and --help with its usage, at once and with status 0: the show does not
// start (nothing is drawn, no terminal sequence is sent).
#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>

#include "showtmux.h"
#include "winlib/winlib_version.h"

namespace {

struct Ran {
    int status = -1;
    std::string out;
};

Ran run(const std::string &program, const char *arg) {
    // stdin from /dev/null: a program that started anyway could not wait for keys.
    Ran r;
    int st = -1; // stays so when the command could not be started
    r.out = demo::command_output(
        "timeout 20 " + demo::shell_quote(program) + " " + arg + " </dev/null 2>&1", &st);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

struct Tool {
    const char *name;
    std::string path;
    const char *version_line; // what --version prints
    const char *usage_start;  // how --help begins
};

const Tool kTools[] = {
    {"winshow", WINLIB_SHOW_DIR "/winshow", "winshow (winlib) ", "usage: winshow"},
    {"menushow", WINLIB_SHOW_DIR "/menushow", "menushow (winlib) ", "usage: menushow"},
    {"winlib-shot", SHOT_TOOL, "winlib-shot ", "usage: winlib-shot"},
    {"winhelpc", WINHELPC_TOOL, "winhelpc ", "NAME\n       winhelpc"},
    {"winlib-cc", WINLIB_CC_TOOL, "winlib-cc (winlib) ", "usage: winlib-cc"},
};

TEST(ToolOptions, VersionIsTheOneVersionNumber) {
    for (const Tool &t : kTools) {
        Ran r = run(t.path, "--version");
        EXPECT_EQ(r.status, 0) << t.name;
        EXPECT_EQ(r.out, std::string(t.version_line) + WINLIB_VERSION_STRING + "\n") << t.name;
    }
}

TEST(ToolOptions, HelpPrintsTheUsageAndStartsNothing) {
    for (const Tool &t : kTools) {
        Ran r = run(t.path, "--help");
        EXPECT_EQ(r.status, 0) << t.name;
        EXPECT_EQ(r.out.rfind(t.usage_start, 0), 0u) << t.name << ":\n" << r.out;
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << t.name << " wrote terminal sequences";
        EXPECT_NE(r.out.find("--version"), std::string::npos) << t.name;
    }
}

} // namespace
