// Tile animations: each record rewrites its map cell once per game frame until
// its sequence ends. The surprise block draws its outcome from rand().
#include "actors/anims.h"

#include "actors/actors.h"
#include "actors/monsters.h"
#include "resources/levelfile.h"
#include "resources/tiles.h"
#include "world/levelmap.h"

#include <algorithm>
#include <cstdlib>

const std::array<int32_t, 4> newMonsters = {MONSTER_BLOBBA, MONSTER_BAT, MONSTER_BRUTE, MONSTER_WALKER};

namespace {

// Breaking block pictures (8 updates each), then empty; the crumbling floor's from index 8.
constexpr std::array<int32_t, 13> krack = {200, 201, 202, 203, 0, 0, 0, 0, 180, 181, 182, 183, 0};
// A hit block flashes two updates per picture and settles back to 20.
constexpr std::array<int32_t, 5> shine = {80, 100, 120, 20, 20};

// Cells outside the map are left alone; the animation runs its course anyway.
void setCell(const Anim* a, int32_t code)
{
    if (a->y < 0 || a->y > 239 || a->x < 0 || (a->x >> 4) >= levelMap.mapLength)
        return;
    levelMap.mapData[(a->x >> 4) * MAP_ROWS + (a->y >> 4)].code = code;
}

// The third surprise block: 7 in 128 an extra life, 35 in 128 a monster, else food.
void openSurprise(Anim* a)
{
    const int32_t r = std::rand() & 127;
    if (r < 7) {
        setCell(a, TILE_EXTRA_LIFE);
    } else if (r > 92) {
        setCell(a, TILE_EMPTY);
        const int32_t type = newMonsters[size_t(std::rand() & 3)];
        startMonster(a->x, a->y, type);
    } else {
        setCell(a, TILE_DRINK + (std::rand() & 1));  // a drink or a doughnut
    }
}

}  // namespace

int32_t startAnim(int32_t x, int32_t y, int32_t type)
{
    for (Anim& a : actors.aos) {
        if (a.active && a.x == x && a.y == y) {
            a.type = type;
            a.ticks = 0;
            a.active = 1;
            return 0;
        }
    }
    for (Anim& a : actors.aos) {
        if (!a.active) {
            a = Anim{x, y, 0, type, 1};
            return 1;
        }
    }
    return 0;
}

int32_t isAnimStarted(int32_t x, int32_t y, int32_t type)
{
    for (const Anim& a : actors.aos)
        if (a.active && a.x == x && a.y == y && a.type == type)
            return 1;
    return 0;
}

int32_t updateAnimation(Anim* a)
{
    const int32_t t = a->ticks;
    if (a->type != ANIM_PICKUP)
        a->ticks = t + 1;
    int32_t result = 0;
    switch (a->type) {
    case ANIM_BREAK:
    case ANIM_CRUMBLE:
        setCell(a, krack[size_t((a->type == ANIM_CRUMBLE ? 8 : 0) + std::min(t >> 3, 4))]);
        if (t >= 40)
            a->active = 0;
        break;
    case ANIM_SHINE:
        setCell(a, shine[size_t(std::min(t >> 1, 4))]);
        if (t >= 8)
            a->active = 0;
        break;
    case ANIM_GATEWAY:
        setCell(a, t < 4 ? TILE_GATE_CLOSING : TILE_GATE_CLOSED);
        if (t >= 4)
            a->active = 0;
        break;
    case ANIM_CHECKPOINT:
        setCell(a, TILE_CHECKPOINT + ((t / 3) >> 1));
        if (t >= 15)
            a->active = 0;
        break;
    case ANIM_PICKUP:
        setCell(a, TILE_EMPTY);
        a->active = 0;
        break;
    case ANIM_BOOST:
    case ANIM_FOOD:
    case ANIM_SURPRISE: {
        const int32_t k = a->type - ANIM_BOOST;
        if (t < 15) {
            setCell(a, (t & 4) == 0 ? TILE_SURPRISE_LIT + k : TILE_BOOST + k);
            break;
        }
        a->active = 0;
        if (a->type == ANIM_BOOST) {
            setCell(a, TILE_EMPTY);
            result = ANIM_ENDED_BOOST;
        } else if (a->type == ANIM_FOOD) {
            setCell(a, TILE_DOUGHNUT);
        } else {
            openSurprise(a);
        }
        break;
    }
    case ANIM_WARP:
        if (t < 31) {
            setCell(a, ((t >> 2) & 1) ? TILE_WARP_BLINK : TILE_WARP_USED);
            break;
        }
        setCell(a, TILE_WARP_USED);
        a->active = 0;
        result = ANIM_ENDED_WARP;
        break;
    default:
        break;
    }
    return result;
}

int32_t updateAnims()
{
    int32_t result = 0;
    for (Anim& a : actors.aos)
        if (a.active)
            result |= updateAnimation(&a);
    return result;
}
