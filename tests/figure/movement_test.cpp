// Whole trajectories of the hero, frame by frame, on maps built in the test:
// jumps, walking to the grid, falling, walls, ceilings and ladders.
#include "actors/actors.h"
#include "audio/sound.h"
#include "figure/death.h"
#include "figure/figure.h"
#include "figure/herotest.h"
#include "figure/movement.h"
#include "figure/pickups.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using herotest::HeroTest;
using herotest::join;
using herotest::times;

namespace {

// 20 columns, floor on row 14, the figure on row 13.
const std::vector<std::string> FLAT = {
    "....................",
    "....................",
    "####################",
};

// The 18 rising moves of a jump from level ground, the four frames at the top
// and the fall back: landing on the 49th frame.
const std::vector<int32_t> JUMP_DY = join({
    {-5, -5, -4, -4, -4, -4, -3, -3, -3, -3, -2, -2, -2, -2, -1, -1, -1, -1},
    times(0, 4), times(1, 4), times(2, 23)});

void fillAnimSlots(Figure*)
{
    for (int i = 0; i < MAX_ANIMS; i++)
        actors.aos[size_t(i)] = Anim{4000 + 16 * i, 0, 0, 1, 1};  // outside the map, 41 updates long
}

struct Sound {
    int frame;  // 1-based
    int32_t id;
};

struct Trajectory {
    const char* name;
    std::vector<std::string> rows;
    int32_t x, y;
    std::function<void(Figure*)> setup;  // may be empty
    std::string controls;
    std::vector<int32_t> dx;  // expected move of each frame
    std::vector<int32_t> dy;
    std::vector<Sound> sounds;  // every effect of the run
    int deathFrame;             // frame the figure dies in, 0 none
};

const std::vector<Trajectory>& trajectories()
{
    static const std::vector<Trajectory> cases = {
        {"standing jump", FLAT, 64, 208, {}, "J -*50",
         times(0, 51), join({JUMP_DY, times(0, 2)}), {{1, SFX_JUMP}}, 0},
        // The take-off frame still moves at walking speed from an odd half
        // pixel; the 48 frames in the air at 2 pixels: 98 pixels to the landing.
        {"running jump", FLAT, 32, 208, {}, "R*3 RJ R*48 R",
         join({{1, 2, 1}, times(2, 49), {1}}), join({times(0, 3), JUMP_DY, {0}}),
         {{4, SFX_JUMP}}, 0},
        {"jump held lands and does not jump again", FLAT, 64, 208, {}, "J*52 - J",
         times(0, 54), join({JUMP_DY, times(0, 4), {-5}}), {{1, SFX_JUMP}, {54, SFX_JUMP}}, 0},
        // Off a stomped monster: a hop of 10 pixels.
        {"bounce", FLAT, 64, 208, [](Figure* f) { f->bounce = 1; }, "-*18",
         times(0, 18), join({{-2, -2, -2, -1, -1, -1, -1}, times(0, 4), times(1, 4), times(2, 3)}), {}, 0},
        // Off a pillar to the floor 80 pixels below: after 51 frames of falling
        // the speed cap rises and the landing is heard.
        {"a long jump down lands with a thud", {
             "....................",
             "....#...............",
             "....#...............",
             "....#...............",
             "....#...............",
             "....#...............",
             "####################",
         }, 64, 128, {}, "RJ R*76",
         join({{1}, times(2, 76)}), join({JUMP_DY, {2, 2}, times(3, 25), {1}}),
         {{1, SFX_JUMP}, {77, SFX_LANDING}}, 0},
        // Off a ledge into a bottomless pit: 51 frames at 2 pixels, then 3; the
        // fall sound once below y 224, death 36 pixels lower.
        {"walking off a ledge", {
             "....................",
             "....................",
             "....................",
             "####................",
             "....................",
             "....................",
             "....................",
             "....................",
             "....................",
             "....................",
             "....................",
             "....................",
             "....................",
             "....................",
             "....................",
         }, 48, 32, {}, "R*11 -*93",
         join({{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1}, times(0, 93)}),
         join({times(0, 10), times(2, 51), times(3, 43)}), {{92, SFX_FALLINTOHOLE}}, 104},
        // Released at 16k + 5, the figure walks on to 16k + 16 and stops there.
        {"releasing on the way stops on the grid", FLAT, 34, 208, {}, "R R -*10",
         join({{1, 2}, {1, 2, 1, 2, 1, 2, 1, 1}, times(0, 2)}), times(0, 12), {}, 0},
        {"releasing left stops on the grid", FLAT, 61, 208, {}, "L L -*9",
         {-2, -1, -2, -1, -2, -1, -2, -1, -1, 0, 0}, times(0, 11), {}, 0},
        // At speed 4 from 16k - 17 the look-ahead halves the step: x + 15 never
        // enters the wall in column k.
        {"wall look-ahead at speed 4", {
             "....................",
             "......#.............",
             "####################",
         }, 79, 208, [](Figure*) { play.cheatStruct.fastHero = 1; }, "R*4",
         {1, 0, 0, 0}, times(0, 4), {}, 0},
        {"pushing against a wall stays on the grid", {
             "....................",
             "......#.............",
             "####################",
         }, 80, 208, {}, "R*3",
         times(0, 3), times(0, 3), {}, 0},
        {"left edge of the view", FLAT, 0, 208, {}, "L*3", times(0, 3), times(0, 3), {}, 0},
        // A ceiling on row 10 stops the rise at its lower edge and drops the figure.
        {"head against a ceiling", {
             "....................",
             "....gggg............",
             "....................",
             "....................",
             "....................",
             "####################",
         }, 64, 208, {}, "J -*24",
         times(0, 25), join({{-5, -5, -4, -4, -4, -4, -3, -3, 0}, times(2, 16)}),
         {{1, SFX_JUMP}}, 0},
        // Hidden block 84 is passable, yet rising into it is a head hit.
        {"rising into tile 84", {
             "....................",
             "....T...............",
             "....................",
             "....................",
             "....................",
             "####################",
         }, 64, 208, {}, "J -*24",
         times(0, 25), join({{-5, -5, -4, -4, -4, -4, -3, -3, 0}, times(2, 16)}),
         {{1, SFX_JUMP}, {9, SFX_KLONK}}, 0},
        // With the animation table full nothing new starts, so nothing knocks.
        {"rising into tile 84 with every animation slot taken", {
             "....................",
             "....T...............",
             "....................",
             "....................",
             "....................",
             "####################",
         }, 64, 208, fillAnimSlots, "J -*24",
         times(0, 25), join({{-5, -5, -4, -4, -4, -4, -3, -3, 0}, times(2, 16)}),
         {{1, SFX_JUMP}}, 0},
        {"walking through tile 84", {
             "....................",
             "....T...............",
             "####################",
         }, 48, 208, {}, "R*22",
         join({{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1}, {2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}}),
         times(0, 22), {}, 0},
        // From the top of a ladder down to the floor: 2 pixels a frame, a rung
        // sound on every row boundary (every 8 frames) but the floor's.
        {"climbing down from the top of a ladder", {
             "....................",
             ".....l..............",
             ".....l..............",
             ".....l..............",
             ".....l..............",
             "####################",
         }, 80, 144, {}, "D*34",
         times(0, 34), join({times(2, 32), {0, 0}}),
         {{8, SFX_LADDERCLIMB}, {16, SFX_LADDERCLIMB}, {24, SFX_LADDERCLIMB}}, 0},
        // Up the same ladder: the top is passed at 16R - 14 and gravity stands
        // the figure on the ladder's top cell.
        {"climbing up a ladder", {
             "....................",
             ".....l..............",
             ".....l..............",
             ".....l..............",
             ".....l..............",
             "####################",
         }, 80, 208, {}, "U*33",
         times(0, 33), join({times(-2, 31), {-2}, {0}}),
         {{8, SFX_LADDERCLIMB}, {16, SFX_LADDERCLIMB}, {24, SFX_LADDERCLIMB}}, 0},
        // Jump on a ladder: one climbing step instead of a jump, no jump sound.
        {"jump on a ladder climbs", {
             "....................",
             ".....l..............",
             ".....l..............",
             "####################",
         }, 80, 208, {}, "J -", times(0, 2), {-2, 0}, {}, 0},
        // A ladder cell over the figure's centre: the jump fizzles silently.
        {"jump under a ladder fizzles", {
             "....................",
             "....l...............",
             "....................",
             "####################",
         }, 72, 208, {}, "J -", times(0, 2), {0, 0}, {}, 0},
    };
    return cases;
}

}  // namespace

