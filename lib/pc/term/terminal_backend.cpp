// terminal_backend.cpp: the PC shown on a real terminal: frames of video memory,
// keys from the terminal, idle waits, captured standard output, the bell.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <ctime>
#include <deque>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "pc/term/colors.h"
#include "pc/family.h"
#include "pc/term/keydecode.h"
#include "pc/irq.h"
#include "pc/machine.h"
#include "pc/term/terminal_backend.h"
#include "pc/mouse_driver.h"
#include "pc/picture/live_pictures.h"
#include "pc/record/cast_recorder.h"
#include "pc/term/pixels_blocks.h"
#include "pc/term/pixels_sixel.h"
#include "pc/term/render.h"
#include "pc/term/stdout_capture.h"
#include "pc/term/term_profile.h"
#include "pc/term/tty.h"

namespace pc {

namespace {

using namespace pc::term;

constexpr uint64_t kFrameIntervalUs = 16667; // frames at polls: at most 60 a second
// A program that polls with nothing pending (a loop on the tick count, the
// keyboard or the mouse) gets this many polls of each timer tick (a tick is
// 54.9 ms) at once, then the poll sleeps until the next tick or input: a loop
// that only reads the tick count sees it twelve times a tick, a pause wakes
// the process at most once a tick, and it sleeps between ticks.
constexpr int kIdlePollsPerTick = 12;
// A paced program sleeps once the work charged runs this far ahead of real time.
constexpr uint64_t kPaceSlackUs = 2000;
constexpr size_t kReadBytes = 512;
constexpr int kMaxRows = 100, kMaxCols = 255; // beyond any text mode: the BIOS data is broken
// A child looks whether the terminal's owner still lives ten times a second.
constexpr uint64_t kOwnerCheckUs = 100000;
constexpr int kOrphanStatus = 1;
// The pixel protocols' questions (kitty's query of a one-pixel image, then the
// device attributes, which every terminal answers), and how long to wait.
constexpr const char *kPixelQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c";
constexpr const char *kKittyOk = "\x1b_Gi=31;OK";
constexpr const char *kKittyDeleteAll = "\x1b_Ga=d,q=2\x1b\\";
constexpr uint64_t kQueryWaitUs = 300000;

class TerminalBackend final : public Backend {
  public:
    explicit TerminalBackend(Machine &m) : m_(m) {}

    bool start() {
        const TermProfile &profile = terminal_profile();
        if (!tty_.open(!m_.is_child(), profile)) return false;
        if (!m_.is_child()) {
            family_terminal_taken(m_);
            set_fatal_hook(family_end_children); // children end with their parent
        } else {
            // A child that attached after its parent ended draws nothing at all;
            // one whose parent ends later is ended by the watch.
            end_if_orphaned();
            family_watch_owner(m_, kOrphanStatus);
        }
        renderer_ = Renderer(profile.caps);
        blocks_ = BlockRenderer(profile.caps);
        protocol_ = profile.pixels;
        decoder_ = KeyDecoder(profile.keys);
        mode_ = profile.colors;
        int rows, cols;
        tty_.size(rows, cols);
        resize_renderers(rows, cols);
        cast_ = record::CastFile::from_env(m_.is_child(), rows, cols, profile.name);
        animation_ = record::AnimationFile::from_env(m_.is_child());
        shot_key_ = picture::picture_key();
        if (profile.mouse) mouse_attach(m_, true);
        if (capture_.start()) tty_.set_kept_output(capture_.kept_fd(), capture_.original_fd());
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        start_ns_ = uint64_t(ts.tv_sec) * 1000000000u + uint64_t(ts.tv_nsec);
        return true;
    }

    bool terminal_size(int &rows, int &cols) override {
        tty_.size(rows, cols);
        return true;
    }

