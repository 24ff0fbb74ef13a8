// keydecode.cpp: CSI/SS3 key sequences, Alt by Esc prefix, Ctrl keys and
// UTF-8 text to PC key codes; SGR and old-style mouse reports to mouse events.
#include "keydecode.h"

#include "cp437.h"
#include "pc_keys.h"

namespace pc::term {

namespace {

// Modifier bits of an xterm modifier parameter (2 Shift, 3 Alt, 5 Ctrl, ...).
int xterm_mods(int m) {
    if (m < 2) return 0;
    int bits = m - 1, mods = 0;
    if (bits & 1) mods |= kShift;
    if (bits & (2 | 8)) mods |= kAlt; // Alt or Meta
    if (bits & 4) mods |= kCtrl;
    return mods;
}

// Key of a "CSI n ~" sequence; -1 when n names no key. `shift` is set for the
// VT220-style shifted function keys (25~ is Shift+F3).
int tilde_key(int n, int *extra_mods) {
    *extra_mods = 0;
    switch (n) {
    case 1:
    case 7: return kHome;
    case 2: return kIns;
    case 3: return kDel;
    case 4:
    case 8: return kEnd;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return kF1 + (n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return kF6 + (n - 17);
    case 23: return kF11;
    case 24: return kF12;
    case 25:
    case 26: *extra_mods = kShift; return kF3 + (n - 25);
    case 28:
    case 29: *extra_mods = kShift; return kF5 + (n - 28);
    case 31:
    case 32:
    case 33:
    case 34: *extra_mods = kShift; return kF7 + (n - 31);
    default: return -1;
    }
}

// PC character of typed text: printable ASCII and the characters of 80h-FFh;
// -1 for controls and the glyphs of 01h-1Fh/7Fh (those are keys, not text).
int text_char(uint32_t cp) {
    if (cp < 0x20 || cp == 0x7F) return -1;
    int c = pc::cp437_from_unicode(char32_t(cp));
    return c >= 0x20 && c != 0x7F ? c : -1;
}

int letter_key(uint8_t f) {
    switch (f) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': return kF1;
    case 'Q': return kF2;
    case 'R': return kF3;
    case 'S': return kF4;
    default: return -1;
    }
}

} // namespace

void KeyDecoder::key(uint16_t code, std::vector<InputEvent> &out) {
    if (code) out.push_back({InputEvent::Kind::Key, code});
}

void KeyDecoder::special(int pck, int mods, std::vector<InputEvent> &out) {
    if (meta_) mods |= kAlt;
    key(special_key(pck, mods), out);
}

void KeyDecoder::feed(const uint8_t *bytes, size_t n, int64_t now_ms,
                      std::vector<InputEvent> &out) {
    // A sequence left waiting longer than the timeout is settled first: its
    // rest is not coming, and these bytes are new keys.
    if (state_ != State::Ground && now_ms - since_ms_ >= kEscTimeoutMs) timeout(now_ms, out);
    for (size_t i = 0; i < n; ++i) {
        if (state_ == State::Ground) since_ms_ = now_ms;
        byte(bytes[i], out);
    }
}

int64_t KeyDecoder::wait_ms(int64_t now_ms) const {
    if (state_ == State::Ground) return -1;
    int64_t left = since_ms_ + kEscTimeoutMs - now_ms;
    return left > 0 ? left : 0;
}

void KeyDecoder::timeout(int64_t now_ms, std::vector<InputEvent> &out) {
    if (state_ == State::Ground || now_ms - since_ms_ < kEscTimeoutMs) return;
    switch (state_) {
    case State::Esc:
        if (meta_) key(special_key(kEsc, 0), out);
        key(special_key(kEsc, 0), out);
        break;
    case State::Csi:
        if (nparam_ == 0 && !overflow_) key(alt_key('['), out); // Alt+[
        break;
    case State::Ss3:
        if (nparam_ == 0) key(alt_key('O'), out); // Alt+Shift+O
        break;
    default: break; // truncated sequences and characters are dropped
    }
    reset();
}

void KeyDecoder::byte(uint8_t b, std::vector<InputEvent> &out) {
    switch (state_) {
    case State::Ground: ground(b, out); return;
    case State::Esc:
        if (b == '[')
            state_ = State::Csi, nparam_ = 0, overflow_ = false;
        else if (b == 'O')
            state_ = State::Ss3, nparam_ = 0, overflow_ = false;
        else if (b == 0x1B) {
            if (meta_) key(special_key(kEsc, 0), out);
            meta_ = true;
        } else if (b == '\t') { // Linux console Shift+Tab
            reset();
            key(special_key(kTab, kShift), out);
        } else if (b == 0x7F || b == 0x08) {
            reset();
            key(special_key(kBksp, kAlt), out);
        } else if (b == '\r') {
            reset();
            key(special_key(kEnter, kAlt), out);
        } else if (b >= 0x20 && b < 0x7F) {
            if (meta_) key(special_key(kEsc, 0), out);
            reset();
            key(alt_key(b), out);
        } else { // Esc, then something that is no sequence: both are keys
            if (meta_) key(special_key(kEsc, 0), out);
            reset();
            key(special_key(kEsc, 0), out);
            ground(b, out);
        }
        return;
    case State::Csi:
        if (nparam_ == 0 && !overflow_ && b == '[') {
            state_ = State::LinuxFn;
            return;
        }
        // rxvt ends shifted keys with '$', otherwise an intermediate byte.
        if (b == '$' && nparam_ > 0 && param_[0] >= '0' && param_[0] <= '9') {
            csi_final(b, out);
            return;
        }
        if (b >= 0x20 && b <= 0x3F) {
            add_param(b);
            return;
        }
        if (b >= 0x40 && b <= 0x7E) {
            csi_final(b, out);
            return;
        }
        reset(); // broken off: drop it and take the byte afresh
        ground(b, out);
        return;
    case State::Ss3:
        if ((b >= '0' && b <= '9') || b == ';') {
            add_param(b);
            return;
        }
        if (b >= 0x40 && b <= 0x7E) {
            ss3_final(b, out);
            return;
        }
        if (nparam_ == 0) key(alt_key('O'), out);
        reset();
        ground(b, out);
        return;
    case State::LinuxFn:
        if (b >= 'A' && b <= 'E') {
            special(kF1 + (b - 'A'), 0, out);
            reset();
            return;
        }
        reset();
        ground(b, out);
        return;
    case State::Utf8:
        if ((b & 0xC0) != 0x80) {
            reset();
            ground(b, out);
            return;
        }
        utf_ = (utf_ << 6) | (b & 0x3F);
        if (--utf_left_ == 0) {
            static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
            uint32_t cp = utf_;
            reset();
            bool valid = cp >= kMin[utf_len_] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
            int c = valid ? text_char(cp) : -1;
            if (c >= 0) key(typed_key(uint8_t(c)), out);
        }
        return;
    case State::MouseX10:
        // Button and position bytes of an old-style mouse report, each plus 32.
        mouse_bytes_[3 - mouse_left_] = b;
        if (--mouse_left_ == 0) {
            reset();
            int code = mouse_bytes_[0] - 32;
            mouse(code, mouse_bytes_[1] - 32, mouse_bytes_[2] - 32, (code & 3) == 3, out);
        }
        return;
    }
}

void KeyDecoder::ground(uint8_t b, std::vector<InputEvent> &out) {
    if (b == 0x1B) {
        state_ = State::Esc;
        meta_ = false;
        return;
    }
    if (b < 0x80) {
        key(typed_key(b), out);
        return;
    }
    int len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0) return; // a stray continuation or invalid byte
    state_ = State::Utf8;
    utf_len_ = len;
    utf_left_ = len - 1;
    utf_ = b & (0x7F >> len);
}

