// sgr_mouse_fuzz.cpp: libFuzzer target for the key decoder's SGR mouse reports:
// report-shaped garbage, fed in pieces, gives only sane mouse events; once the
// decoder settles, a well-formed report and a key come out as exactly those.
//
// Input layout (a byte read past the end is 0):
//   header, 10 bytes: dialect; final report's kind and modifiers; its column
//   (3 bytes) and row (3 bytes); the key typed last; where the report is cut;
//   then operations until the end, each a byte and its arguments:
//   0 a report-shaped sequence: shape byte, field count, each field's digit
//     count and digits, final byte; 1 raw bytes: count and bytes; 2 feed what
//     was built, then let time pass (one byte, in ms); 3 an old-style report:
//     three bytes; 4 an Esc, two, or a cut-off "Esc [" ; 5 a well-formed report
//     (kind, column, row as in the header).
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "pc/term/keydecode.h"

namespace {

using pc::term::InputEvent;
using pc::term::KeyDecoder;
using Action = InputEvent::Mouse;

constexpr int kMaxField = 99999;  // the largest cell a real terminal could report
constexpr size_t kMaxDigits = 24; // of a garbage field: far beyond any number
constexpr size_t kMaxRaw = 16;
constexpr size_t kMaxFields = 6;
constexpr uint8_t kAny = InputEvent::kAnyButton;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

class Reader {
  public:
    Reader(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int cell() { // 1 to kMaxField
        int v = byte() << 16;
        v |= byte() << 8;
        v |= byte();
        return v % kMaxField + 1;
    }
    bool done() const { return pos_ >= size_; }

  private:
    const uint8_t *data_;
    size_t size_, pos_ = 0;
};

// A report a terminal sends, and the event it stands for.
struct Kind {
    int code;
    char final;
    Action action;
    uint8_t button;
    bool event; // a press with no button says nothing
};
constexpr Kind kKinds[] = {
    {0, 'M', Action::Press, 0, true},      {1, 'M', Action::Press, 2, true},
    {2, 'M', Action::Press, 1, true},      {0, 'm', Action::Release, 0, true},
    {1, 'm', Action::Release, 2, true},    {2, 'm', Action::Release, 1, true},
    {3, 'm', Action::Release, kAny, true}, {32, 'M', Action::Move, 0, true},
    {33, 'M', Action::Move, 2, true},      {34, 'M', Action::Move, 1, true},
    {35, 'M', Action::Move, kAny, true},   {3, 'M', Action::Press, kAny, false},
};
constexpr int kModifierBits[] = {0, 4, 8, 16, 4 | 8 | 16}; // Shift, Alt, Ctrl: ignored

struct Report {
    std::string bytes;
    Kind kind;
    int x, y;
};

Report well_formed(Reader &in) {
    uint8_t k = in.byte();
    const Kind &kind = kKinds[k % std::size(kKinds)];
    int code = kind.code | kModifierBits[(k / std::size(kKinds)) % std::size(kModifierBits)];
    int x = in.cell(), y = in.cell();
    std::string s = "\x1b[<" + std::to_string(code) + ';' + std::to_string(x) + ';' +
                    std::to_string(y) + kind.final;
    return {s, kind, x, y};
}

// "Esc [ <marker> field ; field ... final" with any marker, field count, digit
// count, separator and final byte.
void garbage_report(Reader &in, std::string &s) {
    static constexpr char kMarkers[] = {'<', '<', '<', '>', '?', '=', 0, ' '};
    static constexpr char kSeparators[] = {';', ';', ';', ':', ';', ';', ' ', '-'};
    static constexpr char kFinals[] = {'M', 'm', 'M', 'm', '~', 'u', 'A'};
    uint8_t shape = in.byte();
    s += "\x1b[";
    if (char m = kMarkers[shape % std::size(kMarkers)]) s += m;
    size_t fields = in.byte() % (kMaxFields + 1);
    for (size_t f = 0; f < fields; ++f) {
        if (f) s += kSeparators[(shape >> 3) % std::size(kSeparators)];
        size_t digits = in.byte() % (kMaxDigits + 1);
        for (size_t d = 0; d < digits; ++d)
            s += char('0' + in.byte() % 10);
    }
    uint8_t fin = in.byte();
    s += fin < 2 * std::size(kFinals) ? kFinals[fin % std::size(kFinals)] : char(fin);
}

// Every event the decoder gives is a key, or a mouse event at a cell inside
// its range with a button it knows.
void check_events(const std::vector<InputEvent> &ev) {
    for (const InputEvent &e : ev) {
        if (e.kind == InputEvent::Kind::Key) {
            check(e.key != 0);
            continue;
        }
        check(e.kind == InputEvent::Kind::Mouse);
        check(e.row >= 0 && e.row <= pc::term::kMaxMouseCell);
        check(e.col >= 0 && e.col <= pc::term::kMaxMouseCell);
        check(e.button <= 2 || e.button == kAny);
        check(e.mouse == Action::Move || e.mouse == Action::Press || e.mouse == Action::Release);
        check(e.mouse != Action::Press || e.button != kAny);
    }
}

struct Feeder {
    KeyDecoder decoder;
    std::vector<InputEvent> events;
    int64_t now = 0;
    void feed(const std::string &s) {
        decoder.feed(s.data(), s.size(), now, events);
        check_events(events);
        events.clear();
    }
};

void garbage(Reader &in, Feeder &f) {
    std::string s;
    while (!in.done()) {
        switch (in.byte() % 6) {
        case 0: garbage_report(in, s); break;
        case 1:
            for (size_t n = in.byte() % (kMaxRaw + 1); n > 0; --n)
                s += char(in.byte());
            break;
        case 2:
            f.feed(s);
            s.clear();
            f.now += in.byte();
            break;
        case 3:
            s += "\x1b[M";
            for (int i = 0; i < 3; ++i)
                s += char(in.byte());
            break;
        case 4: s += (in.byte() % 3 == 0 ? "\x1b" : in.byte() % 2 ? "\x1b\x1b" : "\x1b["); break;
        default: s += well_formed(in).bytes; break;
        }
    }
    f.feed(s);
}

InputEvent expected(const Report &r) {
    InputEvent e;
    e.kind = InputEvent::Kind::Mouse;
    e.mouse = r.kind.action, e.button = r.kind.button;
    e.col = int16_t(r.x - 1 < pc::term::kMaxMouseCell ? r.x - 1 : pc::term::kMaxMouseCell);
    e.row = int16_t(r.y - 1 < pc::term::kMaxMouseCell ? r.y - 1 : pc::term::kMaxMouseCell);
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Reader in(data, size);
    const auto dialect = pc::term::KeyDialect(in.byte() % 4);
    const Report last = well_formed(in);
    const char typed = char(0x20 + in.byte() % 0x5F); // printable ASCII
    const uint8_t cut = in.byte();

    Feeder f{KeyDecoder(dialect), {}};
    garbage(in, f);
    f.decoder.timeout(f.now + KeyDecoder::kEscTimeoutMs, f.events);
    check_events(f.events);
    f.events.clear();
    check(!f.decoder.pending());

    // The report in up to three pieces, quicker than the Esc timeout, then the key.
    f.now += 2 * KeyDecoder::kEscTimeoutMs;
    const size_t a = cut % (last.bytes.size() + 1);
    const size_t b = a + (cut >> 4) % (last.bytes.size() - a + 1);
    for (const auto &piece :
         {last.bytes.substr(0, a), last.bytes.substr(a, b - a), last.bytes.substr(b)}) {
        f.decoder.feed(piece.data(), piece.size(), f.now++, f.events);
    }
    f.decoder.feed(&typed, 1, f.now, f.events);

    KeyDecoder fresh(dialect);
    std::vector<InputEvent> want;
    if (last.kind.event) want.push_back(expected(last));
    fresh.feed(&typed, 1, 0, want);
    check(want.size() == (last.kind.event ? 2u : 1u));
    check(f.events == want);
    check(!f.decoder.pending());
    return 0;
}
