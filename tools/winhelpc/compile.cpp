// compile.cpp: the help compiler: splits a help source into topics, checks the
// format's limits, and lays out the help text file and its index with byte offsets.
#include "compile.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "winlib/help.h"

namespace winhelpc {

namespace {

constexpr int kMaxKey = HELP_KEY_SIZE - 2; // key characters; the newline and NUL follow
constexpr int kTabStop = 8;
constexpr std::string_view kPageMark = HELP_PAGE_MARK;
constexpr std::string_view kEndMark = HELP_END_MARK;

// The key keeps its percent signs but not its trailing blanks, and `line` is the source line of
// the key, kept for messages.
struct Topic {
    std::string key;
    int line = 0;
    size_t offset = 0; // byte offset of the topic's first line in the help text file
};

// An empty line counts as blank, so callers that test this first may then use front().
bool is_blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string_view trim_right(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Each tab gives at least one space and stops at the next multiple of 8: "ab\tc" gets six spaces
// and puts c at column 8, and a tab already at column 8 gives eight. Columns are counted in bytes.
std::string expand_tabs(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\t') {
            do
                out += ' ';
            while (out.size() % kTabStop != 0);
        } else {
            out += c;
        }
    }
    return out;
}

// Works through the source once, line by line, as a two-state machine: in_topic_ says whether a
// line goes to body_line or outside_line. Text is appended to result_.hlp as it is read, while the
// index is built only at the end from the finished topics. Errors are collected and reading goes
// on, so one run can report several. An object serves a single run, since run() moves its result
// out.
class Compiler {
  public:
    Compiler(const std::string &file, const Options &opt)
        : file_(file), opt_(opt), eol_(opt.crlf ? "\r\n" : "\n") {}

