// The host includes both sides.
#include "pc/machine.h"
#include "pc/term/tty.h"
