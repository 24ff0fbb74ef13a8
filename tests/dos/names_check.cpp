// names_check.cpp: the same program compiled as C++, where _GNU_SOURCE brings
// the C library's other meanings of these names into the headers.
#include "names_check.c"
