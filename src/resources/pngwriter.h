// The PNG writer: 8-bit RGBA, one zlib stream, every row unfiltered. The
// desktop's icons are written with it; the game itself reads no PNG.
#pragma once

#include <cstdint>
#include <vector>

// Encodes `width` x `height` pixels given as red, green, blue, alpha bytes,
// rows top to bottom. An empty result when the pixels cannot be compressed
// or the size is out of range (1 to 65535 each way).
std::vector<uint8_t> encodePNG(const uint8_t* rgba, int32_t width, int32_t height);
// Writes the same to `path`; returns 0, or -1 when it cannot be encoded or written.
int32_t writePNG(const char* path, const uint8_t* rgba, int32_t width, int32_t height);
