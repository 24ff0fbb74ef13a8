// bios_calls.cpp: the calls of bios.h: the keyboard (int 16h), the equipment
// list and memory size (the BIOS data area) and the timer count (int 1Ah).
#include "bios.h"
#include "winlib/pc.h"

namespace {

constexpr uint16_t kBiosData = 0x0040, kEquipmentWord = 0x10, kMemoryWord = 0x13;

REGS keyboard(uint8_t ah) {
    REGS r{};
    r.h.ah = ah;
    int86(0x16, &r, &r);
    return r;
}

} // namespace

extern "C" {

int bioskey(int cmd) {
    switch (cmd) {
    case _KEYBRD_READ:
    case _NKEYBRD_READ: return keyboard(uint8_t(cmd)).x.ax;
    case _KEYBRD_READY:
    case _NKEYBRD_READY: {
        REGS r = keyboard(uint8_t(cmd));
        if (r.x.zflag) return 0;
        return r.x.ax ? r.x.ax : -1; // a waiting Ctrl-Break reads as -1
    }
    case _KEYBRD_SHIFTSTATUS:
    case _NKEYBRD_SHIFTSTATUS: return keyboard(0x02).h.al;
    default: return 0;
    }
}

unsigned _bios_keybrd(unsigned cmd) {
    int k = bioskey(int(cmd));
    return k < 0 ? 0 : unsigned(k);
}

int biosequip(void) {
    return peekw(kBiosData, kEquipmentWord);
}

unsigned _bios_equiplist(void) {
    return peekw(kBiosData, kEquipmentWord);
}

int biosmemory(void) {
    return peekw(kBiosData, kMemoryWord);
}

unsigned _bios_memsize(void) {
    return peekw(kBiosData, kMemoryWord);
}

long biostime(int cmd, long newtime) {
    REGS r{};
    if (cmd == 1) {
        r.h.ah = 0x01;
        r.x.cx = uint16_t(uint32_t(newtime) >> 16);
        r.x.dx = uint16_t(newtime & 0xFFFF);
        int86(0x1A, &r, &r);
        return newtime;
    }
    r.h.ah = 0x00;
    int86(0x1A, &r, &r);
    return long(uint32_t(r.x.cx) << 16 | r.x.dx);
}
}
