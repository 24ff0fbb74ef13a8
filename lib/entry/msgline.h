/* msgline.h: the one-line window on the bottom screen row that the field messages
 * and the form driver's accept prompt are shown in until a key is pressed. */
#ifndef WINLIB_MSGLINE_H
#define WINLIB_MSGLINE_H

namespace entry {
// Shows the len characters of text on the bottom row, waits for a key and closes
// the window again. False (no key read) when the window cannot be opened.
bool bottom_line(const char *text, int len, int *key);
} // namespace entry

#endif
