// key_script.cpp: the key script parser and file loader. Besides keys a script
// moves and clicks the mouse: "@row,col", "LDown" "LUp" "LClick" (R right, M
// middle), a button token optionally with "@row,col" to move there first.
#include "pc/headless/key_script.h"

#include <cstdio>

#include "pc/cp437.h"
#include "pc/env_vars.h"
#include "pc/keymap.h"
#include "pc/headless/script_file.h"

namespace pc {
namespace {

// Turns key script text into a list of ScriptKey entries in script order. Parser walks the text
// once: run() skips blanks and # comments, notes a leading !, and hands the token to string_token
// or word_token, which share the position i_ and append to the result. Both return an error text,
// empty on success, and the first error ends the parse. load_key_script_file puts the file reader
// in front and makes a read or parse error a configuration error.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Makes script text fit for an error message: control bytes become \xNN and anything past 40 bytes
// is cut to "...".
std::string printable(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 40)) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the < 0x20 test;
        // unsigned, they go through unchanged as UTF-8.
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char buf[8];
            snprintf(buf, sizeof buf, "\\x%02X", u);
            out += buf;
        } else {
            out += c;
        }
    }
    if (s.size() > 40) out += "...";
    return out;
}

class Parser {
  public:
    explicit Parser(std::string_view text) : t_(text) {}

    KeyScript run() {
        KeyScript result;
        while (skip_blanks()) {
            if (t_[i_] == '#') { // a comment runs to the end of the line
                // Stops on the line feed without taking it, so that skip_blanks still counts the
                // line.
                while (i_ < t_.size() && t_[i_] != '\n')
                    ++i_;
                continue;
            }
            bool ahead = false;
            if (t_[i_] == '!') {
                ahead = true;
                ++i_;
                // The key must follow the ! directly; a blank or the end of the text here is an
                // error.
                if (i_ >= t_.size() || is_blank(t_[i_])) return fail(result, "'!' without a key");
            }
            std::string err =
                t_[i_] == '"' ? string_token(result, ahead) : word_token(result, ahead);
            if (!err.empty()) return fail(result, err);
        }
        return result;
    }

  private:
    // The one place that counts lines: comments and strings stop before a line feed, and words end
    // at any blank. False at the end of the text.
    bool skip_blanks() {
        while (i_ < t_.size() && is_blank(t_[i_])) {
            if (t_[i_] == '\n') ++line_;
            ++i_;
        }
        return i_ < t_.size();
    }

    // Drops the keys parsed so far, so a script with an error never yields a partial list.
    KeyScript &fail(KeyScript &r, const std::string &what) {
        r.keys.clear();
        r.error = "line " + std::to_string(line_) + ": " + what;
        return r;
    }

    static void add(KeyScript &r, uint16_t code, bool ahead) {
        r.keys.push_back(ScriptKey{code, uint8_t(ahead ? 1 : 0), ScriptKind::key});
    }

    // Adds one key per character, all with the same `ahead`. Called with i_ on the opening quote;
    // on success i_ is just past the closing one.
    std::string string_token(KeyScript &r, bool ahead) {
        ++i_; // opening quote
        while (true) {
            if (i_ >= t_.size() || t_[i_] == '\n') return "unterminated string";
            char c = t_[i_];
            if (c == '"') {
                ++i_;
                break;
            }
            if (c == '\\' && i_ + 1 < t_.size() && (t_[i_ + 1] == '"' || t_[i_ + 1] == '\\')) {
                add(r, key_for_char(uint8_t(t_[i_ + 1])), ahead);
                i_ += 2;
                continue;
            }
            char32_t cp = 0;
            size_t len = decode_utf8(t_.data() + i_, t_.size() - i_, cp);
            if (len == 0) return "string holds bytes that are not UTF-8";
            // U+0000 is refused here, with the same error as a character outside the code page.
            int ch = cp == 0 ? -1 : cp437_from_unicode(cp);
            if (ch < 0)
                return "character '" + printable(t_.substr(i_, len)) +
                       "' has no key in code page 437";
            add(r, key_for_char(uint8_t(ch)), ahead);
            i_ += len;
        }
        // "ab"F1 is an error; a blank or the end of the text must follow the quote.
        if (i_ < t_.size() && !is_blank(t_[i_])) return "text right after a closing quote";
        return "";
    }

    // Mouse entries are marked typed ahead whatever the script says, which is why the callers pass
    // no `ahead`.
    static void add_mouse(KeyScript &r, ScriptKind kind, uint16_t code) {
        r.keys.push_back(ScriptKey{code, 1, kind});
    }

