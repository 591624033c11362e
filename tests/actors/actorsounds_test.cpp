// The effects the actors set off, heard through the sound module's quiet
// stand-in, and the channel of the sound that announces a death by a monster.
#include "actors/actors.h"
#include "actorworld.h"
#include "actors/monsterdraw.h"
#include "figure/herotest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using actorworld::heroAt;
using actorworld::nobody;
using actorworld::spawn;

// The effect numbers that the sound log is compared against; these six are the only ones any case
// below expects to hear.
constexpr int32_t SFX_GRUMOKKILLS = 2, SFX_INJURE = 9, SFX_ZUDIZAESCAPE = 14, SFX_SQUEEZED = 21,
                  SFX_KILLEDBYENEMY = 24, SFX_EXPLODE = 26;

// Opens the sound module once before the suite and closes it after the last test, so each test
// asserts that it opened before it reads the log.
class ActorSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { herotest::sounds().open(); }
    static void TearDownTestSuite() { herotest::sounds().close(); }
};

// A monster at (160, 192) on the floor of row 13, the hero somewhere around it.
struct Case {
    // Passed to SCOPED_TRACE so that a failing comparison names its case.
    const char* name;
    std::function<void(Figure*)> play;
    // The whole sequence of effects one case must produce, in order; an extra or a missing effect
    // fails the case.
    std::vector<int32_t> heard;
};

// load clears the monster table first, so spawn always finds a free slot here and the result is
// never null.
Monster* onFloor(int32_t type)
{
    actorworld::load({"....................", "####################", "...................."});
    return spawn(160, 192, type);
}

// The hero starts 7 pixels above the monster and falls at 8, the smallest speed that the monster
// tests show is enough for a stomp.
void stompOn(int32_t type, Figure* fig)
{
    onFloor(type);
    *fig = heroAt(160, 185);
    fig->vy = 8;
    updateMonsters(fig);
}

TEST_F(ActorSounds, EachEventPlaysItsEffect)
{
    ASSERT_TRUE(herotest::sounds().opened());
    const Case cases[] = {
        {"blobba stomped", [](Figure* f) { stompOn(MONSTER_BLOBBA, f); }, {SFX_GRUMOKKILLS}},
        {"bat stomped", [](Figure* f) { stompOn(MONSTER_BAT, f); }, {SFX_GRUMOKKILLS}},
        {"chick stomped", [](Figure* f) { stompOn(MONSTER_CHICK, f); }, {SFX_GRUMOKKILLS}},
        {"bitten", [](Figure* f) {
             onFloor(MONSTER_WALKER);
             *f = heroAt(160, 192);
             updateMonsters(f);
         }, {SFX_INJURE}},
        {"chicken sees the hero", [](Figure* f) {
             onFloor(MONSTER_CHICKEN);
             *f = heroAt(300, 192);
             updateMonsters(f);
         }, {SFX_ZUDIZAESCAPE}},
        {"alerted chicken gives up waiting", [](Figure* f) {
             Monster* m = onFloor(MONSTER_CHICKEN);
             m->mode = CHICKEN_ALERTED;
             m->ticks = 85;
             *f = nobody();
             // Calls the draw-frame hook directly instead of updateMonsters; the hero is off the
             // map, so nothing else in the case can make a sound.
             chickenOnDrawnFrame(m);
         }, {SFX_ZUDIZAESCAPE}},
        {"big chicken bursts", [](Figure* f) {
             Monster* m = onFloor(MONSTER_BIG_CHICKEN);
             // As in the big-chicken tests, the level end is moved far to the right so that this
             // case does not depend on where the test map happens to end.
             levelMap.endx = 600;
             m->ticks = 90;  // v = 21 on the next update
             *f = nobody();
             updateMonsters(f);
         }, {SFX_EXPLODE}},
        {"crushed by a platform", [](Figure* f) {
             actorworld::load({"....................", "####################", "...................."});
             actors.pcount = 1;
             // pcount is 1, so only this first platform is considered; it sits 17 pixels above the
             // hero's y.
             actors.platforms[0] = Platform{160, 175, 1, 0};
             *f = heroAt(160, 192);
             updatePlatforms(f);
         }, {SFX_SQUEEZED}},
        {"boss bites", [](Figure* f) {
             actorworld::load({"....................", "####################", "...................."});
             bossSetState(BOSS_CHASING);
             bossSetStartPos(100, 160);
             *f = heroAt(120, 180);
             updateBoss(f);
         }, {SFX_INJURE}},
        {"boss stomped", [](Figure* f) {
             actorworld::load({"....................", "####################", "...................."});
             bossSetState(BOSS_WAITING);
             bossSetStartPos(100, 160);
             // extra holds the invulnerability left over after a hit; 0 means none, so the stomp
             // counts.
             actors.bossMonster.extra = 0;
             *f = heroAt(104, 148);
             // 4 pixels right of and 12 above the boss's corner while falling, which is inside the
             // zone where the boss tests register a hit.
             f->vy = 3;
             updateBoss(f);
         }, {SFX_ZUDIZAESCAPE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the log of whatever earlier cases or the map load played, so the comparison
        // after play sees only this case's effects.
        herotest::sounds().take();
        // A zeroed record that each case overwrites through heroAt or nobody.
        Figure fig{};
        c.play(&fig);
        EXPECT_EQ(herotest::sounds().take(), c.heard);
    }
}

TEST_F(ActorSounds, AFatalBiteAnnouncesTheDeathOnItsChannel)
{
    ASSERT_TRUE(herotest::sounds().opened());
    // Drains effects left over from the other test.
    herotest::sounds().take();
    onFloor(MONSTER_BRUTE);
    // A brute's touch costs STRONG_DAMAGE, so this leaves the hero exactly enough energy to die,
    // which brings it to 0.
    play.energyLeft = STRONG_DAMAGE;
    Figure fig = heroAt(160, 192);
    updateMonsters(&fig);
    EXPECT_EQ(play.energyLeft, 0);
    // heroAt starts the channel at -1, so a value of 0 or more shows the death sound was given a
    // channel.
    ASSERT_GE(fig.deathSoundChannel, 0);
    EXPECT_EQ(herotest::sounds().take(), std::vector<int32_t>{SFX_KILLEDBYENEMY});
}

}  // namespace
