// Monsters on small maps built in the test: turning at walls and ledges,
// gravity and the brute's gap, each type's own motion, stomps, bites and
// the aftermath of a stomp.
#include "actors/actors.h"
#include "actorworld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using actorworld::heroAt;
using actorworld::nobody;
using actorworld::spawn;

// Row 12 is where the monsters walk; the floor is row 13.
constexpr int32_t GROUND_Y = 192;
// Loaded as the bottom three rows, so the solid row is row 13 and a monster at y 192 stands on it.
// LONG_FLOOR is 40 columns, or 640 pixels, wide.
const std::vector<std::string> FLOOR = {"....................", "####################", "...................."};
const std::vector<std::string> LONG_FLOOR = {"........................................",
                                             "########################################",
                                             "........................................"};

// Runs the given number of updates with the same hero record, which the updates may change.
void run(int frames, Figure* fig)
{
    for (int i = 0; i < frames; i++)
        updateMonsters(fig);
}

TEST(Monsters, WalkersTurnAtTheLedgeAndAtTheWall)
{
    for (int32_t type : {MONSTER_BLOBBA, MONSTER_WALKER}) {
        SCOPED_TRACE(type);
        // Row 12 has a wall in column 7, and the floor in row 13 covers columns 2 to 8.
        actorworld::load({
            ".......#............",
            "..#######...........",
            "....................",
        });
        Monster* m = spawn(48, GROUND_Y, type);
        Figure fig = nobody();
        int32_t lo = m->x, hi = m->x;
        for (int i = 0; i < 300; i++) {
            updateMonsters(&fig);
            ASSERT_TRUE(m->active);
            // Its y never changes, so it turns at the ledge instead of walking off it.
            ASSERT_EQ(m->y, GROUND_Y);
            lo = std::min(lo, m->x);
            hi = std::max(hi, m->x);
        }
        // Left: the floor ends after column 2. Right: the wall in column 7
        // stops it when its right edge touches it.
        EXPECT_EQ(lo, 32);
        // At x 96 the monster is 16 pixels short of column 7, which starts at x 112.
        EXPECT_EQ(hi, 96);
    }
}

TEST(Monsters, TheMapEdgeTurnsAMonsterLookingDxAhead)
{
    actorworld::load(FLOOR);
    Monster* m = spawn(4, 176, MONSTER_BAT);
    Figure fig = nobody();
    std::vector<int32_t> xs;
    for (int i = 0; i < 6; i++) {
        updateMonsters(&fig);
        xs.push_back(m->x);
    }
    // At x 0 another step would go past the map's edge, so the bat stays there for one update and
    // then walks back.
    EXPECT_EQ(xs, (std::vector<int32_t>{3, 2, 1, 0, 0, 1}));
}

TEST(Monsters, OnlyTheBruteStandsOverAOneCellGap)
{
    enum Outcome { LEVEL, DIPS, FALLS_OUT };
    struct Case {
        int32_t type;
        int32_t dx;
        const char* floor;
        Outcome outcome;
    };
    // Holes start at column 5 (x 80 to 95), directly under the spawn point. Brutes at speed 2 stay
    // level over a single-cell hole; blobbas and walkers sink by one pixel; over a wider hole both
    // fall out.
    const Case cases[] = {
        {MONSTER_BRUTE, -2, "#####.##############", LEVEL},
        {MONSTER_BRUTE, 2, "#####.##############", LEVEL},
        {MONSTER_BLOBBA, -1, "#####.##############", DIPS},
        {MONSTER_WALKER, 1, "#####.##############", DIPS},
        // Turned back at the far ledge, it looks for ground behind it: none.
        {MONSTER_BRUTE, 2, "####...#############", FALLS_OUT},
        {MONSTER_BLOBBA, 1, "#####..#############", FALLS_OUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.floor) + " type " + std::to_string(c.type) + " dx " + std::to_string(c.dx));
        actorworld::load({"....................", c.floor, "...................."});
        // Standing over the hole, as when the floor under it has just been broken away.
        Monster* m = spawn(80, GROUND_Y, c.type);
        m->dx = c.dx;
        m->fallSpeed = 3;
        Figure fig = nobody();
        // The largest y seen is the lowest point, since y grows downward.
        int32_t lowest = m->y;
        for (int frames = 0; frames < 200 && m->active; frames++) {
            updateMonsters(&fig);
            lowest = std::max(lowest, m->y);
        }
        switch (c.outcome) {
        case LEVEL:
            EXPECT_EQ(lowest, GROUND_Y);
            break;
        case DIPS:
            // It sinks a pixel before its far edge reaches the ground again.
            EXPECT_EQ(lowest, GROUND_Y + 1);
            EXPECT_EQ(m->y, GROUND_Y);
            break;
        case FALLS_OUT:
            // Gone once y passes 248.
            EXPECT_FALSE(m->active);
            EXPECT_GT(m->y, 248);
            break;
        }
        if (c.outcome != FALLS_OUT) {
            EXPECT_TRUE(m->active);
            // A changed x shows that it kept walking after crossing the hole.
            EXPECT_NE(m->x, 80);
        }
    }
}

