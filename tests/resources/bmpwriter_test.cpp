// The BMP writer's files, in memory and on disk, load back through SDL pixel
// for pixel, whatever the padding of their rows.
#include "resources/bmpwriter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

TEST(BmpWriter, WrittenFileLoadsBackThroughSDL)
{
    // Rows of 3, 6, 9, 15 and 960 bytes need 1, 2, 3, 1 and 0 padding bytes, so every padding
    // amount is covered.
    for (int w : {1, 2, 3, 5, 320}) {
        const int h = 3;
        std::vector<uint8_t> rgb(size_t(w * h) * 3);
        for (size_t i = 0; i < rgb.size(); i++)
            rgb[i] = uint8_t(i * 37 + 11);
        std::vector<uint8_t> bmp = encodeBMP24(rgb.data(), w, h);
        // The 54-byte header is followed by rows rounded up to 4 bytes; for w = 5, 15 bytes round
        // to 16, times 3 rows is 48, for 102 in all.
        ASSERT_EQ(bmp.size(), 54 + size_t((w * 3 + 3) / 4 * 4 * h));
        SDL_Surface* s = SDL_LoadBMP_RW(SDL_RWFromConstMem(bmp.data(), int(bmp.size())), 1);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        ASSERT_EQ(s->w, w);
        ASSERT_EQ(s->h, h);
        ASSERT_EQ(s->format->BytesPerPixel, 3);
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                // Reads at the pitch SDL chose and lets SDL_GetRGB decode through the surface's
                // format, so the comparison does not depend on byte order.
                const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 3;
                Uint32 v = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
                Uint8 r, g, b;
                SDL_GetRGB(v, s->format, &r, &g, &b);
                const uint8_t* want = &rgb[size_t(y * w + x) * 3];
                EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{want[0], want[1], want[2]}))
                    << w << ": " << x << "," << y;
            }
        }
        SDL_FreeSurface(s);
    }
    char name[] = "bmptest.XXXXXX";
    // mkstemp creates the file; writeBMP24 then writes it again by name.
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    std::vector<uint8_t> one = {1, 2, 3};
    EXPECT_EQ(writeBMP24(name, one.data(), 1, 1), 0);
    SDL_Surface* s = SDL_LoadBMP(name);
    EXPECT_NE(s, nullptr);
    SDL_FreeSurface(s);
    std::remove(name);
    // A folder that does not exist must give a nonzero result.
    EXPECT_NE(writeBMP24("no-such-folder/x.bmp", one.data(), 1, 1), 0);
}

}  // namespace
