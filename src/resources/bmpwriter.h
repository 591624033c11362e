// The plain BMP writer: 24-bit uncompressed files that SDL and every image
// viewer read. Used by the picture tool and by anything else that saves BMPs.
#pragma once

#include <cstdint>
#include <vector>

// Encodes `width` x `height` pixels given as red, green, blue bytes, rows top
// to bottom, as a bottom-up 24-bit BMP with rows padded to 4 bytes.
std::vector<uint8_t> encodeBMP24(const uint8_t* rgb, int32_t width, int32_t height);
// Writes the same to `path`; returns 0, or -1 when the file cannot be written.
int32_t writeBMP24(const char* path, const uint8_t* rgb, int32_t width, int32_t height);
