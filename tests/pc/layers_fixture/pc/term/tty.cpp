// A back end that includes the core (allowed) and the host (a crossing).
#include "pc/machine.h"
#include "pc/host/pctest.h"
