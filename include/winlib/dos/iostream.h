/* iostream.h: the C++ streams under their names from before the standard
 * library's namespace (cout, cin, cerr, endl ... without std::), for DOS C++
 * programs. Standard output and input are the DOS console, as for printf. */
#ifndef WINLIB_DOS_IOSTREAM_H
#define WINLIB_DOS_IOSTREAM_H

#include <iostream>

#include "dos_keywords.h"

using std::cerr;
using std::cin;
using std::clog;
using std::cout;
using std::dec;
using std::endl;
using std::ends;
using std::flush;
using std::hex;
using std::ios;
using std::iostream;
using std::istream;
using std::oct;
using std::ostream;
using std::streambuf;
using std::ws;

#endif
