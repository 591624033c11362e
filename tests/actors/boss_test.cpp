// The boss: waking, the circuit, the bite and the pause at the hero's x, and
// ten hits with the invulnerable spell after each that finish the level.
#include "actors/actors.h"
#include "actorworld.h"
#include "gfx/imageset.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using actorworld::heroAt;

class Boss : public ::testing::Test {
protected:
    // Makes a blank 224×64 sheet if none exists so that boss_Init finds one, then gives each test
    // an empty map and a freshly initialised boss.
    void SetUp() override
    {
        // boss_Init loads the sheet only when there is none.
        if (!boss_surface)
            boss_surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 224, 64, 32, 0xff0000, 0xff00, 0xff, 0);
        actorworld::load(std::vector<std::string>(15, std::string(20, '.')));
        boss_Init();
    }
};

// The boss waits at x 256, so the cases mark both edges: 97 = 256 − 159 wakes it but 96 does not,
// and 415 = 256 + 159 wakes it but 416 does not. dx is −1 when the hero is on the left and 1 at or
// to the right of x 256; x does not change on the waking frame.
TEST_F(Boss, ItWakesWhenTheHeroComesWithin159Pixels)
{
    struct Case {
        int32_t fx;
        int32_t state;
        int32_t dx;
    };
    // The boss waits at x 256.
    for (const Case& c : {Case{96, BOSS_WAITING, -1}, Case{97, BOSS_CHASING, -1}, Case{256, BOSS_CHASING, 1},
                          Case{415, BOSS_CHASING, 1}, Case{416, BOSS_WAITING, 1}}) {
        boss_Init();
        bossSetState(BOSS_WAITING);
        Figure fig = heroAt(c.fx, 192);
        updateBoss(&fig);
        EXPECT_EQ(actors.boss_state, c.state) << c.fx;
        EXPECT_EQ(actors.bossMonster.dx, c.dx) << c.fx;
        EXPECT_EQ(actors.bossMonster.x, 256);
    }
}

TEST_F(Boss, ItCirclesThroughTheFourCornersAndKeepsItsPlaceAcrossAReset)
{
    bossSetState(BOSS_CIRCLING);
    const int32_t firstIndex = actors.bossCircleIndex;
    // Far away from the boss, so no bite or stomp can end the circling.
    Figure fig = heroAt(2000, 0);
    std::vector<std::pair<int32_t, int32_t>> corners;
    for (int i = 0; i < 2000 && corners.size() < 5; i++) {
        const int32_t index = actors.bossCircleIndex;
        updateBoss(&fig);
        // Records the position each time the corner index moves on; five changes give the four
        // corners and then the first one again.
        if (actors.bossCircleIndex != index)
            corners.emplace_back(actors.bossMonster.x, actors.bossMonster.y);
        ASSERT_EQ(actors.boss_state, BOSS_CIRCLING);
    }
    ASSERT_EQ(corners.size(), 5u);
    const std::pair<int32_t, int32_t> circuit[] = {{8, 144}, {8, 80}, {224, 80}, {224, 144}};
    for (size_t k = 0; k < 5; k++)
        EXPECT_EQ(corners[k], circuit[(size_t(firstIndex) + k) % 4]) << k;
    // Chicks dropped on the way, from under the boss.
    int chicks = 0;
    for (const Monster& m : actors.monst)
        chicks += m.active && m.type == MONSTER_CHICK;
    EXPECT_GT(chicks, 0);

    const int32_t index = actors.bossCircleIndex;
    // A reset keeps the index it had reached on the circuit, but puts the boss back at (256, 176).
    boss_Init();
    EXPECT_EQ(actors.bossCircleIndex, index);
    EXPECT_EQ(actors.bossMonster.x, 256);
    EXPECT_EQ(actors.bossMonster.y, 176);
}

TEST_F(Boss, ItBitesWithItsMouthOnTheSideItFaces)
{
    struct Case {
        int32_t fx, fy, hurtTimer;
        bool bitten;
    };
    // Boss at (100, 160): the mouth is at (132, 192) facing right, (100, 192) facing left.
    const Case cases[] = {
        {120, 180, 0, true}, {117, 177, 0, true}, {116, 180, 0, false}, {120, 192, 0, false},
        {120, 180, 5, false}, {90, 180, 0, true}, {85, 190, 0, true}, {100, 180, 0, false},
    };
    // (120, 180) is bitten and (116, 180) is not, so on that side the reach ends between x 116 and
    // 117. A hurtTimer of 5 is enough to block the bite.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fx) + "," + std::to_string(c.fy));
        boss_Init();
        bossSetState(BOSS_CHASING);
        bossSetStartPos(100, 160);
        play.energyLeft = START_ENERGY;
        Figure fig = heroAt(c.fx, c.fy);
        fig.hurtTimer = c.hurtTimer;
        updateBoss(&fig);
        // A bite costs WEAK_DAMAGE, sets the hero's protection to 100 and sends the boss off
        // circling.
        EXPECT_EQ(play.energyLeft, c.bitten ? START_ENERGY - WEAK_DAMAGE : START_ENERGY);
        EXPECT_EQ(fig.hurtTimer, c.bitten ? 100 : c.hurtTimer);
        EXPECT_EQ(actors.boss_state, c.bitten ? BOSS_CIRCLING : BOSS_CHASING);
    }
}

