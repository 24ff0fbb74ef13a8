// family.cpp: child programs on their parent's PC: the parent's screen kept and put
// back, the children's process ids and their end with the parent, and the terminal
// owner's liveness that a child checks before it draws.
#include "pc/family.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "pc/bios_video.h"
#include "pc/mouse_driver.h"
#include "pc/windows_probe.h"

namespace pc {

int (*g_windows_probe)() = nullptr; // set by the window layer (pc_windows_probe)

namespace {

constexpr uint32_t kColourLinear = uint32_t(PC_SEG_COLOUR) << 4;
constexpr uint32_t kMonoLinear = uint32_t(PC_SEG_MONO) << 4;
constexpr long kEndPollNs = 10 * 1000 * 1000; // looks for ended children every 10 ms

// Where the signal handler finds the family: the mapping outlives every use.
FamilyState *g_family = nullptr;

// The slot of the parent's screen kept for child `psp` (children count up from
// the first program's psp + 1); null past the levels kept.
SavedScreen *slot_for(FamilyState &f, uint16_t child_psp) {
    int level = int(child_psp) - int(kFirstPsp) - 1;
    if (level < 0 || level >= kSavedScreens) return nullptr;
    return &f.saved[level];
}

void save_screen(Machine &m, SavedScreen &s, uint16_t child_psp) {
    const VideoState &st = m.video_state();
    s.child_psp = child_psp;
    s.blink = st.blink, s.mode_control = st.mode_control, s.colour_select = st.colour_select;
    std::memcpy(s.bda_video, m.mem() + bda::kLinear + kBdaVideoFirst, sizeof s.bda_video);
    std::memcpy(s.bda_ega, m.mem() + bda::kLinear + kBdaEgaFirst, sizeof s.bda_ega);
    std::memcpy(s.colour, m.mem() + kColourLinear, sizeof s.colour);
    std::memcpy(s.mono, m.mem() + kMonoLinear, sizeof s.mono);
    // The mouse pointer in video memory is the driver's to draw: keep what it covers.
    const MouseState &ms = mouse_state(m);
    if (!ms.drawn) return;
    uint32_t at = ms.drawn_at & (PC_MEMORY_BYTES - 1);
    uint8_t *cell = nullptr;
    if (at >= kColourLinear && at + 1 < kColourLinear + PC_VIDEO_COLOUR_BYTES)
        cell = s.colour + (at - kColourLinear);
    else if (at >= kMonoLinear && at + 1 < kMonoLinear + PC_VIDEO_MONO_BYTES)
        cell = s.mono + (at - kMonoLinear);
    if (cell) cell[0] = uint8_t(ms.drawn_under), cell[1] = uint8_t(ms.drawn_under >> 8);
}

void restore_screen(Machine &m, SavedScreen &s) {
    VideoState &st = m.video_state();
    mouse_video_change(m, true);
    st.blink = s.blink, st.mode_control = s.mode_control, st.colour_select = s.colour_select;
    std::memcpy(m.mem() + bda::kLinear + kBdaVideoFirst, s.bda_video, sizeof s.bda_video);
    std::memcpy(m.mem() + bda::kLinear + kBdaEgaFirst, s.bda_ega, sizeof s.bda_ega);
    std::memcpy(m.mem() + kColourLinear, s.colour, sizeof s.colour);
    std::memcpy(m.mem() + kMonoLinear, s.mono, sizeof s.mono);
    mouse_video_change(m, false);
}

// Frees the kept screens of `from_psp` and deeper children.
void drop_saved(FamilyState &f, uint16_t from_psp) {
    for (SavedScreen &s : f.saved)
        if (s.child_psp >= from_psp) s.child_psp = 0;
}

void unregister(FamilyState &f, int32_t pid) {
    for (int32_t &c : f.children) {
        int32_t expected = pid;
        __atomic_compare_exchange_n(&c, &expected, 0, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    }
}

// Async-signal-safe: whether process `pid` has ended (gone, or a zombie not yet
// reaped). With `reap`, one that is this process's own child is reaped now.
bool has_ended(pid_t pid, bool reap) {
    if (reap && waitpid(pid, nullptr, WNOHANG) == pid) return true;
    if (kill(pid, 0) != 0 && errno == ESRCH) return true;
    char path[32] = "/proc/";
    char digits[12];
    int n = 0;
    for (unsigned v = unsigned(pid); v; v /= 10)
        digits[n++] = char('0' + v % 10);
    size_t len = std::strlen(path);
    while (n > 0)
        path[len++] = digits[--n];
    std::memcpy(path + len, "/stat", 6);
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    char buf[256];
    ssize_t got = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (got <= 0) return true;
    buf[got] = 0;
    const char *paren = std::strrchr(buf, ')'); // the state follows the command's name
    return paren && paren[1] == ' ' && (paren[2] == 'Z' || paren[2] == 'X');
}

} // namespace

void family_forget(Machine &m) {
    if (g_family == &m.family_state()) g_family = nullptr;
}

void family_child_started(Machine &m) {
    FamilyState &f = m.family_state();
    g_family = &f;
    const uint16_t psp = m.own_psp();
    if (SavedScreen *s = slot_for(f, psp)) save_screen(m, *s, psp);
    const int32_t self = int32_t(getpid());
    for (int32_t &c : f.children) {
        int32_t free_slot = 0;
        if (__atomic_compare_exchange_n(&c, &free_slot, self, false, __ATOMIC_SEQ_CST,
                                        __ATOMIC_SEQ_CST))
            break;
    }
}

void family_child_exits(Machine &m) {
    FamilyState &f = m.family_state();
    const uint16_t psp = m.own_psp();
    SavedScreen *s = slot_for(f, psp);
    if (s && s->child_psp == psp && g_windows_probe && g_windows_probe()) restore_screen(m, *s);
    drop_saved(f, psp);
    unregister(f, int32_t(getpid()));
}

void family_child_lost(Machine &m) {
    FamilyState &f = m.family_state();
    const uint16_t child = uint16_t(m.own_psp() + 1);
    SavedScreen *s = slot_for(f, child);
    if (s && s->child_psp == child) restore_screen(m, *s);
    drop_saved(f, child);
    // It could not take its process id off the list: nor could any it started.
    for (int32_t &c : f.children) {
        const int32_t pid = __atomic_load_n(&c, __ATOMIC_SEQ_CST);
        if (pid > 0 && has_ended(pid, false)) unregister(f, pid);
    }
}

void family_terminal_taken(Machine &m) {
    FamilyState &f = m.family_state();
    g_family = &f;
    f.owner_pid = int32_t(getpid());
    __atomic_store_n(&f.owner_holds, 1, __ATOMIC_SEQ_CST);
}

void family_terminal_given_back(Machine &m) {
    FamilyState &f = m.family_state();
    if (f.owner_pid == int32_t(getpid())) __atomic_store_n(&f.owner_holds, 0, __ATOMIC_SEQ_CST);
}

bool family_terminal_flag(Machine &m) {
    return __atomic_load_n(&m.family_state().owner_holds, __ATOMIC_SEQ_CST) != 0;
}

bool family_terminal_owner_holds(Machine &m) {
    FamilyState &f = m.family_state();
    if (!family_terminal_flag(m)) return false;
    // An owner killed outright (SIGKILL) could not say so.
    return f.owner_pid > 0 && !has_ended(pid_t(f.owner_pid), false);
}

void family_watch_owner(Machine &m, int status) {
    const pid_t owner = pid_t(m.family_state().owner_pid);
    if (owner <= 0) return;
    std::thread([owner, status] {
        for (;;) {
            timespec ts{0, long(kOrphanWatchMs) * 1000000};
            nanosleep(&ts, nullptr);
            if (!has_ended(owner, false)) continue;
            if (!isatty(STDERR_FILENO)) {
                static const char kSaid[] =
                    "winlib: the program that held the terminal has ended\n";
                ssize_t ignored = write(STDERR_FILENO, kSaid, sizeof kSaid - 1);
                (void)ignored;
            }
            _exit(status); // nothing of this program may draw on the shell's screen
        }
    }).detach();
}

void family_end_children(int sig) {
    FamilyState *f = g_family;
    if (!f) return;
    __atomic_store_n(&f->owner_holds, 0, __ATOMIC_SEQ_CST);
    const pid_t self = getpid();
    bool any = false;
    for (int32_t &c : f->children) {
        const int32_t pid = __atomic_load_n(&c, __ATOMIC_SEQ_CST);
        if (pid > 0 && pid != self && kill(pid, sig) == 0) any = true;
    }
    for (int waited = 0; any && waited < kChildEndWaitMs; waited += int(kEndPollNs / 1000000)) {
        any = false;
        for (int32_t &c : f->children) {
            const int32_t pid = __atomic_load_n(&c, __ATOMIC_SEQ_CST);
            if (pid > 0 && pid != self && !has_ended(pid, true)) any = true;
        }
        if (!any) break;
        timespec ts{0, kEndPollNs};
        nanosleep(&ts, nullptr);
    }
}

} // namespace pc

extern "C" void pc_windows_probe(int (*open_windows)(void)) {
    pc::g_windows_probe = open_windows;
}
