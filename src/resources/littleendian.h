// Little-endian numbers appended to a byte buffer, as the BMP, WAV and KZA
// writers lay out their headers.
#pragma once

#include <cstdint>
#include <vector>

void putLE16(std::vector<uint8_t>* out, uint32_t v);
void putLE32(std::vector<uint8_t>* out, uint32_t v);