    void poll(PollKind kind) override {
        end_if_orphaned();
        present(catch_up());
        // One look at the terminal. A blocking key read goes on to wait_key,
        // which presents the frame and waits for the key itself.
        bool idle = kind != PollKind::key_read && m_.keys_waiting() == 0 && pending_.empty() &&
                    !irq_keys_queued();
        int64_t sleep_us = idle ? idle_sleep_us() : 0;
        if (sleep_us > 0) present(true); // what the program drew shows while it sleeps
        read_input(sleep_us);
        push_pending();
    }

    void wait_key() override {
        catch_up();
        while (m_.keys_waiting() == 0 && !irq_keys_queued()) {
            end_if_orphaned();
            present(true);
            int64_t wait = decoder_.wait_ms(now_ms());
            read_input(input_wait_us(wait));
            handle_events();
            show_output();
            push_pending();
        }
    }

    uint64_t now_us() override {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return (uint64_t(ts.tv_sec) * 1000000000u + uint64_t(ts.tv_nsec) - start_ns_) / 1000;
    }

    // The program did `us` of the PC's work. When that puts it ahead of real
    // time it sleeps until real time catches up; meanwhile each frame is shown
    // (at most 60 a second, none left out that stays a whole frame time) and
    // keys are read as they come.
    void pace(uint64_t us) override {
        pace_due_us_ += us;
        if (pace_due_us_ < pace_seen_us_ + kPaceSlackUs) return;
        uint64_t t = now_us();
        pace_seen_us_ = t;
        if (pace_due_us_ < t) pace_due_us_ = t; // slower than the PC: no debt is kept
        present(false); // the frame rate holds while the program runs behind the PC too
        while (t + kPaceSlackUs / 2 < pace_due_us_) {
            end_if_orphaned();
            present(catch_up());
            const uint64_t wake = std::min(pace_due_us_, last_frame_us_ + kFrameIntervalUs);
            read_input(wake > t ? int64_t(wake - t) : 0);
            push_pending();
            t = pace_seen_us_ = now_us();
        }
    }

    void bell() override { tty_.write_all("\a", 1); }

    // On a CGA the library waits for the vertical retrace; each one is a frame.
    void vertical_retrace() override { present(true); }
    bool realtime_retrace() const override { return true; }

    void shutdown(int) override {
        if (done_) return;
        done_ = true;
        if (!m_.is_child()) family_end_children(SIGHUP); // the terminal goes away for them
        fflush(stdout);
        capture_.stop();
        show_output();
        present(true);
        if (animation_) animation_->finish();
        tty_.restore();
    }

  private:
    int64_t now_ms() { return int64_t(now_us() / 1000); }

    // A child program draws only while the program that took the terminal holds
    // it; the owner's process is looked at every kOwnerCheckUs, its flag always.
    bool owner_gone() {
        if (!m_.is_child() || gone_) return gone_;
        const uint64_t t = now_us();
        const bool look = t - owner_checked_us_ >= kOwnerCheckUs;
        if (look) owner_checked_us_ = t;
        gone_ = !family_terminal_flag(m_) || (look && !family_terminal_owner_holds(m_));
        return gone_;
    }

    // A child whose parent gave the terminal back (it ended) has no screen and no
    // keyboard any more: it ends, quietly on that terminal.
    void end_if_orphaned() {
        if (!owner_gone()) return;
        if (!isatty(STDERR_FILENO))
            fputs("winlib: the program that held the terminal has ended\n", stderr);
        exit(kOrphanStatus);
    }

    // How long a wait for input may last: a child looks at its owner now and then.
    int64_t input_wait_us(int64_t decoder_wait_ms) const {
        int64_t us = decoder_wait_ms < 0 ? -1 : decoder_wait_ms * 1000;
        if (!m_.is_child()) return us;
        return us < 0 ? int64_t(kOwnerCheckUs) : std::min<int64_t>(us, kOwnerCheckUs);
    }

