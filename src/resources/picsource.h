// Picture sources: text pictures (.pic) made of a named palette, character
// grids placed on a canvas and a few generators (fills, gradients, noise,
// patterns, text), compiled into 24-bit pixels for the BMP writer.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t PIC_MAX_SIZE = 4096;  // widest and tallest canvas, pixels
constexpr int32_t PIC_MAX_DEPTH = 8;    // includes and fonts nested deeper are an error

struct Picture {
    int32_t width;
    int32_t height;
    std::vector<uint8_t> rgb;  // red, green, blue per pixel, rows top to bottom
};

extern char picError[512];  // "file:line:column: message" of the last failed build, "" after a success

// Compiles the source file at `path`; returns 0, or -1 with picError set.
int32_t buildPicture(const char* path, Picture* out);
// Compiles `text` as if it were the file `name` in the folder `dir` (where its
// includes and fonts are looked for).
int32_t buildPictureText(const char* name, const char* text, const char* dir, Picture* out);
