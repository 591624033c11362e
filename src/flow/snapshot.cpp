// Snapshots copy every global a frame of play reads or writes. The C library
// generator keeps its position inside its state array only when told to
// switch states, so saving and restoring it goes through setstate.
#include "flow/snapshot.h"

#include "figure/movement.h"
#include "flow/drawscreen.h"
#include "flow/gamestate.h"
#include "gfx/fpshelper.h"
#include "input/controls.h"
#include "resources/levelfile.h"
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
    s->heading = heading;
    s->play = play;
    s->camera = camera;
    s->levelMap = levelMap;
    const size_t cells = levelMap.mapData ? size_t(levelMap.mapLength) * MAP_ROWS : 0;
    s->cells.assign(levelMap.mapData, levelMap.mapData + cells);
    s->actors = actors;
    s->controls = controls;
    s->scrollidx = scrollidx;
    s->scrolldx = scrolldx;
    s->ticker = ticker;
    s->skipFrame = skipFrame;
    saveRandom(s->random.data());
}

int32_t restoreSnapshot(const Snapshot* s)
{
    const size_t cells = levelMap.mapData ? size_t(levelMap.mapLength) * MAP_ROWS : 0;
    if (s->levelMap.mapLength != levelMap.mapLength || s->cells.size() != cells)
        return 0;
    hero = s->hero;
    heading = s->heading;
    play = s->play;
    camera = s->camera;
    Cell* const storage = levelMap.mapData;
    levelMap = s->levelMap;
    levelMap.mapData = storage;
    if (cells)
        std::memcpy(levelMap.mapData, s->cells.data(), cells * sizeof(Cell));
    actors = s->actors;
    controls = s->controls;
    scrollidx = s->scrollidx;
    scrolldx = s->scrolldx;
    ticker = s->ticker;
    skipFrame = s->skipFrame;
    restoreRandom(s->random.data());
    return 1;
}
