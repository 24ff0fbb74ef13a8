// A core header that stays in the core.
#include "pc/machine.h"
#include "winlib/pc_facts.h"
