// showkeys.h: key scripts for the parts of the show. Plain keys are delivered
// when the program waits for a key (and the screen is dumped then); `!` keys are
// typed while it runs, for menushow's counter loop, which never waits.
#ifndef DEMO_SHOWKEYS_H
#define DEMO_SHOWKEYS_H

#include <string>

namespace demo::keys {

// From the start to the quick-help menu: the note, the four waits of the tiled
// windows, the hundred windows (start, beep, ten raises, closing).
inline std::string window_show() {
    return "# note on pauses\nSpace\n"
           "# tiled windows: THREE, TWO, THREE, ONE on top\nSpace Space Space Space\n"
           "# the hundred: start, first beep, the bottom ten, closing\nSpace\nSpace\n"
           "Space Space Space Space Space Space Space Space Space Space\nSpace\n";
}

// The quick-help menu: topic 1, back, topic 2, back, leave.
inline std::string quick_help() {
    return "# quick help\nEnter Esc Down Enter Esc Esc\n";
}

// menushow started by the show: File Load (two messages), then File Exit, which
// warns twice of the unsaved data. The first '/' is typed during the show's
// pause before menushow starts, so an Esc ends that pause first.
inline std::string menushow_load_exit() {
    return "# menushow: load, then exit with the unsaved-data warning\n"
           "!Esc !\"/\" \"F\" \"L\" Space Space\n"
           "!\"/\" \"F\" \"x\" Space Space\n";
}

// The sample form filled in field by field; the state typed in lower case; a
// blank age refused once; the form accepted; the summary left.
inline std::string sample_form() {
    return "# sample form\n"
           "\"010291\" Enter \"123456\" Enter \"Ann Example\" Enter \"40 Cell Row\" Enter\n"
           "\"Springfield\" Enter \"ny\" Enter \"12345\" Enter \"5551234567\" Enter\n"
           "Enter Space \"42\" Enter\n"
           "Enter Space\n";
}

// The summary help topic, left at once.
inline std::string summary() {
    return "# summary help\nEsc\n";
}

inline std::string whole_show() {
    return window_show() + quick_help() + menushow_load_exit() + sample_form() + summary();
}

} // namespace demo::keys

#endif
