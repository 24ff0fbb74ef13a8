// keydecode.cpp: the tokenizer of typed bytes (Esc prefixes, CSI and SS3
// sequences, UTF-8 text, mouse reports) and the tables from sequence to PC key.
#include "pc/term/keydecode.h"

#include <algorithm>

#include "pc/cp437.h"
#include "pc/term/pc_keys.h"

namespace pc::term {

namespace {

constexpr int kNumberCap = 99999; // a longer number saturates here (no overflow)

// "CSI n ~" keys; the VT220-style shifted function keys (25~ is Shift+F3) add Shift.
constexpr struct {
    int n, key, mods;
} kTildeKeys[] = {
    {1, kHome, 0},     {7, kHome, 0},     {2, kIns, 0},       {3, kDel, 0},      {4, kEnd, 0},
    {8, kEnd, 0},      {5, kPgUp, 0},     {6, kPgDn, 0},      {11, kF1, 0},      {12, kF2, 0},
    {13, kF3, 0},      {14, kF4, 0},      {15, kF5, 0},       {17, kF6, 0},      {18, kF7, 0},
    {19, kF8, 0},      {20, kF9, 0},      {21, kF10, 0},      {23, kF11, 0},     {24, kF12, 0},
    {25, kF3, kShift}, {26, kF4, kShift}, {28, kF5, kShift},  {29, kF6, kShift}, {31, kF7, kShift},
    {32, kF8, kShift}, {33, kF9, kShift}, {34, kF10, kShift},
};

// Final letters of cursor and function keys (after CSI or SS3).
constexpr struct {
    char final;
    int key;
} kLetterKeys[] = {
    {'A', kUp},  {'B', kDown}, {'C', kRight}, {'D', kLeft}, {'H', kHome},
    {'F', kEnd}, {'P', kF1},   {'Q', kF2},    {'R', kF3},   {'S', kF4},
};

// rxvt's finals of "CSI n ~" keys with modifiers.
constexpr struct {
    char final;
    int mods;
} kRxvtTildeFinals[] = {{'^', kCtrl}, {'$', kShift}, {'@', kCtrl | kShift}};

// Characters of "CSI code ; mods u" that are keys of their own.
constexpr struct {
    uint32_t code;
    int key;
} kCsiUKeys[] = {{27, kEsc}, {13, kEnter}, {9, kTab}, {127, kBksp}};

// The application keypad (SS3 final) typing its characters.
constexpr char kPadFinal[] = "pqrstuvwxyjkmnolX";
constexpr char kPadChar[] = "0123456789*+-./,=";

int tilde_key(int n, int &mods) {
    for (auto t : kTildeKeys)
        if (t.n == n) return mods |= t.mods, t.key;
    return -1;
}

int letter_key(uint8_t f) {
    for (auto l : kLetterKeys)
        if (uint8_t(l.final) == f) return l.key;
    return -1;
}

// Modifier bits of an xterm modifier parameter (2 Shift, 3 Alt, 5 Ctrl, ...).
int xterm_mods(int m) {
    if (m < 2) return 0;
    int bits = m - 1, mods = 0;
    if (bits & 1) mods |= kShift;
    if (bits & (2 | 8)) mods |= kAlt; // Alt or Meta
    if (bits & 4) mods |= kCtrl;
    return mods;
}

// PC character of typed text: printable ASCII and the characters of 80h-FFh;
// -1 for controls and the glyphs of 01h-1Fh/7Fh (those are keys, not text).
int text_char(uint32_t cp) {
    if (cp < 0x20 || cp == 0x7F) return -1;
    int c = pc::cp437_from_unicode(char32_t(cp));
    return c >= 0x20 && c != 0x7F ? c : -1;
}

} // namespace

CsiToken tokenize_csi(const char *params, size_t n, bool overflow, uint8_t final) {
    CsiToken t;
    t.final = final;
    t.plain = !overflow;
    size_t i = 0;
    if (n > 0 && params[0] >= '<' && params[0] <= '?') t.prefix = params[i++];
    if (i < n) t.count = 1;
    for (; i < n; ++i) {
        char c = params[i];
        if (c >= '0' && c <= '9') {
            if (t.count <= CsiToken::kMaxNumbers) {
                int &v = t.numbers[t.count - 1];
                v = std::min(v * 10 + (c - '0'), kNumberCap);
            }
        } else if (c == ';') {
            ++t.count;
        } else {
            if (c >= 0x20 && c <= 0x2F) t.intermediate = c;
            t.plain = false; // sub-parameters, intermediates, markers out of place
        }
    }
    if (t.count > CsiToken::kMaxNumbers) t.count = CsiToken::kMaxNumbers + 1;
    return t;
}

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
    case State::Esc: after_esc(b, out); return;
    case State::Csi: in_csi(b, out); return;
    case State::Ss3: in_ss3(b, out); return;
    case State::LinuxFn: // "CSI [ A" to "CSI [ E": the Linux console's F1-F5
        if (b >= 'A' && b <= 'E') {
            special(kF1 + (b - 'A'), 0, out);
            reset();
            return;
        }
        reset();
        ground(b, out);
        return;
    case State::Utf8: in_utf8(b, out); return;
    case State::MouseX10: in_x10_mouse(b, out); return;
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
    size_t len = utf8_length(b);
    if (len < 2) return; // a stray continuation or invalid byte
    state_ = State::Utf8;
    utf_len_ = len;
    nparam_ = 0;
    add_param(b);
}