TEST(Monsters, AGliderSwingsBetweenOneAndTwoPixelsOverItsCycle)
{
    // A single row is enough because the glider never needs ground under it.
    actorworld::load({"........................................"});
    Monster* m = spawn(400, 160, MONSTER_GLIDER);
    Figure fig = nobody();
    int fast = 0, firstFast = -1, lastFast = -1;
    for (int t = 1; t <= 128; t++) {
        updateMonsters(&fig);
        ASSERT_TRUE(m->dx == -1 || m->dx == -2) << t;
        if (m->dx == -2) {
            fast++;
            lastFast = t;
            if (firstFast < 0)
                firstFast = t;
        }
    }
    // Fast frames run from 29 to 98, 70 of them in all; over 128 updates that is 128 one-pixel
    // steps plus 70 extra, ending at x 202.
    EXPECT_EQ(fast, 70);
    EXPECT_EQ(firstFast, 29);
    EXPECT_EQ(lastFast, 98);
    // Each frame moves by the speed chosen the frame before.
    EXPECT_EQ(m->x, 400 - 128 - 70);
}

TEST(Monsters, AHopperLeapsFortyTwoPixelsEveryEightyFrames)
{
    actorworld::load(FLOOR);
    Monster* m = spawn(160, GROUND_Y, MONSTER_HOPPER);
    // The hero stays to the right of the hopper and above it, out of its reach.
    Figure fig = heroAt(300, 100);
    std::vector<int32_t> ys, resets;
    for (int f = 1; f <= 240; f++) {
        updateMonsters(&fig);
        ys.push_back(m->y);
        // ticks returns to 0 every 80 frames, which starts the next leap.
        if (m->ticks == 0)
            resets.push_back(f);
        ASSERT_EQ(m->x, 160);
    }
    EXPECT_EQ(resets, (std::vector<int32_t>{80, 160, 240}));
    EXPECT_EQ(*std::min_element(ys.begin(), ys.end()), GROUND_Y - 42);
    EXPECT_EQ(*std::max_element(ys.begin(), ys.end()), GROUND_Y);
    // Frames 81 to 160 repeat exactly as 161 to 240, so every leap takes the same path.
    EXPECT_TRUE(std::equal(ys.begin() + 80, ys.begin() + 160, ys.begin() + 160));
    EXPECT_EQ(ys[79], GROUND_Y);
    EXPECT_EQ(m->mode, -1);  // the hero is on its right
    fig.x = 100;
    updateMonsters(&fig);
    // mode follows the hero's side: −1 while he is on the right, 1 once he moves to x 100 on the
    // left.
    EXPECT_EQ(m->mode, 1);
}

