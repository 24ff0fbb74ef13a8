// machine_host.cpp: the machine's lifetime and the display it is wired to: power-up
// from the environment, the choice of backend (terminal or headless, with the
// recorder and the pictures they drive), attaching a child program to its parent's
// PC through a shared mapping, replacement, and exit. The only code that reads the
// shared mapping whole.
#include "pc/machine.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/dos_console.h"
#include "pc/env_vars.h"
#include "pc/family.h"
#include "pc/headless/dump_state.h"
#include "pc/headless/headless_backend.h"
#include "pc/headless/key_script.h"
#include "pc/headless/screen_dump.h"
#include "pc/picture/live_pictures.h"
#include "pc/record/cast_recorder.h"
#include "pc/host/machine_config.h"
#include "pc/host/shared_layout.h"
#include "pc/irq.h"
#include "pc/program_buffers.h"
#include "pc/mouse_driver.h"
#include "pc/pacing.h"
#include "pc/term/terminal_backend.h"
#include "pc/term/term_profile.h"
#include "pc/term/tty.h"
#include "pc/bios_video.h"
#include "pc/video_modes.h"

namespace pc {

struct MachineAccess {
    static void privatize(Machine &m) {
        if (m.fd_ < 0) return;
        int nfd = memfd_create("winlib-pc", 0);
        if (nfd < 0) return;
        const uint8_t *src = reinterpret_cast<const uint8_t *>(m.state_);
        size_t done = 0;
        if (ftruncate(nfd, off_t(m.mapped_bytes_)) != 0) {
            close(nfd);
            return;
        }
        while (done < m.mapped_bytes_) {
            ssize_t n = write(nfd, src + done, m.mapped_bytes_ - done);
            if (n <= 0) {
                close(nfd);
                return;
            }
            done += size_t(n);
        }
        void *p =
            mmap(m.state_, m.mapped_bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, nfd, 0);
        if (p == MAP_FAILED) {
            close(nfd);
            return;
        }
        dup2(nfd, m.fd_);
        close(nfd);
        map_far_constants(m.fd_, offsetof(SharedState, memory), sizeof m.state_->memory, true);
    }
};

namespace {

constexpr uint32_t kMagic = 0x50434D57; // "WMCP"
constexpr uint32_t kVersion =
    6; // the shared records' layout (VideoState has its geometry, the graphics record)
constexpr const char *kShmVariable = "WINLIB_PC_SHM";
constexpr uint32_t kMinScriptCapacity = 4096; // script keys a machine has room for

std::unique_ptr<Machine> g_machine;
constexpr int kOrphanStatus = 1; // as a child on the terminal ends when its parent has
bool g_hooks_installed = false;

void exit_hook(int status, void *) {
    if (g_machine) g_machine->at_exit(status);
}

int64_t local_time_of_day_us() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    time_t secs = ts.tv_sec;
    localtime_r(&secs, &local);
    int64_t s = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return s * 1000000 + ts.tv_nsec / 1000;
}

Adapter adapter_from_env() {
    static constexpr Adapter kAdapters[] = {Adapter::vga, Adapter::ega, Adapter::cga, Adapter::mono,
                                            Adapter::bw};
    return kAdapters[env::choice("WINLIB_ADAPTER", {"vga", "ega", "cga", "mono", "bw"}, 0)];
}

// WINLIB_TIME=HH:MM[:SS]: the time of day the PC starts at (so that a headless
// run repeats exactly); unset: the local time now.
int64_t time_from_env() {
    const int32_t seconds = env::time_of_day("WINLIB_TIME");
    return seconds < 0 ? -1 : int64_t(seconds) * 1000000;
}

// Where to show: a terminal whenever there is one (standard output may go to a
// file while the controlling terminal shows the screen), else headless.
Display display_from_env() {
    int v = env::choice("WINLIB_DISPLAY", {"terminal", "headless"}, -1);
    if (v == 1) return Display::headless;
    bool available = term::terminal_available();
    if (v == 0 && !available)
        config_error("WINLIB_DISPLAY is terminal, but there is no terminal to show on");
    return available ? Display::terminal : Display::headless;
}

// WINLIB_SCREEN: 80x25 (the default), a size of the mode table, or fit (the
// terminal's size; 80x25 until the PC has modes of any size). The mode the PC boots in.
bool is_fit(const char *v) {
    return v && std::string_view(v) == "fit";
}

uint16_t screen_mode_from_env(Adapter adapter) {
    const char *v = env::text("WINLIB_SCREEN");
    if (!v || is_fit(v) || std::string_view(v) == "80x25") return 0;
    std::string sizes = "80x25, ";
    for (const VideoMode &m : video_modes()) {
        if (!is_vesa_mode(m.number) || !(m.adapters & adapter_bit(adapter))) continue;
        const std::string size = std::to_string(m.cols) + "x" + std::to_string(m.rows);
        if (size == v) return m.number;
        sizes += size + ", ";
    }
    config_error("WINLIB_SCREEN " + env::shown(v) +
                 " is not a screen size of this adapter (choose " + sizes + "or fit)");
}

// A forked copy of this process (not an exec'd child) must not write into its
// parent's PC: give it a private copy under the same descriptor number.
void after_fork_in_child() {
    if (!g_machine) return;
    MachineAccess::privatize(*g_machine);
}

// Once per process: the exit hook and the fork handler.
void install_hooks() {
    if (g_hooks_installed) return;
    g_hooks_installed = true;
    on_exit(exit_hook, nullptr);
    pthread_atfork(nullptr, nullptr, after_fork_in_child);
}

} // namespace

