// Little-endian byte order for the file writers.
#include "resources/littleendian.h"

void putLE16(std::vector<uint8_t>* out, uint32_t v)
{
    out->push_back(uint8_t(v));
    out->push_back(uint8_t(v >> 8));
}

void putLE32(std::vector<uint8_t>* out, uint32_t v)
{
    putLE16(out, v & 0xFFFF);
    putLE16(out, v >> 16);
}