TEST(Monsters, ABobberRisesTwelvePixelsAboveItsLine)
{
    actorworld::load(FLOOR);
    Monster* m = spawn(160, GROUND_Y, MONSTER_BOBBER);
    Figure fig = nobody();
    int32_t top = GROUND_Y;
    for (int f = 0; f < 128; f++) {
        updateMonsters(&fig);
        top = std::min(top, m->y);
    }
    // After 128 frames it is back on its line, having reached 12 pixels above it at the top of its
    // rise.
    EXPECT_EQ(top, GROUND_Y - 12);
    EXPECT_EQ(m->y, GROUND_Y);
    EXPECT_NE(m->x, 160);  // it walks on its line while it bobs
}

TEST(Monsters, TheChickenWatchesTheHero)
{
    struct Case {
        int32_t heroX;
        int32_t mode;
        int32_t dx;
    };
    // The chicken stands at x 160.
    for (const Case& c : {Case{0, CHICKEN_IDLE, 0}, Case{47, CHICKEN_IDLE, 0}, Case{48, CHICKEN_ALERTED, 0},
                          Case{112, CHICKEN_ESCAPING, 3}, Case{300, CHICKEN_ESCAPING, 3},
                          Case{2000, CHICKEN_ESCAPING, 3}}) {
        SCOPED_TRACE(c.heroX);
        actorworld::load(FLOOR);
        Monster* m = spawn(160, GROUND_Y, MONSTER_CHICKEN);
        Figure fig = heroAt(c.heroX, GROUND_Y);
        updateMonsters(&fig);
        EXPECT_EQ(m->mode, c.mode);
        EXPECT_EQ(m->dx, c.dx);
    }
}

TEST(Monsters, AnEscapingChickenRunsOffTheRightOfTheView)
{
    actorworld::load(FLOOR);
    Monster* m = spawn(160, GROUND_Y, MONSTER_CHICKEN);
    Figure fig = heroAt(300, GROUND_Y);
    updateMonsters(&fig);
    ASSERT_EQ(m->mode, CHICKEN_ESCAPING);
    // The hero is taken away, so the chicken keeps running on its own.
    fig = nobody();
    int frames = 1;
    while (m->active && frames < 100) {
        updateMonsters(&fig);
        frames++;
    }
    // 55 updates in all, with the first one counted, contain 54 moves of 3 pixels before the last
    // update removes it at x 322.
    EXPECT_EQ(frames, 55);
    EXPECT_EQ(m->x, 160 + 3 * 54);
}

// The hero comes down on a monster at (160, 192) with his top 7 pixels above it.
struct StompCase {
    int32_t type;
    int32_t vy;
    bool stomped;
    // Starts from 0; each scoring stomp adds 20.
    int32_t scoreAfter;
    int32_t energyAfter;
    int32_t typeAfter;
    bool activeAfter;
};

// A fall of 7 hurts instead of stomping. Walkers and gliders cannot be stomped even at 12, a bat
// becomes a squashed bat, and a stomped chick disappears without scoring. Every stomp sets bounce,
// leaves the hero unprotected and stops the monster.
TEST(Monsters, AStompNeedsAFallFasterThanSevenAndAStompableMonster)
{
    const StompCase cases[] = {
        {MONSTER_BLOBBA, 7, false, 0, START_ENERGY - WEAK_DAMAGE, MONSTER_BLOBBA, true},
        {MONSTER_BLOBBA, 8, true, 20, START_ENERGY, MONSTER_BLOBBA, true},
        {MONSTER_BAT, 8, true, 20, START_ENERGY, MONSTER_SQUASHED_BAT, true},
        {MONSTER_BRUTE, 8, true, 20, START_ENERGY, MONSTER_BRUTE, true},
        {MONSTER_CHICK, 8, true, 0, START_ENERGY, MONSTER_CHICK, false},
        {MONSTER_WALKER, 8, false, 0, START_ENERGY - WEAK_DAMAGE, MONSTER_WALKER, true},
        {MONSTER_GLIDER, 12, false, 0, START_ENERGY - WEAK_DAMAGE, MONSTER_GLIDER, true},
    };
    for (const StompCase& c : cases) {
        SCOPED_TRACE(c.type * 100 + c.vy);
        actorworld::load(FLOOR);
        Monster* m = spawn(160, GROUND_Y, c.type);
        Figure fig = heroAt(160, GROUND_Y - 7);
        fig.vy = c.vy;
        updateMonsters(&fig);
        EXPECT_EQ(fig.bounce, c.stomped ? 1 : 0);
        EXPECT_EQ(fig.hurtTimer, c.stomped ? 0 : 100);
        EXPECT_EQ(play.score, c.scoreAfter);
        EXPECT_EQ(play.energyLeft, c.energyAfter);
        EXPECT_EQ(m->type, c.typeAfter);
        EXPECT_EQ(m->active, c.activeAfter ? 1 : 0);
        if (c.stomped) {
            EXPECT_EQ(m->dx, 0);
        }
    }
}