    // What came since the last poll: terminal events, mouse reporting to start,
    // captured output, keys waiting for room. True when the screen needs a frame now.
    bool catch_up() {
        bool fresh = handle_events();
        start_mouse_reports();
        fresh |= show_output();
        push_pending();
        return fresh;
    }

    // How long an idle poll sleeps: not at all for the first polls of a tick,
    // then until the next tick begins (or a pending Esc is settled).
    int64_t idle_sleep_us() {
        uint64_t tod = m_.time_of_day_us() % kMicrosPerDay;
        uint64_t tick = tod * PC_TICKS_PER_DAY / kMicrosPerDay;
        if (tick != idle_tick_) idle_tick_ = tick, idle_polls_ = 0;
        if (++idle_polls_ < kIdlePollsPerTick) return 0;
        uint64_t next = ((tick + 1) * kMicrosPerDay + PC_TICKS_PER_DAY - 1) / PC_TICKS_PER_DAY;
        int64_t wait = int64_t(next - tod) + 1;
        if (int64_t esc = decoder_.wait_ms(now_ms()); esc >= 0) wait = std::min(wait, esc * 1000);
        return wait;
    }

    // Sends the frame that makes the terminal show video memory now (at most
    // 60 a second unless forced).
    void present(bool force) {
        if (owner_gone()) return;
        uint64_t t = now_us();
        if (!force && t - last_frame_us_ < kFrameIntervalUs) return;
        last_frame_us_ = t;
        ScreenView v = m_.screen();
        out_.clear();
        if (v.graphics && video::graphics_frame(m_, pixels_)) {
            graphics_ = true;
            if (protocol_ == PixelProtocol::automatic) protocol_ = ask_terminal();
            if (protocol_ == PixelProtocol::blocks)
                blocks_.frame(pixels_, mode_, out_);
            else
                pixel_renderer_.frame(pixels_, out_);
            if (!out_.empty()) tty_.write_all(out_);
            if (cast_) cast_->output(m_.now_us(), out_);
            return;
        }
        if (graphics_) { // text again: all of it
            invalidate_renderers();
            if (protocol_ == PixelProtocol::kitty) tty_.write_all(kKittyDeleteAll);
        }
        graphics_ = false;
        v.rows = std::clamp(v.rows, 1, kMaxRows);
        v.cols = std::clamp(v.cols, 1, kMaxCols);
        size_t n = size_t(v.rows) * size_t(v.cols);
        cells_.resize(n);
        if (v.video_enabled)
            std::memcpy(cells_.data(), v.cells, n * 2);
        else
            std::fill(cells_.begin(), cells_.end(), uint16_t(0)); // video signal off: black
        Picture p;
        p.rows = v.rows, p.cols = v.cols;
        p.cells = cells_.data();
        p.cursor_row = v.cursor_row, p.cursor_col = v.cursor_col;
        p.cursor =
            v.video_enabled ? cursor_shape(v.cursor_start, v.cursor_end) : CursorShape::Hidden;
        p.border = v.border;
        int mrow, mcol; // the mouse's hardware pointer takes the cursor over
        uint8_t mstart, mend;
        if (v.video_enabled && mouse_hardware_cursor(m_, mrow, mcol, mstart, mend))
            p.cursor_row = mrow, p.cursor_col = mcol, p.cursor = cursor_shape(mstart, mend);
        Look look{mode_, !v.blink, v.mono};
        renderer_.frame(p, look, out_);
        if (!out_.empty()) tty_.write_all(out_);
        if (cast_) cast_->output(m_.now_us(), out_);
        if (animation_ && !out_.empty()) animation_->frame(m_);
    }

    // The terminal's size, to the text, half-block and pixel renderers alike: the
    // next frame repaints everything.
    void resize_renderers(int rows, int cols) {
        renderer_.resize(rows, cols);
        blocks_.resize(rows, cols);
        resize_pixels(rows, cols);
    }

