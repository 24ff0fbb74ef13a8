// key_script_test.cpp: key script parsing: every token kind, `!` keys, comments
// and the messages for malformed scripts.
#include "pc/headless/key_script.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Feeds key scripts to the parser and compares the resulting key codes, typed-ahead marks and
// error text with fixed tables. Well-formed scripts must give an empty error and the exact codes
// in order; malformed ones must give the exact message and no keys. The last test also loads a
// script from a file, where the same error ends the process.
struct Case {
    const char *script;
    std::vector<uint16_t> codes;
};

// Drops the typed_ahead marks, so one vector comparison checks the number, order and values of the
// codes.
std::vector<uint16_t> codes_of(const pc::KeyScript &s) {
    std::vector<uint16_t> out;
    for (const pc::ScriptKey &k : s.keys)
        out.push_back(k.code);
    return out;
}

TEST(KeyScript, EveryTokenKind) {
    // A code holds the scan code in its high byte and the character in its low byte. C-m is 0x320D
    // and Enter 0x1C0D: same character 0x0D, different keys. Alt keys have a zero low byte.
    const Case cases[] = {
        {"Esc Enter Tab S-Tab Bksp Space", {0x011B, 0x1C0D, 0x0F09, 0x0F00, 0x0E08, 0x3920}},
        {"Up Down Left Right Home End PgUp PgDn Ins Del",
         {0x4800, 0x5000, 0x4B00, 0x4D00, 0x4700, 0x4F00, 0x4900, 0x5100, 0x5200, 0x5300}},
        {"F1 F2 F10 F11 F12", {0x3B00, 0x3C00, 0x4400, 0x8500, 0x8600}},
        {"C-Left C-Right", {0x7300, 0x7400}},
        {"C-a C-c C-m C-z A-a A-x A-z", {0x1E01, 0x2E03, 0x320D, 0x2C1A, 0x1E00, 0x2D00, 0x2C00}},
        {"0x011B 0x1c0d 0x41 0xFFFF", {0x011B, 0x1C0D, 0x0041, 0xFFFF}},
        {"\"Hi, 9!\"", {0x2348, 0x1769, 0x332C, 0x3920, 0x0A39, 0x0221}},
        {"\"say \\\"x\\\" \\\\\"",
         {0x1F73, 0x1E61, 0x1579, 0x3920, 0x2822, 0x2D78, 0x2822, 0x3920, 0x2B5C}},
        {"\"\"", {}},
        {"\"\xC3\xA9\xE2\x95\x94\"", {0x0082, 0x00C9}}, // é and ╔ in code page 437
        {"  \t\n Esc\r\n\n  Enter  ", {0x011B, 0x1C0D}},
        {"# a comment line\nEsc # and one after a key\nEnter", {0x011B, 0x1C0D}},
        {"", {}},
    };
    for (const Case &c : cases) {
        pc::KeyScript s = pc::parse_key_script(c.script);
        EXPECT_EQ(s.error, "") << c.script;
        EXPECT_EQ(codes_of(s), c.codes) << c.script;
        for (const pc::ScriptKey &k : s.keys)
            EXPECT_EQ(k.typed_ahead, 0) << c.script;
    }
}

// A `!` before a quoted string marks each of its characters, so `!"/a"` gives two marked keys and
// the six tokens give seven. The mark ends with its token: the final Enter is 0 again.
TEST(KeyScript, BangMarksKeysTypedWhileTheProgramRuns) {
    pc::KeyScript s = pc::parse_key_script("Esc !Esc !\"/a\" !0x3B00 !F1 Enter");
    ASSERT_EQ(s.error, "");
    const uint16_t codes[] = {0x011B, 0x011B, 0x352F, 0x1E61, 0x3B00, 0x3B00, 0x1C0D};
    const uint8_t ahead[] = {0, 1, 1, 1, 1, 1, 0};
    // Stops the test on a wrong count, since the loop below indexes seven keys.
    ASSERT_EQ(s.keys.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(s.keys[i].code, codes[i]) << i;
        EXPECT_EQ(s.keys[i].typed_ahead, ahead[i]) << i;
    }
}

TEST(KeyScript, MalformedScriptsSayWhatAndWhere) {
    struct Bad {
        const char *script;
        const char *error;
    } cases[] = {
        {"Esc Foo", "line 1: unknown key 'Foo'"},
        {"Esc\n\nesc", "line 3: unknown key 'esc'"},
        {"\"abc", "line 1: unterminated string"},
        {"\"ab\ncd\"", "line 1: unterminated string"},
        {"\"ab\"cd", "line 1: text right after a closing quote"},
        {"0x", "line 1: unknown key '0x'"},
        {"0x12G4", "line 1: bad key code '0x12G4'"},
        {"0x10000", "line 1: key code '0x10000' is wider than 16 bits"},
        {"Esc ! Enter", "line 1: '!' without a key"},
        {"Esc !", "line 1: '!' without a key"},
        {"!!Esc", "line 1: unknown key '!Esc'"},
        {"C-1 A-", "line 1: unknown key 'C-1'"},
        {"F13", "line 1: unknown key 'F13'"},
        {"\"\xFF\"", "line 1: string holds bytes that are not UTF-8"},
        {"\"\xE2\x82\xAC\"", "line 1: character '\xE2\x82\xAC' has no key in code page 437"},
        {"\x01\x02", "line 1: unknown key '\\x01\\x02'"},
    };
    for (const Bad &b : cases) {
        pc::KeyScript s = pc::parse_key_script(b.script);
        EXPECT_EQ(s.error, b.error) << b.script;
        // Good keys before the error are discarded too: `Esc Foo` leaves no Esc.
        EXPECT_TRUE(s.keys.empty()) << b.script;
    }
}

// A NUL inside a quoted string is named as \x00, and the whole message comes out,
// also on standard error when the script is a file.
TEST(KeyScript, NulInAStringIsShownAndKeepsTheWholeMessage) {
    // The explicit length keeps the text after the NUL; a plain C string would end at `Esc "a`.
    const std::string script("Esc \"a\0b\" Enter", 15);
    const pc::KeyScript s = pc::parse_key_script(script);
    EXPECT_EQ(s.error, "line 1: character '\\x00' has no key in code page 437");
    EXPECT_EQ(s.error.find('\0'), std::string::npos);

    const std::string path = ::testing::TempDir() + "nul_keys_" + std::to_string(getpid());
    FILE *f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(script.data(), 1, script.size(), f);
    // Closing flushes the buffered bytes before the loader opens the file by path.
    std::fclose(f);
    // The loader exits, so it runs in a child process. The pattern's `.` matches the backslash of
    // `\x00`.
    EXPECT_EXIT(pc::load_key_script_file(path.c_str()), ::testing::ExitedWithCode(2),
                "character '.x00' has no key in code page 437");
    std::remove(path.c_str());
}

} // namespace
