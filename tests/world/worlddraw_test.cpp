// The picture each tile code shows at a given tick, and the background choice.
#include "gfx/imageset.h"
#include "gfx/video.h"
#include "testmap.h"
#include "world/collision.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"
#include "world/worlddraw.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(TilePicture, AnimatedCodes)
{
    struct Case {
        int32_t code, variant, tick, picture;
    };
    const Case cases[] = {
        {0, 0, 0, NO_PICTURE},
        {84, 0, 0, NO_PICTURE},  // the hidden block
        {596, 0, 0, 84},
        {20, 7, 99, 20},
        {279, 0, 0, 279},
        {300, 0, 0, NO_PICTURE},
        // Water: four frames of 8 ticks, two kinds.
        {160, 0, 0, WATER_PICTURE + 0},
        {161, 0, 0, WATER_PICTURE + 1},
        {160, 0, 8, WATER_PICTURE + 2},
        {161, 9, 31, WATER_PICTURE + 7},
        {160, 0, 32, WATER_PICTURE + 0},
        // 127 and 147 alternate every 8 ticks, whichever is stored.
        {127, 0, 7, 127}, {147, 0, 7, 127}, {127, 0, 8, 147}, {147, 0, 8, 147},
        {167, 0, 0, 167}, {168, 0, 0, 167}, {167, 0, 8, 168},
        // Food '*': the variant shifts the phase.
        {42, 5, 3, 185}, {42, 0, 3, 184}, {42, 0, 31, 187}, {42, 0, 32, 184},
        // Food ')': there and back over 16 steps of 4 ticks.
        {41, 0, 0, 206}, {41, 0, 12, 209}, {41, 0, 16, 226}, {41, 0, 28, 229},
        {41, 0, 32, 229}, {41, 0, 44, 226}, {41, 0, 48, 209}, {41, 0, 60, 206},
        {41, 3, 61, 206}, {41, 4, 60, 206},
        // Trap: 87, 87, 105, 105, 16 ticks each.
        {105, 0, 0, 87}, {105, 0, 16, 87}, {105, 0, 32, 105}, {105, 0, 63, 105},
        {105, 1, 63, 87},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tilePicture(c.code, c.variant, c.tick), c.picture)
            << "code " << c.code << " variant " << c.variant << " tick " << c.tick;
}

TEST(Background, ChosenByLevel)
{
    const std::pair<int32_t, SDL_Surface**> cases[] = {
        {0, &bckground2}, {1, &bckground1}, {3, &bckground1}, {4, &bckground3},
        {6, &bckground3}, {7, &bckground2}, {10, &bckground2}, {11, &bckground1},
        {13, &bckground1}, {14, &bckground2}, {17, &bckground2}, {18, &bckground3},
        {20, &bckground3}, {21, &bckground2}, {24, &bckground2}, {25, &bckground1},
        {28, &bckground1}, {29, &bckground2}, {31, &bckground2}, {32, &bckground4},
        {34, &bckground4}, {-1, &bckground1}, {35, &bckground1},
    };
    // Four distinct stand-ins for the pictures.
    SDL_Surface* saved[4] = {bckground1, bckground2, bckground3, bckground4};
    alignas(8) static char fake[4][8];
    bckground1 = reinterpret_cast<SDL_Surface*>(fake[0]);
    bckground2 = reinterpret_cast<SDL_Surface*>(fake[1]);
    bckground3 = reinterpret_cast<SDL_Surface*>(fake[2]);
    bckground4 = reinterpret_cast<SDL_Surface*>(fake[3]);
    const int32_t savedLevel = play.level;
    for (const auto& c : cases) {
        play.level = c.first;
        setBackground();
        EXPECT_EQ(backgrnd, *c.second) << "level " << c.first;
    }
    play.level = savedLevel;
    bckground1 = saved[0];
    bckground2 = saved[1];
    bckground3 = saved[2];
    bckground4 = saved[3];
    backgrnd = nullptr;
}

