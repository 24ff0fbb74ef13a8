/* pc_facts.h: the fixed numbers of the PC that the emulation and the library above it
 * share: segments, ports and their bits, BIOS data area offsets, page sizes, interrupt
 * numbers, key codes and box characters. Each is written here once; C and C++. */
#ifndef WINLIB_PC_FACTS_H
#define WINLIB_PC_FACTS_H

/* ---- Memory ---- */
#define PC_MEMORY_BYTES 0x100000       /* the 1 MiB real-mode address space */
#define PC_SEG_CONVENTIONAL_TOP 0xA000 /* conventional memory ends at 640 KiB */

/* ---- Segments and video memory ---- */
#define PC_SEG_BDA 0x0040            /* the BIOS data area */
#define PC_SEG_MONO 0xB000           /* monochrome text memory, one page */
#define PC_SEG_COLOUR 0xB800         /* colour text memory */
#define PC_VIDEO_MONO_BYTES 0x1000   /* monochrome adapter memory */
#define PC_VIDEO_COLOUR_BYTES 0x8000 /* colour text memory at B800h */
#define PC_PAGE_BYTES_25 0x1000      /* the page size of every 25-row text mode */
#define PC_MAX_PAGES 8               /* display pages the BIOS keeps a cursor for */
#define PC_MODE_MONO 7               /* the monochrome text mode */
#define PC_MODE_CO80 3               /* 80 x 25 colour text */

/* ---- The timer ---- */
#define PC_TICKS_PER_DAY 0x1800B0UL /* 1573040 ticks of 18.2065 Hz from midnight to midnight */

/* ---- Interrupts ---- */
#define PC_INT_VIDEO 0x10
#define PC_INT_KEYBOARD 0x16
#define PC_INT_TIMER_IRQ 0x08    /* the timer chip's tick, 18.2 a second */
#define PC_INT_KEYBOARD_IRQ 0x09 /* the keyboard controller: a make or break code */
#define PC_INT_SYSTEM 0x15       /* the AT BIOS system services (joystick, waits) */
#define PC_INT_TIMER 0x1A
#define PC_INT_DOS 0x21
#define PC_INT_MOUSE 0x33

/* ---- Adapter ports and their bits ---- */
#define PC_PORT_KBD_DATA 0x60       /* keyboard controller: the last scan code */
#define PC_PORT_COLOUR_CRTC 0x3D4   /* CRT controller index, colour */
#define PC_PORT_COLOUR_MODE 0x3D8   /* mode control */
#define PC_PORT_COLOUR_SELECT 0x3D9 /* colour select: bits 0-3 border in text modes */
#define PC_PORT_COLOUR_STATUS 0x3DA /* status: retrace bits */
#define PC_PORT_MONO_CRTC 0x3B4
#define PC_PORT_MONO_MODE 0x3B8
#define PC_PORT_MONO_STATUS 0x3BA
#define PC_STATUS_RETRACE 0x01       /* display not drawing (horizontal or vertical) */
#define PC_STATUS_VRETRACE 0x08      /* vertical retrace in progress */
#define PC_MODECTL_VIDEO_ENABLE 0x08 /* mode control bit 3: the adapter sends a picture */
#define PC_MODECTL_BLINK 0x20        /* mode control bit 5: attribute bit 7 blinks */
#define PC_MODECTL_TEXT80 0x29       /* 80-column colour text, video on, blink on */