void KeyDecoder::after_esc(uint8_t b, std::vector<InputEvent> &out) {
    if (b == '[' || b == 'O') {
        state_ = b == '[' ? State::Csi : State::Ss3;
        nparam_ = 0, overflow_ = false;
    } else if (b == 0x1B) {
        if (meta_) key(special_key(kEsc, 0), out);
        meta_ = true;
    } else if (b == '\t' || b == 0x7F || b == 0x08 || b == '\r') {
        // Shift+Tab (the Linux console), Alt+Backspace, Alt+Enter.
        reset();
        key(b == '\t' ? special_key(kTab, kShift) : special_key(b == '\r' ? kEnter : kBksp, kAlt),
            out);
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
}

void KeyDecoder::in_csi(uint8_t b, std::vector<InputEvent> &out) {
    if (nparam_ == 0 && !overflow_ && b == '[' && allows(KeyDialect::Linux)) {
        state_ = State::LinuxFn;
        return;
    }
    // rxvt ends shifted keys with '$', elsewhere an intermediate byte.
    bool rxvt_final = b == '$' && nparam_ > 0 && param_[0] >= '0' && param_[0] <= '9';
    if (rxvt_final && allows(KeyDialect::Rxvt)) {
        csi_final(b, out);
    } else if (b >= 0x20 && b <= 0x3F) {
        add_param(b);
    } else if (b >= 0x40 && b <= 0x7E) {
        csi_final(b, out);
    } else {
        reset(); // broken off: drop it and take the byte afresh
        ground(b, out);
    }
}

void KeyDecoder::in_ss3(uint8_t b, std::vector<InputEvent> &out) {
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
}

// The bytes of a UTF-8 character are gathered, then decoded by the one decoder.
void KeyDecoder::in_utf8(uint8_t b, std::vector<InputEvent> &out) {
    if ((b & 0xC0) != 0x80) {
        reset();
        ground(b, out);
        return;
    }
    add_param(b);
    if (nparam_ < utf_len_) return;
    char32_t cp = 0;
    size_t used = decode_utf8(param_, nparam_, cp);
    reset();
    int c = used ? text_char(uint32_t(cp)) : -1;
    if (c >= 0) key(typed_key(uint8_t(c)), out);
}

// Button and position bytes of an old-style mouse report, each plus 32.
void KeyDecoder::in_x10_mouse(uint8_t b, std::vector<InputEvent> &out) {
    mouse_bytes_[3 - mouse_left_] = b;
    if (--mouse_left_ > 0) return;
    reset();
    int code = mouse_bytes_[0] - 32;
    mouse(code, mouse_bytes_[1] - 32, mouse_bytes_[2] - 32, (code & 3) == 3, out);
}

void KeyDecoder::csi_final(uint8_t f, std::vector<InputEvent> &out) {
    if (f == 'M' && nparam_ == 0) { // old-style mouse report: three raw bytes follow
        reset();
        state_ = State::MouseX10;
        mouse_left_ = 3;
        return;
    }
    CsiToken t = tokenize_csi(param_, nparam_, overflow_, f);
    int mods = xterm_mods(t.number(1)) | (meta_ ? kAlt : 0);
    reset();
    if ((f == 'M' || f == 'm') && t.prefix == '<') {
        sgr_mouse(t, out);
    } else if (t.plain && t.prefix == 0 && f == 'u') {
        csi_u(t, mods, out);
    } else if (t.plain && t.prefix == 0) {
        csi_key(t, mods, out);
    }
    // Anything else (private replies, paste brackets, focus reports, unknown
    // keys) is dropped.
}

void KeyDecoder::csi_key(const CsiToken &t, int mods, std::vector<InputEvent> &out) {
    int k = -1;
    uint8_t f = t.final;
    if (f == '~') k = tilde_key(t.number(0), mods);
    if (f == 'Z') k = kTab, mods |= kShift;
    if (allows(KeyDialect::Rxvt)) {
        for (auto r : kRxvtTildeFinals)
            if (uint8_t(r.final) == f) k = tilde_key(t.number(0), mods), mods |= r.mods;
        if (f >= 'a' && f <= 'd') k = letter_key(uint8_t(f - 'a' + 'A')), mods |= kShift;
    }
    if (k < 0) k = letter_key(f);
    if (k >= 0) key(special_key(k, mods), out);
}

// "CSI code ; mods u": a character with modifiers.
void KeyDecoder::csi_u(const CsiToken &t, int mods, std::vector<InputEvent> &out) {
    uint32_t cp = uint32_t(t.number(0));
    if (mods & kCtrl && cp < 0x80 && ((cp | 0x20) >= 'a' && (cp | 0x20) <= 'z')) {
        key(typed_key(uint8_t(cp & 0x1F)), out);
        return;
    }
    if (mods & kAlt && cp < 0x80) {
        key(alt_key(uint8_t(cp)), out);
        return;
    }
    for (auto u : kCsiUKeys)
        if (u.code == cp) {
            key(special_key(u.key, mods), out);
            return;
        }
    if (int c = text_char(cp); c >= 0) key(typed_key(uint8_t(c)), out);
}

// "CSI < code ; x ; y M" (press or motion) or "... m" (release), 1-based cells.
void KeyDecoder::sgr_mouse(const CsiToken &t, std::vector<InputEvent> &out) {
    if (!t.plain || t.count != 3) return; // not a mouse report after all
    mouse(t.number(0), t.number(1), t.number(2), t.final == 'm', out);
}

// One report: button code bits 0-1 (0 left, 1 middle, 2 right), 32 motion, 64
// the wheel (not a button of the PC's mouse); modifier bits are ignored. A
// cell beyond kMaxMouseCell is the screen's far edge, never a wrapped number.
void KeyDecoder::mouse(int code, int x, int y, bool release, std::vector<InputEvent> &out) {
    if (x < 1 || y < 1 || (code & 64)) return;
    static constexpr uint8_t kButtonOf[4] = {0, 2, 1, InputEvent::kAnyButton};
    InputEvent e;
    e.kind = InputEvent::Kind::Mouse;
    e.row = int16_t(std::min(y - 1, kMaxMouseCell));
    e.col = int16_t(std::min(x - 1, kMaxMouseCell));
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
    if (int k = letter_key(f); k >= 0) {
        key(special_key(k, mods), out);
    } else if (f >= 'a' && f <= 'd' && allows(KeyDialect::Rxvt)) { // rxvt Ctrl+arrows
        key(special_key(letter_key(uint8_t(f - 'a' + 'A')), kCtrl), out);
    } else if (f == 'M') { // the application keypad: Enter, digits, operators
        key(special_key(kEnter, mods), out);
    } else {
        for (int i = 0; kPadFinal[i]; ++i)
            if (f == uint8_t(kPadFinal[i])) key(typed_key(uint8_t(kPadChar[i])), out);
    }
}

} // namespace pc::term
