// base64.h: bytes as base64 text (the standard alphabet, padded with '='), for the
// kitty graphics protocol and the data addresses of the pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pc::term {

// Appends the base64 form of the `n` bytes at `data` to `out`.
void append_base64(const uint8_t *data, size_t n, std::string &out);

} // namespace pc::term
