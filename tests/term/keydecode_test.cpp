// The key decoder: terminfo's own key sequences for the terminals we support,
// control keys, Alt, the lone Esc, UTF-8 text, and garbage that must not eat keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "pc/term/keydecode.h"

namespace {

using pc::term::InputEvent;
using pc::term::KeyDecoder;

// One millisecond past the decoder's limit, so input fed at time 0 is overdue by then whatever
// kEscTimeoutMs is.
constexpr int64_t kLater = KeyDecoder::kEscTimeoutMs + 1;

// Keys decoded from `bytes` arriving at once, then after the timeout (mouse
// reports are events of their own, tested with the mouse).
std::vector<uint16_t> decode(const std::string &bytes) {
    KeyDecoder d;
    std::vector<InputEvent> ev;
    d.feed(bytes.data(), bytes.size(), 0, ev);
    // An unfinished prefix gives its key only here: a lone Esc stays pending after feed, because
    // it could still begin Alt or a longer sequence.
    d.timeout(kLater, ev);
    std::vector<uint16_t> keys;
    for (auto &e : ev)
        if (e.kind == InputEvent::Kind::Key) keys.push_back(e.key);
    return keys;
}

// Terminfo string capabilities of a terminal, escapes resolved; empty when the
// terminfo database does not know it.
std::map<std::string, std::string> terminfo(const std::string &term) {
    std::map<std::string, std::string> caps;
    // -1 prints one capability per line, which the loop below relies on, and -x adds the extended
    // names such as kUP3. An unknown terminal prints nothing to stdout, so the map stays empty and
    // the caller skips the test.
    std::string cmd = "infocmp -1 -x " + term + " 2>/dev/null";
    FILE *f = popen(cmd.c_str(), "r");
    if (!f) return caps;
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
        std::string s = line;
        size_t b = s.find_first_not_of(" \t");
        size_t eq = s.find('=');
        // Capability lines start with a tab, which leaves out the comment and the line of terminal
        // names. Flags and numbers have no '=' and are left out too, so only strings get through.
        if (b == std::string::npos || eq == std::string::npos || s[0] != '\t') continue;
        std::string name = s.substr(b, eq - b), raw = s.substr(eq + 1);
        // Takes off the line end and the comma that closes the entry, so "\E[A," with its newline
        // becomes "\E[A".
        while (!raw.empty() && (raw.back() == '\n' || raw.back() == ','))
            raw.pop_back();
        std::string v;
        for (size_t i = 0; i < raw.size(); ++i) {
            char c = raw[i];
            // Caret notation keeps the low five bits of the next character: ^H is 0x48 & 0x1F =
            // 0x08. ^? is the exception and means DEL, 0x7F.
            if (c == '^' && i + 1 < raw.size()) {
                char n = raw[++i];
                v += n == '?' ? '\x7f' : char(n & 0x1F);
            } else if (c == '\\' && i + 1 < raw.size()) {
                char n = raw[++i];
                switch (n) {
                case 'E':
                case 'e': v += '\x1b'; break;
                case 'n': v += '\n'; break;
                case 'r': v += '\r'; break;
                case 't': v += '\t'; break;
                case 'b': v += '\b'; break;
                case 's': v += ' '; break;
                default:
                    if (n >= '0' && n <= '7') {
                        int o = 0, k = 0;
                        // Stepping back one lets the loop read the first digit as raw[i + 1] like
                        // the others. For \177 it computes 1, 15, 127 and leaves i on the last
                        // digit, so the outer loop's ++i goes on right after the escape. At most
                        // three digits are taken; a fourth is ordinary text.
                        for (--i;
                             k < 3 && i + 1 < raw.size() && raw[i + 1] >= '0' && raw[i + 1] <= '7';
                             ++k)
                            o = o * 8 + (raw[++i] - '0');
                        v += char(o ? o : 0x80); // \0 is NUL written as 200 octal
                    } else {
                        v += n; // \\ \^ \, \:
                    }
                }
            } else {
                v += c;
            }
        }
        caps[name] = v;
    }
    pclose(f);
    return caps;
}

class TerminfoKeys : public ::testing::TestWithParam<const char *> {};

