// ports.cpp: the adapter's I/O ports (3DAh status with retrace bits that come and
// go, 3D8h mode control, 3D9h colour select, their 3Bxh mono twins) and the
// processor's interrupt flag.
#include "pc/bios_video.h"
#include "pc/irq.h"
#include "pc/machine.h"
#include "pc/pacing.h"
#include "pc/ports.h"
#include "pc/video_graphics.h"

namespace pc {
namespace {

constexpr uint32_t kReadsPerFrame = 128; // counted mode: a frame every 128 reads
constexpr uint32_t kReadsInVertical = 6;
constexpr uint64_t kFrameUs = 16683; // 59.94 Hz
constexpr uint64_t kVerticalUs = 1250;
constexpr uint64_t kLineUs = 64;
constexpr uint64_t kHorizontalUs = 12;

} // namespace

uint8_t Machine::status_bits() {
    PortState &ps = port_state();
    uint8_t bits;
    // On a paced PC the retrace follows the clock on every adapter, as the tick count does.
    if ((adapter_ == Adapter::cga && backend_->realtime_retrace()) || pacing::paced()) {
        uint64_t t = backend_->now_us();
        bool vertical = t % kFrameUs < kVerticalUs;
        bits = vertical ? PC_STATUS_VRETRACE | PC_STATUS_RETRACE
                        : (t % kLineUs < kHorizontalUs ? PC_STATUS_RETRACE : 0);
    } else {
        uint32_t n = ps.status_reads++;
        bool vertical = n % kReadsPerFrame < kReadsInVertical;
        bits = vertical ? PC_STATUS_VRETRACE | PC_STATUS_RETRACE : (n & 1 ? PC_STATUS_RETRACE : 0);
    }
    bool rising = (bits & PC_STATUS_VRETRACE) && !ps.status_phase_high;
    ps.status_phase_high = (bits & PC_STATUS_VRETRACE) ? 1 : 0;
    if (rising) backend_->vertical_retrace();
    return bits;
}

int Machine::read_port(unsigned p) {
    const VideoState &v = video_state();
    bool mono = adapter_ == Adapter::mono;
    if (int g = 0; video::graphics_port_read(*this, p, g)) return g;
    // The status port follows the CRT controller's address: 3BAh in mode 7 (on a
    // VGA too), 3DAh in the colour modes.
    bool mono_status = bda_word(PC_BDA_CRTC_PORT) == PC_PORT_MONO_CRTC;
    switch (p) {
    case PC_PORT_COLOUR_STATUS: return mono_status ? 0xFF : status_bits();
    case PC_PORT_MONO_STATUS: return mono_status ? status_bits() : 0xFF;
    case PC_PORT_COLOUR_MODE: return mono ? 0xFF : v.mode_control;
    case PC_PORT_COLOUR_SELECT: return mono ? 0xFF : v.colour_select;
    case PC_PORT_KBD_DATA: return irq_port60();
    default: return 0xFF;
    }
}

void Machine::write_port(unsigned p, int value) {
    VideoState &vs = video_state();
    bool mono = adapter_ == Adapter::mono;
    uint8_t v = uint8_t(value);
    if (video::graphics_port_write(*this, p, v)) return;
    switch (p) {
    case PC_PORT_COLOUR_MODE:
        if (mono) break;
        vs.mode_control = v;
        set_bda_byte(PC_BDA_MODE_CONTROL, v);
        if (adapter_ == Adapter::cga) vs.blink = (v & PC_MODECTL_BLINK) ? 1 : 0;
        break;
    case PC_PORT_COLOUR_SELECT:
        if (mono) break;
        vs.colour_select = v;
        set_bda_byte(PC_BDA_PALETTE, v);
        break;
    case PC_PORT_MONO_MODE:
        if (mono) vs.mode_control = v | PC_MODECTL_VIDEO_ENABLE;
        break;
    default: break;
    }
}

} // namespace pc

extern "C" {

int inp(unsigned port) {
    pc::IrqHold hold;
    pc::Machine &m = pc::Machine::get();
    if (pc::pacing::paced()) pc::pacing::charge(m, pc::pacing::Work::port_access);
    return m.read_port(port);
}

int outp(unsigned port, int value) {
    pc::IrqHold hold;
    pc::Machine &m = pc::Machine::get();
    if (pc::pacing::paced()) pc::pacing::charge(m, pc::pacing::Work::port_access);
    m.write_port(port, value);
    return value;
}

void pc_disable(void) {
    pc::Machine::get().port_state().interrupts_on = 0;
}
void pc_enable(void) {
    pc::Machine &m = pc::Machine::get();
    m.port_state().interrupts_on = 1;
    pc::irq_enabled(); // what came while they were off
}
}
