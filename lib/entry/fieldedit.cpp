/* fieldedit.cpp: the template field editor wns_gfield: draws a prompt and a field,
 * lets the user edit it under the template's rules, hands back text and ending key. */
#include <algorithm>
#include <cstring>

#include "winlib/entry.h"
#include "entry/fieldline.h"
#include "entry/formslots.h"
#include "winlib/window.h"

int16_t fld_showonly = 0;
int16_t fld_escaped = 0;

void entry::reset_editor_settings() {
    fld_showonly = 0;
    fld_escaped = 0;
}

namespace {
constexpr int CH_ENTER = entry::RESULT_ENTER;
constexpr int CH_ESC = entry::RESULT_ESC;
constexpr int CH_BKSP = 8;
constexpr int CH_BELL = 0x07;
constexpr int FIRST_PRINTABLE = 0x20;
constexpr int LAST_PRINTABLE = 0x7E;
constexpr int CURSOR_MODE = 1; // the only cursor-shape mode the library uses

struct Shape {
    int start, end;
};
struct Shapes {
    Shape normal;  // set on every exit from editing
    Shape editing; // while the cursor is inside the field
    Shape full;    // a character was typed at the end of the field
};
constexpr Shapes MONO_SHAPES{{12, 13}, {7, 13}, {0, 7}};
constexpr Shapes COLOUR_SHAPES{{6, 7}, {4, 7}, {0, 4}};

void set_shape(Shape s) {
    wns_curshape(CURSOR_MODE, s.start, s.end);
}

bool is_template_char(char t) {
    switch (t) {
    case '#':
    case 'F':
    case 'f':
    case 'A':
    case 'a':
    case 'T':
    case 't':
    case 'U':
    case 'u':
    case 'L':
    case 'l':
    case 'X':
    case 'x': return true;
    default: return false;
    }
}
bool is_hidden(char t) {
    return t == 'X' || t == 'x';
}
bool is_digit(int c) {
    return c >= '0' && c <= '9';
}
bool is_printable(int c) {
    return c >= FIRST_PRINTABLE && c <= LAST_PRINTABLE;
}

// One editing call: the template, the two working lines and the cursor.
class FieldEditor {
  public:
    FieldEditor(WINDOW *wn, int row, int fcol, const char *tmpl, int len, int fill, int fattr)
        : wn_(wn), row_(row), fcol_(fcol), tmpl_(tmpl), len_(len), fill_(static_cast<char>(fill)),
          fattr_(fattr), shapes_(vid_class == VID_MONO ? MONO_SHAPES : COLOUR_SHAPES) {
        for (int i = 0; i < len_; ++i)
            mask_[i] = is_template_char(tmpl_[i]) ? fill_ : tmpl_[i];
        mask_[len_] = '\0';
        std::memcpy(edit_, mask_, static_cast<size_t>(len_) + 1);
    }
    ~FieldEditor() { entry::wipe(edit_, sizeof edit_); }
    FieldEditor(const FieldEditor &) = delete;
    FieldEditor &operator=(const FieldEditor &) = delete;

    void draw_mask() { wn_putsa(wn_, row_, fcol_, mask_, fattr_); }

    // Brings the caller's text to the template's length and merges it in.
    void merge(char *text) {
        const size_t have = strnlen(text, static_cast<size_t>(len_)); // reads no further
        for (size_t i = have; i < static_cast<size_t>(len_); ++i)
            text[i] = fill_;
        text[len_] = '\0';
        for (int i = 0; i < len_; ++i) {
            if (is_hidden(tmpl_[i]))
                edit_[i] = fill_; // an initial value is never shown or kept here
            else if (is_template_char(tmpl_[i]))
                edit_[i] = text[i] == ' ' ? fill_ : text[i];
        }
        draw_line();
    }

    int edit(const char *help);
    void finish(char *text);
    void normal_shape() const { set_shape(shapes_.normal); }

  private:
    bool editable(int p) const { return p >= 0 && p < len_ && mask_[p] == fill_; }
    bool at_end() const { return pos_ >= len_; }
    bool blank(int p) const { return edit_[p] == ' ' || edit_[p] == fill_; }
    bool word_start(int p) const { return p >= 1 && !blank(p) && blank(p - 1); }
    void clear_flags() { started_ = point_ = false; }

    // What position p shows: hidden positions keep showing the fill character.
    char shown(int p) const { return is_hidden(tmpl_[p]) ? fill_ : edit_[p]; }
    void show(int p) { wn_putca(wn_, row_, fcol_ + p, static_cast<uint8_t>(shown(p)), fattr_); }
    void draw_line() {
        char line[entry::LINE];
        for (int i = 0; i < len_; ++i)
            line[i] = shown(i);
        line[len_] = '\0';
        wn_putsa(wn_, row_, fcol_, line, fattr_);
    }
    void echo(int c) { wn_putca(wn_, row_, fcol_ + pos_, c, fattr_); }
    void store(int c) { edit_[pos_++] = static_cast<char>(c); }
    void refuse() {
        wns_tty(CH_BELL);
        wns_flushkey();
    }

