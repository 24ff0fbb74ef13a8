/* fstream.h: the file streams without std::, for DOS C++ programs. */
#ifndef WINLIB_DOS_FSTREAM_H
#define WINLIB_DOS_FSTREAM_H

#include <fstream>

#include "iostream.h"

using std::filebuf;
using std::fstream;
using std::ifstream;
using std::ofstream;

#endif