// Each key sequence of the terminal's terminfo entry decodes to its PC key, and
// a key typed right after it still arrives.
TEST_P(TerminfoKeys, SequencesDecodeToPcKeys) {
    std::string term = GetParam();
    auto caps = terminfo(term);
    if (caps.empty()) GTEST_SKIP() << "no terminfo entry for " << term;
    // rfind with position 0 can match only at the start, so this is a prefix test that covers
    // rxvt-unicode-256color as well as plain rxvt.
    bool vt220_shift = term.rfind("rxvt", 0) == 0 || term.rfind("linux", 0) == 0;
    // Expected key for each capability name: the high byte is the PC scan code, the low byte the
    // character, zero for most of these keys. Names a terminal lacks are passed over below, so the
    // table may hold more than any one entry offers.
    std::map<std::string, uint16_t> want = {
        {"kcuu1", 0x4800},
        {"kcud1", 0x5000},
        {"kcub1", 0x4B00},
        {"kcuf1", 0x4D00},
        {"khome", 0x4700},
        {"kend", 0x4F00},
        {"kpp", 0x4900},
        {"knp", 0x5100},
        {"kich1", 0x5200},
        {"kdch1", 0x5300},
        {"kcbt", 0x0F00},
        {"kbs", 0x0E08},
        {"kf1", 0x3B00},
        {"kf2", 0x3C00},
        {"kf3", 0x3D00},
        {"kf4", 0x3E00},
        {"kf5", 0x3F00},
        {"kf6", 0x4000},
        {"kf7", 0x4100},
        {"kf8", 0x4200},
        {"kf9", 0x4300},
        {"kf10", 0x4400},
        {"kf11", 0x8500},
        {"kf12", 0x8600},
        // Shift with the cursor keys gives the plain PC key.
        {"kUP", 0x4800},
        {"kDN", 0x5000},
        {"kLFT", 0x4B00},
        {"kRIT", 0x4D00},
        {"kHOM", 0x4700},
        {"kEND", 0x4F00},
        // Alt (3), Ctrl (5), Alt+Shift (4), Ctrl+Shift (6), Ctrl+Alt (7).
        {"kUP3", 0x9800},
        {"kDN3", 0xA000},
        {"kLFT3", 0x9B00},
        {"kRIT3", 0x9D00},
        {"kHOM3", 0x9700},
        {"kEND3", 0x9F00},
        {"kUP4", 0x9800},
        {"kLFT4", 0x9B00},
        {"kUP5", 0x8D00},
        {"kDN5", 0x9100},
        {"kLFT5", 0x7300},
        {"kRIT5", 0x7400},
        {"kHOM5", 0x7700},
        {"kEND5", 0x7500},
        {"kHOM6", 0x7700},
        {"kEND6", 0x7500},
        {"kUP6", 0x8D00},
        {"kLFT7", 0x7300},
        {"kRIT7", 0x7400},
    };
    // F13 and up are shifted function keys: Shift+F1.. on xterm-likes,
    // Shift+F3.. where Shift+F1/F2 are F11/F12 (rxvt, the Linux console).
    static const uint16_t kShiftF[12] = {0x5400, 0x5500, 0x5600, 0x5700, 0x5800, 0x5900,
                                         0x5A00, 0x5B00, 0x5C00, 0x5D00, 0x8700, 0x8800};
    // kf13 is i = 0: Shift+F1 (0x5400) on xterm-likes, but f = 2, Shift+F3 (0x5600), on the
    // others. There the table runs out at kf22 (i = 9, f = 11), and the f < 12 test keeps kf23 and
    // kf24 from reading past its end.
    for (int i = 0; i < 12; ++i) {
        int f = vt220_shift ? i + 2 : i;
        if (f < 12) want["kf" + std::to_string(13 + i)] = kShiftF[f];
    }
    int checked = 0;
    // Each sequence is decoded twice. Alone it must give exactly one key; followed by "x" it must
    // also leave the x (0x2D78) untouched, which catches a decoder that stops too early or
    // swallows a byte too many.
    for (auto &[name, code] : want) {
        auto it = caps.find(name);
        if (it == caps.end()) continue;
        ++checked;
        EXPECT_EQ(decode(it->second), (std::vector<uint16_t>{code}))
            << term << " " << name << " = " << ::testing::PrintToString(it->second);
        EXPECT_EQ(decode(it->second + "x"), (std::vector<uint16_t>{code, 0x2D78}))
            << term << " " << name << " then x";
    }
    // Missing capabilities are skipped without a failure, so without this floor a parser that
    // found almost nothing would still pass. The entries from kcuu1 to kf12 alone make 24.
    EXPECT_GE(checked, 24) << "terminfo gave too few keys for " << term;
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminfoKeys,
                         ::testing::Values("xterm-256color", "screen-256color", "tmux-256color",
                                           "rxvt-unicode-256color", "linux"),
                         [](const auto &info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameterized test's name, so xterm-256color becomes
                             // xterm_256color.
                             std::string n = info.param;
                             for (char &c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

// Each row goes through decode, so its bytes arrive in one read and the timeout follows. A typed
// key carries its scan code and character, 'a' being 0x1E61, while a character known only from
// UTF-8 has scan code zero: é is 0x0082. Rows that drop something end in a plain "a" or another
// key to show where decoding picks up again. Some literals are split in two because a hex escape
// takes in every hex digit after it: "\x1b" joined to "1" would be read as one number.
TEST(KeyDecoder, ControlKeysAltAndText) {
    struct {
        const char *what;
        std::string bytes;
        std::vector<uint16_t> keys;
    } cases[] = {
        {"Ctrl+C is a key", "\x03", {0x2E03}},
        {"Enter, Tab, Backspace", "\r\t\x7f", {0x1C0D, 0x0F09, 0x0E08}},
        {"letters, digits, space", "aZ5 ", {0x1E61, 0x2C5A, 0x0635, 0x3920}},
        {"Ctrl+A, Ctrl+Z", "\x01\x1a", {0x1E01, 0x2C1A}},
        {"Alt+x by Esc prefix", "\x1bx", {0x2D00}},
        {"Alt+Shift+X", "\x1bX", {0x2D00}},
        {"Alt+1",
         "\x1b"
         "1",
         {0x7800}},
        {"Alt+Backspace", "\x1b\x7f", {0x0E00}},
        {"lone Esc after the timeout", "\x1b", {0x011B}},
        {"two Escs", "\x1b\x1b", {0x011B, 0x011B}},
        {"Alt+Up as rxvt sends it", "\x1b\x1b[A", {0x9800}},
        {"Esc then a control key", "\x1b\x03", {0x011B, 0x2E03}},
        {"Linux console F1 and F5", "\x1b[[A\x1b[[E", {0x3B00, 0x3F00}},
        {"Linux console Shift+Tab", "\x1b\t", {0x0F00}},
        {"xterm Shift+F5, Ctrl+F12, Alt+F1",
         "\x1b[15;2~\x1b[24;5~\x1b[1;3P",
         {0x5800, 0x8A00, 0x6800}},
        {"rxvt Ctrl+PgUp, Shift+Ins", "\x1b[5^\x1b[2$", {0x8400, 0x5200}},
        {"SS3 with a modifier", "\x1bO5D", {0x7300}},
        {"keypad digits and Enter", "\x1bOq\x1bOM", {0x0231, 0x1C0D}},
        {"UTF-8 to code page 437", "\xc3\xa9\xe2\x95\x94\xc3\x9f", {0x0082, 0x00C9, 0x00E1}},
        {"UTF-8 outside code page 437 dropped",
         "\xe2\x82\xac"
         "a",
         {0x1E61}},
        {"control glyph typed as text dropped",
         "\xe2\x98\xba"
         "a",
         {0x1E61}},
        {"CSI u with Ctrl", "\x1b[99;5u", {0x2E03}},
        {"paste brackets dropped, text kept", "\x1b[200~hi\x1b[201~", {0x2368, 0x1769}},
        {"unknown sequence dropped", "\x1b[99~a", {0x1E61}},
        {"private reply dropped", "\x1b[?1;2ca", {0x1E61}},
        {"SGR mouse report not a key", "\x1b[<0;10;5Ma", {0x1E61}},
        {"old mouse report not a key", "\x1b[M !!a", {0x1E61}},
        {"broken off by a new sequence", "\x1b[1;\x1b[B", {0x5000}},
        {"broken UTF-8 then a key",
         "\xe2\x95"
         "a",
         {0x1E61}},
        {"stray continuation byte",
         "\x80\xbf"
         "a",
         {0x1E61}},
        {"overlong UTF-8 dropped",
         "\xc0\xaf"
         "a",
         {0x1E61}},
        {"very long parameters", "\x1b[" + std::string(200, '1') + "~a", {0x1E61}},
    };
    for (auto &c : cases)
        EXPECT_EQ(decode(c.bytes), c.keys) << c.what;
}

// The decoder has no clock of its own here; the test passes the time with every call. All parts
// share one decoder, so each must leave it settled for the next.
TEST(KeyDecoder, SequenceSplitAcrossReadsAndTimeouts) {
    KeyDecoder d;
    std::vector<InputEvent> ev;
    d.feed("\x1b[", 2, 0, ev);
    EXPECT_TRUE(ev.empty());
    // The time left is counted from the feed at 0, so asking at 10 gives ten milliseconds less
    // than the full timeout.
    EXPECT_EQ(d.wait_ms(10), KeyDecoder::kEscTimeoutMs - 10);
    d.timeout(10, ev); // too early: still waiting
    EXPECT_TRUE(ev.empty());
    d.feed("A", 1, 20, ev); // the rest in time
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].key, 0x4800);
    // With the sequence complete nothing is pending, and -1 says that there is no deadline to wait
    // for.
    EXPECT_EQ(d.wait_ms(20), -1);

    ev.clear(); // Esc, then a letter long after: Esc and the letter, not Alt
    d.feed("\x1b", 1, 100, ev);
    // No timeout call comes in between: feed itself must see that the Esc is overdue and settle it
    // before it reads the x. Otherwise the two bytes would join into Alt+x, 0x2D00.
    d.feed("x", 1, 100 + kLater, ev);
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].key, 0x011B);
    EXPECT_EQ(ev[1].key, 0x2D78);

    ev.clear(); // a truncated sequence times out and the next key still arrives
    // Unlike a lone Esc, a sequence cut off in its parameters gives no key when it times out, so q
    // is the only event.
    d.feed("\x1b[1;5", 5, 200, ev);
    d.timeout(200 + kLater, ev);
    d.feed("q", 1, 300, ev);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].key, 0x1071);
}

