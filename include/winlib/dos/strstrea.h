/* strstrea.h: the character-array streams (istrstream, ostrstream, strstream)
 * without std::, under the DOS file name of strstream.h. */
#ifndef WINLIB_DOS_STRSTREA_H
#define WINLIB_DOS_STRSTREA_H

#include <strstream>

#include "iostream.h"

using std::istrstream;
using std::ostrstream;
using std::strstream;
using std::strstreambuf;

#endif
