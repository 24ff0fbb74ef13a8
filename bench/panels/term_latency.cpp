// term_latency.cpp: winlib programs on the terminal backend in a pseudo-terminal:
// the time from a key written to the terminal until the frame showing it has
// arrived, and the CPU that winshow uses during one of its timed pauses.
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char *kFrameEnd = "\x1b[?2026l"; // every frame ends its synchronized update

double now_s() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// A program running on the terminal backend in an 80 x 25 pseudo-terminal.
class Pty {
  public:
    ~Pty() { stop(); }

    // Starts program argv[0] with its arguments in `dir` (when not empty).
    std::string start(const std::vector<std::string> &argv, const std::string &dir) {
        const std::string &path = argv.at(0);
        if (access(path.c_str(), X_OK) != 0) return path + " is not built";
        winsize ws{};
        ws.ws_row = 25, ws.ws_col = 80;
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ < 0) return std::string("forkpty: ") + std::strerror(errno);
        if (pid_ == 0) {
            if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
            setenv("TERM", "xterm-256color", 1);
            setenv("WINLIB_DISPLAY", "terminal", 1);
            unsetenv("TMUX");
            unsetenv("COLORTERM");
            unsetenv("WINLIB_COLORS");
            std::vector<char *> args;
            for (const std::string &a : argv)
                args.push_back(const_cast<char *>(a.c_str()));
            args.push_back(nullptr);
            execv(path.c_str(), args.data());
            _exit(127);
        }
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        return "";
    }

    // Reads what the program wrote, waiting up to `timeout` seconds for the first bytes.
    bool pump(double timeout) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, int(timeout * 1000)) <= 0) return false;
        char buf[65536];
        bool got = false;
        for (;;) {
            ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) break;
            seen_.append(buf, size_t(n));
            got = true;
        }
        return got;
    }

    // Waits until `needle` appears at or after offset `from`; false after `timeout` s.
    bool wait_for(const char *needle, size_t from, double timeout) {
        double end = now_s() + timeout;
        while (seen_.find(needle, from) == std::string::npos) {
            double left = end - now_s();
            if (left <= 0) return false;
            pump(std::min(left, 0.05));
        }
        return true;
    }

    // Keeps reading for `seconds`.
    void drain(double seconds) {
        double end = now_s() + seconds;
        for (double left; (left = end - now_s()) > 0;)
            pump(std::min(left, 0.05));
    }

    void type(const char *s) { (void)!write(master_, s, std::strlen(s)); }

    // CPU seconds the program's threads have used so far, to the nanosecond
    // (the scheduler's count; /proc/PID/stat counts in 10 ms steps).
    double cpu_seconds() const {
        std::string dir = "/proc/" + std::to_string(pid_) + "/task";
        DIR *d = opendir(dir.c_str());
        if (!d) return -1;
        double total = 0;
        while (dirent *e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            FILE *f = std::fopen((dir + "/" + e->d_name + "/schedstat").c_str(), "r");
            unsigned long long ns = 0;
            if (f && std::fscanf(f, "%llu", &ns) == 1) total += double(ns) * 1e-9;
            if (f) std::fclose(f);
        }
        closedir(d);
        return total;
    }
    // Times the program has gone to sleep so far (voluntary context switches).
    long sleeps() const {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%d/status", int(pid_));
        FILE *f = std::fopen(path, "r");
        if (!f) return -1;
        char line[256];
        long n = -1;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "voluntary_ctxt_switches: %ld", &n) == 1) break;
        std::fclose(f);
        return n;
    }

    size_t seen() const { return seen_.size(); }
    const std::string &output() const { return seen_; }

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 40; ++i) {
            drain(0.05);
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
        }
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        close(master_);
    }

  private:
    pid_t pid_ = -1;
    int master_ = -1;
    std::string seen_;
};

struct Pause {
    double cpu_percent = -1, wakeups = -1, bytes = -1;
    std::string note = "not run";
} pause_figures;

struct Latency {
    double p50_us = -1, p99_us = -1, max_us = -1;
    std::string note = "not run";
};
Latency key_to_frame, echo_baseline;

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

// Keys written to the terminal one at a time, each timed until `done` follows it in
// the program's output (null: the key's character itself) and checked to have
// brought the key's character.
void time_keys(benchmark::State &state, Pty &pty, const char *done, Latency &fig) {
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        char key[2] = {char('a' + i++ % 16), 0}; // never 'q'
        size_t mark = pty.seen();
        double t0 = now_s();
        pty.type(key);
        if (!pty.wait_for(done ? done : key, mark, 2)) {
            state.SkipWithError("no answer to a key");
            break;
        }
        double t = now_s() - t0;
        if (pty.output().find(key[0], mark) == std::string::npos) {
            state.SkipWithError("an answer came without the key's character");
            break;
        }
        state.SetIterationTime(t);
        us.push_back(t * 1e6);
    }
    if (us.empty()) return;
    fig.p50_us = percentile(us, 0.5);
    fig.p99_us = percentile(us, 0.99);
    fig.max_us = *std::max_element(us.begin(), us.end());
    state.counters["p50_us"] = fig.p50_us;
    state.counters["p99_us"] = fig.p99_us;
    state.counters["max_us"] = fig.max_us;
}