// Random bytes never crash the decoder, and once it has settled, a key typed
// after them arrives as itself.
TEST(KeyDecoder, GarbageNeverLosesTheNextKey) {
    // The fixed seed gives the same 2000 inputs on every run, so a failure can be repeated; the
    // failing bytes are printed with it.
    std::mt19937 rng(11);
    // Bytes that begin, continue or end sequences, among them Esc, brackets, digits, final letters
    // and pieces of UTF-8. Three draws in four come from here, which gets the decoder deep into
    // its states far more often than uniform bytes would; the fourth may be any byte.
    const std::string alphabet = "\x1b[O;0123456789~ABCDHFPQRSZabcdu$^@<M\x7f\x03\xc3\xa9\xe2\x80";
    for (int round = 0; round < 2000; ++round) {
        KeyDecoder d;
        std::vector<InputEvent> ev;
        std::string junk;
        for (int i = 0, n = int(rng() % 12); i < n; ++i)
            junk += (rng() % 4) ? alphabet[rng() % alphabet.size()] : char(rng() % 256);
        d.feed(junk.data(), junk.size(), 0, ev);
        d.timeout(kLater, ev);
        // Whatever the junk itself decoded to does not matter. The clear comes after the timeout,
        // so only the k that follows is judged.
        ev.clear();
        d.feed("k", 1, 2 * kLater, ev);
        ASSERT_EQ(ev.size(), 1u) << ::testing::PrintToString(junk);
        EXPECT_EQ(ev[0].key, 0x256B);
    }
}