Machine::~Machine() {
    if (current_ == this) current_ = nullptr; // a call from here on makes a new one
    irq_reset();                              // no routine may be raised on a machine that is going
    backend_.reset();
    if (state_) family_forget(*this);
    if (state_) munmap(state_, mapped_bytes_);
    if (fd_ >= 0) close(fd_);
}

void after_system_returns() {
    if (g_machine) g_machine->reclaim_children();
}

Machine &Machine::first_use() {
    if (!g_machine) {
        Machine *m = attach_inherited();
        if (!m) m = create_from_environment();
        g_machine.reset(m);
    }
    current_ = g_machine.get();
    return *g_machine;
}

Machine &Machine::replace(const MachineConfig &config) {
    irq_reset(); // the old machine's routines and their signal go with it
    g_machine.reset();
    mouse_forget_routines();
    g_machine.reset(build(config));
    current_ = g_machine.get();
    return *g_machine;
}

Machine *Machine::create_from_environment() {
    MachineConfig config;
    config.adapter = adapter_from_env();
    config.display = display_from_env();
    if (const std::string keys = env::path("WINLIB_KEYS", PATH_MAX - 1); !keys.empty())
        config.script = load_key_script_file(keys.c_str());
    config.dump_path = env::path("WINLIB_DUMP", sizeof(DumpState::path) - 1);
    // An unwritable dump is found now, before the run, not at its first screen.
    if (std::string error;
        !config.dump_path.empty() && !open_dump_file(config.dump_path.c_str(), error))
        config_error("cannot write the screen dump '" + config.dump_path + "': " + error +
                     " (WINLIB_DUMP)");
    config.dump_attrs = env::flag("WINLIB_DUMP_ATTRS");
    picture::check_picture_settings();
    term::check_terminal_settings(); // the same in a headless run as on a terminal
    video::tracing();                // checked now, not at the first unemulated call mid-run
    record::record_path();           // checked before the display starts
    pacing::check_setting();
    config.time_of_day_us = time_from_env();
    config.start_mode = screen_mode_from_env(config.adapter);
    config.fit_screen = is_fit(env::text("WINLIB_SCREEN")) && config.adapter == Adapter::vga;
    return build(config);
}

Machine *Machine::build(const MachineConfig &config) {
    auto *m = new Machine();
    size_t capacity = std::max<size_t>(config.script.size(), kMinScriptCapacity);
    size_t bytes = sizeof(SharedState) + capacity * sizeof(ScriptKey);
    bytes = (bytes + 4095) & ~size_t(4095);
    int fd = memfd_create("winlib-pc", 0); // inherited across exec on purpose
    if (fd < 0 || ftruncate(fd, off_t(bytes)) != 0)
        config_error(std::string("cannot create the PC's memory: ") + strerror(errno));
    void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED)
        config_error(std::string("cannot map the PC's memory: ") + strerror(errno));
    m->map(p, bytes, fd);
    m->own_psp_ = kFirstPsp;
    char name[32];
    snprintf(name, sizeof name, "%d", fd);
    setenv(kShmVariable, name, 1);
    m->power_on(config);
    SharedState &s = *m->state_;
    s.total_bytes = uint32_t(bytes);
    if (!config.script.empty())
        memcpy(s.script_keys(), config.script.data(), config.script.size() * sizeof(ScriptKey));
    s.script.count = uint32_t(config.script.size());
    s.script.capacity = uint32_t(capacity);
    snprintf(s.dump.path, sizeof s.dump.path, "%s", config.dump_path.c_str());
    s.dump.attrs = config.dump_attrs;
    m->make_backend(config.display);
    s.headless = m->headless_; // children take the same kind of display
    // The start-up mode, set as a PC boots into it (the fit mode needs the terminal).
    if (config.fit_screen && !m->headless_) video::fit_to_terminal(*m);
    if (config.start_mode) video::set_table_mode(*m, config.start_mode, false);
    s.timer.tod_base_us =
        (config.time_of_day_us >= 0 ? config.time_of_day_us : local_time_of_day_us()) -
        int64_t(m->now_us());
    s.timer.days_passed = 0;
    s.keyboard.last_key_read_us = m->now_us();
    m->update_ticks();
    s.magic = kMagic;
    install_hooks();
    return m;
}