TEST(Monsters, StompingAnEscapingChickenOnlyBouncesTheHero)
{
    actorworld::load(FLOOR);
    Monster* m = spawn(160, GROUND_Y, MONSTER_CHICKEN);
    // Set by hand so the first update finds the chicken already fleeing at speed 3.
    m->mode = CHICKEN_ESCAPING;
    m->dx = 3;
    Figure fig = heroAt(163, GROUND_Y - 7);
    fig.vy = 9;
    updateMonsters(&fig);
    EXPECT_EQ(fig.bounce, 1);
    EXPECT_EQ(m->dx, 3);
    EXPECT_TRUE(m->active);
    EXPECT_EQ(play.score, 0);
    EXPECT_EQ(play.energyLeft, START_ENERGY);
}

TEST(Monsters, ScoreStopsAt99999)
{
    for (int32_t before : {99979, 99990, 99998, 99999}) {
        actorworld::load(FLOOR);
        play.score = before;
        spawn(160, GROUND_Y, MONSTER_BLOBBA);
        Figure fig = heroAt(160, GROUND_Y - 7);
        fig.vy = 8;
        updateMonsters(&fig);
        // The sum is clamped: 99979 + 20 reaches 99999 exactly, and 99990 would pass it, so it
        // stays at 99999.
        EXPECT_EQ(play.score, std::min(before + 20, 99999)) << before;
    }
}

TEST(Monsters, TouchesCostAFifthOrAHalfAndTheExactRestKills)
{
    struct Case {
        int32_t type;
        int32_t energyBefore;
        int32_t energyAfter;
    };
    // Blobbas, hoppers and bobbers cost WEAK_DAMAGE; bats and brutes cost STRONG_DAMAGE. When the
    // damage is equal to or more than the energy left, energy stops at 0, as in the brute case
    // with 100.
    const Case cases[] = {
        {MONSTER_BLOBBA, START_ENERGY, START_ENERGY - WEAK_DAMAGE},
        {MONSTER_BAT, START_ENERGY, START_ENERGY - STRONG_DAMAGE},
        {MONSTER_BRUTE, START_ENERGY, START_ENERGY - STRONG_DAMAGE},
        {MONSTER_HOPPER, START_ENERGY, START_ENERGY - WEAK_DAMAGE},  // hurts though it never walks
        {MONSTER_BOBBER, START_ENERGY, START_ENERGY - WEAK_DAMAGE},
        {MONSTER_BLOBBA, WEAK_DAMAGE + 1, 1},
        {MONSTER_BLOBBA, WEAK_DAMAGE, 0},
        {MONSTER_BAT, STRONG_DAMAGE, 0},
        {MONSTER_BRUTE, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 1000000 + c.energyBefore);
        actorworld::load(FLOOR);
        spawn(160, GROUND_Y, c.type);
        play.energyLeft = c.energyBefore;
        Figure fig = heroAt(160, GROUND_Y);
        updateMonsters(&fig);
        EXPECT_EQ(play.energyLeft, c.energyAfter);
        EXPECT_EQ(fig.hurtTimer, 100);
        EXPECT_EQ(fig.deathKind, 0);  // the game loop's starvation test ends the life
        // Protected for 100 frames: a second touch costs nothing.
        fig.hurtTimer = 99;
        updateMonsters(&fig);
        EXPECT_EQ(play.energyLeft, c.energyAfter);
    }
}

