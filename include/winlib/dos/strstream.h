/* strstream.h: the same as strstrea.h, under its long name. */
#include "strstrea.h"
