// The pacer's decisions against a fake millisecond counter: frame slots,
// skipping when late, and a wrapping counter.
#include "gfx/fpshelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

uint32_t fakeNow = 0;
std::vector<uint32_t> waits;  // slot ends the pacer waited for

uint32_t fakeTicks()
{
    return fakeNow;
}

void fakeWaitUntil(uint32_t, uint32_t target)
{
    waits.push_back(target);
    fakeNow = target;
}

class Pacer : public testing::Test {
protected:
    void SetUp() override
    {
        fpsTicks = fakeTicks;
        fpsWaitUntil = fakeWaitUntil;
        fpsNoWait = 0;
        waits.clear();
    }
    void TearDown() override
    {
        fpsTicks = fpsSystemTicks;
        fpsWaitUntil = fpsSystemWaitUntil;
        set50HZMode = 0;
    }
    // Runs one frame that takes `work` ms, returns the tick at its end.
    uint32_t frame(uint32_t work)
    {
        fakeNow += work;
        controlFPS();
        return fakeNow;
    }
};

}  // namespace

TEST_F(Pacer, FastFramesEndOnTheGroupSchedule)
{
    for (int hz50 = 0; hz50 < 2; hz50++) {
        set50HZMode = hz50;
        fakeNow = 1000;
        initFPS();
        std::vector<uint32_t> ends;
        for (int i = 0; i < 6; i++)
            ends.push_back(frame(5) - 1000);
        std::vector<uint32_t> expected = hz50 ? std::vector<uint32_t>{20, 40, 60, 80, 100, 120}
                                              : std::vector<uint32_t>{17, 34, 50, 67, 84, 100};
        EXPECT_EQ(ends, expected) << "50 Hz: " << hz50;
        EXPECT_EQ(skipFrame, 0);
    }
}

TEST_F(Pacer, LateFramesSkipAtMostTwoRendersInARow)
{
    fakeNow = 0;
    initFPS();
    frame(40);  // 40 > 17: the next frame skips with 23 ms carried
    EXPECT_EQ(skipFrame, 1);
    EXPECT_EQ(fpsSum, 23);
    EXPECT_TRUE(waits.empty());
    int inARow = 1, most = 1;
    for (int i = 0; i < 30; i++) {
        frame(40);
        inARow = skipFrame ? inARow + 1 : 0;
        most = std::max(most, inARow);
    }
    EXPECT_EQ(most, 2);
}

TEST_F(Pacer, OneSlowFrameIsCaughtUp)
{
    fakeNow = 0;
    initFPS();
    frame(30);  // frame 0 of the group: 13 ms late
    EXPECT_EQ(skipFrame, 1);
    frame(1);   // lateness 13 + 1 fits the second slot: wait, draw again
    EXPECT_EQ(skipFrame, 0);
    EXPECT_EQ(fakeNow, 34u);
    frame(1);
    EXPECT_EQ(fakeNow, 50u);  // the group still ends 50 ms after it began
}

TEST_F(Pacer, WrappingCounterCountsAsOnBudget)
{
    fakeNow = 0xFFFFFFF0u;
    initFPS();
    fakeNow = 5;  // wrapped between two calls
    controlFPS();
    EXPECT_EQ(skipFrame, 0);
    frame(2);
    frame(2);
    EXPECT_EQ(skipFrame, 0);
}

TEST_F(Pacer, FiftyHertzTakesEffectAtTheNextInit)
{
    fakeNow = 0;
    initFPS();
    set50HZMode = 1;
    EXPECT_EQ(frame(1), 17u);
    initFPS();
    EXPECT_EQ(frame(1) - 17, 20u);
}
