// headless_backend.cpp: the headless display: a virtual clock, keys and mouse
// actions from the key script, screen dumps at every wait for a key and at exit,
// and the bounded end.
#include <cstdio>
#include <cstdlib>

#include "machine.h"
#include "mouse_driver.h"
#include "screen_dump.h"

namespace pc {
namespace {

constexpr uint64_t kPollStepUs = 1000;       // the clock moves 1 ms at every poll
constexpr uint64_t kBlockJumpUs = 1000000;   // and 1 s while the program waits for a key
constexpr uint64_t kIdleLimitUs = 600000000; // ten virtual minutes without a key read
constexpr uint32_t kMaxEscs = 100;           // Escs handed out once the script is used up
constexpr uint16_t kEscKey = PC_KEY_ESC;
constexpr int kExhaustedStatus = 3;

class HeadlessBackend final : public Backend {
  public:
    // A script that moves or clicks the mouse comes with one.
    explicit HeadlessBackend(Machine &m) : m_(m) {
        const SharedState &s = m.state();
        if (script_has_mouse(s.script() + s.script_pos, s.script_count - s.script_pos))
            mouse_attach(m, true);
    }

    // One mouse action or one typed-ahead key of the script at each poll.
    void poll(PollKind) override {
        SharedState &s = m_.state();
        s.virtual_us += kPollStepUs;
        if (s.script_pos < s.script_count) {
            const ScriptKey &k = s.script()[s.script_pos];
            if (k.kind != ScriptKind::key) {
                mouse_script_action(m_, k);
                ++s.script_pos;
            } else if (k.typed_ahead && m_.push_key(k.code)) {
                ++s.script_pos;
            }
        }
        if (s.virtual_us - s.last_key_read_us > kIdleLimitUs) end_run();
    }

    void wait_key() override {
        SharedState &s = m_.state();
        // The mouse moves and clicks before the key the program waits for.
        while (s.script_pos < s.script_count && s.script()[s.script_pos].kind != ScriptKind::key)
            mouse_script_action(m_, s.script()[s.script_pos++]);
        uint16_t code = kEscKey;
        if (s.script_pos < s.script_count) {
            code = s.script()[s.script_pos].code;
        } else if (s.escs_given >= kMaxEscs) {
            end_run();
        }
        write_dump(m_, "key");
        s.virtual_us += kBlockJumpUs;
        if (!m_.push_key(code)) return;
        if (s.script_pos < s.script_count)
            ++s.script_pos;
        else
            ++s.escs_given;
    }

    uint64_t now_us() override { return m_.state().virtual_us; }

    void shutdown(int) override { write_dump(m_, "exit"); }

  private:
    [[noreturn]] void end_run() {
        fflush(stdout);
        fputs("winlib: key script exhausted\n", stderr);
        fflush(stderr);
        exit(kExhaustedStatus);
    }

    Machine &m_;
};

} // namespace

std::unique_ptr<Backend> make_headless_backend(Machine &machine) {
    return std::make_unique<HeadlessBackend>(machine);
}

} // namespace pc
