// A core file that reaches into two back ends and the host: three crossings.
#include "pc/machine.h"
#include "pc/term/tty.h"
#include "headless/key_script.h"
  #  include "pc/host/shared_layout.h"
#include "pc/bios_video.h"
