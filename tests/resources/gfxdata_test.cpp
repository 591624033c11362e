// The built picture archive holds every picture of the set at a size the
// game can use: both fonts cover their characters, backgrounds are opaque,
// and the continue pictures leave the question's text uncovered.
#include "resources/archive.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

class GfxData : public testing::Test {
protected:
    std::string dataDir = std::string(GRUMOK_BINARY_DIR) + "/data";

    void SetUp() override
    {
        // Without the built archive the test is skipped, not failed.
        if (!std::filesystem::exists(dataDir + "/gfx.kza"))
            GTEST_SKIP() << "data/gfx.kza not built";
        // kzaDirectory points into dataDir's buffer, which lives as long as the fixture; TearDown
        // puts the default back.
        kzaDirectory = dataDir.c_str();
        // Closing first drops archives already opened from another folder, so the reopen reads
        // from dataDir.
        closeArchives();
        openArchives();
    }
    void TearDown() override
    {
        closeArchives();
        kzaDirectory = "./data";
    }

    // The picture `name` decoded to 24-bit pixels, or null (release with SDL_FreeSurface).
    SDL_Surface* picture(const char* name)
    {
        int32_t size = 0;
        // The buffer is released with free below, once SDL has made its own surface from it.
        uint8_t* data = loadKZAFile(KZA_GFX, name, "bmp", &size);
        if (!data)
            return nullptr;
        SDL_Surface* s = SDL_LoadBMP_RW(SDL_RWFromConstMem(data, size), 1);
        free(data);
        return s;
    }
};

bool isClear(SDL_Surface* s, int x, int y)
{
    // The stride uses BytesPerPixel, but only three bytes are read, low byte first.
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 v = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    // Magenta, 255 0 255, is the transparent key colour.
    return r == 255 && g == 0 && b == 255;
}

// Number of drawn (not clear) pixels in an area.
int drawn(SDL_Surface* s, int x0, int y0, int w, int h)
{
    // There is no bounds check, so callers must keep the area inside the surface.
    int n = 0;
    for (int y = y0; y < y0 + h; y++) {
        for (int x = x0; x < x0 + w; x++)
            n += !isClear(s, x, y);
    }
    return n;
}

TEST_F(GfxData, EveryPictureHasAUsableSize)
{
    struct Want {
        const char* name;
        int minW, minH, maxW, maxH;
    };
    // Where the minimum equals the maximum, the size must be exact.
    const Want wants[] = {
        {"blocks", 320, 224, 320, 224}, {"boss", 224, 64, 320, 64},     {"title", 1, 1, 320, 96},
        {"storya", 320, 200, 320, 200}, {"storyb", 320, 200, 320, 200}, {"storyc", 320, 200, 320, 200},
        {"back", 320, 240, 320, 240},   {"back2", 320, 240, 320, 240},  {"back3", 320, 240, 320, 240},
        {"back4", 320, 240, 320, 240},  {"poop", 16, 16, 320, 240},     {"time2go", 8, 8, 128, 96},
        {"ok", 8, 8, 72, 144},          {"no", 8, 8, 112, 160},         {"kz-zibo", 8, 8, 304, 160},
        {"kz-logo", 8, 8, 320, 100},
    };
    for (const Want& w : wants) {
        SDL_Surface* s = picture(w.name);
        ASSERT_NE(s, nullptr) << w.name;
        EXPECT_GE(s->w, w.minW) << w.name;
        EXPECT_GE(s->h, w.minH) << w.name;
        EXPECT_LE(s->w, w.maxW) << w.name;
        EXPECT_LE(s->h, w.maxH) << w.name;
        // rfind at position 0 is a prefix test, so back and back2 to back4 must have no key pixel
        // at all.
        if (std::string(w.name).rfind("back", 0) == 0) {
            EXPECT_EQ(drawn(s, 0, 0, s->w, s->h), s->w * s->h) << w.name << " is drawn without a key";
        }
        if (std::string(w.name) == "kz-logo") {
            // (320 - w) / 2 must be even; a width of 100 gives 110 and passes, a width of 98 gives
            // 111 and fails.
            EXPECT_EQ((320 - s->w) / 2 % 2, 0) << "the sliding logo must stop exactly on its resting x";
        }
        SDL_FreeSurface(s);
    }
}

