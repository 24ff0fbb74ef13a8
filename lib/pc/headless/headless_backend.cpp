// headless_backend.cpp: the headless display: a virtual clock, keys and mouse
// actions from the key script, screen dumps at every wait for a key and at exit,
// a recording of the frames (WINLIB_RECORD), and the bounded end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "pc/headless/headless_backend.h"
#include "pc/irq.h"
#include "pc/machine.h"
#include "pc/headless/script_state.h"
#include "pc/mouse_driver.h"
#include "pc/picture/live_pictures.h"
#include "pc/record/cast_recorder.h"
#include "pc/headless/screen_dump.h"

namespace pc {
namespace {

constexpr uint64_t kPollStepUs = 1000;       // the clock moves 1 ms at every poll
constexpr uint64_t kBlockJumpUs = 1000000;   // and 1 s while the program waits for a key
constexpr uint64_t kIdleLimitUs = 600000000; // ten virtual minutes without a key read
constexpr uint64_t kFrameUs = 16667;         // a recording takes at most 60 frames a second
constexpr uint32_t kMaxEscs = 100;           // Escs handed out once the script is used up
constexpr int kExhaustedStatus = 3;

class HeadlessBackend final : public Backend {
  public:
    // A script that moves or clicks the mouse comes with one.
    explicit HeadlessBackend(Machine &m)
        : m_(m), cast_(record::HeadlessCast::from_env(m)), shot_key_(picture::picture_key()) {
        const ScriptState &s = m.script_state();
        if (script_has_mouse(m.script_keys() + s.pos, s.count - s.pos)) mouse_attach(m, true);
    }

    // At most one mouse action or one typed-ahead key of the script at each poll,
    // each when the program is ready for it (see mouse_script_ready).
    void poll(PollKind kind) override {
        ScriptState &s = m_.script_state();
        const ScriptKey *keys = m_.script_keys();
        s.virtual_us += kPollStepUs;
        const bool ready = mouse_script_ready(m_, kind == PollKind::mouse);
        if (s.pos < s.count) {
            const ScriptKey &k = keys[s.pos];
            if (k.kind != ScriptKind::key) {
                if (ready) {
                    mouse_script_action(m_, k);
                    ++s.pos;
                }
            } else if (k.typed_ahead && shot_key_ && k.code == shot_key_) {
                picture::save_numbered_picture(m_); // WINLIB_SHOT_KEY: the program does not see it
                ++s.pos;
            } else if (k.typed_ahead && mouse_script_seen(m_) && irq_keystroke(m_, k.code)) {
                ++s.pos;
            }
        }
        if (s.virtual_us - m_.last_key_read_us() > kIdleLimitUs) end_run();
        present();
    }

    // Charged work passes on the virtual clock; what it drew is presented as a
    // terminal would be sent it.
    void pace(uint64_t us) override {
        m_.script_state().virtual_us += us;
        present();
    }

    void wait_key() override {
        ScriptState &s = m_.script_state();
        const ScriptKey *keys = m_.script_keys();
        // The mouse moves and clicks before the key the program waits for.
        while (s.pos < s.count && keys[s.pos].kind != ScriptKind::key)
            mouse_script_action(m_, keys[s.pos++]);
        mouse_script_settled(m_);
        uint16_t code = PC_KEY_ESC;
        if (s.pos < s.count) {
            code = keys[s.pos].code;
        } else if (s.escs_given >= kMaxEscs) {
            end_run();
        }
        write_dump(m_, "key");
        frame();
        s.virtual_us += kBlockJumpUs;
        if (!irq_keystroke(m_, code)) return;
        if (s.pos < s.count)
            ++s.pos;
        else
            ++s.escs_given;
    }

    uint64_t now_us() override { return m_.script_state().virtual_us; }

    void shutdown(int) override {
        write_exit_dump(m_);
        frame();
        if (cast_) cast_->finish();
    }

  private:
    // A frame for the recording when a frame time has passed since the last one:
    // a screen drawn sooner is taken by the next present, so the last picture of
    // a burst of drawing is always recorded.
    void present() {
        if (cast_ && m_.script_state().virtual_us - last_frame_us_ >= kFrameUs) frame();
    }
    // A frame now. At a key wait or the end the screen stays as it is, so a frame
    // due sooner than a frame time after the last one is taken a frame time after
    // it: the clock moves on to then first.
    void frame() {
        if (!cast_) return;
        uint64_t &now = m_.script_state().virtual_us;
        if (framed_ && now - last_frame_us_ < kFrameUs) now = last_frame_us_ + kFrameUs;
        cast_->frame(m_);
        last_frame_us_ = now;
        framed_ = true;
    }

    [[noreturn]] void end_run() {
        fflush(stdout);
        fputs("winlib: key script exhausted\n", stderr);
        fflush(stderr);
        exit(kExhaustedStatus);
    }

    Machine &m_;
    std::unique_ptr<record::HeadlessCast> cast_; // WINLIB_RECORD
    uint16_t shot_key_;                          // WINLIB_SHOT_KEY, typed ahead in the script
    uint64_t last_frame_us_ = 0;
    bool framed_ = false;
};

} // namespace

std::unique_ptr<Backend> make_headless_backend(Machine &machine) {
    return std::make_unique<HeadlessBackend>(machine);
}

bool script_has_mouse(const ScriptKey *keys, uint32_t count) {
    return std::any_of(keys, keys + count,
                       [](const ScriptKey &k) { return k.kind != ScriptKind::key; });
}

void mouse_script_action(Machine &m, const ScriptKey &a) {
    mouse_state(m).script_unseen = 1;
    switch (a.kind) {
    case ScriptKind::mouse_move:
        mouse_move_to(m, (a.code & 0xFF) * kPixelsPerCell, (a.code >> 8) * kPixelsPerCell);
        break;
    case ScriptKind::mouse_press: mouse_button(m, a.code, true); break;
    case ScriptKind::mouse_release: mouse_button(m, a.code, false); break;
    case ScriptKind::key: break;
    }
}

} // namespace pc
