// The state hash. Only what the game's rules act on goes in; the mixer channel
// a death sound got counts only as "a channel" or "none", because which one
// was free depends on when earlier sounds finished playing, not on the game.
#include "flow/statehash.h"

#include "actors/anims.h"
#include "actors/boss.h"
#include "actors/monsters.h"
#include "actors/platforms.h"
#include "figure/movement.h"
#include "flow/gameloop.h"
#include "flow/gamestate.h"
#include "world/levelmap.h"
#include "world/levelfile.h"
#include "world/scroll.h"

#include <cstring>

namespace {

constexpr uint64_t FNV_PRIME = 1099511628211ull;

template <typename Record>
uint64_t hashRecord(uint64_t h, const Record* r)
{
    static_assert(sizeof(Record) % sizeof(int32_t) == 0, "records are whole words");
    int32_t words[sizeof(Record) / sizeof(int32_t)];
    std::memcpy(words, r, sizeof(Record));
    return hashWords(h, words, sizeof(Record) / sizeof(int32_t));
}

uint64_t hashValue(uint64_t h, int32_t v)
{
    return hashWords(h, &v, 1);
}

}  // namespace

uint64_t hashWords(uint64_t h, const int32_t* words, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        uint32_t w = uint32_t(words[i]);
        for (int b = 0; b < 4; b++) {
            h ^= w & 0xFF;
            h *= FNV_PRIME;
            w >>= 8;
        }
    }
    return h;
}

uint64_t mapHash()
{
    uint64_t h = hashValue(HASH_START, mapLength);
    if (!mapData)
        return h;
    return hashWords(h, &mapData[0].code, size_t(mapLength) * MAP_ROWS * 2);
}

uint64_t stateHash()
{
    Figure fig = hero;
    if (fig.deathSoundChannel >= 0)
        fig.deathSoundChannel = 0;
    uint64_t h = hashRecord(HASH_START, &fig);
    const int32_t flow[] = {level,      score,    lives,     energyLeft, airLeft,
                            flagInWater, paused,  escape,    workflow,   t2go,
                            pooAction,  frameNo,  step,      last_left,  last_right,
                            startx,     starty,   startf,    pcount,     boss_state,
                            bossEnergy, bossCircleIndex};
    h = hashWords(h, flow, sizeof(flow) / sizeof(flow[0]));
    for (size_t i = 0; i < sizeof(messageString) && messageString[i]; i++) {
        h ^= uint8_t(messageString[i]);
        h *= FNV_PRIME;
    }
    h ^= mapHash();
    h *= FNV_PRIME;
    for (size_t i = 0; i < MAX_MONSTERS; i++) {
        if (!monst[i].active)
            continue;
        h = hashValue(h, int32_t(i));
        h = hashRecord(h, &monst[i]);
    }
    for (int32_t i = 0; i < pcount && i < MAX_PLATFORMS; i++)
        h = hashRecord(h, &platforms[size_t(i)]);
    for (size_t i = 0; i < MAX_ANIMS; i++) {
        if (!aos[i].active)
            continue;
        h = hashValue(h, int32_t(i));
        h = hashRecord(h, &aos[i]);
    }
    return hashRecord(h, &bossMonster);
}
