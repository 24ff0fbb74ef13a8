// ports.h: the state of the adapter's ports and of the processor's interrupt flag.
#ifndef WINLIB_PC_PORTS_H
#define WINLIB_PC_PORTS_H

#include <cstdint>

namespace pc {

struct PortState {
    uint8_t interrupts_on;     // the interrupt flag (pc_disable, pc_enable)
    uint8_t status_phase_high; // last status read had the vertical retrace bit set
    uint32_t status_reads;     // reads of the status port, drives the retrace bits
};

} // namespace pc

#endif