TEST(Monsters, NoContactWithAProtectedAbsentOrVisitingHero)
{
    struct Case {
        int32_t active, deathKind, specialState, boostTimer;
    };
    // Each case blocks contact in its own way: an inactive hero, a non-zero deathKind, a non-zero
    // specialState, or a running boostTimer.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 3, 0, 0}, Case{1, 0, 2, 0}, Case{1, 0, 0, 600}}) {
        actorworld::load(FLOOR);
        spawn(160, GROUND_Y, MONSTER_BAT);
        Figure fig = heroAt(160, GROUND_Y);
        fig.active = c.active;
        fig.deathKind = c.deathKind;
        fig.specialState = c.specialState;
        fig.boostTimer = c.boostTimer;
        updateMonsters(&fig);
        EXPECT_EQ(play.energyLeft, START_ENERGY);
        EXPECT_EQ(fig.hurtTimer, 0);
    }
}

TEST(Monsters, ABruteStompedTwiceScoresOnceAndGetsUpTheOtherWay)
{
    actorworld::load(FLOOR);
    Monster* m = spawn(160, GROUND_Y, MONSTER_BRUTE);
    // Two pixels left of the brute still lands within the stomp.
    Figure fig = heroAt(158, GROUND_Y - 7);
    fig.vy = 8;
    updateMonsters(&fig);
    ASSERT_EQ(m->dx, 0);
    EXPECT_EQ(m->extra, 1);
    EXPECT_EQ(play.score, 20);

    // Stunned: a hero standing in it is neither hurt nor able to stomp it.
    fig = heroAt(m->x, GROUND_Y);
    // For 225 frames the stunned brute neither moves nor hurts the hero standing in it.
    run(225, &fig);
    EXPECT_EQ(m->dx, 0);
    EXPECT_EQ(play.energyLeft, START_ENERGY);
    // On the 226th frame it gets up, but the touch only starts to cost energy on the frame after.
    run(1, &fig);
    EXPECT_EQ(m->dx, 2);  // the way it came from
    EXPECT_EQ(play.energyLeft, START_ENERGY);
    run(1, &fig);
    EXPECT_EQ(play.energyLeft, START_ENERGY - STRONG_DAMAGE);

    fig = heroAt(m->x, GROUND_Y - 7);
    fig.vy = 8;
    updateMonsters(&fig);
    EXPECT_EQ(m->extra, 2);
    // A second stomp counts up extra but adds no score.
    EXPECT_EQ(play.score, 20);
    fig = nobody();
    run(226, &fig);
    // After the second stun it gets up heading left, the opposite way to the first time.
    EXPECT_EQ(m->dx, -2);
}

TEST(Monsters, StompedRemainsLastTheirTime)
{
    struct Case {
        int32_t type;
        int frames;
    };
    // A flattened blobba lies 120 frames, a squashed bat shows for 12.
    for (const Case& c : {Case{MONSTER_BLOBBA, 120}, Case{MONSTER_BAT, 12}}) {
        actorworld::load(FLOOR);
        Monster* m = spawn(160, GROUND_Y, c.type);
        Figure fig = heroAt(160, GROUND_Y - 7);
        fig.vy = 8;
        updateMonsters(&fig);
        fig = nobody();
        // The stomp's own update is the first of the frames, so the remains are still there after
        // frames − 1 more updates and gone after one more.
        run(c.frames - 1, &fig);
        EXPECT_TRUE(m->active) << c.type;
        run(1, &fig);
        EXPECT_FALSE(m->active) << c.type;
    }
}

