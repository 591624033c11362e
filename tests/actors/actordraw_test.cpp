// Which picture each actor shows: tiles and boss-sheet frames are painted in
// colours that name them, drawn on a bare surface and read back.
#include "actors/actors.h"
#include "actorworld.h"
#include "actors/monsterdraw.h"
#include "gfx/imageset.h"
#include "gfx/video.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using actorworld::heroAt;
using actorworld::nobody;
using actorworld::spawn;

// Blue value marking a block picture; red and green carry the block index, with the low byte in
// red.
constexpr Uint8 TILE_MARK = 77;
// Blue value marking a boss-sheet frame; red carries the frame and green the row.
constexpr Uint8 SHEET_MARK = 200;

SDL_Surface* surface(int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0);
}

class ActorDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The drawing code works on the globals screen, boss_surface and blocks, so each test
        // swaps in bare surfaces and TearDown puts the originals back.
        savedScreen = screen;
        savedBoss = boss_surface;
        savedBlocks = blocks;
        screen = surface(320, 240);
        for (int k = 0; k < NUM_BLOCKS; k++) {
            blocks[size_t(k)] = surface(16, 16);
            // Block 77, for instance, is filled with (77, 0, TILE_MARK), and tileAt reads back 77
            // + (0 << 8).
            SDL_FillRect(blocks[size_t(k)], nullptr, SDL_MapRGB(screen->format, Uint8(k & 255), Uint8(k >> 8), TILE_MARK));
        }
        // Frame f of row r of the boss's sheet.
        boss_surface = surface(224, 64);
        for (int r = 0; r < 2; r++)
            for (int f = 0; f < 7; f++) {
                // Seven 32-pixel frames across and two rows down: frame 3 of row 1 is the
                // rectangle at (96, 32), coloured (3, 1, SHEET_MARK).
                SDL_Rect cell = {Sint16(32 * f), Sint16(32 * r), 32, 32};
                SDL_FillRect(boss_surface, &cell, SDL_MapRGB(screen->format, Uint8(f), Uint8(r), SHEET_MARK));
            }
        // Each test starts on a fresh 20-column map.
        actorworld::load({"....................", "####################", "...................."});
        boss_Init();
        clear();
    }

    void TearDown() override
    {
        for (SDL_Surface* s : blocks)
            SDL_FreeSurface(s);
        SDL_FreeSurface(screen);
        SDL_FreeSurface(boss_surface);
        blocks = savedBlocks;
        screen = savedScreen;
        boss_surface = savedBoss;
    }

    void clear() { SDL_FillRect(screen, nullptr, 0); }

    // pitch is in bytes; dividing it by 4 gives 32-bit pixels per row.
    Uint32 pixel(int x, int y) const { return static_cast<const Uint32*>(screen->pixels)[y * screen->pitch / 4 + x]; }

    // The tile shown with its top-left corner at screen (x, y), -1 for none.
    int tileAt(int x, int y) const
    {
        Uint8 r, g, b;
        // Reads the centre of the 16-pixel cell, so a neighbouring picture that overlaps an edge
        // does not change the answer; black or a sheet colour gives -1.
        SDL_GetRGB(pixel(x + 8, y + 8), screen->format, &r, &g, &b);
        return b == TILE_MARK ? r + (g << 8) : -1;
    }

    // The boss-sheet frame shown at screen (x, y) as frame * 10 + row, -1 for none.
    int sheetAt(int x, int y) const
    {
        Uint8 r, g, b;
        SDL_GetRGB(pixel(x + 16, y + 16), screen->format, &r, &g, &b);
        return b == SHEET_MARK ? r * 10 + g : -1;
    }

    SDL_Surface* savedScreen = nullptr;
    SDL_Surface* savedBoss = nullptr;
    std::array<SDL_Surface*, NUM_BLOCKS> savedBlocks{};
};

