// showtmux.h: a real terminal for the show: a private tmux server with one pane of
// a given size, keys sent as a user types them, the pane read back as text or cell
// by cell (code page 437 characters and the terminal's pens), and its bells counted.
#ifndef DEMO_SHOWTMUX_H
#define DEMO_SHOWTMUX_H

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

#include "showrun.h"

namespace demo {

std::string shell_quote(const std::string &s);
// Runs a command and returns its standard output.
std::string command_output(const std::string &cmd, int *status = nullptr);
std::vector<std::string> lines_of(const std::string &pane);

// One cell of the pane: its character (code page 437) and the pen it was drawn
// with, as the terminal's SGR parameters say it (colours as tmux keeps them).
struct PaneCell {
    char ch = ' ';
    std::string fg = "default", bg = "default";
    std::string flags; // "b" bold, "d" dim, "i" italics, "u" underline, "k" blink, "r" reverse
};
using PaneCells = std::vector<std::vector<PaneCell>>;

// Parses `capture-pane -e -N -p` output (SGR sequences carried across rows).
PaneCells parse_pane(const std::string &captured);

class Tmux {
  public:
    explicit Tmux(int rows = kRows, int cols = kCols);
    ~Tmux();
    Tmux(const Tmux &) = delete;
    Tmux &operator=(const Tmux &) = delete;

    bool start(const std::string &shell_command);
    std::string capture();
    PaneCells capture_cells();
    // A pane variable (`#{cursor_x}`, `#{alternate_on}`...).
    std::string display(const std::string &format);
    void keys(const std::string &tmux_keys);
    // The bells the pane has rung so far.
    int bells();
    // Waits until the pane shows all the texts; returns the pane then.
    std::string wait_for(std::initializer_list<std::string> texts,
                         std::chrono::seconds limit = std::chrono::seconds(40));
    // Ends a timed pause that shows `text`, unless the show has already moved on
    // to `next` (an Esc then would reach a later step).
    void skip_pause(const std::string &text, const std::string &next);

  private:
    std::string base() const;
    TempDir conf_; // the configuration, the bell count and the server's socket
    std::string socket_;
    int rows_, cols_;
};

} // namespace demo

#endif
