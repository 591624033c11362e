// Level statistics: one pass over the file bytes of a map, counting by the
// collision classes, so a marker or spawn code counts as what it leaves.
#include "world/levelstats.h"

#include "world/collision.h"

#include <cstddef>
#include <cstdio>

namespace {

int32_t classOf(int32_t code)
{
    return code > LAST_CLASSED_CODE ? CLASS_SOLID : block_type[size_t(code)];
}

// Solid ground; the lift marker is taken out of the map, a lift is counted apart.
bool isGround(int32_t code)
{
    return code != TILE_PLATFORM && classOf(code) == CLASS_SOLID;
}

// A cell the hero can be in: passable or a ladder. Lethal cells are passable
// too, so spikes and a sleeping bobber do not hide the ground under them;
// the lift marker leaves an empty cell.
bool isOpen(int32_t code)
{
    return code == TILE_PLATFORM || classOf(code) != CLASS_SOLID;
}

}  // namespace

int32_t isMonsterSpawn(int32_t code)
{
    switch (code) {
    case TILE_SPAWN_BLOBBA:
    case TILE_SPAWN_WALKER:
    case TILE_SPAWN_BAT:
    case TILE_SPAWN_GLIDER:
    case TILE_SPAWN_BRUTE:
    case TILE_SPAWN_BRUTE_ALT:
    case TILE_SPAWN_BOBBER:
    case TILE_SPAWN_HOPPER:
        return 1;
    default:
        return 0;
    }
}

int32_t isSkyDecoration(int32_t code)
{
    return code == TILE_CLOUD || code == TILE_CLOUD_SOLID_TOP || code == TILE_CLOUD_SOLID;
}

int32_t isMeadowGround(int32_t code)
{
    return code >= TILE_MEADOW_FIRST && code <= TILE_MEADOW_LAST;
}

LevelStats measureLevel(const uint8_t* cells, int32_t columns)
{
    LevelStats s{};
    s.columns = columns;
    for (int32_t c = 0; c < columns; c++) {
        const uint8_t* col = cells + c * MAP_ROWS;
        // Nothing stands above the top row, so a roof there is no surface.
        int32_t surface = -1;
        bool upper = false;
        for (int32_t r = 0; r < MAP_ROWS; r++) {
            const int32_t code = col[r];
            const bool foothold = r > 0 && isGround(code) && isOpen(col[r - 1]);
            if (foothold && surface < 0)
                surface = r;
            if (r >= UPPER_FIRST_ROW && r <= UPPER_LAST_ROW
                && (foothold || code == TILE_LADDER || code == TILE_PLATFORM))
                upper = true;
            s.monsters += isMonsterSpawn(code);
            s.skyTiles += isSkyDecoration(code);
            s.meadowTiles += isMeadowGround(code);
        }
        if (surface < 0)
            s.pitColumns++;
        else
            s.surfaceColumns[size_t(surface)]++;
        if (upper)
            s.upperColumns++;
    }
    return s;
}

int32_t worldOfLevel(int32_t lvl)
{
    if (lvl >= 1 && lvl <= 32)
        return (lvl + 3) / 4;
    return lvl == 33 ? 9 : 0;
}

int32_t monsterHundredths(int32_t monsters, int32_t columns)
{
    return columns > 0 ? (monsters * SCREEN_COLUMNS * 100 + columns / 2) / columns : 0;
}

int32_t levelRuleBreaks(int32_t lvl, const LevelStats* s, char* why, int32_t size)
{
    int32_t broken = 0;
    int32_t used = 0;
    why[0] = '\0';
    auto say = [&](const char* text, int32_t figure) {
        broken++;
        if (used < size)
            used += std::snprintf(why + used, size_t(size - used), text, figure);
    };
    if (lvl < RULED_FIRST_LEVEL || lvl > RULED_LAST_LEVEL)
        return 0;
    for (int32_t r = 0; r < MAP_ROWS; r++)
        if (s->surfaceColumns[size_t(r)] * 2 > s->columns)
            say("row %d carries the walking surface in more than half of the columns\n", r);
    if (s->upperColumns * 100 < MIN_UPPER_PERCENT * s->columns)
        say("only %d%% of the columns have a foothold, a ladder or a lift in rows 2-8\n",
            s->upperColumns * 100 / s->columns);
    const int32_t hundredths = monsterHundredths(s->monsters, s->columns);
    if (hundredths < MIN_LEVEL_MONSTERS)
        say("%d hundredths of a monster per screen, fewer than half a monster\n", hundredths);
    return broken;
}