namespace {

// Each tile picture a flat colour, so a pixel of the screen tells which was drawn.
class TileDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0);
        savedScreen = screen;
        screen = surface;
        for (int i = 0; i < NUM_BLOCKS; i++) {
            saved[size_t(i)] = blocks[size_t(i)];
            tiles[size_t(i)] = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 32, 0xff0000, 0xff00, 0xff, 0);
            SDL_FillRect(tiles[size_t(i)], nullptr, Uint32(i + 1));
            blocks[size_t(i)] = tiles[size_t(i)];
        }
        SDL_FillRect(screen, nullptr, 0);
    }
    void TearDown() override
    {
        for (int i = 0; i < NUM_BLOCKS; i++) {
            blocks[size_t(i)] = saved[size_t(i)];
            SDL_FreeSurface(tiles[size_t(i)]);
        }
        screen = savedScreen;
        SDL_FreeSurface(surface);
    }
    // The tile code drawn at a screen pixel, -1 for none.
    int32_t tileAt(int x, int y) const
    {
        const Uint32 v = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        return int32_t(v) - 1;
    }

    SDL_Surface* surface = nullptr;
    SDL_Surface* savedScreen = nullptr;
    std::array<SDL_Surface*, NUM_BLOCKS> saved{};
    std::array<SDL_Surface*, NUM_BLOCKS> tiles{};
};

}  // namespace

TEST_F(TileDrawing, PlanesColumnsAndTheHiddenBlock)
{
    // 40 columns; column c holds code 130 in row 0 and front-plane 60 in row 1;
    // row 2 has the hidden block in column 3 and 596 in column 4.
    std::vector<std::string> rows(15, std::string(40, '.'));
    rows[0] = std::string(40, 'g');
    rows[1] = std::string(40, 'f');
    rows[2][3] = 'T';
    rows[2][4] = 'Z';
    setStart(16, 100, 1);
    testmap::load(rows, {{'Z', TILE_EMPTY}});
    setBlock(4, 2, TILE_WARP_BLINK);

    camera.step = 8;
    drawTiles(0, 0);
    EXPECT_EQ(tileAt(0, 0), 130);
    EXPECT_EQ(tileAt(319, 0), 130);  // the 21st column shows its left half
    EXPECT_EQ(tileAt(5, 16), -1);    // the front plane is not drawn with the back one
    EXPECT_EQ(tileAt(3 * 16 - 8 + 4, 32), -1);  // hidden block
    EXPECT_EQ(tileAt(4 * 16 - 8 + 4, 32), 84);  // 596 is drawn as 84
    drawTiles(0, 1);
    EXPECT_EQ(tileAt(5, 16), 60);

    // At the right end of the map no column beyond the last is drawn.
    SDL_FillRect(screen, nullptr, 0);
    camera.step = 40 * 16 - 320;
    drawTiles(0, 0);
    EXPECT_EQ(tileAt(319, 0), 130);
    EXPECT_EQ(tileAt(0, 0), 130);
    camera.step = 0;
}

TEST_F(TileDrawing, AWokenMonsterLeavesItsWaterBehind)
{
    // Gliders and bobbers wake as the level loads: each leaves code 162.
    const std::vector<std::string> rows = {
        "......5.............",  // 8: a glider in the open sky
        "....................",
        ".A..................",
        "ggg~-~u~-~ggg.......",  // 11: a bobber in the surface strip
        "GGG%%%%u%%GGG..GuG..",  // 12: one in the body; one walled in, over water
        "GGG&&&&&&uGGG..G%G..",  // 13: one at the dark water's edge
        "GGGGGGGGGGGGGGGGGGGG",
    };
    setStart(16, 100, 0);
    testmap::load(rows);
    struct Case {
        int32_t column, row, tick, picture;
    };
    const Case cases[] = {
        {6, 8, 0, NO_PICTURE},
        {6, 11, 0, WATER_PICTURE + 1},  // after a first half, the second, moving with the strip
        {6, 11, 8, WATER_PICTURE + 3},
        {7, 12, 0, TILE_WATER},
        {9, 13, 0, TILE_WATER_DARK},
        {16, 12, 0, TILE_WATER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(testmap::cell(c.column, c.row), TILE_WATER_LEFT) << c.column << "," << c.row;
        EXPECT_EQ(cellPicture(c.column, c.row, c.tick), c.picture) << c.column << "," << c.row << " tick " << c.tick;
    }
    camera.step = 0;
    drawTiles(0, 0);
    EXPECT_EQ(tileAt(7 * 16 + 4, 12 * 16 + 4), TILE_WATER);
    EXPECT_EQ(tileAt(6 * 16 + 4, 8 * 16 + 4), -1);
    killMonsters();
}