void KeyDecoder::csi_final(uint8_t f, std::vector<InputEvent> &out) {
    int p[2] = {0, 0}, np = 0;
    bool plain = !overflow_; // digits and semicolons only
    for (size_t i = 0; i < nparam_ && plain; ++i) {
        char c = param_[i];
        if (c >= '0' && c <= '9') {
            if (np < 2 && p[np] < 10000) p[np] = p[np] * 10 + (c - '0');
        } else if (c == ';') {
            ++np;
        } else {
            plain = false;
        }
    }
    bool meta = meta_;
    if (f == 'M' && nparam_ == 0) { // old-style mouse report: three raw bytes follow
        reset();
        state_ = State::MouseX10;
        mouse_left_ = 3;
        return;
    }
    if ((f == 'M' || f == 'm') && nparam_ > 0 && param_[0] == '<' && !overflow_) {
        sgr_mouse(f == 'M', out);
        reset();
        return;
    }
    if (!plain) { // private sequences (replies): not keys
        reset();
        return;
    }
    int mods = xterm_mods(p[1]);
    if (meta) mods |= kAlt;
    meta_ = false;
    int k = -1, extra = 0;
    switch (f) {
    case '~': k = tilde_key(p[0], &extra); break;
    case '^': k = tilde_key(p[0], &extra), mods |= kCtrl; break;
    case '$': k = tilde_key(p[0], &extra), mods |= kShift; break;
    case '@': k = tilde_key(p[0], &extra), mods |= kCtrl | kShift; break;
    case 'Z': k = kTab, mods |= kShift; break;
    case 'a':
    case 'b':
    case 'c':
    case 'd': // rxvt Shift+arrows
        k = letter_key(uint8_t(f - 'a' + 'A')), mods |= kShift;
        break;
    case 'u': { // "CSI code ; mods u": a character with modifiers
        reset();
        uint32_t cp = uint32_t(p[0]);
        if (mods & kCtrl && cp < 0x80 && ((cp | 0x20) >= 'a' && (cp | 0x20) <= 'z'))
            key(typed_key(uint8_t(cp & 0x1F)), out);
        else if (mods & kAlt && cp < 0x80)
            key(alt_key(uint8_t(cp)), out);
        else if (cp == 27)
            key(special_key(kEsc, mods), out);
        else if (cp == 13)
            key(special_key(kEnter, mods), out);
        else if (cp == 9)
            key(special_key(kTab, mods), out);
        else if (cp == 127)
            key(special_key(kBksp, mods), out);
        else if (int c = text_char(cp); c >= 0)
            key(typed_key(uint8_t(c)), out);
        return;
    }
    default: k = letter_key(f); break;
    }
    reset();
    if (k >= 0) key(special_key(k, mods | extra), out);
    // Anything else (paste brackets, focus reports, unknown keys) is dropped.
}

