// windows_probe.h: how the PC asks the window layer whether windows are open, so
// that a child program ending with windows open gets its parent's screen put back.
#ifndef WINLIB_PC_WINDOWS_PROBE_H
#define WINLIB_PC_WINDOWS_PROBE_H

// The window layer names its test (nonzero: some windows are open) once it opens one.
extern "C" void pc_windows_probe(int (*open_windows)(void));

#endif
