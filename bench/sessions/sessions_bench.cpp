// sessions_bench.cpp: what sessions cost on one machine: N sessions (N = 1, 50,
// 200) of each of three programs, each on its own pseudo-terminal, measured
// together over 10 s: winshow in a timed pause, menushow in its counter loop,
// and a program blocked in a key read. For each: the CPU all its sessions use,
// wake-ups a second per session, and memory per session (PSS, which counts
// what sessions share once).
#include <algorithm>
#include <iterator>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kSampleSeconds = 10.0;
constexpr double kSettleSeconds = 4.0; // winshow's bell, its first pages, the pause begins
constexpr int kCounts[] = {1, 50, 200};

double now_s() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// One program on its own 80 x 25 pseudo-terminal; its output is read and dropped.
struct Session {
    pid_t pid = -1;
    int master = -1;
    std::string head; // the first output, to see it started

    bool start(const std::string &path, const std::string &dir) {
        winsize ws{};
        ws.ws_row = 25, ws.ws_col = 80;
        pid = forkpty(&master, nullptr, nullptr, &ws);
        if (pid < 0) return false;
        if (pid == 0) {
            if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
            setenv("TERM", "xterm-256color", 1);
            setenv("WINLIB_DISPLAY", "terminal", 1);
            for (const char *v : {"TMUX", "COLORTERM", "WINLIB_COLORS", "WINLIB_PC_SHM",
                                  "WINLIB_TERM_FD", "WINLIB_TERM_KEPT"})
                unsetenv(v);
            execl(path.c_str(), path.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        return true;
    }
    void drain() {
        char buf[65536];
        for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;)
            if (head.size() < 4096) head.append(buf, size_t(std::min<ssize_t>(n, 4096)));
    }
    void type(const char *s) const { (void)!write(master, s, std::strlen(s)); }
    void stop() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(master);
        pid = -1;
    }
};

// Reads every session's output for `seconds` (programs never block on a full terminal).
void pump(std::vector<Session> &all, double seconds) {
    std::vector<pollfd> fds(all.size());
    double end = now_s() + seconds;
    for (double left; (left = end - now_s()) > 0;) {
        for (size_t i = 0; i < all.size(); ++i)
            fds[i] = {all[i].master, POLLIN, 0};
        if (::poll(fds.data(), fds.size(), int(std::min(left, 0.1) * 1000)) <= 0) continue;
        for (size_t i = 0; i < all.size(); ++i)
            if (fds[i].revents) all[i].drain();
    }
}

// A figure from a /proc file: the number after `key` (0 when absent).
long proc_number(const std::string &path, const char *key) {
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    char line[512];
    long v = 0;
    size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0) {
            v = std::atol(line + n);
            break;
        }
    std::fclose(f);
    return v;
}

// The numbers of the process's threads.
std::vector<std::string> tasks(pid_t pid) {
    std::vector<std::string> out;
    std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR *d = opendir(dir.c_str());
    if (!d) return out;
    while (dirent *e = readdir(d))
        if (e->d_name[0] != '.') out.push_back(dir + "/" + e->d_name);
    closedir(d);
    return out;
}

// CPU seconds of a process, all threads, to the nanosecond (the scheduler's count).
double cpu_seconds(pid_t pid) {
    double total = 0;
    for (const std::string &t : tasks(pid)) {
        FILE *f = std::fopen((t + "/schedstat").c_str(), "r");
        unsigned long long ns = 0;
        if (f && std::fscanf(f, "%llu", &ns) == 1) total += double(ns) * 1e-9;
        if (f) std::fclose(f);
    }
    return total;
}

// Times the process's threads went to sleep (each sleep ends in a wake-up).
long sleeps(pid_t pid) {
    long total = 0;
    for (const std::string &t : tasks(pid))
        total += proc_number(t + "/status", "voluntary_ctxt_switches:");
    return total;
}

struct Program {
    const char *name, *path, *dir;
    const char *ready; // output that says it is where it is measured
    const char *then;  // typed once it is ready (null: nothing)
};

struct Figures {
    double cpu_percent = 0, wakeups = 0, pss_kib = 0;
    int running = 0;
};

