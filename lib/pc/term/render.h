// render.h: the renderer: keeps what the terminal shows and turns each new
// picture of the emulated screen into the fewest bytes that make it show that.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/term/colors.h"
#include "pc/term/row_diff.h"
#include "pc/term/term_profile.h"

namespace pc::term {

enum class CursorShape : uint8_t { Hidden, Underline, Block };

// Terminal cursor for the BIOS cursor shape (start and end scan lines as set
// by INT 10h AH=01h): bit 5 of the start line or a start below the end means
// no cursor; up to three lines is an underline, taller shapes a block.
CursorShape cursor_shape(uint8_t start, uint8_t end);

// One picture of the emulated screen.
struct Picture {
    int rows = 25, cols = 80;
    const uint16_t *cells = nullptr;    // rows x cols, character + 256 x attribute
    int cursor_row = 0, cursor_col = 0; // off the screen hides the cursor
    CursorShape cursor = CursorShape::Underline;
    uint8_t border = 0; // PC colour around a picture smaller than the terminal
};

class Renderer {
  public:
    explicit Renderer(TermCaps caps = {}) : caps_(caps) {}

    // The terminal's size; the next frame repaints everything.
    void resize(int rows, int cols);
    // Forget what the terminal shows (after a child program, a suspension, or
    // when asked): the next frame repaints everything.
    void invalidate();

    // Appends to `out` the bytes that make the terminal show `p` (changed cells,
    // then the cursor), as one synchronized update; appends nothing when the
    // terminal shows it already (or when `p` has no cells).
    void frame(const Picture &p, const Look &look, std::string &out);

    // The one-line notice shown when the terminal is smaller than the picture.
    static std::string small_notice(int term_rows, int term_cols, int rows, int cols);

  private:
    // The part of a picture the terminal shows: all of it, or when the terminal is
    // smaller (`small`), what fits above the one-line notice.
    struct Area {
        bool small;
        int rows, cols;
    };
    Area area_of(const Picture &p) const;
    void set_look(const Look &look);
    void full_repaint(const Picture &p, std::string &out);
    void paint_border(const Picture &p, const Pen &border, std::string &out);
    void paint_notice(const Picture &p, std::string &out);
    // A span of one attribute, to be written in the order that costs least.
    struct Piece {
        int row;
        Span span;
        Pen pen;
        bool done = false;
        int next_same = -1; // the next piece in the same pen
    };
    struct PenChain {
        Pen pen;
        int first, last; // pieces in this pen: the first not yet written, the last
    };
    void add_pieces(int r, const uint16_t *row);
    int cost_of(const Piece &k, const uint16_t *row);
    int pieces_in_pen(size_t *found);
    void emit_pieces(const Picture &p, std::string &out);
    void emit_span(int r, const uint16_t *row, const Span &s, std::string &out);
    void show_cursor(const Picture &p, const Area &a, std::string &out);
    void move_to(int r, int c, const uint16_t *row, std::string &out);
    int rewrite_cost(const uint16_t *row, int from, int to) const;
    void put_cell(uint16_t cell, int c, std::string &out);
    int repeat(const uint16_t *row, int c, int to, std::string &out);
    void set_pen(const Pen &pen, std::string &out);
    void reset_pen(std::string &out); // all attributes off: the pen is known again

    TermCaps caps_;
    int trows_ = 25, tcols_ = 80;
    bool full_ = true;
    Look look_{};
    bool look_set_ = false;
    CellLook cells_;
    uint8_t border_ = 0;
    int prows_ = 0, pcols_ = 0;
    std::vector<uint16_t> shown_;
    std::vector<Span> spans_;
    std::vector<Piece> pieces_;
    std::vector<PenChain> chains_;
    std::string scratch_;
    Pen pen_{};
    bool pen_known_ = false;
    Pen base_{};            // pen of the blanks a full repaint starts from
    int cr_ = -1, cc_ = -1; // terminal cursor; -1 when not known
    int vis_ = -1;          // terminal cursor visibility: -1 unknown, 0, 1
    CursorShape shape_ = CursorShape::Hidden;
    bool shape_known_ = false;
};

} // namespace pc::term
