// The image set: the built-in chequer, where each tile is cut from the blocks
// sheet, the rotated water frames, and releasing the set.
#include "gfx/fonts.h"
#include "gfx/images.h"
#include "gfx/imageset.h"
#include "gfx/surfaces.h"
#include "resources/bmpwriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#include <string>

using testgfx::newSurface;
using testgfx::pixelAt;
using testgfx::ScopedScreen;

namespace {

// Appends little-endian fields, as the bitmap header stores them.
void le32(std::vector<uint8_t>* out, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        out->push_back(uint8_t(v >> (8 * i)));
}

void le16(std::vector<uint8_t>* out, uint16_t v)
{
    out->push_back(uint8_t(v));
    out->push_back(uint8_t(v >> 8));
}

// A sheet whose every pixel tells where it came from: x in the low 12 bits,
// y above them (never magenta inside 320 x 224).
SDL_Surface* positionSheet()
{
    SDL_Surface* sheet = newSurface(320, 224, 3);
    SDL_LockSurface(sheet);
    for (int y = 0; y < 224; y++)
        for (int x = 0; x < 320; x++) {
            // The low byte is stored first, so a pixel read back whole equals position(x, y).
            uint8_t* p = static_cast<uint8_t*>(sheet->pixels) + y * sheet->pitch + 3 * x;
            const uint32_t v = uint32_t(x) | uint32_t(y) << 12;
            p[0] = uint8_t(v);
            p[1] = uint8_t(v >> 8);
            p[2] = uint8_t(v >> 16);
        }
    SDL_UnlockSurface(sheet);
    return sheet;
}

// For example (319, 223) gives 319 | 223 << 12. That fits in 24 bits, since y stays below 4096.
uint32_t position(int x, int y)
{
    return uint32_t(x) | uint32_t(y) << 12;
}

// Each piece of water frame v holds the 32 x 16 strip at y 128 rotated left by r.
::testing::AssertionResult waterFrameIs(int v, int r)
{
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            // Frame v is held as two 16 x 16 pieces: wblocks[2v] is the left half and wblocks[2v +
            // 1] the right.
            const uint32_t left = pixelAt(wblocks[size_t(2 * v)], x, y);
            const uint32_t right = pixelAt(wblocks[size_t(2 * v + 1)], x, y);
            // The modulo wraps the rotation around the 32-pixel strip. With r = 20 and x = 15, the
            // left piece reads column 35 % 32 = 3.
            if (left != position((x + r) % 32, 128 + y) || right != position((16 + x + r) % 32, 128 + y))
                return ::testing::AssertionFailure() << "frame " << v << " differs at " << x << "," << y;
        }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(Checkered, BuiltInBitmapByteForByte)
{
    std::vector<uint8_t> bmp = {'B', 'M'};
    // 246 = 14-byte file header + 40-byte info header + 192 pixel bytes.
    le32(&bmp, 246);
    le32(&bmp, 0);
    // Offset of the pixels, which directly follow the 54 header bytes.
    le32(&bmp, 54);
    le32(&bmp, 40);
    le32(&bmp, 8);
    le32(&bmp, 8);
    le16(&bmp, 1);
    le16(&bmp, 24);
    le32(&bmp, 0);
    // 8 x 8 pixels at 3 bytes each. Each row is 24 bytes, already a multiple of four, so no row
    // needs padding.
    le32(&bmp, 192);
    le32(&bmp, 2800);
    le32(&bmp, 2800);
    le32(&bmp, 0);
    le32(&bmp, 0);
    // Bitmap rows are stored bottom-up, so row 7 comes first.
    for (int y = 7; y >= 0; y--)
        for (int x = 0; x < 8; x++) {
            const bool magenta = (x + y) % 2 == 1;
            // Bytes go in blue, green, red order, so 0xFF, 0, 0xFF is magenta and 0, 0, 0 is
            // black.
            bmp.push_back(magenta ? 0xFF : 0);
            bmp.push_back(0);
            bmp.push_back(magenta ? 0xFF : 0);
        }
    ASSERT_EQ(bmp.size(), 246u);
    EXPECT_EQ(std::vector<uint8_t>(CHECKERED_BMP, CHECKERED_BMP + 246), bmp);

    ScopedScreen sixteen(2);
    SDL_Surface* img = loadGFXFromMemory(CHECKERED_BMP, 246, 1, 255, 0, 255);
    ASSERT_NE(img, nullptr);
    ASSERT_TRUE(img->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(pixelAt(img, 0, 0), BLACK);
    // (1, 0) has an odd x + y, so it is magenta and reads as the key value. (0, 0) and (7, 7) are
    // even, so they read as black.
    EXPECT_EQ(pixelAt(img, 1, 0), img->format->colorkey);
    EXPECT_EQ(pixelAt(img, 0, 7), img->format->colorkey);
    EXPECT_EQ(pixelAt(img, 7, 7), BLACK);
    SDL_FreeSurface(img);
}

TEST(ImageSet, TilesAreCutTwentyToARow)
{
    ScopedScreen deep(3);
    SDL_Surface* sheet = positionSheet();
    cutBlocks(sheet);
    for (int k = 0; k < NUM_BLOCKS; k++) {
        ASSERT_NE(blocks[size_t(k)], nullptr);
        ASSERT_EQ(blocks[size_t(k)]->w, 16);
        ASSERT_EQ(blocks[size_t(k)]->h, 16);
        // Tile k comes from column k % 20 and row k / 20 of a 16-pixel grid. Tile 279 is column
        // 19, row 13, which starts at (304, 208).
        const int x0 = k % 20 * 16, y0 = k / 20 * 16;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                ASSERT_EQ(pixelAt(blocks[size_t(k)], x, y), position(x0 + x, y0 + y)) << "tile " << k;
    }
    EXPECT_EQ(pixelAt(blocks[19], 15, 15), position(319, 15));
    EXPECT_EQ(pixelAt(blocks[20], 0, 0), position(0, 16));
    EXPECT_EQ(pixelAt(blocks[279], 15, 15), position(319, 223));
    freeSurfaces();
    SDL_FreeSurface(sheet);
}

TEST(ImageSet, SixteenBitTilesAreKeyedOnlyWhereMagentaOccurs)
{
    ScopedScreen sixteen(2);
    SDL_Surface* sheet = newSurface(320, 224, 2);
    SDL_FillRect(sheet, nullptr, 0x1234);
    // (53, 25) is in tile column 3 and tile row 1, so it is in tile 1 x 20 + 3 = 23. 0xF81F is
    // magenta in 5-6-5.
    SDL_Rect spot = {Sint16(3 * 16 + 5), Sint16(1 * 16 + 9), 1, 1};  // in tile 23
    SDL_FillRect(sheet, &spot, 0xF81F);
    cutBlocks(sheet);
    for (int k = 0; k < NUM_BLOCKS; k++)
        EXPECT_EQ((blocks[size_t(k)]->flags & SDL_SRCCOLORKEY) != 0, k == 23) << k;
    freeSurfaces();
    SDL_FreeSurface(sheet);
}

TEST(ImageSet, WaterFramesRotateTheStrip)
{
    ScopedScreen deep(3);
    SDL_Surface* sheet = positionSheet();
    for (int r = 0; r < 15; r++) {
        // Rotations 0 to 14 are tried, spread over the four frame slots.
        buildWaterFrame(sheet, r % 4, r);
        EXPECT_TRUE(waterFrameIs(r % 4, r)) << "r " << r;
    }
    // Each of the four frames takes its own random rotation, in order.
    for (unsigned seed : {1u, 2u, 99u}) {
        std::srand(seed);
        int r[4];
        for (int& v : r)
            v = std::rand() % 15;
        // Reseeding repeats the draws just taken, so cutBlocks should give frames 0 to 3 exactly
        // those rotations, in that order.
        std::srand(seed);
        cutBlocks(sheet);
        for (int v = 0; v < 4; v++)
            EXPECT_TRUE(waterFrameIs(v, r[v])) << "seed " << seed;
    }
    freeSurfaces();
    SDL_FreeSurface(sheet);
}

TEST(ImageSet, FreeSurfacesReleasesAllButTheBoss)
{
    ScopedScreen sixteen(2);
    SDL_Surface** handles[] = {&title,      &storyA,     &storyB,     &storyC,      &pooAccident,
                               &time2go,    &checkered,  &bckground1, &bckground2,  &bckground3,
                               &bckground4, &continueyes, &continueno, &boss_surface};
    for (SDL_Surface** h : handles)
        *h = newSurface(4, 4, 2);
    SDL_Surface* sheet = newSurface(320, 224, 2);
    cutBlocks(sheet);
    SDL_FreeSurface(sheet);
    // The font is cut from a 16 x 8 sheet in 8 x 8 cells.
    font = cutSpriteFont(sheet = newSurface(16, 8, 2), 8, 8);
    SDL_FreeSurface(sheet);

    SDL_Surface* boss = boss_surface;
    freeSurfaces();
    for (SDL_Surface** h : handles) {
        if (h != &boss_surface) {
            EXPECT_EQ(*h, nullptr);
        }
    }
    for (SDL_Surface* b : blocks)
        EXPECT_EQ(b, nullptr);
    for (SDL_Surface* w : wblocks)
        EXPECT_EQ(w, nullptr);
    EXPECT_EQ(font, nullptr);
    // freeSurfaces leaves boss_surface alone, so the test releases it itself.
    EXPECT_EQ(boss_surface, boss);
    SDL_FreeSurface(boss_surface);
    boss_surface = nullptr;
}

namespace {

void writeBMP(const char* name, int w, int h, bool magenta)
{
    // A flat grey picture. When asked, its first pixel becomes magenta.
    std::vector<uint8_t> rgb(size_t(w) * h * 3, 0x40);
    if (magenta) {
        rgb[0] = 255;
        rgb[1] = 0;
        rgb[2] = 255;
    }
    ASSERT_EQ(writeBMP24((std::string(name) + ".bmp").c_str(), rgb.data(), w, h), 0);
}

class WholeSet : public testgfx::DataFolder {
protected:
    ScopedScreen deep{3};
};

}  // namespace

TEST_F(WholeSet, LoadsEveryPictureKeyedOrPlainAndReleasesThem)
{
    const char* keyedNames[] = {"title", "storya", "storyb", "storyc", "poop", "time2go", "boss", "ok", "no"};
    const char* plainNames[] = {"back", "back2", "back3", "back4"};
    for (const char* n : keyedNames)
        writeBMP(n, 24, 16, false);
    // The plain pictures get magenta and the keyed ones do not, so the checks below show that
    // keying follows the picture's name, not its content.
    for (const char* n : plainNames)
        writeBMP(n, 32, 24, true);
    writeBMP("blocks", 320, 224, false);
    writeBMP("font", 128, 48, false);
    writeBMP("fontbig", 256, 96, false);

    loadSurfaces();
    SDL_Surface* const keyedHandles[] = {title, storyA, storyB, storyC, pooAccident, time2go, boss_surface,
                                         continueyes, continueno, checkered};
    SDL_Surface* const plainHandles[] = {bckground1, bckground2, bckground3, bckground4};
    for (SDL_Surface* s : keyedHandles) {
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->flags & SDL_SRCCOLORKEY);
        // 24 bits, because the pictures are converted to the 3-byte screen.
        EXPECT_EQ(s->format->BitsPerPixel, 24);
    }
    for (SDL_Surface* s : plainHandles) {
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->flags & SDL_SRCCOLORKEY);
    }
    EXPECT_EQ(title->w, 24);
    EXPECT_EQ(bckground4->w, 32);
    // Width 8 is the size of the built-in chequer.
    EXPECT_EQ(checkered->w, 8);
    for (SDL_Surface* b : blocks)
        ASSERT_NE(b, nullptr);
    for (SDL_Surface* w : wblocks)
        ASSERT_NE(w, nullptr);
    int glyphs = 0;
    // The font array ends with a null entry, which is how the glyphs are counted.
    while (font[glyphs])
        glyphs++;
    EXPECT_EQ(glyphs, 96);
    // Entry 95 is the last glyph, and the 256 x 96 sheet holds 16 x 6 = 96 cells of 16 pixels.
    EXPECT_EQ(fontbig[95]->w, 16);
    EXPECT_EQ(fontbig[96], nullptr);

    // Loading the set again (the alternative set) replaces the boss picture too.
    freeSurfaces();
    EXPECT_EQ(title, nullptr);
    loadSurfaces();
    EXPECT_NE(title, nullptr);
    freeSurfaces();
    // Released separately, because freeSurfaces does not release it.
    freeSurface(boss_surface);
    boss_surface = nullptr;
}