// "CSI < code ; x ; y M" (press or motion) or "... m" (release), 1-based cells.
void KeyDecoder::sgr_mouse(bool press, std::vector<InputEvent> &out) {
    int v[3] = {0, 0, 0}, n = 0;
    for (size_t i = 1; i < nparam_; ++i) {
        char c = param_[i];
        if (c == ';' && n < 2) {
            ++n;
        } else if (c >= '0' && c <= '9') {
            if (v[n] < 10000) v[n] = v[n] * 10 + (c - '0');
        } else {
            return; // not a mouse report after all
        }
    }
    if (n == 2) mouse(v[0], v[1], v[2], !press, out);
}

// One report: button code bits 0-1 (0 left, 1 middle, 2 right), 32 motion, 64
// the wheel (not a button of the PC's mouse); modifier bits are ignored.
void KeyDecoder::mouse(int code, int x, int y, bool release, std::vector<InputEvent> &out) {
    if (x < 1 || y < 1 || (code & 64)) return;
    static constexpr uint8_t kButtonOf[4] = {0, 2, 1, InputEvent::kAnyButton};
    InputEvent e;
    e.kind = InputEvent::Kind::Mouse;
    e.row = int16_t(y - 1), e.col = int16_t(x - 1);
    e.button = kButtonOf[code & 3];
    if (code & 32)
        e.mouse = InputEvent::Mouse::Move;
    else if (release)
        e.mouse = InputEvent::Mouse::Release;
    else if (e.button == InputEvent::kAnyButton)
        return;
    else
        e.mouse = InputEvent::Mouse::Press;
    out.push_back(e);
}

void KeyDecoder::ss3_final(uint8_t f, std::vector<InputEvent> &out) {
    int last = 0; // "SS3 1;5 A" or "SS3 5 A": the modifier is the last number
    for (size_t i = 0; i < nparam_; ++i)
        last = param_[i] == ';' ? 0 : last < 1000 ? last * 10 + (param_[i] - '0') : last;
    int mods = overflow_ ? 0 : xterm_mods(last);
    if (meta_) mods |= kAlt;
    reset();
    int k = letter_key(f);
    if (k >= 0) {
        key(special_key(k, mods), out);
        return;
    }
    if (f >= 'a' && f <= 'd') { // rxvt Ctrl+arrows
        key(special_key(letter_key(uint8_t(f - 'a' + 'A')), kCtrl), out);
        return;
    }
    // The application keypad: digits, operators and Enter as their characters.
    static constexpr char kPad[] = "pqrstuvwxyjkmnolX";
    static constexpr char kPadChar[] = "0123456789*+-./,=";
    if (f == 'M') {
        key(special_key(kEnter, mods), out);
        return;
    }
    for (int i = 0; kPad[i]; ++i)
        if (f == uint8_t(kPad[i])) key(typed_key(uint8_t(kPadChar[i])), out);
}

} // namespace pc::term
