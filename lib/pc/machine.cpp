// machine.cpp: the machine's own operations that need no display: the BIOS data
// area's words, the adapter class, polls, and reclaiming the PC from a crashed child.
#include "pc/machine.h"

#include "pc/dos_console.h"
#include "pc/dos_memory.h"
#include "pc/family.h"
#include "pc/irq.h"
#include "pc/mouse_driver.h"

namespace pc {

void Machine::reclaim_children() {
    if (dos_state().current_psp == own_psp_) return;
    // A child program ended without cleaning up after itself (it crashed):
    // put the screen back, free what it held and take the PC back.
    family_child_lost(*this);
    free_blocks_of(uint16_t(own_psp_ + 1));
    dos_state().current_psp = own_psp_;
}

uint16_t Machine::bda_word(uint16_t off) const {
    return uint16_t(memory_[bda::kLinear + off] | (memory_[bda::kLinear + 1 + off] << 8));
}

uint32_t Machine::bda_dword(uint16_t off) const {
    return uint32_t(bda_word(off)) | (uint32_t(bda_word(uint16_t(off + 2))) << 16);
}

void Machine::set_bda_word(uint16_t off, uint16_t v) {
    memory_[bda::kLinear + off] = uint8_t(v & 0xFF);
    memory_[bda::kLinear + 1 + off] = uint8_t(v >> 8);
}

bool Machine::is_ega_class() const {
    Adapter a = adapter_;
    return a == Adapter::vga || a == Adapter::ega || a == Adapter::bw;
}

void Machine::poll(PollKind kind) {
    IrqHold hold;
    reclaim_children();
    backend_->poll(kind);
    mouse_poll(*this);
    update_ticks();
    dos_console_poll(*this);
    irq_deliver_pending(*this);
}

} // namespace pc
