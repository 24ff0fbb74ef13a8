// panels_bench.cpp: the hundred-window show done by winlib and by ncurses + panel
// on the same 80 x 25 xterm-256color output: bytes and CPU time per step side by
// side, the changed cells' own bytes as the lower bound, and a libvterm replay of
// each output proving that every step's picture reached the terminal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "pc/cp437.h"
#include "replay.h"
#include "sides.h"

namespace bench {

namespace {

enum class Lib : uint8_t { Winlib, Ncurses };

// The name ties the parts together: it is the benchmark's registered name and the key of both the
// records and the median times, so it must be unique. print_table and main also look up
// "winlib/256", "ncurses/16" and "ncurses/256" with at(), which throws if a case of that name is
// gone.
struct Case {
    Lib lib;
    Colors colors;
    const char *name;  // benchmark name
    const char *label; // in the table
};

// A winlib case has to stay first: record() takes the expected pictures from the first winlib run,
// and an ncurses run before it would have nothing to be compared with.
const Case kCases[] = {
    {Lib::Winlib, Colors::Terminal16, "winlib/terminal16", "winlib, WINLIB_COLORS=terminal"},
    {Lib::Ncurses, Colors::Terminal16, "ncurses/16", "ncurses + panel, 16 colours"},
    {Lib::Winlib, Colors::Palette256, "winlib/256", "winlib, default colours (256)"},
    {Lib::Ncurses, Colors::Palette256, "ncurses/256", "ncurses + panel, 256 colours"},
    {Lib::Winlib, Colors::TrueColor, "winlib/truecolor", "winlib, exact 24-bit colours"},
};

std::unique_ptr<Side> make_side(const Case &c) {
    return c.lib == Lib::Winlib ? make_winlib_side(c.colors) : make_ncurses_side(c.colors);
}

// A scratch file for one run's output, removed when closed.
struct Scratch {
    int fd = -1;
    Scratch() {
        char path[] = "/tmp/winlib-bench-XXXXXX";
        fd = mkstemp(path);
        // Unlinked at once: the open descriptor keeps the file alive, and nothing stays in /tmp
        // even if the program dies midway.
        if (fd >= 0) unlink(path);
    }
    ~Scratch() {
        if (fd >= 0) close(fd);
    }
    // The file position serves as the count of bytes written. This also holds for a side that
    // writes through a dup of fd, since both share one position, as long as it flushes after each
    // step.
    size_t offset() const { return size_t(lseek(fd, 0, SEEK_CUR)); }
    // Reads with pread, which leaves the file position alone, so offset() stays right afterwards.
    // A failed read gives an empty string.
    std::string contents() const {
        std::string s(offset(), '\0');
        ssize_t n = pread(fd, s.data(), s.size(), 0);
        s.resize(n > 0 ? size_t(n) : 0);
        return s;
    }
};

// One untimed run of a case: its bytes per step, the pictures winlib showed, the replay.
struct Record {
    std::string error;
    size_t setup_bytes = 0, step_bytes = 0;
    size_t max_step = 0;
    std::vector<Picture> pictures; // winlib only: the video memory after setup and each step
    std::string bytes;             // the whole output
    std::vector<size_t> ends;      // where the output of the setup and of each step ends
    ReplayResult replay;
};

// Runs the show once on a scratch file, noting the file position and the video memory after the
// setup and after each step, then replays the output against the pictures. A failed begin returns
// early with only the error set.
Record record(const Case &c) {
    Record rec;
    Scratch file;
    auto side = make_side(c);
    rec.error = side->begin(file.fd);
    if (!rec.error.empty()) return rec;
    std::vector<size_t> ends{file.offset()};
    // A side without video memory of its own returns null from cells() and adds no pictures.
    auto keep = [&] {
        if (side->cells()) rec.pictures.emplace_back(side->cells(), side->cells() + kRows * kCols);
    };
    // The setup's picture goes in as number 0, so that pictures[k] belongs to ends[k].
    keep();
    for (const Step &s : steps()) {
        if (!side->step(s)) {
            rec.error = "a window call failed";
            break;
        }
        ends.push_back(file.offset());
        rec.max_step = std::max(rec.max_step, ends.back() - ends[ends.size() - 2]);
        keep();
    }
    side->end();
    // Both sizes come from the noted positions, not from the file's length, so what end() writes
    // after the last step is not counted.
    rec.setup_bytes = ends.front();
    rec.step_bytes = ends.back() - ends.front();
    // Static, so it outlives the call: later winlib runs must show the same cells whatever their
    // colour mode, and ncurses runs, which have no pictures, are replayed against these.
    static std::vector<Picture> expected; // the pictures of the first winlib run
    if (expected.empty() && !rec.pictures.empty()) expected = rec.pictures;
    if (!rec.pictures.empty() && rec.pictures != expected)
        rec.error = "winlib showed different pictures in another colour mode";
    rec.bytes = file.contents();
    rec.ends = ends;
    rec.replay = replay(rec.bytes, ends, expected, c.colors);
    return rec;
}

// The replay must notice a step whose bytes never reach the terminal: drop the
// output of one step that changes the screen and expect a mismatch.
bool replay_catches_a_lost_step(const Record &r) {
    // Starts in the middle of the show and walks on to the first step that changes the picture,
    // because losing a step without a visible change would prove nothing. Needs a record with
    // pictures, so a winlib one.
    size_t k = r.ends.size() / 2;
    while (k + 1 < r.ends.size() && r.pictures[k] == r.pictures[k + 1])
        ++k;
    if (k + 1 >= r.ends.size()) return false;
    // With ends 100, 150, 190, 260 and k = 2, the cut is 70 bytes: bytes 190 to 259 go, and the
    // last end becomes 190. That step then has no output of its own, but its picture is still
    // compared.
    size_t cut = r.ends[k + 1] - r.ends[k];
    std::string bytes = r.bytes.substr(0, r.ends[k]) + r.bytes.substr(r.ends[k + 1]);
    std::vector<size_t> ends = r.ends;
    for (size_t i = k + 1; i < ends.size(); ++i)
        ends[i] -= cut;
    // The colour mode is fixed, so the record passed in must be that of a 256-colour run.
    ReplayResult res = replay(bytes, ends, r.pictures, Colors::Palette256);
    return res.shown < res.pictures;
}

// Where the bytes of an output go.
struct Breakdown {
    size_t glyphs = 0, colours = 0, moves = 0, erases = 0, sync = 0, other = 0;
};

// Scans the output once, sorting each control sequence or character by its first bytes; every
// branch moves i forward, so the loop ends.
Breakdown breakdown(const std::string &o) {
    Breakdown b;
    size_t i = 0;
    while (i < o.size()) {
        unsigned char c = uint8_t(o[i]);
        if (c == 0x1B && i + 1 < o.size() && o[i + 1] == '[') {
            size_t j = i + 2;
            bool priv = j < o.size() && o[j] == '?';
            // A CSI sequence runs up to its final byte, 40h to 7Eh. For ESC [ 3 1 m at i = 0, j
            // stops at 4 on the m, n is 5, and the five bytes count as colour.
            while (j < o.size() && !(o[j] >= 0x40 && o[j] <= 0x7E))
                ++j;
            char f = j < o.size() ? o[j] : 0;
            size_t n = std::min(j + 1, o.size()) - i;
            // Compares only the seven bytes up to the mode number, so both the start (h) and the
            // end (l) of a synchronized update match.
            if (priv && o.compare(i, 7, "\x1b[?2026") == 0)
                b.sync += n;
            else if (priv)
                b.other += n;
            else if (f == 'm')
                b.colours += n;
            else if (f == 'X' || f == 'K' || f == 'J')
                b.erases += n;
            else if (std::strchr("HfGdABCDEF", f))
                b.moves += n;
            else
                b.other += n;
            i += n;
        } else if (c == 0x1B) { // ESC ( B and the like: character set choices
            size_t n = i + 1 < o.size() && (o[i + 1] == '(' || o[i + 1] == ')') ? 3 : 2;
            n = std::min(n, o.size() - i);
            b.other += n, i += n;
        } else if (c == '\n' || c == '\r' || c == '\b') {
            ++b.moves, ++i;
        } else if (c < 0x20 || c == 0x7F) {
            ++b.other, ++i;
        } else {
            // The lead byte gives the length of a UTF-8 character: a box-drawing character starts
            // with E2h and counts as 3 bytes.
            size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            b.glyphs += n, i += n;
        }
    }
    return b;
}

// The lower bound: the UTF-8 bytes of the characters of the cells each step changes.
size_t lower_bound_bytes(const std::vector<Picture> &pics, size_t *changed_cells) {
    size_t bytes = 0, cells = 0;
    std::string g;
    // Starts at 1: the setup's picture is only the base for the first step, and its own cells are
    // not counted.
    for (size_t k = 1; k < pics.size(); ++k)
        for (size_t i = 0; i < pics[k].size(); ++i) {
            // Compares character and attribute together, so a cell that changes only its colour
            // still costs its character: 1F41h to 1E41h counts the one byte of "A".
            if (pics[k][i] == pics[k - 1][i]) continue;
            g.clear();
            pc::append_cp437_utf8(g, uint8_t(pics[k][i]));
            bytes += g.size();
            ++cells;
        }
    *changed_cells = cells;
    return bytes;
}

// The timed runs: one iteration is the whole show, every step presented.
void run_case(benchmark::State &state, const Case &c) {
    Scratch file;
    // The side is opened once, outside the timing, and the show is repeated on it, so the steps
    // must leave it ready to start over.
    auto side = make_side(c);
    std::string err = side->begin(file.fd);
    if (!err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    for (auto _ : state) {
        for (const Step &s : steps())
            if (!side->step(s)) {
                state.SkipWithError("a window call failed");
                break;
            }
        state.PauseTiming();
        // Both calls are needed: ftruncate does not move the file position, and without the seek
        // the next write would leave a hole at the front. The timer is paused so that neither is
        // measured.
        if (ftruncate(file.fd, 0) != 0 || lseek(file.fd, 0, SEEK_SET) != 0)
            state.SkipWithError("scratch file");
        state.ResumeTiming();
    }
    side->end();
    state.counters["steps"] = double(steps().size());
}

// Keeps the median of each case's repetitions for the table.
class Collect : public benchmark::ConsoleReporter {
  public:
    // Colours only on a real terminal, so that redirected output holds no escape sequences.
    Collect() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}
    std::map<std::string, double> cpu_ms; // name -> CPU ms per run of the show
    void ReportRuns(const std::vector<Run> &runs) override {
        // Only the median aggregate is kept, under the name the case was registered with. The time
        // is in milliseconds because main registers the cases with that unit. All runs still go to
        // the base class for printing.
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                cpu_ms[r.run_name.function_name] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void print_table(const Collect &times, const std::map<std::string, Record> &recs, size_t bound,
                 size_t changed) {
    const double n = double(steps().size());
    std::printf("\nThe hundred-window show, %zu steps, each presented on an 80 x 25 "
                "xterm-256color screen\n(lower bound: the changed cells' characters alone, "
                "%zu cells, %zu bytes, %.0f bytes per step)\n\n",
                steps().size(), changed, bound, double(bound) / n);
    std::printf("| case | bytes | bytes/step | CPU us/step | winlib/ncurses bytes | "
                "winlib/ncurses CPU | screens shown (libvterm) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    for (const Case &c : kCases) {
        const Record &r = recs.at(c.name);
        auto t = times.cpu_ms.find(c.name);
        // Milliseconds per show to microseconds per step: 20 ms over 400 steps would be 50 us.
        // Without a median, as when a filter left the case out, it shows 0.
        double us = t == times.cpu_ms.end() ? 0 : t->second * 1000.0 / n;
        std::string rb = "", rc = "";
        if (c.lib == Lib::Winlib) {
            // There is no 24-bit ncurses case, so the truecolor row is measured against the
            // 256-colour one and marked as such below.
            const char *peer = c.colors == Colors::Terminal16 ? "ncurses/16" : "ncurses/256";
            const Record &o = recs.at(peer);
            auto ot = times.cpu_ms.find(peer);
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.2f", double(r.step_bytes) / double(o.step_bytes));
            rb = buf;
            // The ratio stays blank unless both cases were timed.
            if (ot != times.cpu_ms.end() && t != times.cpu_ms.end()) {
                std::snprintf(buf, sizeof buf, "%.2f", t->second / ot->second);
                rc = buf;
            }
            if (c.colors == Colors::TrueColor) rb += " (vs 256)", rc += " (vs 256)";
        }
        std::printf("| %s | %zu | %.0f | %.1f | %s | %s | %d of %d |\n", c.label, r.step_bytes,
                    double(r.step_bytes) / n, us, rb.c_str(), rc.c_str(), r.replay.shown,
                    r.replay.pictures);
    }
    std::printf("\nWhere the bytes of the steps go:\n\n");
    std::printf("| case | characters | colours (SGR) | cursor moves | erases | "
                "synchronized update | other |\n|---|---:|---:|---:|---:|---:|---:|\n");
    for (const Case &c : kCases) {
        const Record &r = recs.at(c.name);
        Breakdown b = breakdown(r.bytes.substr(r.setup_bytes));
        std::printf("| %s | %zu | %zu | %zu | %zu | %zu | %zu |\n", c.label, b.glyphs, b.colours,
                    b.moves, b.erases, b.sync, b.other);
    }
    std::printf("\n");
}

} // namespace

} // namespace bench

int main(int argc, char **argv) {
    using namespace bench;
    std::map<std::string, Record> recs;
    bool ok = true;
    // All cases are recorded and checked before any timing. A failure is reported and remembered,
    // but the run goes on and only the exit status tells.
    for (const Case &c : kCases) {
        Record r = record(c);
        if (!r.error.empty() || !r.replay.mismatch.empty() || r.replay.shown != r.replay.pictures) {
            std::fprintf(stderr, "%s: %s%s\n", c.name, r.error.c_str(), r.replay.mismatch.c_str());
            ok = false;
        }
        recs[c.name] = std::move(r);
    }
    if (!replay_catches_a_lost_step(recs.at("winlib/256"))) {
        std::fprintf(stderr, "the replay check did not notice a lost step\n");
        ok = false;
    }
    size_t changed = 0;
    // One winlib record is enough for the bound, since record() reports an error when the pictures
    // differ between colour modes.
    size_t bound = lower_bound_bytes(recs.at("winlib/256").pictures, &changed);

    // The five repetitions are what give Collect a median to pick up.
    for (const Case &c : kCases)
        benchmark::RegisterBenchmark(c.name, [c](benchmark::State &s) { run_case(s, c); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.3)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    Collect times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();
    print_table(times, recs, bound, changed);
    return ok ? 0 : 1;
}
