// The cheat matcher: each sequence switches on its own cheat, the fourth only
// after a reset, and a broken attempt starts over with the next direction.
#include "input/keyhelper.h"
#include "menu/cheats.h"
#include "world/playstate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int32_t U = KEY_UP, D = KEY_DOWN, L = KEY_LEFT, R = KEY_RIGHT;

std::vector<int32_t> sequence(int c)
{
    return std::vector<int32_t>(cheatCodes.begin() + c * CHEAT_LENGTH,
                                cheatCodes.begin() + (c + 1) * CHEAT_LENGTH);
}

struct CheatCase {
    const char* what;
    std::vector<std::vector<int32_t>> parts;  // typed one after another
    CheatStruct expected;                     // only the four cheat flags are compared
    int32_t completions;                      // how many presses returned 1
};

class Cheats : public testing::Test {
protected:
    void SetUp() override
    {
        indexesToCheck = {1, 1, 1, 0};
        play.cheatStruct = CheatStruct{};
        play.lives = 3;
    }
};

}  // namespace

TEST_F(Cheats, SequencesSwitchOnTheirCheats)
{
    const std::vector<CheatCase> cases = {
        {"first", {sequence(0)}, {1, 0, 0, 0, 0, 0, 0}, 1},
        {"second", {sequence(1)}, {0, 1, 0, 0, 0, 0, 0}, 1},
        {"third", {sequence(2)}, {0, 0, 1, 0, 0, 0, 0}, 1},
        // At program start the fourth is not followed: its first press breaks
        // the other three and resets the matcher, the rest match nothing whole.
        {"fourth at start", {sequence(3)}, {0, 0, 0, 0, 0, 0, 0}, 0},
        // After that reset all four are followed.
        {"fourth after a reset", {{D, D, D}, sequence(3)}, {0, 0, 0, 1, 0, 0, 0}, 1},
        // The press that breaks the last sequence does not start a new attempt:
        // D breaks L R L..., so the following D D U U R L counts from the start.
        {"break then second", {{L, R, D}, sequence(1)}, {0, 1, 0, 0, 0, 0, 0}, 1},
        {"break inside the last step", {{D, D, U, U, R, R}, sequence(1)}, {0, 1, 0, 0, 0, 0, 0}, 1},
        {"one after another", {sequence(0), sequence(2)}, {1, 0, 1, 0, 0, 0, 0}, 2},
        {"a cheat stays on", {sequence(2), sequence(2)}, {0, 0, 1, 0, 0, 0, 0}, 2},
        {"prefix only", {{L, R, L, R, U}}, {0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const CheatCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        int32_t completions = 0;
        for (const std::vector<int32_t>& part : c.parts)
            for (int32_t d : part)
                completions += checkCheatKey(d);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(play.cheatStruct.noDeadlyTiles, c.expected.noDeadlyTiles);
        EXPECT_EQ(play.cheatStruct.sixLives, c.expected.sixLives);
        EXPECT_EQ(play.cheatStruct.fullBellyLook, c.expected.fullBellyLook);
        EXPECT_EQ(play.cheatStruct.fastHero, c.expected.fastHero);
        EXPECT_EQ(play.lives, c.expected.sixLives ? 6 : 3);
    }
}