    // The terminal's contents are unknown: every renderer repaints all of it.
    void invalidate_renderers() {
        renderer_.invalidate(), blocks_.invalidate(), pixel_renderer_.invalidate();
    }

    // The terminal's size in pixels, where it tells (for the pixel protocols' scale).
    void resize_pixels(int rows, int cols) {
        winsize ws{};
        const bool told = ioctl(tty_.out_fd(), TIOCGWINSZ, &ws) == 0;
        pixel_renderer_.resize(rows, cols, told ? ws.ws_ypixel : 0, told ? ws.ws_xpixel : 0);
    }

    // Which pixels the terminal takes, asked once at the first graphics screen:
    // kitty's graphics query, then the primary device attributes (4: sixel). What
    // the answers do not hold is typing, kept for the key decoder.
    PixelProtocol ask_terminal() {
        tty_.write_all(kPixelQuery);
        std::string got;
        const uint64_t until = now_us() + kQueryWaitUs;
        size_t da = std::string::npos;
        while (now_us() < until) {
            pollfd fd{tty_.in_fd(), POLLIN, 0};
            timespec ts{0, long(std::min<uint64_t>(until - now_us(), kQueryWaitUs)) * 1000};
            if (ppoll(&fd, 1, &ts, nullptr) <= 0) break;
            char buf[kReadBytes];
            const ssize_t n = read(tty_.in_fd(), buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, size_t(n));
            da = got.find("\x1b[?");
            if (da != std::string::npos && got.find('c', da) != std::string::npos) break;
        }
        const bool kitty = got.find(kKittyOk) != std::string::npos;
        bool sixel = false;
        std::string typed = got;
        if (da != std::string::npos) {
            const size_t end = got.find('c', da);
            if (end != std::string::npos) {
                std::string params(1, ';');
                params.append(got, da + 3, end - da - 3);
                params += ';';
                sixel = params.find(";4;") != std::string::npos;
                typed.assign(got, 0, da);
                typed.append(got, end + 1, std::string::npos);
            }
        }
        if (size_t k = typed.find("\x1b_G"); k != std::string::npos) {
            const size_t st = typed.find("\x1b\\", k);
            typed.erase(k, st == std::string::npos ? std::string::npos : st + 2 - k);
        }
        if (!typed.empty()) decoder_.feed(typed.data(), typed.size(), now_ms(), events_);
        const PixelProtocol p = kitty   ? PixelProtocol::kitty
                                : sixel ? PixelProtocol::sixel
                                        : PixelProtocol::blocks;
        pixel_renderer_ = PixelRenderer(p, terminal_profile().caps);
        int rows, cols;
        tty_.size(rows, cols);
        resize_pixels(rows, cols);
        return p;
    }

