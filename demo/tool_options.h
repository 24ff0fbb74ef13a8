/* tool_options.h: the demonstrations' --help and --version: the first of them on
 * the command line prints the program's usage or its name and winlib's version. */
#ifndef DEMO_TOOL_OPTIONS_H
#define DEMO_TOOL_OPTIONS_H

#include <stdio.h>
#include <string.h>

#include "winlib/winlib_version.h"

/* True when an argument was --help or --version and has been answered. */
static inline int answer_tool_options(int argc, char **argv, const char *name, const char *usage) {
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--help") == 0) {
            fputs(usage, stdout);
            return 1;
        }
        if (strcmp(argv[i], "--version") == 0) {
            printf("%s (winlib) %s\n", name, WINLIB_VERSION_STRING);
            return 1;
        }
    }
    return 0;
}

#endif
