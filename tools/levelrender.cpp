// levelrender: draws a whole level file onto one BMP picture for reviewing a
// design at a glance: every tile as the game draws it at rest, the background
// behind, and the markers shown as what they become (monsters, the hero at
// the start framed green, the level end framed red, hidden blocks framed).
// With -level N the background is the one the game shows behind level N,
// taken from the folder of the tile sheet.
//
//   levelrender [-level N] LEVEL.bin BLOCKS.bmp OUT.bmp [BACKGROUND.bmp]
#include "gfx/rgbpicture.h"
#include "resources/bmpwriter.h"
#include "resources/levelfile.h"
#include "resources/tiles.h"
#include "world/worlddraw.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int HEIGHT = MAP_ROWS * TILE_SIZE;

using Rgb = RgbPixel;
using Picture = RgbPicture;

// What a cell shows in the overview: markers become what they spawn or stand for.
int pictureOf(int code)
{
    switch (code) {
    case 0: return -1;
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 65: case 68:
        return 24;   // the hero standing
    case 67: return 121;  // brute
    case 79: return 77;   // the end marker: Zudiza's home
    case 87: return 86;   // becomes a platform picture as it nears the view
    case 140: return 220; // bobber
    case 210: return 211; // hopper
    default: return code;
    }
}

void frame(std::vector<uint8_t>* rgb, int width, int x0, int y0, Rgb c)
{
    for (int i = 0; i < TILE_SIZE; i++) {
        const int pts[4][2] = {{x0 + i, y0}, {x0 + i, y0 + TILE_SIZE - 1}, {x0, y0 + i}, {x0 + TILE_SIZE - 1, y0 + i}};
        for (const auto& p : pts) {
            uint8_t* d = &(*rgb)[size_t((p[1] * width + p[0]) * 3)];
            d[0] = c.r;
            d[1] = c.g;
            d[2] = c.b;
        }
    }
}

}  // namespace

// The game's background picture for a level: back.bmp, back2.bmp ... beside the tile sheet.
std::string backgroundBeside(const char* sheetPath, int32_t lvl)
{
    std::string folder(sheetPath);
    const size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    const int32_t n = backgroundNumber(lvl);
    return folder + (n == 1 ? std::string("back") : "back" + std::to_string(n)) + ".bmp";
}

int main(int argc, char** argv)
{
    std::string levelBackground;
    if (argc >= 3 && !std::strcmp(argv[1], "-level")) {
        char* end = nullptr;
        const long lvl = std::strtol(argv[2], &end, 10);
        if (!*argv[2] || *end || argc < 6) {
            std::fprintf(stderr, "usage: levelrender [-level N] LEVEL.bin BLOCKS.bmp OUT.bmp [BACKGROUND.bmp]\n");
            return 2;
        }
        levelBackground = backgroundBeside(argv[4], int32_t(lvl));
        argv += 2;
        argc -= 2;
    }
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: levelrender [-level N] LEVEL.bin BLOCKS.bmp OUT.bmp [BACKGROUND.bmp]\n");
        return 2;
    }
    const char* backPath = argc == 5 ? argv[4] : levelBackground.empty() ? nullptr : levelBackground.c_str();
    FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        std::fprintf(stderr, "%s: error: cannot read the level\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> file;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        file.insert(file.end(), buf, buf + n);
    std::fclose(f);
    const int32_t columns = levelFileColumns(file.data(), int32_t(file.size()));
    if (!columns) {
        std::fprintf(stderr, "%s: error: not a level file (too short for its header)\n", argv[1]);
        return 1;
    }
    Picture sheet, back;
    if (!loadRgbPicture(argv[2], &sheet) || sheet.w < TILE_SHEET_COLUMNS * TILE_SIZE) {
        std::fprintf(stderr, "%s: error: cannot read the tile sheet\n", argv[2]);
        return 1;
    }
    if (backPath && !loadRgbPicture(backPath, &back)) {
        std::fprintf(stderr, "%s: error: cannot read the background\n", backPath);
        return 1;
    }

    const int width = columns * TILE_SIZE;
    std::vector<uint8_t> rgb(size_t(width) * HEIGHT * 3);
    for (int y = 0; y < HEIGHT; y++) {
        for (int x = 0; x < width; x++) {
            Rgb c = back.w ? back.px[size_t((y % back.h) * back.w + x % back.w)] : Rgb{96, 160, 224};
            uint8_t* d = &rgb[size_t((y * width + x) * 3)];
            d[0] = c.r;
            d[1] = c.g;
            d[2] = c.b;
        }
    }
    const uint8_t* cells = file.data() + LEVEL_HEADER_SIZE;
    for (int c = 0; c < columns; c++) {
        for (int r = 0; r < MAP_ROWS; r++) {
            const int code = cells[c * MAP_ROWS + r];
            const int pic = pictureOf(code);
            const int sx = (pic % TILE_SHEET_COLUMNS) * TILE_SIZE, sy = (pic / TILE_SHEET_COLUMNS) * TILE_SIZE;
            if (pic >= 0 && sy + TILE_SIZE <= sheet.h) {
                for (int y = 0; y < TILE_SIZE; y++) {
                    for (int x = 0; x < TILE_SIZE; x++) {
                        const Rgb p = sheet.px[size_t((sy + y) * sheet.w + sx + x)];
                        if (p.r == 255 && p.g == 0 && p.b == 255)
                            continue;
                        uint8_t* d = &rgb[size_t(((r * TILE_SIZE + y) * width + c * TILE_SIZE + x) * 3)];
                        d[0] = p.r;
                        d[1] = p.g;
                        d[2] = p.b;
                    }
                }
            }
            if (pic == 24)
                frame(&rgb, width, c * TILE_SIZE, r * TILE_SIZE, Rgb{0, 255, 0});
            else if (code == 79 || code == 58)
                frame(&rgb, width, c * TILE_SIZE, r * TILE_SIZE, Rgb{255, 0, 0});
            else if (code == 84 || code == 66)
                frame(&rgb, width, c * TILE_SIZE, r * TILE_SIZE, Rgb{255, 255, 0});
        }
    }
    if (writeBMP24(argv[3], rgb.data(), width, HEIGHT) != 0) {
        std::fprintf(stderr, "%s: error: cannot write the picture\n", argv[3]);
        return 1;
    }
    return 0;
}