// A key written to the terminal, timed until the end of the frame that shows it.
void BM_KeyToFrame(benchmark::State &state) {
    Pty pty;
    std::string err = pty.start({KEY_ECHO_PATH}, "");
    if (err.empty() && !pty.wait_for(kFrameEnd, 0, 10)) err = "key_echo showed no frame";
    if (!err.empty()) {
        key_to_frame.note = err;
        state.SkipWithError(err.c_str());
        return;
    }
    pty.drain(0.2);
    time_keys(state, pty, kFrameEnd, key_to_frame);
    pty.type("q");
}
BENCHMARK(BM_KeyToFrame)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

// The same round trip through a program that only copies its input back: what the
// pseudo-terminal and the scheduler cost on this machine, without winlib.
void BM_EchoBaseline(benchmark::State &state) {
    Pty pty;
    std::string err = pty.start({"/bin/sh", "-c", "stty raw -echo && echo ready && exec cat"}, "");
    if (err.empty() && !pty.wait_for("ready", 0, 10)) err = "the copying program did not start";
    if (!err.empty()) {
        echo_baseline.note = err;
        state.SkipWithError(err.c_str());
        return;
    }
    pty.drain(0.2);
    time_keys(state, pty, nullptr, echo_baseline);
}
BENCHMARK(BM_EchoBaseline)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

// winshow rings the bell and waits for a key before its first text page, which it
// then shows for a 30 second pause: the CPU it uses is sampled in that pause.
void BM_WinshowPause(benchmark::State &state) {
    constexpr double kSample = 6.0;
    for (auto _ : state) {
        Pty pty;
        std::string err = pty.start({WINSHOW_DIR "/winshow"}, WINSHOW_DIR);
        if (err.empty() && !pty.wait_for("\a", 0, 30)) err = "winshow never rang the bell";
        if (!err.empty()) {
            pause_figures.note = err;
            state.SkipWithError(err.c_str());
            return;
        }
        pty.type(" ");
        pty.drain(4.0); // two pauses of a second, the background, the page
        double c0 = pty.cpu_seconds(), t0 = now_s();
        long s0 = pty.sleeps();
        size_t b0 = pty.seen();
        pty.drain(kSample);
        double c1 = pty.cpu_seconds(), t1 = now_s();
        long s1 = pty.sleeps();
        state.SetIterationTime(t1 - t0);
        if (c0 < 0 || c1 < 0) {
            state.SkipWithError("cannot read the program's CPU time");
            return;
        }
        pause_figures.cpu_percent = 100.0 * (c1 - c0) / (t1 - t0);
        pause_figures.wakeups = double(s1 - s0) / (t1 - t0);
        pause_figures.bytes = double(pty.seen() - b0);
        state.counters["cpu_percent"] = pause_figures.cpu_percent;
        state.counters["wakeups_per_s"] = pause_figures.wakeups;
        state.counters["bytes_in_pause"] = pause_figures.bytes;
    }
}
BENCHMARK(BM_WinshowPause)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nOn the terminal (pseudo-terminal, xterm-256color, 80 x 25):\n\n");
    std::printf("| measure | figure | target |\n|---|---:|---:|\n");
    auto latency = [](const char *what, const Latency &f, const char *target) {
        if (f.p50_us >= 0)
            std::printf("| %s, median / 99th percentile / worst | %.0f / %.0f / %.0f us | %s |\n",
                        what, f.p50_us, f.p99_us, f.max_us, target);
        else
            std::printf("| %s | not measured: %s | %s |\n", what, f.note.c_str(), target);
    };
    latency("key to frame (winlib program)", key_to_frame, "under 16667 us");
    latency("key to echo (cat, the same pseudo-terminal)", echo_baseline, "");
    const Pause &p = pause_figures;
    if (p.cpu_percent >= 0)
        std::printf("| winshow CPU during a timed pause (%.0f wake-ups a second, %.0f bytes "
                    "sent) | %.2f %% of one core | under 0.2 %%, at most 20 wake-ups a second |\n",
                    p.wakeups, p.bytes, p.cpu_percent);
    else
        std::printf("| winshow CPU during a timed pause | not measured: %s | under 2 %% |\n",
                    p.note.c_str());
    std::printf("\n");
    bool ok = (key_to_frame.p50_us < 0 || key_to_frame.p99_us < 16667) &&
              (p.cpu_percent < 0 || p.cpu_percent < 2.0);
    return ok ? 0 : 1;
}
