// Desync hunt on the shipped levels, with each level's replay as input: a
// level replay starts the same after earlier play left records behind as in
// a fresh program, a run restored from a snapshot taken early hashes at
// every frame as it did the first time, and a run that makes no pixels (the
// automated player's) hashes as one that draws. The first frame that differs
// names the state the level start resets too little, the snapshot misses or
// the drawing changes.
#include "actors/actors.h"
#include "actors/anims.h"
#include "actors/monsters.h"
#include "app/replay.h"
#include "flow/gameloop.h"
#include "flow/drawscreen.h"
#include "flow/gamestate.h"
#include "flow/snapshot.h"
#include "flow/statehash.h"
#include "input/keyhelper.h"
#include "resources/archive.h"
#include "support/dummyscreen.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t SNAPSHOT_FRAME = 300;  // past the get-ready phase and the first screens
// After its snapshot this level's run meets lifts, water, crumbling floors and
// monsters; when a remade replay no longer does, choose another level.
constexpr int EVERYTHING_LEVEL = 14;

struct Met {
    bool water = false, lift = false, crumble = false, monster = false;
};

void note(Met* met)
{
    met->water |= play.flagInWater != 0;
    met->lift |= hero.platformIndex >= 0;
    for (const Anim& a : actors.aos)
        met->crumble |= a.active && a.type == ANIM_CRUMBLE;
    for (const Monster& m : actors.monst)
        met->monster |= m.active != 0;
}

// Plays the level from its replay's input, as a level replay starts it, until
// the level ends or the input is about to run out; hashes holds the state
// after every frame, `at` the snapshot before frame SNAPSHOT_FRAME, and
// blinks (when given) the overlay messages' blink phase after every frame,
// which the hash leaves out.
void playLevel(int32_t lvl, std::vector<uint64_t>* hashes, Snapshot* at, std::vector<int32_t>* blinks = nullptr)
{
    // The music stays off: it does not touch the game's state.
    play.musicReload = 0;
    play.savedTempo = 0;
    startReplayLevel(lvl, 0, replay.seed);
    replayMode = REPLAY_PLAY;
    replayBegin();
    int32_t end = RUN_ON;
    while (end == RUN_ON && replayFrameIndex < replay.frames - 1) {
        if (at && replayFrameIndex == SNAPSHOT_FRAME)
            saveSnapshot(at);
        end = levelFrame(&hero);
        hashes->push_back(frameHash());
        if (blinks)
            blinks->push_back(ticker);
    }
}

struct PlayedRun {
    std::vector<uint64_t> hashes;
    std::vector<int32_t> blinks;
};

// Every frame's hash and blink phase with the pictures made, then without.
void picturesOnAndOff(int32_t lvl, PlayedRun* drawn, PlayedRun* bare)
{
    actors.monst.fill(Monster{});
    ticker = 0;
    playLevel(lvl, &drawn->hashes, nullptr, &drawn->blinks);
    actors.monst.fill(Monster{});
    ticker = 0;
    makePictures = 0;
    playLevel(lvl, &bare->hashes, nullptr, &bare->blinks);
    makePictures = 1;
}

class ShippedLevel : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(GRUMOK_BINARY_DIR), 0);
        if (access("data/maps.kza", R_OK))
            GTEST_SKIP() << "the data archives are not built";
        openDummyScreen();
        openArchives();
    }

    void TearDown() override
    {
        makePictures = 1;
        replayMode = 0;
        inputHook = nullptr;
        closeArchives();
        ASSERT_EQ(chdir(previous), 0);
    }

    char previous[4096] = {};
};

}  // namespace

TEST_P(ShippedLevel, RestoredSnapshotReplaysToTheSameStates)
{
    const int lvl = GetParam();
    char name[64];
    std::snprintf(name, sizeof name, "/assets/replays/level%02d.rpl", lvl);
    int32_t line = 0;
    ASSERT_EQ(readReplay((std::string(GRUMOK_SOURCE_DIR) + name).c_str(), &replay, &line), REPLAY_OK) << name;
    ASSERT_EQ(replay.level, lvl);

    // The actor tables of a fresh program.
    actors.monst.fill(Monster{});
    std::vector<uint64_t> fresh;
    playLevel(lvl, &fresh, nullptr);
    // A replay left behind by a changed level loses its life early; the
    // replay tests of CTest report that.
    if (fresh.size() <= size_t(SNAPSHOT_FRAME) + 1)
        GTEST_SKIP() << "the replay of level " << lvl << " ends before frame " << SNAPSHOT_FRAME;

    // Records left behind by earlier play, as a game leaves them before the
    // attract mode plays a replay: a spawned monster keeps some fields.
    for (Monster& m : actors.monst)
        m = Monster{1, 2, 3, 4, 3, 6, 7, 5, 2, 0, 1, 9};
    Snapshot early;
    std::vector<uint64_t> hashes;
    playLevel(lvl, &hashes, &early);
    ASSERT_EQ(hashes.size(), fresh.size()) << "level " << lvl;
    for (size_t i = 0; i < hashes.size(); i++)
        ASSERT_EQ(hashes[i], fresh[i]) << "level " << lvl << ": after earlier play the run differs at frame " << i;

    ASSERT_EQ(restoreSnapshot(&early), 1);
    replayFrameIndex = SNAPSHOT_FRAME;
    Met met;
    for (size_t i = SNAPSHOT_FRAME; i < hashes.size(); i++) {
        levelFrame(&hero);
        note(&met);
        ASSERT_EQ(frameHash(), hashes[i]) << "level " << lvl << ": the rerun differs at frame " << i;
    }
    if (lvl == EVERYTHING_LEVEL) {
        EXPECT_TRUE(met.water);
        EXPECT_TRUE(met.lift);
        EXPECT_TRUE(met.crumble);
        EXPECT_TRUE(met.monster);
    }
}

// What drawing decides (the chicken's hop and escape, the platforms' blink,
// the boss sheet's pose, the message blink) is settled on every drawn frame
// whether or not its pixels are made. The hand-played replay has frames the
// pacer skipped, on which nothing of that happens.
class PicturesOff : public ShippedLevel {};

// 0 stands for the hand-played replay of level 1.
TEST_P(PicturesOff, GiveTheSameStates)
{
    const int lvl = GetParam();
    char name[64];
    if (lvl == 0)
        std::snprintf(name, sizeof name, "/tests/fixtures/replays/hand-level01.rpl");
    else
        std::snprintf(name, sizeof name, "/assets/replays/level%02d.rpl", lvl);
    int32_t line = 0;
    ASSERT_EQ(readReplay((std::string(GRUMOK_SOURCE_DIR) + name).c_str(), &replay, &line), REPLAY_OK) << name;
    PlayedRun drawn, bare;
    picturesOnAndOff(replay.level, &drawn, &bare);
    ASSERT_EQ(bare.hashes.size(), drawn.hashes.size()) << name;
    for (size_t i = 0; i < drawn.hashes.size(); i++) {
        ASSERT_EQ(bare.hashes[i], drawn.hashes[i]) << name << ": without pictures the run differs at frame " << i;
        ASSERT_EQ(bare.blinks[i], drawn.blinks[i]) << name << ": without pictures the blink differs at frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Desync, ShippedLevel, ::testing::Range(1, LAST_LEVEL + 1));
INSTANTIATE_TEST_SUITE_P(Desync, PicturesOff, ::testing::Range(0, LAST_LEVEL + 1));
