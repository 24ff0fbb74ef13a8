// family.h: programs started with system() on the parent's PC: the parent's screen
// kept for when a child ends badly, the children's process ids so that a parent
// ending by a signal ends them too, and whether the terminal's owner still holds it.
#ifndef WINLIB_PC_FAMILY_H
#define WINLIB_PC_FAMILY_H

#include <cstdint>

#include "pc/machine.h"

namespace pc {

constexpr int kMaxChildren = 16; // child programs running at once that are tracked
constexpr int kSavedScreens = 4; // levels of children whose parent's screen is kept
constexpr uint16_t kBdaVideoFirst = PC_BDA_VIDEO_MODE, kBdaVideoEnd = PC_BDA_PALETTE + 1;
constexpr uint16_t kBdaEgaFirst = PC_BDA_ROWS_MINUS1, kBdaEgaEnd = PC_BDA_DCC_INDEX + 1;

// The picture and video state a parent had when its child started: both text
// memories, the BIOS video data and the adapter registers.
struct SavedScreen {
    uint16_t child_psp; // the child it was kept for; 0 when the slot is free
    uint8_t blink, mode_control, colour_select;
    uint8_t bda_video[kBdaVideoEnd - kBdaVideoFirst];
    uint8_t bda_ega[kBdaEgaEnd - kBdaEgaFirst];
    uint8_t colour[PC_VIDEO_COLOUR_BYTES];
    uint8_t mono[PC_VIDEO_MONO_BYTES];
};

// The family's record in the shared mapping, reached through Machine::family_state.
struct FamilyState {
    int32_t owner_pid;              // the program that holds the terminal; 0 none
    uint8_t owner_holds;            // it holds it now (cleared as it gives it back)
    int32_t children[kMaxChildren]; // process ids of running child programs; 0 free
    SavedScreen saved[kSavedScreens];
};

// The machine's mapping goes away: the signal handler no longer looks into it.
void family_forget(Machine &m);
// A child program attached to its parent's PC: it notes its process id and keeps
// its parent's screen before it can draw over it.
void family_child_started(Machine &m);
// A child program ends through exit: a child that leaves windows open puts its
// parent's screen back; it takes its process id off the list.
void family_child_exits(Machine &m);
// The parent found that its child ended without exit (a crash, a kill): the
// parent's screen comes back as it was when the child started.
void family_child_lost(Machine &m);

// The program that takes the terminal notes itself as its owner; as it gives the
// terminal back (an exit, a signal) it notes that it no longer holds it.
void family_terminal_taken(Machine &m);
void family_terminal_given_back(Machine &m);
// For a child program: whether the program that took the terminal still holds it
// (a child in the background outlives its parent and must not draw any more).
// family_terminal_flag reads only the owner's flag; family_terminal_owner_holds
// also looks whether the owner's process still lives (one killed outright).
bool family_terminal_flag(Machine &m);
bool family_terminal_owner_holds(Machine &m);
// A child on the terminal watches, on a thread of its own, that the owner's
// process still lives, and ends within kOrphanWatchMs of the owner's end even if
// it never polls (it was started in the background, or attached after the owner
// had ended and so missed its SIGHUP). The thread reads no shared memory: only
// the process table. `status` is the exit status of such an end.
constexpr int kOrphanWatchMs = 100;
void family_watch_owner(Machine &m, int status);

// Async-signal-safe: sends `sig` to every running child program, then waits up
// to kChildEndWaitMs for them to end (the owner's handler, before it dies of `sig`).
constexpr int kChildEndWaitMs = 1000;
void family_end_children(int sig);

} // namespace pc

#endif