    // Reads what the terminal has (waiting up to timeout_us, -1 for ever) and
    // decodes it; true when bytes came.
    bool read_input(int64_t timeout_us) {
        pollfd fds[2] = {{tty_.in_fd(), POLLIN, 0}, {capture_.wake_fd(), POLLIN, 0}};
        nfds_t nfds = capture_.wake_fd() >= 0 ? 2 : 1;
        timespec ts{time_t(timeout_us / 1000000), long(timeout_us % 1000000) * 1000};
        bool got = false;
        if (ppoll(fds, nfds, timeout_us < 0 ? nullptr : &ts, nullptr) > 0 &&
            (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buf[kReadBytes];
            ssize_t r = read(tty_.in_fd(), buf, sizeof buf);
            if (r > 0) {
                decoder_.feed(buf, size_t(r), now_ms(), events_);
                got = true;
            } else if (r == 0 || (errno != EINTR && errno != EAGAIN)) {
                input_ended();
            }
        }
        decoder_.timeout(now_ms(), events_);
        for (const InputEvent &e : events_)
            if (e.kind == InputEvent::Kind::Key && shot_key_ && e.key == shot_key_)
                picture::save_numbered_picture(m_); // the program does not see this key
            else if (e.kind == InputEvent::Kind::Key)
                pending_.push_back(e.key);
            else
                mouse_input(e);
        events_.clear();
        return got;
    }

    // The terminal's cell is the PC's cell: the picture starts at the top left.
    void mouse_input(const InputEvent &e) {
        mouse_move_to(m_, e.col * kPixelsPerCell, e.row * kPixelsPerCell);
        if (e.mouse == InputEvent::Mouse::Move) return;
        bool down = e.mouse == InputEvent::Mouse::Press;
        if (e.button != InputEvent::kAnyButton) {
            mouse_button(m_, e.button, down);
            return;
        }
        for (int b = 0; b < kMouseButtons; ++b) // an old-style release: all of them
            mouse_button(m_, b, false);
    }

    // Mouse reports are asked for only once a program has reset the mouse (the
    // tty asks again whenever it takes the terminal back).
    void start_mouse_reports() {
        if (mouse_reports_ || !mouse_state(m_).was_reset || !mouse_state(m_).attached) return;
        tty_.report_mouse();
        mouse_reports_ = true;
    }

    [[noreturn]] void input_ended() {
        fputs("winlib: the terminal's input ended\n", stderr);
        exit(1);
    }

    // Keys typed ahead beyond the BIOS buffer's 15 wait here, not lost.
    void push_pending() {
        while (!pending_.empty() && irq_keystroke(m_, pending_.front()))
            pending_.pop_front();
    }

    // Standard output caught since the last look, shown by teletype as DOS does
    // (a line feed is a new line); true when there was some.
    bool show_output() {
        if (!capture_.has_output()) return false;
        std::string s = capture_.take();
        for (char c : s) {
            if (c == '\n') m_.teletype('\r');
            m_.teletype(uint8_t(c));
        }
        return !s.empty();
    }

    // Resizes, resumption after a stop, and child programs that drew on the
    // terminal: each needs a full repaint. True when one came.
    bool handle_events() {
        TtyEvents e = tty_.take_events();
        if (e.resized) {
            int rows, cols;
            tty_.size(rows, cols);
            resize_renderers(rows, cols);
        }
        if (e.resumed || e.child_ended) invalidate_renderers();
        return e.resized || e.resumed || e.child_ended;
    }

    Machine &m_;
    Tty tty_;
    StdoutCapture capture_;
    Renderer renderer_;
    BlockRenderer blocks_;         // graphics screens, as half blocks
    PixelRenderer pixel_renderer_; // or as sixel or kitty images
    PixelProtocol protocol_ = PixelProtocol::automatic;
    bool graphics_ = false; // the last frame showed a graphics screen
    PixelFrame pixels_;
    KeyDecoder decoder_;
    ColorMode mode_ = ColorMode::Ansi16;
    std::vector<uint16_t> cells_;
    std::vector<InputEvent> events_;
    std::deque<uint16_t> pending_;
    std::string out_;
    std::unique_ptr<record::CastFile> cast_;           // WINLIB_RECORD
    std::unique_ptr<record::AnimationFile> animation_; // WINLIB_RECORD=*.png
    uint16_t shot_key_ = 0;                            // WINLIB_SHOT_KEY
    uint64_t start_ns_ = 0, last_frame_us_ = 0;
    uint64_t pace_due_us_ = 0, pace_seen_us_ = 0; // where the charged work reaches; last look
    uint64_t idle_tick_ = ~uint64_t(0);           // the tick of the last idle polls, and how many
    int idle_polls_ = 0;
    uint64_t owner_checked_us_ = 0;
    bool done_ = false;
    bool gone_ = false;
    bool mouse_reports_ = false;
};

} // namespace

std::unique_ptr<Backend> make_terminal_backend(Machine &machine) {
    auto backend = std::make_unique<TerminalBackend>(machine);
    if (!backend->start()) return nullptr;
    return backend;
}

} // namespace pc
