// keymap.cpp: US keyboard tables: scan codes of the typing keys and the named keys.
#include "pc/keymap.h"

#include <cctype>

#include "winlib/pc_facts.h"

namespace pc {
namespace {

// Turns characters and key names into 16-bit PC codes, scan code in the high byte and character in
// the low byte. Typed characters take their scan code from the letter table or the punctuation
// switch, while names are looked up in a fixed list first and then read as a Ctrl or Alt letter. A
// scan code of 0 means no such key throughout, and both lookups rely on that to fall through to
// their next case.
struct NamedKey {
    std::string_view name;
    uint16_t code;
};

constexpr NamedKey kNamedKeys[] = {
    {"Esc", PC_KEY_ESC},     {"Enter", PC_KEY_ENTER},  {"Tab", PC_KEY_TAB},
    {"S-Tab", PC_KEY_STAB},  {"Bksp", PC_KEY_BKSP},    {"Space", PC_KEY_SPACE},
    {"Up", PC_KEY_UP},       {"Down", PC_KEY_DOWN},    {"Left", PC_KEY_LEFT},
    {"Right", PC_KEY_RIGHT}, {"Home", PC_KEY_HOME},    {"End", PC_KEY_END},
    {"PgUp", PC_KEY_PGUP},   {"PgDn", PC_KEY_PGDN},    {"Ins", PC_KEY_INS},
    {"Del", PC_KEY_DEL},     {"F1", PC_KEY_F1},        {"F2", PC_KEY_F2},
    {"F3", PC_KEY_F3},       {"F4", PC_KEY_F4},        {"F5", PC_KEY_F5},
    {"F6", PC_KEY_F6},       {"F7", PC_KEY_F7},        {"F8", PC_KEY_F8},
    {"F9", PC_KEY_F9},       {"F10", PC_KEY_F10},      {"F11", PC_KEY_F11},
    {"F12", PC_KEY_F12},     {"C-Left", PC_KEY_CLEFT}, {"C-Right", PC_KEY_CRIGHT},
};

// Scan codes of the letters a to z.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Scan codes of the printable ASCII characters 20h to 7Eh other than letters (0
// for the letters, which kLetterScan holds), by character from 20h.
constexpr uint8_t kPunctScan[0x7F - 0x20] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, //   ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35, // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, // 0 1 2 3 4 5 6 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35, // 8 9 : ; < = > ?
    0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // @ A B C D E F G
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // H I J K L M N O
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // P Q R S T U V W
    0x00, 0x00, 0x00, 0x1A, 0x2B, 0x1B, 0x07, 0x0C, // X Y Z [ \ ] ^ _
    0x29, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // ` a b c d e f g
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // h i j k l m n o
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // p q r s t u v w
    0x00, 0x00, 0x00, 0x1A, 0x2B, 0x1B, 0x29,       // x y z { | } ~
};

uint8_t punct_scan(uint8_t ch) {
    return ch >= 0x20 && ch < 0x7F ? kPunctScan[ch - 0x20] : 0;
}

} // namespace

uint8_t letter_scan(char letter) {
    // The cast matters where char is signed: tolower is undefined for negative values other than
    // EOF.
    int c = std::tolower(static_cast<unsigned char>(letter));
    return c >= 'a' && c <= 'z' ? kLetterScan[c - 'a'] : 0;
}

uint16_t key_for_char(uint8_t ch) {
    // These four must come first: 08h, 09h and 0Dh also lie in the Ctrl+letter range below.
    switch (ch) {
    case 0x08: return PC_KEY_BKSP;
    case 0x09: return PC_KEY_TAB;
    case 0x0D: return PC_KEY_ENTER;
    case 0x1B: return PC_KEY_ESC;
    default: break;
    }
    // For example 03h becomes 'c', scan code 2Eh, giving 2E03h.
    if (ch >= 0x01 && ch <= 0x1A) return uint16_t(letter_scan(char('a' + ch - 1)) << 8 | ch);
    if (uint8_t s = letter_scan(char(ch)); s && ch < 0x80) return uint16_t(s << 8 | ch);
    if (uint8_t s = punct_scan(ch)) return uint16_t(s << 8 | ch);
    return ch;
}

int key_by_name(std::string_view name) {
    for (const NamedKey &k : kNamedKeys)
        if (k.name == name) return k.code;
    // Either case of the letter works: C-c and C-C both give 2E03h, and A-x gives 2D00h. C-h gives
    // 2308h, not the Backspace code key_for_char returns for 08h.
    if (name.size() == 3 && name[1] == '-' && letter_scan(name[2])) {
        uint8_t scan = letter_scan(name[2]);
        char lower = char(std::tolower(static_cast<unsigned char>(name[2])));
        if (name[0] == 'C') return scan << 8 | (lower - 'a' + 1);
        if (name[0] == 'A') return scan << 8;
    }
    // Negative, so it can't clash with a 16-bit code.
    return -1;
}

} // namespace pc