TEST_F(ActorDraw, EachMonsterShowsItsPicture)
{
    struct Case {
        int32_t type, dx, ticks, mode, pose;
        int tile;
    };
    // Each row lists type, dx, ticks, mode, pose and the expected tile; -1 means nothing is drawn,
    // as for the blobba at ticks 64 and 119, while ticks 63, 72 and 111 show tile 12.
    const Case cases[] = {
        {MONSTER_BLOBBA, -1, 0, 0, 0, 9},    {MONSTER_BLOBBA, -1, 6, 0, 0, 10},
        {MONSTER_BLOBBA, 1, 12, 0, 0, 11},   {MONSTER_BLOBBA, 1, 18, 0, 0, 10},
        {MONSTER_BLOBBA, 0, 63, 0, 0, 12},   {MONSTER_BLOBBA, 0, 64, 0, 0, -1},
        {MONSTER_BLOBBA, 0, 72, 0, 0, 12},   {MONSTER_BLOBBA, 0, 111, 0, 0, 12},
        {MONSTER_BLOBBA, 0, 119, 0, 0, -1},
        {MONSTER_WALKER, -1, 0, 0, 0, 13},   {MONSTER_WALKER, -1, 8, 0, 0, 14},
        {MONSTER_WALKER, 1, 0, 0, 0, 15},    {MONSTER_WALKER, 1, 15, 0, 0, 16},
        {MONSTER_BAT, -1, 0, 0, 0, 33},      {MONSTER_BAT, -1, 6, 0, 0, 57},
        {MONSTER_BAT, 1, 12, 0, 0, 34},      {MONSTER_BAT, 1, 23, 0, 0, 57},
        {MONSTER_SQUASHED_BAT, 0, 0, 0, 0, 35}, {MONSTER_SQUASHED_BAT, 0, 4, 0, 0, 36},
        {MONSTER_SQUASHED_BAT, 0, 11, 0, 0, 37},
        {MONSTER_GLIDER, -1, 0, 0, 0, 53},   {MONSTER_GLIDER, -2, 15, 0, 0, 54},
        {MONSTER_GLIDER, 1, 14, 0, 0, 55},   {MONSTER_GLIDER, 2, 29, 0, 0, 56},
        {MONSTER_BRUTE, 2, 0, 0, 0, 121},    {MONSTER_BRUTE, 2, 12, 0, 0, 124},
        {MONSTER_BRUTE, -2, 0, 0, 0, 144},   {MONSTER_BRUTE, -2, 4, 0, 0, 143},
        {MONSTER_BRUTE, 0, 185, 0, 0, 125},  {MONSTER_BRUTE, 0, 186, 0, 0, 126},
        {MONSTER_CHICKEN, 3, 0, CHICKEN_ESCAPING, 0, 78}, {MONSTER_CHICKEN, 3, 6, CHICKEN_ESCAPING, 0, 79},
        {MONSTER_CHICKEN, 0, 9, CHICKEN_ALERTED, 0, 79},  {MONSTER_CHICKEN, 0, 10, CHICKEN_ALERTED, 0, 78},
        {MONSTER_CHICKEN, 0, 39, CHICKEN_ALERTED, 0, 78}, {MONSTER_CHICKEN, 0, 44, CHICKEN_ALERTED, 0, 79},
        {MONSTER_CHICKEN, 0, 45, CHICKEN_ALERTED, 0, 78}, {MONSTER_CHICKEN, 0, 50, CHICKEN_ALERTED, 0, 79},
        {MONSTER_CHICKEN, 0, 55, CHICKEN_ALERTED, 0, 78}, {MONSTER_CHICKEN, 0, 84, CHICKEN_ALERTED, 0, 78},
        {MONSTER_CHICKEN, 0, 50, CHICKEN_IDLE, 0, 77},
        {MONSTER_HOPPER, 0, 0, -1, 2, 213},  {MONSTER_HOPPER, 0, 0, 1, 0, 231},
        {MONSTER_HOPPER, 0, 0, 0, 1, 232},
        {MONSTER_BOBBER, -1, 8, 0, 0, 221},  {MONSTER_BOBBER, 1, 31, 0, 0, 223},
        {MONSTER_CHICK, -1, 0, 0, 0, 77},    {MONSTER_CHICK, 1, 0, 0, 0, 78},
        {MONSTER_BIG_CHICKEN, 0, 0, 0, 0, 78}, {MONSTER_BIG_CHICKEN, -2, 0, 0, 0, 77},
        {12, 0, 0, 0, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " dx " + std::to_string(c.dx) + " t " + std::to_string(c.ticks));
        clear();
        Monster m{};
        setMonster(&m, 64, 64, c.type);
        m.dx = c.dx;
        m.ticks = c.ticks;
        m.mode = c.mode;
        m.pose = c.pose;
        int32_t bigPose = 0;
        drawMonster(&m, &bigPose);
        EXPECT_EQ(tileAt(64, 64), c.tile);
    }
}