    // "@row,col": the mouse moves to that cell.
    static std::string mouse_cell(KeyScript &r, std::string_view w) {
        unsigned v[2] = {0, 0};
        size_t n = 0, digits = 0;
        for (char c : w.substr(1)) {
            // A comma counts only once and only after a digit, and a number has at most three
            // digits, so v cannot overflow before the range check.
            if (c == ',' && n == 0 && digits > 0) {
                ++n, digits = 0;
            } else if (c >= '0' && c <= '9' && digits < 3) {
                v[n] = v[n] * 10 + unsigned(c - '0'), ++digits;
            } else {
                return "bad mouse position '" + printable(w) + "' (write @row,column)";
            }
        }
        // Row and column must each fit a byte for the packing below: "@12,40" gives 12 << 8 | 40 =
        // 0x0C28.
        if (n != 1 || digits == 0 || v[0] > 255 || v[1] > 255)
            return "bad mouse position '" + printable(w) + "' (write @row,column)";
        add_mouse(r, ScriptKind::mouse_move, uint16_t(v[0] << 8 | v[1]));
        return "";
    }

    // "LDown", "RUp", "MClick" ..., each optionally "@row,col" (move there first).
    static bool mouse_token(KeyScript &r, std::string_view w, std::string &err) {
        static constexpr std::string_view kButtons = "LRM"; // left, right, middle
        // The index in kButtons is the button code: L 0, R 1, M 2.
        size_t button = w.empty() ? std::string_view::npos : kButtons.find(w[0]);
        if (button == std::string_view::npos) return false;
        // In "LClick@5,10" the @ is at 6, so 5 characters, "Click", are taken. Without an @, npos
        // - 1 still reaches the end of the word.
        std::string_view action = w.substr(1, w.find('@') - 1);
        if (action != "Down" && action != "Up" && action != "Click") return false;
        if (size_t at = w.find('@'); at != std::string_view::npos) {
            err = mouse_cell(r, w.substr(at));
            if (!err.empty()) return true;
        }
        // Click passes both tests and so adds a press, then a release.
        if (action != "Up") add_mouse(r, ScriptKind::mouse_press, uint16_t(button));
        if (action != "Down") add_mouse(r, ScriptKind::mouse_release, uint16_t(button));
        return true;
    }

    std::string word_token(KeyScript &r, bool ahead) {
        size_t start = i_;
        while (i_ < t_.size() && !is_blank(t_[i_]))
            ++i_;
        std::string_view w = t_.substr(start, i_ - start);
        // w is never empty: run() calls this with i_ on a character that is not blank.
        if (w[0] == '@') return mouse_cell(r, w);
        if (std::string err; mouse_token(r, w, err)) return err;
        // A bare "0x" has no digits and goes on to the key names.
        if (w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) {
            // Six characters are 0x and four digits, the most a uint16_t holds.
            if (w.size() > 6) return "key code '" + printable(w) + "' is wider than 16 bits";
            unsigned v = 0;
            for (char c : w.substr(2)) {
                int h = hex_value(c);
                if (h < 0) return "bad key code '" + printable(w) + "'";
                v = v * 16 + unsigned(h);
            }
            add(r, uint16_t(v), ahead);
            return "";
        }
        int code = key_by_name(w);
        if (code < 0) return "unknown key '" + printable(w) + "'";
        add(r, uint16_t(code), ahead);
        return "";
    }

    std::string_view t_;
    size_t i_ = 0;
    int line_ = 1;
};

} // namespace

KeyScript parse_key_script(std::string_view text) {
    return Parser(text).run();
}

std::vector<ScriptKey> load_key_script_file(const char *path) {
    std::string text, detail;
    switch (read_script_file(path, kMaxScriptFileBytes, text, detail)) {
    case ScriptFileError::none: break;
    case ScriptFileError::cannot_open:
        // config_error ends the program, so control does not run on into the default case.
        config_error("cannot read the key script " + env::shown(path) + " (WINLIB_KEYS)");
    default: config_error("the key script " + env::shown(path) + " " + detail + " (WINLIB_KEYS)");
    }
    KeyScript s = parse_key_script(text);
    if (!s.error.empty()) config_error("key script " + env::shown(path) + ", " + s.error);
    // A member of a local is not moved implicitly; without std::move the list would be copied.
    return std::move(s.keys);
}

} // namespace pc
