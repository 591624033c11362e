// The picture each tile code shows at a given tick, and the background choice.
#include "flow/gamestate.h"
#include "gfx/imageset.h"
#include "world/worlddraw.h"

#include <gtest/gtest.h>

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
    const int32_t savedLevel = level;
    for (const auto& c : cases) {
        level = c.first;
        setBackground();
        EXPECT_EQ(backgrnd, *c.second) << "level " << c.first;
    }
    level = savedLevel;
    bckground1 = saved[0];
    bckground2 = saved[1];
    bckground3 = saved[2];
    bckground4 = saved[3];
    backgrnd = nullptr;
}