TEST_F(ActorDraw, MonstersAreDrawnWhereTheViewShowsThem)
{
    // With the view at world x 40, the bat at x 100 shows at screen x 60, and the one at x 10
    // would sit at -30, past the 15-pixel margin.
    camera.step = 40;
    spawn(100, 32, MONSTER_BAT);
    spawn(10, 100, MONSTER_BAT);  // wholly left of the view
    Monster* gone = spawn(200, 100, MONSTER_BAT);
    // An inactive entry is skipped, so its screen place, x 160, stays empty.
    gone->active = 0;
    int32_t bigPose = 0;
    drawMonsters(&bigPose);
    EXPECT_EQ(tileAt(60, 32), 33);
    EXPECT_EQ(tileAt(160, 100), -1);
    EXPECT_EQ(pixel(0, 108), 0u);
}

TEST_F(ActorDraw, TheBigChickenDrawsBigFromTheBossSheet)
{
    camera.step = 16;
    Monster* m = spawn(64, 160, MONSTER_BIG_CHICKEN);
    m->pose = 1;
    int32_t bigPose = 0;
    drawMonsters(&bigPose);
    // World x 64, less 8 for centring and 16 for the view, gives screen x 40, and y 160 draws 16
    // higher at 144; frame 1 of row 0 reads as 10, and the big picture moved bigPose from 0 to 1.
    EXPECT_EQ(sheetAt(64 - 8 - 16, 144), 10);  // waiting frame, facing right as the boss was left
    EXPECT_EQ(bigPose, 1);
    clear();
    m->pose = 2;
    bigPose = 8;
    drawMonsters(&bigPose);
    // With pose 2 the picture follows bigPose: 8 shows frame 3 of row 0 (read as 30), and bigPose
    // then reads 9.
    EXPECT_EQ(sheetAt(40, 144), 30);
    EXPECT_EQ(bigPose, 9);
}

// Every big picture a drawn frame shows turns the sheet's pose by one, in
// drawing order: the big chickens first, then the boss, each showing the pose
// it found; a frame that is not drawn turns nothing.
TEST_F(ActorDraw, EachBigPictureTurnsTheSheetOnce)
{
    camera.step = 0;
    Monster* a = spawn(64, 160, MONSTER_BIG_CHICKEN);
    Monster* b = spawn(160, 160, MONSTER_BIG_CHICKEN);
    spawn(240, 160, MONSTER_BIG_CHICKEN);  // pose 0: a small picture, no turn
    a->pose = 2;
    b->pose = 2;
    actors.boss_state = BOSS_CIRCLING;
    actors.bossMonster.x = 256;
    actors.bossMonster.y = 64;
    actors.bossMonster.pose = 7;
    // The two big chickens at pose 2 and the circling boss show big pictures; the pose 0 chicken
    // does not.
    EXPECT_EQ(bigPicturesShown(), 3);
    turnBossSheet();
    // turnBossSheet adds that count to the boss's pose: 7 + 3 = 10.
    EXPECT_EQ(actors.bossMonster.pose, 10);
    int32_t bigPose = firstBigPose();
    // firstBigPose steps back by the same count, 10 - 3 = 7, so the first big picture drawn shows
    // the pose the frame began with.
    EXPECT_EQ(bigPose, 7);
    drawMonsters(&bigPose);
    drawBoss(bigPose);
    // a draws at pose 7, b at 8 and the boss at 9, each picture moving bigPose on for the next.
    EXPECT_EQ(sheetAt(64 - 8, 144), 20);   // circling, pose 7: the first half-cycle
    EXPECT_EQ(sheetAt(160 - 8, 144), 30);  // pose 8: the second
    EXPECT_EQ(sheetAt(256, 64), 30);       // the boss, pose 9
    actors.bossMonster.pose = 15;
    turnBossSheet();
    // The pose wraps at 16: 15 + 3 = 18 becomes 2.
    EXPECT_EQ(actors.bossMonster.pose, 2);
}

TEST_F(ActorDraw, AnAlertedChickenRunsOffOnTheFirstDrawnFrameAfter84)
{
    // skipFrom 1000 leaves every frame drawn; 80 leaves frames 80 to 99 undrawn.
    for (int skipFrom : {1000, 80}) {
        actorworld::load({"....................", "####################", "...................."});
        Monster* m = spawn(160, 192, MONSTER_CHICKEN);
        Figure fig = heroAt(80, 192);  // 80 pixels to its left: alerted, not scared off
        updateMonsters(&fig);
        ASSERT_EQ(m->mode, CHICKEN_ALERTED);
        fig = nobody();
        int frame = 1;
        while (m->mode == CHICKEN_ALERTED && frame < 200) {
            updateMonsters(&fig);
            frame++;
            // The pacer skips the drawing of frames skipFrom..99.
            if (frame < skipFrom || frame >= 100)
                chickensOnDrawnFrame();
        }
        EXPECT_EQ(m->mode, CHICKEN_ESCAPING);
        EXPECT_EQ(m->dx, 3);
        EXPECT_EQ(m->ticks, 0);
        // When every frame is drawn it runs off at frame 86; with 80..99 undrawn, the run waits
        // until frame 100, the first drawn frame after.
        EXPECT_EQ(frame, skipFrom == 1000 ? 86 : 100);
    }
}

