/* main.cpp: winshow, the window show: a timed, mostly unattended tour of the
 * library from the title boxes to the closing screen. Arguments: one or more
 * switch the snow check on, two or more also send all output through the BIOS. */
#include "fit_terminal.h"
#include "tool_options.h"
#include "winlib/pc.h"
#include "winshow.h"

int16_t bkcolor = 1;

namespace {
constexpr const char *usage =
    "usage: winshow [X [Y]]\n"
    "  the window show; one argument or more checks for snow, two or more\n"
    "  also send all screen output through the BIOS (the arguments' text is\n"
    "  not read)\n"
    "       winshow --help | --version\n";
} // namespace

int main(int argc, char **argv) {
    // --help and --version answer and end; any other arguments are counted as they are.
    if (answer_tool_options(argc, argv, "winshow", usage)) return 0;
    find_show_files(); // before the PC starts: it may change the current folder
    pc_speed("pc");    // the show's timing was made for the PC: its motion is seen
    int args = argc - 1;
    if (args >= 2) direct_video = 0;
    if (args >= 1) wn_snowck(1);
    wn_init();
    fit_terminal_at_start(); // every scene is laid out for the screen's size
    if (vid_class == VID_MONO) bkcolor = 0;

    show_titles();
    WINDOW *main_win = show_main_window();
    WINDOW *out = show_output_window();
    show_tiled();
    show_hundred(out);
    retrace_mode = 8; // the whole block in one vertical retrace
    show_finale(main_win, out);
    return 0;
}
