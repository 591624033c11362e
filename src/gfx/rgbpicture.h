// A BMP file read into plain RGB pixels, for the tools that compose review
// pictures (the contact sheet, the level overviews) from the built set.
#pragma once

#include <cstdint>
#include <vector>

struct RgbPixel {
    uint8_t r, g, b;
};

// Pixels of a picture, rows top to bottom.
struct RgbPicture {
    int w = 0, h = 0;
    std::vector<RgbPixel> px;
};

// Reads any BMP SDL can load; false when the file is missing or unreadable.
bool loadRgbPicture(const char* path, RgbPicture* out);
