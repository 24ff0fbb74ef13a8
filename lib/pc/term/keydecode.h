// keydecode.h: the key decoder: bytes typed on a terminal (xterm, tmux/screen,
// rxvt, the Linux console) to PC keyboard codes and mouse reports. A tokenizer
// cuts the bytes into sequences (parameters, intermediates, final byte); tables
// map each sequence to a PC key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/term/term_profile.h"

namespace pc::term {

// One decoded input event: a key, or a mouse report (SGR or old-style) with the
// cell it happened at.
struct InputEvent {
    enum class Kind : uint8_t { Key, Mouse } kind = Kind::Key;
    uint16_t key = 0; // scan code x 256 + character
    enum class Mouse : uint8_t { Move, Press, Release } mouse = Mouse::Move;
    uint8_t button = 0;       // 0 left, 1 right, 2 middle; kAnyButton: an old-style release
    int16_t row = 0, col = 0; // 0-based terminal cell
    bool operator==(const InputEvent &) const = default;

    static constexpr uint8_t kAnyButton = 0xFF;
};

// A control sequence as the tokenizer cut it: "CSI <prefix> p1 ; p2 ... <intermediates> <final>".
struct CsiToken {
    static constexpr int kMaxNumbers = 4;
    char prefix = 0; // a private marker (< = > ?) before the parameters, or 0
    int numbers[kMaxNumbers] = {};
    int count = 0;         // numbers given (an empty list is one default number)
    bool plain = true;     // after the prefix, digits and semicolons only; not cut short
    char intermediate = 0; // the last intermediate byte (20h-2Fh), or 0
    uint8_t final = 0;
    // Number i, or `dflt` when it was not given.
    int number(int i, int dflt = 0) const { return i < count ? numbers[i] : dflt; }
};

// Cuts the parameter and intermediate bytes of a sequence into a token.
CsiToken tokenize_csi(const char *params, size_t n, bool overflow, uint8_t final);

// Largest cell coordinate a mouse report may give: beyond it, the screen's edge.
constexpr int kMaxMouseCell = 0x7FFF;

class KeyDecoder {
  public:
    // How long an Esc waits for the rest of a sequence before it is a key of its own.
    static constexpr int64_t kEscTimeoutMs = 40;

    explicit KeyDecoder(KeyDialect dialect = KeyDialect::Any) : dialect_(dialect) {}

    // Decodes bytes that arrived at `now_ms`, appending complete events to `out`.
    void feed(const uint8_t *bytes, size_t n, int64_t now_ms, std::vector<InputEvent> &out);
    void feed(const char *bytes, size_t n, int64_t now_ms, std::vector<InputEvent> &out) {
        feed(reinterpret_cast<const uint8_t *>(bytes), n, now_ms, out);
    }
    // Settles a sequence whose time is up: a lone Esc becomes the Esc key, Esc
    // and a character Alt with it; a truncated sequence is dropped.
    void timeout(int64_t now_ms, std::vector<InputEvent> &out);
    // Milliseconds left before `timeout` settles something, or -1 when nothing waits.
    int64_t wait_ms(int64_t now_ms) const;
    bool pending() const { return state_ != State::Ground; }

  private:
    enum class State : uint8_t { Ground, Esc, Csi, Ss3, LinuxFn, Utf8, MouseX10 };
    static constexpr size_t kMaxParams = 16;

    void byte(uint8_t b, std::vector<InputEvent> &out);
    void ground(uint8_t b, std::vector<InputEvent> &out);
    void after_esc(uint8_t b, std::vector<InputEvent> &out);
    void in_csi(uint8_t b, std::vector<InputEvent> &out);
    void in_ss3(uint8_t b, std::vector<InputEvent> &out);
    void in_utf8(uint8_t b, std::vector<InputEvent> &out);
    void in_x10_mouse(uint8_t b, std::vector<InputEvent> &out);
    void csi_final(uint8_t f, std::vector<InputEvent> &out);
    void csi_key(const CsiToken &t, int mods, std::vector<InputEvent> &out);
    void csi_u(const CsiToken &t, int mods, std::vector<InputEvent> &out);
    void ss3_final(uint8_t f, std::vector<InputEvent> &out);
    void key(uint16_t code, std::vector<InputEvent> &out);
    void special(int pck, int mods, std::vector<InputEvent> &out);
    void sgr_mouse(const CsiToken &t, std::vector<InputEvent> &out);
    static void mouse(int code, int x, int y, bool release, std::vector<InputEvent> &out);
    bool allows(KeyDialect d) const { return dialect_ == KeyDialect::Any || dialect_ == d; }
    void reset() { state_ = State::Ground, meta_ = false, nparam_ = 0, overflow_ = false; }
    // Keeps a parameter byte of a sequence; one too many marks the sequence as overlong.
    void add_param(uint8_t b) {
        if (nparam_ < kMaxParams)
            param_[nparam_++] = char(b);
        else
            overflow_ = true;
    }

    KeyDialect dialect_;
    State state_ = State::Ground;
    bool meta_ = false;        // an extra Esc before a sequence: Alt held
    int64_t since_ms_ = 0;     // when the pending sequence began
    char param_[kMaxParams]{}; // parameter and intermediate bytes of CSI/SS3, or UTF-8 bytes
    size_t nparam_ = 0;
    bool overflow_ = false;
    size_t utf_len_ = 0; // length of the UTF-8 sequence being gathered
    int mouse_left_ = 0;
    uint8_t mouse_bytes_[3]{}; // of an old-style report
};

} // namespace pc::term
