// Snapshots copy every global a frame of play reads or writes. The C library
// generator keeps its position inside its state array only when told to
// switch states, so saving and restoring it goes through setstate.
#include "flow/snapshot.h"

#include "actors/boss.h"
#include "figure/movement.h"
#include "flow/drawscreen.h"
#include "flow/gameloop.h"
#include "flow/gamestate.h"
#include "gfx/fpshelper.h"
#include "input/controls.h"
#include "world/levelfile.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <cstdlib>
#include <cstring>

namespace {

// Two state arrays: a restore copies into the one not in use and switches to
// it, since switching writes the current position into the array left behind.
std::array<std::array<int32_t, RANDOM_STATE_WORDS>, 2> randomStates{};
int32_t current = -1;  // array in use, -1 while the generator runs on its own state

char* stateBytes(int32_t which)
{
    return reinterpret_cast<char*>(randomStates[size_t(which)].data());
}

// Moves a generator seeded by srand onto our arrays without disturbing it.
void adoptRandom()
{
    static std::array<int32_t, RANDOM_STATE_WORDS> scratch{};  // header 0: the simplest kind
    scratch[0] = 0;
    const char* old = setstate(reinterpret_cast<char*>(scratch.data()));
    std::memcpy(randomStates[0].data(), old, sizeof(randomStates[0]));
    setstate(stateBytes(0));
    current = 0;
}

}  // namespace

void seedRandom(uint32_t seed)
{
    initstate(seed, stateBytes(0), sizeof(randomStates[0]));
    current = 0;
}

void saveRandom(int32_t* out)
{
    if (current < 0)
        adoptRandom();
    setstate(stateBytes(current));  // writes the position into the header word
    std::memcpy(out, randomStates[size_t(current)].data(), sizeof(randomStates[0]));
}

void restoreRandom(const int32_t* in)
{
    const int32_t other = current == 0 ? 1 : 0;
    std::memcpy(randomStates[size_t(other)].data(), in, sizeof(randomStates[0]));
    setstate(stateBytes(other));
    current = other;
}

void saveSnapshot(Snapshot* s)
{
    s->hero = hero;
    s->frameNo = frameNo;
    s->musicReload = musicReload;
    s->savedTempo = savedTempo;
    s->level = level;
    s->score = score;
    s->lives = lives;
    s->energyLeft = energyLeft;
    s->airLeft = airLeft;
    s->flagInWater = flagInWater;
    s->paused = paused;
    s->escape = escape;
    s->skipLevel = skipLevel;
    s->workflow = workflow;
    s->saved = saved;
    s->hsRank = hsRank;
    s->t2go = t2go;
    s->pooAction = pooAction;
    s->drawBackground = drawBackground;
    s->scrollidx = scrollidx;
    s->scrolldx = scrolldx;
    std::memcpy(s->messageString, messageString, sizeof(messageString));
    s->cheats = cheatStruct;
    s->controls = controls;
    s->mapLength = mapLength;
    s->startx = startx;
    s->starty = starty;
    s->startf = startf;
    s->endx = endx;
    s->loaded = loaded;
    s->step = step;
    const size_t cells = mapData ? size_t(mapLength) * MAP_ROWS : 0;
    s->cells.assign(mapData, mapData + cells);
    s->lastLeft = last_left;
    s->lastRight = last_right;
    s->monsters = monst;
    s->platforms = platforms;
    s->pcount = pcount;
    s->anims = aos;
    s->boss = bossMonster;
    s->bossState = boss_state;
    s->bossEnergy = bossEnergy;
    s->bossCircleIndex = bossCircleIndex;
    s->ticker = ticker;
    s->skipFrame = skipFrame;
    saveRandom(s->random.data());
}

int32_t restoreSnapshot(const Snapshot* s)
{
    const size_t cells = mapData ? size_t(mapLength) * MAP_ROWS : 0;
    if (s->mapLength != mapLength || s->cells.size() != cells)
        return 0;
    hero = s->hero;
    frameNo = s->frameNo;
    musicReload = s->musicReload;
    savedTempo = s->savedTempo;
    level = s->level;
    score = s->score;
    lives = s->lives;
    energyLeft = s->energyLeft;
    airLeft = s->airLeft;
    flagInWater = s->flagInWater;
    paused = s->paused;
    escape = s->escape;
    skipLevel = s->skipLevel;
    workflow = s->workflow;
    saved = s->saved;
    hsRank = s->hsRank;
    t2go = s->t2go;
    pooAction = s->pooAction;
    drawBackground = s->drawBackground;
    scrollidx = s->scrollidx;
    scrolldx = s->scrolldx;
    std::memcpy(messageString, s->messageString, sizeof(messageString));
    cheatStruct = s->cheats;
    controls = s->controls;
    startx = s->startx;
    starty = s->starty;
    startf = s->startf;
    endx = s->endx;
    loaded = s->loaded;
    step = s->step;
    if (cells)
        std::memcpy(mapData, s->cells.data(), cells * sizeof(Cell));
    last_left = s->lastLeft;
    last_right = s->lastRight;
    monst = s->monsters;
    platforms = s->platforms;
    pcount = s->pcount;
    aos = s->anims;
    bossMonster = s->boss;
    boss_state = s->bossState;
    bossEnergy = s->bossEnergy;
    bossCircleIndex = s->bossCircleIndex;
    ticker = s->ticker;
    skipFrame = s->skipFrame;
    restoreRandom(s->random.data());
    return 1;
}