TEST_F(ActorDraw, AnIdleChickenHopsOnlyOnDrawnFrames)
{
    Monster* m = spawn(160, 192, MONSTER_CHICKEN);
    Figure fig = nobody();
    std::vector<int32_t> ys;
    for (int frame = 1; frame <= 210; frame++) {
        // ys[i] holds y after frame i + 1, so ys[99] is the 100th frame.
        updateMonsters(&fig);
        chickensOnDrawnFrame();
        ys.push_back(m->y);
    }
    // Up a pixel on the 100th frame, down 5 frames later, up again 100 frames after.
    EXPECT_EQ(ys[98], 192);
    EXPECT_EQ(ys[99], 191);
    EXPECT_EQ(ys[103], 191);
    EXPECT_EQ(ys[104], 192);
    EXPECT_EQ(ys[203], 192);
    EXPECT_EQ(ys[204], 191);

    // A frame that is not drawn at the right count misses the hop for good.
    actorworld::load({"....................", "####################", "...................."});
    m = spawn(160, 192, MONSTER_CHICKEN);
    for (int frame = 1; frame <= 400; frame++) {
        updateMonsters(&fig);
        if (frame != 100)
            chickensOnDrawnFrame();
        // y is checked after each of the 400 frames, so no later hop, such as the one at frame 205
        // in the first run, takes place.
        ASSERT_EQ(m->y, 192);
    }
}

TEST_F(ActorDraw, PlatformsBlinkEveryEightDrawnFrames)
{
    actors.pcount = 1;
    actors.platforms[0] = Platform{48, 96, 1, 0};
    std::vector<int> shown;
    for (int i = 0; i < 17; i++) {
        clear();
        blinkPlatforms();
        drawPlatforms();
        shown.push_back(tileAt(48, 96));
    }
    std::vector<int> expected(7, 66);
    expected.insert(expected.end(), 8, 86);
    expected.insert(expected.end(), 2, 66);
    // Picture 66 for the first 7 frames, 86 for the next 8, then 66 again: after the first 7
    // frames the picture changes every 8.
    EXPECT_EQ(shown, expected);
}

TEST_F(ActorDraw, TheBossShowsItsStateFacingAndBlink)
{
    struct Case {
        int32_t state, pose, dx, extra;
        int shown;  // frame * 10 + row
    };
    // Each row lists state, pose, dx, extra and the expected frame * 10 + row; pose 8 facing left
    // reads 31, BOSS_NONE draws nothing and state 7 draws frame 0 of row 0.
    const Case cases[] = {
        {BOSS_NONE, 0, 1, 0, -1},     {BOSS_WAITING, 12, 1, 0, 10}, {BOSS_WAITING, 0, -1, 0, 11},
        {BOSS_CIRCLING, 7, 1, 0, 20}, {BOSS_CIRCLING, 8, -1, 0, 31}, {BOSS_CHASING, 0, 1, 0, 30},
        {BOSS_CHASING, 15, 1, 0, 40}, {BOSS_CHASING, 8, 1, 5, 40},  {BOSS_CHASING, 9, -1, 5, 61},
        {BOSS_WAITING, 15, 1, 1, 60}, {7, 3, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " pose " + std::to_string(c.pose));
        clear();
        // The boss at world x 200 under a view at 100 shows at screen x 100.
        camera.step = 100;
        actors.boss_state = c.state;
        actors.bossMonster.x = 200;
        actors.bossMonster.y = 120;
        actors.bossMonster.pose = c.pose;
        actors.bossMonster.dx = c.dx;
        actors.bossMonster.extra = c.extra;
        turnBossSheet();
        // Only BOSS_NONE leaves the pose alone; every other state turns it by one, wrapping at 16,
        // so 15 becomes 0.
        EXPECT_EQ(actors.bossMonster.pose, c.state == BOSS_NONE ? c.pose : (c.pose + 1) & 15);
        // firstBigPose undoes that turn, so the boss is drawn at the pose listed in its row.
        drawBoss(firstBigPose());
        EXPECT_EQ(sheetAt(100, 120), c.shown);
    }
}

}  // namespace