    void move_left(bool erase);
    void word_left();
    void word_right();
    void remove();
    void insert();
    void enter(int c);
    void enter_number(int c);
    void decimal_point();
    void right_align();

    WINDOW *wn_;
    int row_, fcol_;
    const char *tmpl_;
    int len_;
    char fill_;
    int fattr_;
    Shapes shapes_;
    char mask_[entry::LINE];
    char edit_[entry::LINE];
    int pos_ = 0;
    bool started_ = false; // number started
    bool point_ = false;   // decimal point typed
};

int FieldEditor::edit(const char *help) {
    pos_ = 0;
    clear_flags();
    fld_escaped = 0;
    set_shape(shapes_.editing);
    for (;;) {
        while (pos_ < len_ && mask_[pos_] != fill_)
            ++pos_;
        wn_locate(wn_, row_, fcol_ + (at_end() && pos_ > 0 ? pos_ - 1 : pos_));
        const int key = wns_getkey() & 0xFFFF;
        const int c = key & 0xFF;
        if (key == static_cast<uint16_t>(help_key)) {
            wns_msgline(help); // shows nothing for an empty help text
            continue;
        }
        switch (key) {
        case KEY_RIGHT:
            if (!at_end()) ++pos_;
            continue;
        case KEY_HOME:
            pos_ = 0;
            clear_flags();
            set_shape(shapes_.editing);
            continue;
        case KEY_END: pos_ = len_ > 0 ? len_ - 1 : 0; continue;
        case KEY_CLEFT: word_left(); continue;
        case KEY_CRIGHT: word_right(); continue;
        case KEY_DEL: remove(); continue;
        case KEY_INS: insert(); continue;
        default: break;
        }
        if (c == CH_ENTER || c == CH_ESC) {
            fld_escaped = c == CH_ESC ? 1 : 0;
            return c;
        }
        if (key == KEY_TAB || key == KEY_STAB || key == KEY_UP || key == KEY_DOWN) return key;
        if (c == CH_BKSP || key == KEY_LEFT) {
            move_left(c == CH_BKSP);
        } else if (c == 0) {
            set_shape(shapes_.editing);
        } else if (at_end()) {
            set_shape(shapes_.full);
            refuse();
        } else {
            set_shape(shapes_.editing);
            enter(c);
        }
    }
}

void FieldEditor::move_left(bool erase) {
    if (pos_ == 0) {
        clear_flags();
        return;
    }
    int p = pos_;
    while (p > 0) {
        --p;
        if (p == 0) clear_flags();
        if (editable(p)) break;
    }
    if (editable(p)) {
        pos_ = p;
        if (erase) {
            edit_[p] = fill_;
            show(p);
        }
    }
    set_shape(shapes_.editing);
}

void FieldEditor::word_left() {
    if (pos_ == 0) return;
    for (int p = pos_ - 1; p >= 1; --p) {
        if (word_start(p)) {
            pos_ = p;
            return;
        }
    }
    pos_ = 0;
    clear_flags();
    set_shape(shapes_.editing);
}

void FieldEditor::word_right() {
    const int last = len_ - 1;
    if (pos_ + 1 > last) return;
    for (int p = pos_ + 1; p <= last - 1; ++p) {
        if (word_start(p)) {
            pos_ = p;
            return;
        }
    }
    pos_ = last;
}

void FieldEditor::remove() {
    if (at_end()) {
        if (editable(len_ - 1)) {
            edit_[len_ - 1] = fill_;
            show(len_ - 1);
            pos_ = len_ - 1;
        }
        return;
    }
    int p = pos_;
    for (;;) {
        int q = p + 1;
        while (q < len_ && !editable(q))
            ++q;
        if (q >= len_) break;
        edit_[p] = edit_[q];
        show(p);
        p = q;
    }
    edit_[p] = fill_;
    show(p);
}

void FieldEditor::insert() {
    if (at_end()) {
        if (len_ == 0) return;
        pos_ = len_ - 1;
    }
    // The cursor may now rest on a trailing literal: there is no gap to open.
    if (!editable(pos_)) return;
    int last = len_ - 1;
    while (!editable(last))
        --last;
    // From the right-hand end, each editable position takes the one on its left.
    for (int p = last; p > pos_;) {
        int q = p - 1;
        while (!editable(q))
            --q;
        edit_[p] = edit_[q];
        show(p);
        p = q;
    }
    edit_[pos_] = ' ';
    show(pos_);
}

void FieldEditor::enter(int c) {
    switch (tmpl_[pos_]) {
    case 'X':
    case 'x': store(c); return;
    case 'A':
    case 'a':
        echo(c);
        store(c);
        return;
    case 'T':
    case 't':
    case 'U':
    case 'u':
    case 'L':
    case 'l': {
        if (!is_printable(c)) {
            refuse();
            return;
        }
        const char t = tmpl_[pos_];
        if ((t == 'U' || t == 'u') && c >= 'a' && c <= 'z') c -= 'a' - 'A';
        if ((t == 'L' || t == 'l') && c >= 'A' && c <= 'Z') c += 'a' - 'A';
        echo(c);
        store(c);
        return;
    }
    case 'F':
    case 'f':
        if (c == '.' && !point_) {
            decimal_point();
            return;
        }
        enter_number(c);
        return;
    case '#': enter_number(c); return;
    default: refuse(); return; // a literal that equals the fill character
    }
}

void FieldEditor::enter_number(int c) {
    if (c == ' ') {
        if (started_)
            refuse();
        else
            ++pos_;
    } else if (c == '+' || c == '-') {
        if (started_) {
            refuse();
            return;
        }
        started_ = true;
        echo(c);
        store(c);
    } else if (is_digit(c)) {
        started_ = true;
        echo(c);
        store(c);
    } else {
        refuse();
    }
}

// '.' in a real field: what stands left of the cursor moves up against the point.
void FieldEditor::decimal_point() {
    point_ = true;
    const int d = wns_instr(tmpl_, ".", 0);
    if (d < 0 || d - 1 < pos_) {
        refuse();
        return;
    }
    const int shift = d - pos_;
    for (int k = pos_ - 1; k >= 0; --k)
        edit_[k + shift] = edit_[k];
    for (int k = 0; k < shift && k < d; ++k)
        edit_[k] = fill_;
    for (int k = 0; k < d; ++k) // literals keep their place
        if (!is_template_char(tmpl_[k])) edit_[k] = tmpl_[k];
    pos_ = d;
    draw_line();
}

// A field of nothing but '#': what was typed from the left moves to the right end.
void FieldEditor::right_align() {
    if (len_ <= 0) return;
    for (int i = 0; i < len_; ++i)
        if (tmpl_[i] != '#') return;
    const char *first_fill = static_cast<const char *>(std::memchr(edit_, fill_, len_));
    const int f = first_fill ? static_cast<int>(first_fill - edit_) : 0;
    if (f >= 1) {
        std::memmove(edit_ + len_ - f, edit_, static_cast<size_t>(f));
        std::memset(edit_, fill_, static_cast<size_t>(len_ - f));
    }
    draw_line();
}

void FieldEditor::finish(char *text) {
    right_align();
    for (int i = 0; i < len_; ++i)
        if (edit_[i] == fill_) edit_[i] = ' ';
    std::memcpy(text, edit_, static_cast<size_t>(len_) + 1);
}
} // namespace

