/* winlib.h: the whole library in one include. */
#ifndef WINLIB_H
#define WINLIB_H

#include "winlib/winlib_version.h"
#include "screen.h"
#include "window.h"
#include "menu.h"
#include "entry.h"
#include "help.h"
#include "mouse.h"

#endif
