// Picture sources: text pictures (.pic) made of a named palette, character
// grids placed on a canvas and a few generators (fills, gradients, noise,
// patterns, text), compiled into 24-bit pixels for the BMP writer.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t PIC_MAX_SIZE = 4096;  // widest and tallest canvas, pixels
constexpr int32_t PIC_MAX_DEPTH = 8;    // includes and fonts nested deeper are an error

constexpr int32_t PIC_MAX_SHADES = 16;  // most shades a recolouring may have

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

// A recolouring into a few shades (the alternative picture set): a drawn
// pixel takes the colour named for it in `mapFrom`/`mapTo`, else the first
// shade whose luminance bound `upTo` (0-255) holds its luminance. Clear
// (magenta) pixels stay clear.
struct Shades {
    int32_t count;                // shades in use, 1 to PIC_MAX_SHADES
    int32_t rgb[PIC_MAX_SHADES];  // shade colours, 0xRRGGBB, darkest first
    int32_t upTo[PIC_MAX_SHADES]; // highest luminance each shade takes; the last is 255
    std::vector<int32_t> mapFrom; // colours given a shade by name, 0xRRGGBB
    std::vector<int32_t> mapTo;   // the shade index of each of them
};

// Reads a shades file ("shade #RRGGBB UPTO" lines, darkest first, and
// "map #RRGGBB INDEX" lines); returns 0, or -1 with picError set.
int32_t readShades(const char* path, Shades* out);
// Recolours every drawn pixel of the picture.
void shadePicture(Picture* pic, const Shades* shades);