TEST_F(HeroTest, Trajectories)
{
    for (const Trajectory& t : trajectories()) {
        SCOPED_TRACE(t.name);
        SetUp();
        start(t.rows, t.x, t.y);
        if (t.setup)
            t.setup(&fig);
        const std::vector<herotest::Frame> frames = run(t.controls);
        ASSERT_EQ(frames.size(), t.dx.size());
        ASSERT_EQ(frames.size(), t.dy.size());
        int32_t x = t.x;
        int32_t y = t.y;
        std::vector<Sound> heard;
        int died = 0;
        for (size_t i = 0; i < frames.size(); i++) {
            x += t.dx[i];
            y += t.dy[i];
            EXPECT_EQ(frames[i].x, x) << "x in frame " << i + 1;
            EXPECT_EQ(frames[i].y, y) << "y in frame " << i + 1;
            for (int32_t id : frames[i].sounds)
                heard.push_back({int(i) + 1, id});
            if (!died && frames[i].deathKind)
                died = int(i) + 1;
        }
        EXPECT_EQ(died, t.deathFrame);
        EXPECT_EQ(heard.size(), t.sounds.size());
        for (size_t i = 0; i < heard.size() && i < t.sounds.size(); i++) {
            EXPECT_EQ(heard[i].frame, t.sounds[i].frame) << "sound " << i;
            EXPECT_EQ(heard[i].id, t.sounds[i].id) << "sound " << i;
        }
    }
}
