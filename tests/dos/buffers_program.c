/* buffers_program.c: a program that hands its own buffers to the PC as DOS
 * programs did: a static message by DS from segread and FP_OFF, a local one by
 * FP_SEG and FP_OFF, and a local VBE information block, whose signature and
 * mode count it then prints. */
#include <conio.h>
#include <dos.h>
#include <string.h>

static char greeting[] = "static by segread$";

struct vbe_info {
    char signature[4];
    unsigned short version;
    unsigned short oem_off, oem_seg;
    unsigned char caps[4];
    unsigned short modes_off, modes_seg;
    unsigned char rest[238];
};

int main(void) {
    union REGS r;
    struct SREGS s;
    char local[] = " and local$";
    struct vbe_info info;
    unsigned short far *modes;
    int n = 0;
    clrscr();
    segread(&s);
    r.h.ah = 0x09;
    r.x.dx = FP_OFF(greeting);
    intdosx(&r, &r, &s);
    r.h.ah = 0x09;
    s.ds = FP_SEG(local);
    r.x.dx = FP_OFF(local);
    intdosx(&r, &r, &s);
    memset(&info, 0, sizeof info);
    r.x.ax = 0x4F00;
    s.es = FP_SEG(&info);
    r.x.di = FP_OFF(&info);
    int86x(0x10, &r, &r, &s);
    if (r.x.ax != 0x004F || memcmp(info.signature, "VESA", 4) != 0) {
        gotoxy(1, 3);
        cputs("VESA not detected");
    } else {
        modes = (unsigned short far *)MK_FP(info.modes_seg, info.modes_off);
        while (modes[n] != 0xFFFF && n < 100)
            ++n;
        gotoxy(1, 3);
        cprintf("VESA %d.%d with %d text modes", info.version >> 8, info.version & 0xFF, n);
    }
    getch();
    return 0;
}