extern "C" int wns_gfield(WINDOW *wn, int row, int col, const char *prompt, const char *tmpl,
                          int fill, int fattr, char *text, const char *help) {
    if (!tmpl || !text) return 0;
    const size_t len = strnlen(tmpl, entry::LINE);
    if (len > static_cast<size_t>(entry::MAX_TEMPLATE)) return 0; // beyond the working lines
    if (!prompt) prompt = "";
    wns_vidseg();
    if (!wn_activate(wn)) return 0;
    // The prompt starts on an interior row, at a column from 0 to the width; the
    // sum with the prompt's length is formed only then.
    if (row < 0 || row >= wn->height || col < 0 || col > wn->width) return 0;

    const int16_t old_sync = wn->sync;
    int16_t cur_row = 0, cur_col = 0;
    wns_getcur(wn->page, &cur_row, &cur_col);
    wn_sync(wn, 1);

    // What lies past the right edge is never shown: a longer prompt counts as the width.
    const int fcol = col + static_cast<int>(std::min<size_t>(std::strlen(prompt), wn->width));
    FieldEditor ed(wn, row, fcol, tmpl, static_cast<int>(len), fill & 0xFF, fattr);
    wn_putsa(wn, row, col, prompt, wn->atrib);
    ed.draw_mask();
    if (text[0] != '\0') ed.merge(text);
    if (fld_showonly) return FLD_SHOWN;

    const int result = ed.edit(help);
    ed.finish(text);
    wn_sync(wn, old_sync);
    wns_cursor(wn->page, cur_row, cur_col);
    ed.normal_shape();
    return result;
}