Machine *Machine::attach_inherited() {
    long fd = -1;
    if (!env::parse_int(getenv(kShmVariable), 0, 1 << 20, fd)) return nullptr;
    struct stat st {};
    if (fstat(int(fd), &st) != 0 || size_t(st.st_size) < sizeof(SharedState)) return nullptr;
    void *p = mmap(nullptr, size_t(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, int(fd), 0);
    if (p == MAP_FAILED) return nullptr;
    auto *s = static_cast<SharedState *>(p);
    if (s->magic != kMagic || s->version != kVersion || s->total_bytes != size_t(st.st_size)) {
        munmap(p, size_t(st.st_size));
        return nullptr;
    }
    if (s->ended && !s->headless) {
        // Started by a program that has ended since (a child in the background that
        // came up late): its terminal is the shell's again, and this program must
        // not take it. It ends as a child that outlives its parent does.
        if (!isatty(STDERR_FILENO))
            fputs("winlib: the program that held the terminal has ended\n", stderr);
        _exit(kOrphanStatus);
    }
    if (s->ended) {
        munmap(p, size_t(st.st_size));
        return nullptr;
    }
    auto *m = new Machine();
    m->map(p, size_t(st.st_size), int(fd));
    m->child_ = true;
    m->own_psp_ = uint16_t(s->dos.current_psp + 1);
    s->dos.current_psp = m->own_psp_;
    family_child_started(*m); // before it can draw over its parent's screen
    m->make_backend(s->headless ? Display::headless : Display::terminal);
    uint64_t own = m->backend_->now_us();
    m->clock_offset_ = s->timer.last_now_us > own ? s->timer.last_now_us - own : 0;
    install_hooks();
    return m;
}

void Machine::map(void *p, size_t bytes, int fd) {
    fd_ = fd;
    mapped_bytes_ = bytes;
    state_ = static_cast<SharedState *>(p);
    dos_ = &state_->dos;
    video_ = &state_->video;
    graphics_ = &state_->graphics;
    memory_ = state_->memory;
    map_far_constants(fd, offsetof(SharedState, memory), sizeof state_->memory, false);
    adapter_ = state_->adapter;
}

KeyboardState &Machine::keyboard_state() {
    return state_->keyboard;
}
TimerState &Machine::timer_state() {
    return state_->timer;
}
PortState &Machine::port_state() {
    return state_->ports;
}
MouseState &Machine::mouse_record() {
    return state_->mouse;
}
ScriptState &Machine::script_state() {
    return state_->script;
}
ScriptKey *Machine::script_keys() {
    return state_->script_keys();
}
DumpState &Machine::dump_state() {
    return state_->dump;
}
FamilyState &Machine::family_state() {
    return state_->family;
}

void Machine::make_backend(Display display) {
    if (display == Display::terminal) backend_ = make_terminal_backend(*this);
    headless_ = !backend_;
    if (!backend_) backend_ = make_headless_backend(*this);
}

void Machine::at_exit(int status) {
    irq_reset(); // the program's routines end with it
    reclaim_children();
    backend_->shutdown(status);
    picture::save_exit_picture(*this);
    if (child_) {
        family_child_exits(*this);
        free_blocks_of(own_psp_);
        state_->dos.current_psp = uint16_t(own_psp_ - 1);
    } else {
        state_->ended = 1;
    }
}

void Machine::power_on(const MachineConfig &config) {
    aliases_reset();
    memset(state_, 0, sizeof(SharedState));
    state_->version = kVersion;
    state_->adapter = adapter_ = config.adapter;
    state_->ports.interrupts_on = 1;
    state_->video.blink = 1;
    state_->dos.current_psp = own_psp_;
    dos_power_on(config.arena_paragraphs);
    bool mono = config.adapter == Adapter::mono;
    set_bda_word(PC_BDA_EQUIPMENT, mono ? 0x0030 : 0x0020);
    set_bda_word(PC_BDA_MEMORY_KB, 640);
    set_bda_word(PC_BDA_KBD_HEAD, PC_BDA_KBD_BUFFER);
    set_bda_word(PC_BDA_KBD_TAIL, PC_BDA_KBD_BUFFER);
    set_bda_word(PC_BDA_KBD_START, PC_BDA_KBD_BUFFER);
    set_bda_word(PC_BDA_KBD_END, PC_BDA_KBD_BUFFER_END);
    set_bda_byte(PC_BDA_KBD_FLAGS3, 0x10); // a 101-key keyboard: int 16h 10h-12h serve it
    uint8_t mode = mono ? PC_MODE_MONO : config.adapter == Adapter::bw ? 2 : PC_MODE_CO80;
    set_mode(mode);
}

} // namespace pc