// Starts n sessions of each program, lets them settle, and measures them together.
std::vector<Figures> measure(const std::vector<Program> &programs, int n) {
    std::vector<std::vector<Session>> groups(programs.size());
    std::vector<Session *> all;
    for (size_t g = 0; g < programs.size(); ++g) {
        groups[g].resize(size_t(n));
        for (Session &s : groups[g])
            if (s.start(programs[g].path, programs[g].dir)) all.push_back(&s);
    }
    std::vector<Session> view; // for pump: copies share the descriptors
    auto pump_all = [&](double seconds) {
        view.clear();
        for (Session *s : all)
            view.push_back(*s);
        pump(view, seconds);
        for (size_t i = 0; i < all.size(); ++i)
            all[i]->head = view[i].head;
    };
    double deadline = now_s() + 60;
    for (size_t g = 0; g < programs.size(); ++g)
        for (Session &s : groups[g]) {
            while (s.head.find(programs[g].ready) == std::string::npos && now_s() < deadline)
                pump_all(0.05);
            if (programs[g].then) s.type(programs[g].then);
        }
    pump_all(kSettleSeconds);
    std::vector<Figures> out(programs.size());
    std::vector<std::vector<double>> c0(programs.size());
    std::vector<std::vector<long>> w0(programs.size());
    for (size_t g = 0; g < programs.size(); ++g)
        for (Session &s : groups[g])
            c0[g].push_back(cpu_seconds(s.pid)), w0[g].push_back(sleeps(s.pid));
    double t0 = now_s();
    pump_all(kSampleSeconds);
    double t = now_s() - t0;
    for (size_t g = 0; g < programs.size(); ++g) {
        Figures &f = out[g];
        for (size_t i = 0; i < groups[g].size(); ++i) {
            Session &s = groups[g][i];
            if (waitpid(s.pid, nullptr, WNOHANG) != 0) continue; // it ended: not counted
            ++f.running;
            f.cpu_percent += 100.0 * (cpu_seconds(s.pid) - c0[g][i]) / t;
            f.wakeups += double(sleeps(s.pid) - w0[g][i]) / t;
            f.pss_kib +=
                double(proc_number("/proc/" + std::to_string(s.pid) + "/smaps_rollup", "Pss:"));
        }
        if (f.running) f.wakeups /= f.running, f.pss_kib /= f.running;
    }
    for (auto &group : groups)
        for (Session &s : group)
            s.stop();
    return out;
}

} // namespace

// Arguments, when given, are the session counts to measure instead of 1, 50 and 200.
int main(int argc, char **argv) {
    signal(SIGPIPE, SIG_IGN);
    std::vector<int> counts(std::begin(kCounts), std::end(kCounts));
    if (argc > 1) counts.clear();
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::max(1, std::atoi(argv[i])));
    const std::vector<Program> programs = {
        {"winshow in a timed pause", WINSHOW_DIR "/winshow", WINSHOW_DIR, "\a", " "},
        {"menushow in its counter loop", WINSHOW_DIR "/menushow", WINSHOW_DIR, "Running", nullptr},
        {"a program blocked in a key read", KEY_ECHO_PATH, "", "Type", nullptr},
    };
    for (const Program &p : programs)
        if (access(p.path, X_OK) != 0) {
            std::printf("sessions: %s is not built\n", p.path);
            return 1;
        }
    std::printf("Sessions on pseudo-terminals (xterm-256color, 80 x 25), all three programs "
                "at once, measured over %.0f s:\n\n",
                kSampleSeconds);
    std::printf("| program | sessions | running | total CPU (%% of one core) | wake-ups/s per "
                "session | PSS per session (KiB) |\n|---|---:|---:|---:|---:|---:|\n");
    for (int n : counts) {
        std::vector<Figures> f = measure(programs, n);
        for (size_t g = 0; g < programs.size(); ++g)
            std::printf("| %s | %d | %d | %.2f | %.1f | %.0f |\n", programs[g].name, n,
                        f[g].running, f[g].cpu_percent, f[g].wakeups, f[g].pss_kib);
        std::fflush(stdout);
    }
    std::printf("\nTargets: a timed pause at most 20 wake-ups a second; a key read 0; 200 "
                "sessions in a pause under half a core (50 %%) in all; PSS under 3 MiB.\n");
    return 0;
}
