// base64.cpp: the base64 encoder.
#include "pc/term/base64.h"

#include <algorithm>

namespace pc::term {

// Packs three bytes into 24 bits and cuts them into four 6-bit digits. A short last group is
// filled with zero bits and '=', so the single byte 4Dh gives TQ==.
void append_base64(const uint8_t *data, size_t n, std::string &out) {
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    out.reserve(out.size() + (n + 2) / 3 * 4);
    for (size_t i = 0; i < n; i += 3) {
        const size_t got = std::min<size_t>(3, n - i);
        uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < got ? data[i + k] : 0u);
        // A group of `got` bytes fills got + 1 digits; the rest is padding.
        for (size_t k = 0; k < 4; ++k)
            out += k <= got ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
    }
}

} // namespace pc::term