    Result run(std::string_view source) {
        int number = 0;
        while (!source.empty() && !full_) {
            const size_t nl = source.find('\n');
            // With no newline left, nl is npos and substr takes the whole rest, so a last line
            // without a newline is still read; a final newline adds no extra empty line.
            std::string_view line = source.substr(0, nl);
            source.remove_prefix(nl == std::string_view::npos ? source.size() : nl + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            take(line, ++number);
        }
        // The open topic was never pushed to topics_, so its text is in the help file but it gets
        // no index entry.
        if (in_topic_)
            error(current_.line, "topic " + current_.key + " has no " + std::string(kEndMark) +
                                     " line before the end of the file");
        if (topics_.empty() && errors_ == 0)
            error(0, "no topics: a topic starts with a %key% line");
        // Each entry is two lines, the key and its decimal offset, ended by a bare newline even
        // when the help text uses CRLF. It is filled in even after errors; ok() tells the two
        // cases apart.
        for (const Topic &t : topics_)
            result_.ndx += t.key + "\n" + std::to_string(t.offset) + "\n";
        result_.topics = static_cast<int>(topics_.size());
        return std::move(result_);
    }

  private:
    void take(std::string_view line, int number) {
        // The whole line is dropped: it is neither written nor counted, and a marker on it has no
        // effect.
        if (line.find('\0') != std::string_view::npos) {
            error(number, "NUL byte in the line");
            return;
        }
        if (in_topic_)
            body_line(line, number);
        else
            outside_line(line, number);
    }

    void outside_line(std::string_view line, int number) {
        // A '#' starts a comment only here; inside a topic such a line is ordinary text.
        if (is_blank(line) || line.front() == '#') return; // spacing and comments
        if (line.front() != '%') {
            error(number, "text outside a topic (a topic starts with a %key% line)");
            return;
        }
        const std::string key(trim_right(line));
        if (topics_.size() == HELP_MAX_TOPICS) {
            // The index is full: nothing after this line can be used.
            error(number, "topic " + key + " is one too many: an index holds at most " +
                              std::to_string(HELP_MAX_TOPICS) +
                              " topics (the rest of the file is not read)");
            full_ = true;
            return;
        }
        // A bad key is reported but its topic is opened all the same, so its body is still checked
        // and does not bring a run of "text outside a topic" errors.
        check_key(key, number);
        // The key line must be written before the offset is taken, so that the offset points
        // behind it: a first topic "%a%" gets offset 4 with LF and 5 with CRLF.
        emit(key);
        current_ = Topic{key, number, result_.hlp.size()};
        in_topic_ = true;
        page_ = 1;
        page_lines_ = 0;
    }

    void check_key(const std::string &key, int number) {
        // The size test catches a lone "%", whose first character is also its last.
        if (key.size() < 2 || key.back() != '%')
            error(number, "key " + key + " does not end with '%'");
        if (static_cast<int>(key.size()) > kMaxKey)
            error(number, "key " + key + " is " + std::to_string(key.size()) +
                              " characters long; at most " + std::to_string(kMaxKey) +
                              " fit in the index");
        // Only finished topics are in the two maps, which covers all earlier ones, as a new key is
        // read only after the previous topic's end. The clash runs one way: an earlier "%a%b%"
        // hides a later "%a%", while the reverse order passes.
        if (const auto same = keys_.find(key); same != keys_.end()) {
            const Topic &t = topics_[same->second];
            error(number, "key " + key + " is already used at line " + std::to_string(t.line));
        } else if (const auto longer = prefixes_.find(key); longer != prefixes_.end()) {
            const Topic &t = topics_[longer->second];
            error(number, "key " + key + " would never be found: the earlier key " + t.key +
                              " (line " + std::to_string(t.line) + ") begins with it");
        }
    }

    // Notes a finished topic's key, and every shorter beginning of it, for the
    // checks of later keys: each is one look-up, however many topics came before.
    // Beginnings longer than the index's keys are not kept: a key that long is an
    // error of its own.
    void note_key(size_t index) {
        const std::string &key = topics_[index].key;
        // emplace keeps the entry already there, so messages about a repeated key or beginning
        // name the earliest topic that has it.
        keys_.emplace(key, index);
        for (size_t n = 1; n < key.size() && n <= static_cast<size_t>(kMaxKey); ++n)
            prefixes_.emplace(key.substr(0, n), index);
    }

    void body_line(std::string_view line, int number) {
        // A marker counts only at the very start of a line. Just the marker itself is written out,
        // so anything after it is dropped.
        if (line.starts_with(kEndMark)) {
            marker_rest(line, kEndMark, number);
            emit(kEndMark);
            // The topic must be in topics_ before note_key, which looks it up by index.
            topics_.push_back(current_);
            note_key(topics_.size() - 1);
            in_topic_ = false;
            return;
        }
        if (line.starts_with(kPageMark)) {
            marker_rest(line, kPageMark, number);
            emit(kPageMark);
            // Testing for equality reports the excess once per topic. The count goes up at the
            // mark itself, so a mark after the last allowed page is an error even if no text
            // follows.
            if (++page_ == HELP_MAX_PAGES + 1)
                error(number, "topic " + current_.key + " has more than " +
                                  std::to_string(HELP_MAX_PAGES) + " pages");
            page_lines_ = 0;
            return;
        }
        const std::string text = expand_tabs(line);
        // The width is measured after tab expansion and without the line ending.
        if (static_cast<int>(text.size()) > opt_.width)
            error(number, "line is " + std::to_string(text.size()) +
                              " characters wide; the help window shows " +
                              std::to_string(opt_.width));
        if (++page_lines_ == opt_.page_lines + 1)
            error(number, "page " + std::to_string(page_) + " of topic " + current_.key +
                              " has more than " + std::to_string(opt_.page_lines) +
                              " lines (end the page with a " + std::string(kPageMark) + " line)");
        if (!text.empty() && text.front() == '%')
            warning(number, "line starts with '%' inside topic " + current_.key + " (line " +
                                std::to_string(current_.line) + "); is its " +
                                std::string(kEndMark) + " line missing?");
        emit(text);
    }

    void marker_rest(std::string_view line, std::string_view mark, int number) {
        if (!is_blank(line.substr(mark.size())))
            warning(number, "text after " + std::string(mark) + " is not shown");
    }

    // All help text goes through here, line ending included, which keeps result_.hlp.size() equal
    // to the byte offset in the file. Writing the text out with newline translation would shift
    // every offset after the first line.
    void emit(std::string_view text) {
        result_.hlp += text;
        result_.hlp += eol_;
    }

    void error(int line, std::string msg) {
        ++errors_;
        result_.diags.push_back({file_, line, true, std::move(msg)});
    }
    void warning(int line, std::string msg) {
        result_.diags.push_back({file_, line, false, std::move(msg)});
    }

    const std::string file_;
    const Options opt_;
    const std::string eol_;
    Result result_;
    std::vector<Topic> topics_;
    std::unordered_map<std::string, size_t> keys_;     // finished keys: topic index
    std::unordered_map<std::string, size_t> prefixes_; // their shorter beginnings
    Topic current_;
    bool full_ = false; // the index is full: reading stopped
    bool in_topic_ = false;
    int page_ = 0;
    int page_lines_ = 0;
    int errors_ = 0;
};

} // namespace

// Warnings alone do not fail a compile.
bool Result::ok() const {
    return std::none_of(diags.begin(), diags.end(), [](const Diagnostic &d) { return d.error; });
}

Result compile_help(std::string_view source, const std::string &file, const Options &opt) {
    return Compiler(file, opt).run(source);
}

namespace {

// Control bytes of a source (an escape sequence in a key line, say) shown as \xNN,
// so that a diagnostic never acts on the terminal it is printed on.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // pass the < 0x20 test; as it is, UTF-8 text goes through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// Gives "file:12: error: text", or "file: error: text" when the line is 0, with no newline at the
// end.
std::string format_diagnostic(const Diagnostic &d) {
    std::string s = escaped(d.file);
    if (d.line > 0) {
        s += ':';
        s += std::to_string(d.line);
    }
    s += d.error ? ": error: " : ": warning: ";
    s += escaped(d.message);
    return s;
}

} // namespace winhelpc