TEST_F(Boss, AHeroStandingAtItsXIsNotBittenAndItPausesBeforeCircling)
{
    // Each seed gives a different pause, but every one must fall within 15 to 30 frames.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        boss_Init();
        bossSetState(BOSS_CHASING);
        bossSetStartPos(100, 160);
        std::srand(seed);
        Figure fig = heroAt(100, 176);
        int frames = 0;
        while (actors.boss_state == BOSS_CHASING && frames < 100) {
            updateBoss(&fig);
            frames++;
            // While the hero stands at its x, the boss never moves sideways and never bites.
            ASSERT_EQ(actors.bossMonster.x, 100);
        }
        EXPECT_GE(frames, 15) << seed;
        EXPECT_LE(frames, 30) << seed;
        EXPECT_EQ(actors.boss_state, BOSS_CIRCLING);
        EXPECT_EQ(play.energyLeft, START_ENERGY);
        EXPECT_EQ(fig.hurtTimer, 0);
    }
}

TEST_F(Boss, TenHitsFinishTheLevelWithASpellOfInvulnerabilityAfterEach)
{
    bossSetState(BOSS_CIRCLING);
    bossSetStartPos(128, 144);
    Figure fig = heroAt(0, 0);
    int32_t lastHit = -1000, spell = 0, hits = 0;
    // The cap of 3000 frames stops the loop if the level is never won.
    for (int32_t frame = 0; frame < 3000 && !fig.madeIt; frame++) {
        // Always coming down on its head; protected, so it never bites.
        fig.x = actors.bossMonster.x + 4;
        fig.y = actors.bossMonster.y - 12;
        fig.vy = 4;
        // Protected for every frame, so a touch from the boss never costs energy.
        fig.hurtTimer = 100;
        const int32_t energy = actors.bossEnergy;
        updateBoss(&fig);
        if (actors.bossEnergy == energy)
            continue;
        hits++;
        // Each hit takes 10 from the boss's energy, and after ten hits it reaches 0.
        EXPECT_EQ(actors.bossEnergy, energy - 10);
        EXPECT_EQ(actors.boss_state, BOSS_CIRCLING);
        // A hit on the boss leaves bounce at 0, unlike a stomp on a monster, which sets it to 1.
        EXPECT_EQ(fig.bounce, 0);
        if (hits > 1) {
            // The next hit lands exactly the previous spell plus one frame later; for example, a
            // spell of 63 means 64 frames between hits.
            EXPECT_EQ(frame - lastHit, spell + 1) << hits;
        }
        spell = actors.bossMonster.extra;
        EXPECT_GE(spell, 63);
        EXPECT_LE(spell, 126);
        lastHit = frame;
        // Only the tenth hit sets madeIt.
        EXPECT_EQ(fig.madeIt, hits == 10 ? 1 : 0);
    }
    EXPECT_EQ(hits, 10);
    EXPECT_EQ(actors.bossEnergy, 0);
    EXPECT_EQ(fig.madeIt, 1);
}

TEST_F(Boss, OnlyAFallingHeroOverItsHeadHits)
{
    struct Case {
        int32_t dx, dy, vy;
        bool hit;
    };
    // Offsets of the hero from the boss's corner after its move.
    const Case cases[] = {
        {0, -15, 1, true}, {16, -8, 1, true}, {-1, -10, 4, false}, {17, -10, 4, false},
        {8, -16, 4, false}, {8, -7, 4, false}, {8, -10, 0, false}, {8, -10, -3, false},
    };
    for (const Case& c : cases) {
        // Circling, standing on its first corner: this frame it only turns to the next one.
        boss_Init();
        bossSetState(BOSS_CIRCLING);
        // Index 0 and position (8, 144) put the boss on the circuit's first corner, so its x and y
        // stay fixed this frame and the offsets are measured from that same point.
        actors.bossCircleIndex = 0;
        bossSetStartPos(8, 144);
        actors.bossMonster.ticks = 5;
        Figure fig = heroAt(8 + c.dx, 144 + c.dy);
        fig.vy = c.vy;
        fig.hurtTimer = 100;
        updateBoss(&fig);
        EXPECT_EQ(actors.bossMonster.x, 8);
        EXPECT_EQ(actors.bossMonster.y, 144);
        // 90 means exactly one hit of 10 taken from 100.
        EXPECT_EQ(actors.bossEnergy, c.hit ? 90 : 100) << c.dx << "," << c.dy << " vy " << c.vy;
    }
}

}  // namespace
