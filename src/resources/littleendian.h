// Little-endian numbers, as the BMP, WAV and KZA headers hold them: read
// from bytes, and appended to a byte buffer by the writers.
#pragma once

#include <cstdint>
#include <vector>

uint32_t readLE16(const uint8_t* p);
uint32_t readLE32(const uint8_t* p);
void putLE16(std::vector<uint8_t>* out, uint32_t v);
void putLE32(std::vector<uint8_t>* out, uint32_t v);
