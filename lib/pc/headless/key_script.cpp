// key_script.cpp: the key script parser and file loader.
#include "key_script.h"

#include <cstdio>

#include "cp437.h"
#include "keymap.h"

namespace pc {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string printable(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 40)) {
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
                while (i_ < t_.size() && t_[i_] != '\n')
                    ++i_;
                continue;
            }
            bool ahead = false;
            if (t_[i_] == '!') {
                ahead = true;
                ++i_;
                if (i_ >= t_.size() || is_blank(t_[i_])) return fail(result, "'!' without a key");
            }
            std::string err =
                t_[i_] == '"' ? string_token(result, ahead) : word_token(result, ahead);
            if (!err.empty()) return fail(result, err);
        }
        return result;
    }

  private:
    bool skip_blanks() {
        while (i_ < t_.size() && is_blank(t_[i_])) {
            if (t_[i_] == '\n') ++line_;
            ++i_;
        }
        return i_ < t_.size();
    }

    KeyScript &fail(KeyScript &r, const std::string &what) {
        r.keys.clear();
        r.error = "line " + std::to_string(line_) + ": " + what;
        return r;
    }

    static void add(KeyScript &r, uint16_t code, bool ahead) {
        r.keys.push_back(ScriptKey{code, uint8_t(ahead ? 1 : 0), 0});
    }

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
            int ch = cp == 0 ? -1 : cp437_from_unicode(cp);
            if (ch < 0)
                return "character '" + std::string(t_.substr(i_, len)) +
                       "' has no key in code page 437";
            add(r, key_for_char(uint8_t(ch)), ahead);
            i_ += len;
        }
        if (i_ < t_.size() && !is_blank(t_[i_])) return "text right after a closing quote";
        return "";
    }

    std::string word_token(KeyScript &r, bool ahead) {
        size_t start = i_;
        while (i_ < t_.size() && !is_blank(t_[i_]))
            ++i_;
        std::string_view w = t_.substr(start, i_ - start);
        if (w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) {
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
    FILE *f = fopen(path, "rb");
    if (!f) config_error(std::string("cannot read the key script '") + path + "' (WINLIB_KEYS)");
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    bool bad = ferror(f);
    fclose(f);
    if (bad) config_error(std::string("cannot read the key script '") + path + "' (WINLIB_KEYS)");
    KeyScript s = parse_key_script(text);
    if (!s.error.empty()) config_error("key script '" + std::string(path) + "', " + s.error);
    return std::move(s.keys);
}

} // namespace pc
