// Little-endian byte order for the file readers and writers.
#include "resources/littleendian.h"

uint32_t readLE16(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

uint32_t readLE32(const uint8_t* p)
{
    // The low half comes from the first two bytes: the bytes 01 02 03 04 give 0x04030201.
    return readLE16(p) | readLE16(p + 2) << 16;
}

void putLE16(std::vector<uint8_t>* out, uint32_t v)
{
    out->push_back(uint8_t(v));
    out->push_back(uint8_t(v >> 8));
}

void putLE32(std::vector<uint8_t>* out, uint32_t v)
{
    // The low half is appended first, so 0x04030201 becomes the bytes 01 02 03 04.
    putLE16(out, v & 0xFFFF);
    putLE16(out, v >> 16);
}
