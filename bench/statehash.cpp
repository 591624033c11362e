// The cost of the state hashes a replay takes: the check hash once a second
// and the trace hash every frame, on a long level with every actor table
// full. Prints figures only.
#include "actors/actors.h"
#include "actors/anims.h"
#include "actors/monsters.h"
#include "actors/platforms.h"
#include "flow/statehash.h"
#include "resources/levelfile.h"
#include "world/levelmap.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int COLUMNS = 400;  // longer than any shipped level
constexpr int ROUNDS = 20000;

using Clock = std::chrono::steady_clock;

template <typename Hash>
double microseconds(Hash hash, uint64_t* sink)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < ROUNDS; i++) {
        levelMap.mapData[size_t(i % (COLUMNS * MAP_ROWS))].code = i;  // the state changes between frames
        *sink ^= hash();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / ROUNDS;
}

}  // namespace

int main()
{
    levelMap.mapLength = COLUMNS;
    levelMap.mapData = static_cast<Cell*>(std::calloc(size_t(COLUMNS) * MAP_ROWS, sizeof(Cell)));
    for (size_t i = 0; i < actors.monst.size(); i++)
        actors.monst[i] = Monster{int32_t(i) * 16, 100, 100, -1, 0, 3, 0, 1, 0, 1, 1, 0};
    actors.pcount = MAX_PLATFORMS;
    for (Anim& a : actors.aos)
        a.active = 1;
    uint64_t sink = 0;
    const double check = microseconds(stateHash, &sink);
    const double trace = microseconds(frameHash, &sink);
    std::printf("state hash (each second): %.1f us; trace hash (each frame): %.1f us, %.2f%% of a 60 Hz frame"
                " (%d columns, every table full; %llx)\n",
                check, trace, trace * 100 / 16667, COLUMNS, static_cast<unsigned long long>(sink & 0xf));
    std::free(levelMap.mapData);
    return 0;
}