// The parameters are passed without the ESC[ in front and with the final byte apart. An empty
// parameter counts as zero, so ";5" is {0, 5}, and large numbers stop at 99999. The overflow flag
// alone makes a token not plain, even when its text, "1", is well formed.
TEST(KeyDecoder, SequencesAreCutIntoTokens) {
    struct {
        std::string params;
        bool overflow;
        char final;
        char prefix;
        std::vector<int> numbers;
        bool plain;
        char intermediate;
    } cases[] = {
        {"", false, 'A', 0, {}, true, 0},
        {"15;2", false, '~', 0, {15, 2}, true, 0},
        {";5", false, 'A', 0, {0, 5}, true, 0},
        {"<0;10;5", false, 'M', '<', {0, 10, 5}, true, 0},
        {"?1;2", false, 'c', '?', {1, 2}, true, 0},
        {"0 ", false, 'q', 0, {0}, false, ' '},
        {"1:2", false, 'm', 0, {12}, false, 0},
        {"99999999", false, '~', 0, {99999}, true, 0},
        {"123456789", false, '~', 0, {99999}, true, 0},
        {"1", true, '~', 0, {1}, false, 0},
    };
    for (auto &c : cases) {
        pc::term::CsiToken t =
            pc::term::tokenize_csi(c.params.data(), c.params.size(), c.overflow, uint8_t(c.final));
        EXPECT_EQ(t.prefix, c.prefix) << c.params;
        EXPECT_EQ(t.plain, c.plain) << c.params;
        EXPECT_EQ(t.intermediate, c.intermediate) << c.params;
        EXPECT_EQ(t.final, uint8_t(c.final)) << c.params;
        // Numbers are compared only for plain tokens, so the lists in the rows for "0 ", "1:2" and
        // the overflow are not checked.
        if (c.plain) {
            // The fatal form matters: a wrong count ends the test before number() is asked for an
            // index the token may not have.
            ASSERT_EQ(t.count, int(c.numbers.size())) << c.params;
            for (size_t i = 0; i < c.numbers.size(); ++i)
                EXPECT_EQ(t.number(int(i)), c.numbers[i]) << c.params;
        }
    }
}