TEST_F(GfxData, FontsCoverTheirCharacters)
{
    struct Font {
        const char* name;
        int cell, lastCode;
    };
    // Codes 32 to 126 are 95 glyphs laid out in square cells of 8 or 16 pixels.
    for (const Font& f : {Font{"font", 8, 126}, Font{"fontbig", 16, 126}}) {
        SDL_Surface* s = picture(f.name);
        ASSERT_NE(s, nullptr) << f.name;
        // Glyph i sits in column i % perRow and row i / perRow; with 16 per row, 'A' (i = 33) is
        // in column 1, row 2.
        const int perRow = s->w / f.cell;
        // The sheet must have at least 95 whole cells, or the loop below would read past the
        // surface.
        ASSERT_GE(perRow * (s->h / f.cell), f.lastCode - 32 + 1) << f.name;
        for (int code = 32; code <= f.lastCode; code++) {
            int i = code - 32;
            int n = drawn(s, (i % perRow) * f.cell, (i / perRow) * f.cell, f.cell, f.cell);
            // The space must be all key colour; every other glyph needs at least one drawn pixel.
            if (code == ' ') {
                EXPECT_EQ(n, 0) << f.name << ": the space must be empty";
            } else {
                EXPECT_GT(n, 0) << f.name << ": no glyph for '" << char(code) << "'";
            }
        }
        SDL_FreeSurface(s);
    }
}

TEST_F(GfxData, TheClassicSetRecoloursEveryPictureInFourShades)
{
    for (const char* name : {"blocks", "boss", "title", "storya", "storyb", "storyc", "back", "back2", "back3", "back4",
                             "poop", "time2go", "ok", "no", "kz-zibo", "kz-logo", "font", "fontbig"}) {
        SDL_Surface* plain = picture(name);
        // Each picture needs a same-sized "_1" counterpart.
        SDL_Surface* alt = picture((std::string(name) + "_1").c_str());
        ASSERT_NE(plain, nullptr) << name;
        ASSERT_NE(alt, nullptr) << name << "_1 is missing";
        ASSERT_EQ(alt->w, plain->w) << name;
        ASSERT_EQ(alt->h, plain->h) << name;
        std::set<Uint32> shades;
        int moved = 0;
        for (int y = 0; y < plain->h; y++) {
            for (int x = 0; x < plain->w; x++) {
                // Counts pixels that are transparent in one picture but not in the other.
                moved += isClear(plain, x, y) != isClear(alt, x, y);
                if (!isClear(alt, x, y)) {
                    // Raw byte triples stand for the colours, stepping three bytes per pixel; at
                    // most 4 distinct drawn colours may remain.
                    const uint8_t* p = static_cast<const uint8_t*>(alt->pixels) + y * alt->pitch + x * 3;
                    shades.insert(Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16);
                }
            }
        }
        EXPECT_EQ(moved, 0) << name << ": transparent pixels must stay where they are";
        EXPECT_LE(shades.size(), 4u) << name;
        SDL_FreeSurface(plain);
        SDL_FreeSurface(alt);
    }
}

TEST_F(GfxData, ContinuePicturesLeaveTheTextFree)
{
    // The question spans x 88-231, y 96-111; the answer line x 92-227, y 144-151.
    struct Pic {
        const char* name;
        int x, y;
    };
    // x and y are where each picture is drawn, added to its pixel coordinates to reach screen
    // positions.
    for (const Pic& p : {Pic{"ok", 16, 96}, Pic{"no", 208, 80}}) {
        SDL_Surface* s = picture(p.name);
        ASSERT_NE(s, nullptr) << p.name;
        for (int y = 0; y < s->h; y++) {
            for (int x = 0; x < s->w; x++) {
                int sx = p.x + x, sy = p.y + y;
                // Both rectangles are inclusive, matching the bounds in the comment above.
                bool onText = (sx >= 88 && sx <= 231 && sy >= 96 && sy <= 111) ||
                              (sx >= 92 && sx <= 227 && sy >= 144 && sy <= 151);
                if (onText) {
                    ASSERT_TRUE(isClear(s, x, y)) << p.name << " covers the text at " << sx << "," << sy;
                }
            }
        }
        SDL_FreeSurface(s);
    }
}

}  // namespace
