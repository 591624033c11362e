// The check every BMP picture passes before SDL's BMP reader sees it: the
// header's sizes, depth, palette and offsets must describe a picture that lies
// wholly inside the bytes, so the reader never allocates or reads on a lie.
#pragma once

#include <cstdint>

constexpr int32_t BMP_MAX_SIDE = 8192;  // pixels; the largest picture of the game is far smaller

// True when the bytes hold an uncompressed (or bit-field) BMP of 1, 4, 8, 16,
// 24 or 32 bits whose palette and pixel rows are inside them; false with *why
// saying in a few words what is wrong.
bool checkBmp(const uint8_t* data, int32_t size, const char** why);