/* ---- BIOS data area offsets (segment 0040h) ---- */
#define PC_BDA_EQUIPMENT 0x10      /* word: equipment list (bits 4-5 initial video) */
#define PC_BDA_MEMORY_KB 0x13      /* word: conventional memory in KiB */
#define PC_BDA_KBD_FLAGS 0x17      /* byte: shift flags */
#define PC_BDA_KBD_FLAGS2 0x18     /* byte: keys held (left Ctrl, left Alt, SysRq, locks) */
#define PC_BDA_KBD_HEAD 0x1A       /* word: offset of the next key to read */
#define PC_BDA_KBD_TAIL 0x1C       /* word: offset where the next key goes */
#define PC_BDA_KBD_BUFFER 0x1E     /* 16 words: the type-ahead ring (15 keys usable) */
#define PC_BDA_KBD_BUFFER_END 0x3E /* one past the ring */
#define PC_BDA_VIDEO_MODE 0x49     /* byte */
#define PC_BDA_COLUMNS 0x4A        /* word */
#define PC_BDA_PAGE_SIZE 0x4C      /* word: bytes of one display page */
#define PC_BDA_PAGE_START 0x4E     /* word: offset of the active page in video memory */
#define PC_BDA_CURSOR_POS 0x50     /* 8 words: low byte column, high byte row, per page */
#define PC_BDA_CURSOR_SHAPE 0x60   /* word: low byte end line, high byte start line */
#define PC_BDA_ACTIVE_PAGE 0x62    /* byte */
#define PC_BDA_CRTC_PORT 0x63      /* word: 3D4h colour, 3B4h mono */
#define PC_BDA_MODE_CONTROL 0x65   /* byte: last value of the mode control register */
#define PC_BDA_PALETTE 0x66        /* byte: last value of the colour select register */
#define PC_BDA_TICKS 0x6C          /* dword: timer ticks since midnight */
#define PC_BDA_MIDNIGHT 0x70       /* byte: set when the count passed midnight */
#define PC_BDA_KBD_START 0x80      /* word: ring start offset */
#define PC_BDA_KBD_END 0x82        /* word: ring end offset */
#define PC_BDA_ROWS_MINUS1 0x84    /* byte: rows on the screen minus one (EGA/VGA) */
#define PC_BDA_CHAR_HEIGHT 0x85    /* word: scan lines per character */
#define PC_BDA_VIDEO_CTL 0x87      /* byte: EGA/VGA control (bit 7 no clear, 5-6 memory) */
#define PC_BDA_VIDEO_SWITCHES 0x88 /* byte: EGA/VGA feature bits and switches */
#define PC_BDA_VGA_FLAGS 0x89      /* byte: VGA flags (scan lines, palette, grey, mono) */
#define PC_BDA_DCC_INDEX 0x8A      /* byte: index into the display combination table */
#define PC_BDA_KBD_FLAGS3 0x96     /* byte: keyboard type (bit 4 enhanced), right Ctrl/Alt */
#define PC_BDA_BYTES 0x100         /* the data area's extent */

/* ---- Key codes: scan code x 256 + character ---- */
#define PC_KEY_ESC 0x011B
#define PC_KEY_ENTER 0x1C0D
#define PC_KEY_TAB 0x0F09
#define PC_KEY_STAB 0x0F00
#define PC_KEY_BKSP 0x0E08
#define PC_KEY_SPACE 0x3920
#define PC_KEY_UP 0x4800
#define PC_KEY_DOWN 0x5000
#define PC_KEY_LEFT 0x4B00
#define PC_KEY_RIGHT 0x4D00
#define PC_KEY_HOME 0x4700
#define PC_KEY_END 0x4F00
#define PC_KEY_PGUP 0x4900
#define PC_KEY_PGDN 0x5100
#define PC_KEY_INS 0x5200
#define PC_KEY_DEL 0x5300
#define PC_KEY_CLEFT 0x7300
#define PC_KEY_CRIGHT 0x7400
#define PC_KEY_CTRL_C 0x2E03
#define PC_KEY_F1 0x3B00
#define PC_KEY_F2 0x3C00
#define PC_KEY_F3 0x3D00
#define PC_KEY_F4 0x3E00
#define PC_KEY_F5 0x3F00
#define PC_KEY_F6 0x4000
#define PC_KEY_F7 0x4100
#define PC_KEY_F8 0x4200
#define PC_KEY_F9 0x4300
#define PC_KEY_F10 0x4400
#define PC_KEY_F11 0x8500
#define PC_KEY_F12 0x8600

/* ---- Box characters of code page 437, in the order upper-left, upper-right,
 * horizontal, vertical, lower-left, lower-right ---- */
#define PC_BOX_SINGLE                                                                              \
    { 0xDA, 0xBF, 0xC4, 0xB3, 0xC0, 0xD9 }
#define PC_BOX_DOUBLE                                                                              \
    { 0xC9, 0xBB, 0xCD, 0xBA, 0xC8, 0xBC }

#endif
