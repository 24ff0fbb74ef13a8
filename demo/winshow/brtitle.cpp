/* brtitle.cpp: titles in the bright form of a window's border colour: the
 * intensity bit is set on the border attribute only while the title is drawn. */
#include "winshow.h"

namespace {
constexpr int16_t intensity_bit = 0x08;
}

void bright_title(WINDOW *w, const char *title) {
    w->batrib = static_cast<int16_t>(w->batrib | intensity_bit);
    wn_title(w, title);
    w->batrib = static_cast<int16_t>(w->batrib & ~intensity_bit);
}
