// program_run.cpp: the pseudo-terminal and redirected runs.
#include "program_run.h"
#include "read_file.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace dostest {
namespace {

// Both kinds of run share this limit. In a pseudo-terminal run one deadline covers reading the
// output and waiting for the exit together.
constexpr int kTimeoutSecs = 60;

// The temporary stream is flushed and closed at the end of the statement, so the whole file is on
// disk before the caller forks.
void spit(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs in the forked child and must not return, or a second copy of the test process would carry
// on. WINLIB_KEYS takes the path of the key file, not the keys. The variables unset here could
// otherwise leak in from the caller's environment.
[[noreturn]] void exec_headless(const std::string &program, const std::vector<std::string> &args,
                                const std::string &keys, const std::string &dump) {
    setenv("WINLIB_DISPLAY", "headless", 1);
    setenv("WINLIB_KEYS", keys.c_str(), 1);
    setenv("WINLIB_DUMP", dump.c_str(), 1);
    setenv("WINLIB_DUMP_ATTRS", "1", 1);
    unsetenv("WINLIB_PC_SHM");
    unsetenv("WINLIB_TERM_KEPT");
    unsetenv("WINLIB_ADAPTER");
    demo::exec_program(program, args);
}

// Polls every 2 ms instead of blocking, so that a hung child can be stopped at the deadline. The
// second waitpid reaps the killed child and fills in its status.
int wait_status(pid_t pid, std::chrono::steady_clock::time_point deadline) {
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(2000);
    }
    // An exit with 3 gives 3; a child killed at the deadline (SIGKILL, 9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

// The pointer leads into this object's screens: the run must outlive it and the vector stay
// unchanged.
const demo::Screen *ProgramRun::last(const char *why) const {
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if (it->why == why) return &*it;
    return nullptr;
}

// A negative `from` counts as 0, and one past the end gives -1.
int ProgramRun::find(std::string_view cp437, int from) const {
    for (size_t i = size_t(from < 0 ? 0 : from); i < screens.size(); ++i)
        if (screens[i].contains(cp437)) return int(i);
    return -1;
}

ProgramRun run_on_pty(const std::string &program, const std::string &keys,
                      const std::vector<std::string> &args) {
    demo::TempDir work;
    std::string key_path = (work.path() / "keys.txt").string();
    std::string dump = (work.path() / "dump.txt").string();
    spit(key_path, keys);
    ProgramRun run;
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) exec_headless(program, args, key_path, dump);
    // A failed fork shows as status -1 with no screens.
    if (pid < 0) return run;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSecs);
    char buf[4096];
    for (;;) { // read until the child closes its side
        pollfd p{master, POLLIN, 0};
        // The 100 ms timeout lets a silent child reach the deadline check too.
        if (poll(&p, 1, 100) < 0 || std::chrono::steady_clock::now() > deadline) break;
        if (!p.revents) continue;
        ssize_t n = read(master, buf, sizeof buf);
        // On Linux a master whose other side is closed reads as an error (EIO), so a negative
        // count is a normal end here, like 0.
        if (n <= 0) break;
        run.terminal.append(buf, size_t(n));
    }
    run.status = wait_status(pid, deadline);
    // Closed only after the child has ended: closing the master earlier would hang up its
    // terminal.
    close(master);
    run.screens = demo::parse_dump(read_file(dump));
    return run;
}

ProgramRun run_redirected(const std::string &program, const std::string &keys,
                          const std::string &input) {
    demo::TempDir work;
    std::string key_path = (work.path() / "keys.txt").string();
    std::string dump = (work.path() / "dump.txt").string();
    std::string in = (work.path() / "in.txt").string(), out = (work.path() / "out.txt").string();
    std::string err = (work.path() / "err.txt").string();
    spit(key_path, keys);
    spit(in, input);
    ProgramRun run;
    pid_t pid = fork();
    if (pid == 0) {
        int i = open(in.c_str(), O_RDONLY);
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(i, 0);
        dup2(o, 1);
        dup2(e, 2);
        exec_headless(program, {}, key_path, dump);
    }
    if (pid < 0) return run;
    // With files instead of pipes the child cannot block on a full pipe, so waiting needs no
    // reading beside it.
    run.status =
        wait_status(pid, std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSecs));
    run.out = read_file(out);
    run.terminal = read_file(err);
    run.screens = demo::parse_dump(read_file(dump));
    return run;
}

} // namespace dostest
