/* iomanip.h: the stream manipulators without std::, for DOS C++ programs. */
#ifndef WINLIB_DOS_IOMANIP_H
#define WINLIB_DOS_IOMANIP_H

#include <iomanip>

#include "iostream.h"

using std::resetiosflags;
using std::setbase;
using std::setfill;
using std::setiosflags;
using std::setprecision;
using std::setw;

#endif
