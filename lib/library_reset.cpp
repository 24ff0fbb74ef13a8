// library_reset.cpp: the library's reset, layer by layer from the top down.
#include "library_reset.h"

#include "entry/formslots.h"
#include "help/help_state.h"
#include "mouse/mouse_internal.h"
#include "screen/screenhw.h"
#include "window/window_internal.h"

namespace winlib {

void reset_library() {
    help::reset_layer();
    entry::reset_layer();
    wn_detail::drop_all_windows();
    wn_detail::reset_timing();
    mo::reset_layer();
    wns::reset_layer();
}

} // namespace winlib