// A terminal of one family: the other families' private sequences are not keys.
TEST(KeyDecoder, DialectLeavesOutOtherFamiliesSequences) {
    using pc::term::KeyDialect;
    // Decodes like the helper above but with a chosen dialect, and it keeps events of every kind,
    // so a stray event that is not a key would also show up as a difference.
    auto keys = [](KeyDialect dialect, const std::string &bytes) {
        KeyDecoder d(dialect);
        std::vector<InputEvent> ev;
        d.feed(bytes.data(), bytes.size(), 0, ev);
        d.timeout(kLater, ev);
        std::vector<uint16_t> out;
        for (auto &e : ev)
            out.push_back(e.key);
        return out;
    };
    const std::string rxvt = "\x1b[5^\x1b[2$\x1bOa", linux_f1 = "\x1b[[A",
                      common = "\x1b[A\x1b[15;2~";
    const std::vector<uint16_t> rxvt_keys = {0x8400, 0x5200, 0x8D00}, linux_keys = {0x3B00},
                                common_keys = {0x4800, 0x5800};
    EXPECT_EQ(keys(KeyDialect::Any, rxvt + linux_f1),
              (std::vector<uint16_t>{0x8400, 0x5200, 0x8D00, 0x3B00}));
    EXPECT_EQ(keys(KeyDialect::Rxvt, rxvt), rxvt_keys);
    EXPECT_EQ(keys(KeyDialect::Linux, linux_f1), linux_keys);
    // The foreign sequences must be read to their end and dropped. If one were cut short, its last
    // characters would arrive as typed keys before the k.
    EXPECT_EQ(keys(KeyDialect::Xterm, rxvt + "k"), (std::vector<uint16_t>{0x256B}));
    // Outside the Linux dialect the second bracket already ends the sequence, so ESC[[ is dropped
    // and the A after it counts as typed: 0x1E41.
    EXPECT_EQ(keys(KeyDialect::Rxvt, linux_f1 + "k"), (std::vector<uint16_t>{0x1E41, 0x256B}));
    // Plain cursor keys and the xterm form of Shift+F5 belong to no single family, so every
    // dialect must accept them.
    for (KeyDialect d : {KeyDialect::Any, KeyDialect::Xterm, KeyDialect::Rxvt, KeyDialect::Linux})
        EXPECT_EQ(keys(d, common), common_keys);
}

} // namespace