TEST(Monsters, AChickLivesItsFramesAndSometimesTurnsToTheHero)
{
    actorworld::load(LONG_FLOOR);
    // A fixed seed makes the chick's random life and mode the same on every run.
    std::srand(12345);
    Monster* m = spawn(320, GROUND_Y, MONSTER_CHICK);
    // extra is the chick's life in updates, counted from the spawn.
    const int32_t life = m->extra;
    EXPECT_GE(life, 255);
    EXPECT_LE(life, 1278);
    EXPECT_GE(m->mode, 25);
    EXPECT_LE(m->mode, 88);
    Figure fig = nobody();
    // The hero is inactive but far to the right, so any step to the right counts as turning toward
    // him.
    fig.x = 600;
    int rightward = 0;
    for (int f = 1; f < life; f++) {
        updateMonsters(&fig);
        ASSERT_TRUE(m->active) << f;
        rightward += m->dx > 0;
    }
    EXPECT_GT(rightward, 0);
    updateMonsters(&fig);
    EXPECT_FALSE(m->active);
}

TEST(Monsters, TheBigChickenFlashesTwelveTimesAndWalksOnBig)
{
    actorworld::load(LONG_FLOOR);
    levelMap.endx = 600;
    Monster* m = spawn(48, GROUND_Y, MONSTER_BIG_CHICKEN);
    Figure fig = nobody();
    std::vector<int32_t> flashes;
    std::vector<int32_t> xs(1, m->x);
    for (int32_t frame = 1; frame <= 230; frame++) {
        const int32_t before = play.drawBackground;
        updateMonsters(&fig);
        xs.push_back(m->x);
        if (play.drawBackground != before) {
            // For example, the first change at frame 102 gives v = 32.
            flashes.push_back(frame - 70);  // v = ticks before the update - 69
            EXPECT_EQ(m->pose, play.drawBackground == 1 ? 0 : 1);
        }
    }
    // The gaps between flashes shrink from 16 to 8 to 4 frames, and afterward the background is
    // left on and the chicken stays at pose 2.
    EXPECT_EQ(flashes, (std::vector<int32_t>{32, 48, 64, 80, 88, 96, 104, 108, 112, 116, 120, 124}));
    EXPECT_EQ(play.drawBackground, 1);
    EXPECT_EQ(m->pose, 2);
    EXPECT_EQ(xs[70], 48);          // stands small for its first 70 frames
    EXPECT_EQ(xs[118], xs[150]);    // and stops while it grows
    // After it has grown, it walks on at 2 pixels a frame.
    EXPECT_EQ(xs[151], xs[150] + 2);
}

TEST(Monsters, TheBigChickenStopsBigPastTheLevelEnd)
{
    actorworld::load(LONG_FLOOR);
    // With the end at x 64, just past the spawn, it stops at dx 0 between x 65 and 68, keeping
    // pose 1.
    levelMap.endx = 64;
    Monster* m = spawn(48, GROUND_Y, MONSTER_BIG_CHICKEN);
    Figure fig = nobody();
    run(200, &fig);
    EXPECT_EQ(m->dx, 0);
    EXPECT_EQ(m->pose, 1);
    EXPECT_GT(m->x, 64);
    EXPECT_LE(m->x, 68);
}

TEST(Monsters, MonstersLeaveFarBehindTheView)
{
    // With the bat at x 0, a camera step of 250 keeps it and 251 removes it.
    for (int32_t s : {250, 251}) {
        actorworld::load(LONG_FLOOR);
        Monster* m = spawn(0, 176, MONSTER_BAT);
        camera.step = s;
        Figure fig = nobody();
        updateMonsters(&fig);
        EXPECT_EQ(m->active, s == 251 ? 0 : 1) << s;
    }
}

TEST(Monsters, AFullTableTakesNoMore)
{
    actorworld::load(FLOOR);
    for (int i = 0; i < MAX_MONSTERS; i++)
        ASSERT_EQ(startMonster(i * 8, 0, MONSTER_BAT), 1);
    EXPECT_EQ(startMonster(0, 0, MONSTER_BAT), 0);
    killMonster(&actors.monst[5]);
    // Freeing slot 5 lets the next start take that slot.
    EXPECT_EQ(startMonster(77, 16, MONSTER_WALKER), 1);
    EXPECT_EQ(actors.monst[5].x, 77);
    EXPECT_EQ(actors.monst[5].type, MONSTER_WALKER);
}

}  // namespace
