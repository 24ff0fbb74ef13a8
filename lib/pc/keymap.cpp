// keymap.cpp: US keyboard tables: scan codes of the typing keys and the named keys.
#include "keymap.h"

#include <cctype>

namespace pc {
namespace {

struct NamedKey {
    std::string_view name;
    uint16_t code;
};

constexpr NamedKey kNamedKeys[] = {
    {"Esc", 0x011B},   {"Enter", 0x1C0D}, {"Tab", 0x0F09},  {"S-Tab", 0x0F00},  {"Bksp", 0x0E08},
    {"Space", 0x3920}, {"Up", 0x4800},    {"Down", 0x5000}, {"Left", 0x4B00},   {"Right", 0x4D00},
    {"Home", 0x4700},  {"End", 0x4F00},   {"PgUp", 0x4900}, {"PgDn", 0x5100},   {"Ins", 0x5200},
    {"Del", 0x5300},   {"F1", 0x3B00},    {"F2", 0x3C00},   {"F3", 0x3D00},     {"F4", 0x3E00},
    {"F5", 0x3F00},    {"F6", 0x4000},    {"F7", 0x4100},   {"F8", 0x4200},     {"F9", 0x4300},
    {"F10", 0x4400},   {"F11", 0x8500},   {"F12", 0x8600},  {"C-Left", 0x7300}, {"C-Right", 0x7400},
};

// Scan codes of the letters a to z.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Scan codes of the printable ASCII characters 20h to 7Eh other than letters.
uint8_t punct_scan(uint8_t ch) {
    switch (ch) {
    case ' ': return 0x39;
    case '1':
    case '!': return 0x02;
    case '2':
    case '@': return 0x03;
    case '3':
    case '#': return 0x04;
    case '4':
    case '$': return 0x05;
    case '5':
    case '%': return 0x06;
    case '6':
    case '^': return 0x07;
    case '7':
    case '&': return 0x08;
    case '8':
    case '*': return 0x09;
    case '9':
    case '(': return 0x0A;
    case '0':
    case ')': return 0x0B;
    case '-':
    case '_': return 0x0C;
    case '=':
    case '+': return 0x0D;
    case '[':
    case '{': return 0x1A;
    case ']':
    case '}': return 0x1B;
    case ';':
    case ':': return 0x27;
    case '\'':
    case '"': return 0x28;
    case '`':
    case '~': return 0x29;
    case '\\':
    case '|': return 0x2B;
    case ',':
    case '<': return 0x33;
    case '.':
    case '>': return 0x34;
    case '/':
    case '?': return 0x35;
    default: return 0;
    }
}

} // namespace

uint8_t letter_scan(char letter) {
    int c = std::tolower(static_cast<unsigned char>(letter));
    return c >= 'a' && c <= 'z' ? kLetterScan[c - 'a'] : 0;
}

uint16_t key_for_char(uint8_t ch) {
    switch (ch) {
    case 0x08: return 0x0E08;
    case 0x09: return 0x0F09;
    case 0x0D: return 0x1C0D;
    case 0x1B: return 0x011B;
    default: break;
    }
    if (ch >= 0x01 && ch <= 0x1A) return uint16_t(letter_scan(char('a' + ch - 1)) << 8 | ch);
    if (uint8_t s = letter_scan(char(ch)); s && ch < 0x80) return uint16_t(s << 8 | ch);
    if (uint8_t s = punct_scan(ch)) return uint16_t(s << 8 | ch);
    return ch;
}

int key_by_name(std::string_view name) {
    for (const NamedKey &k : kNamedKeys)
        if (k.name == name) return k.code;
    if (name.size() == 3 && name[1] == '-' && letter_scan(name[2])) {
        uint8_t scan = letter_scan(name[2]);
        char lower = char(std::tolower(static_cast<unsigned char>(name[2])));
        if (name[0] == 'C') return scan << 8 | (lower - 'a' + 1);
        if (name[0] == 'A') return scan << 8;
    }
    return -1;
}

} // namespace pc
