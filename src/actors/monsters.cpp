// Monsters (first cut: the table and spawning).
#include "actors/monsters.h"

std::array<Monster, MAX_MONSTERS> monst{};

void setMonster(Monster* m, int32_t x, int32_t y, int32_t type)
{
    m->type = type;
    m->x = x;
    m->y = m->baseY = y;
    m->active = 1;
    m->dx = -1;
    m->fallSpeed = m->ticks = m->extra = 0;
}

int32_t startMonster(int32_t x, int32_t y, int32_t type)
{
    for (Monster& m : monst) {
        if (!m.active) {
            setMonster(&m, x, y, type);
            return 1;
        }
    }
    return 0;
}

void killMonster(Monster* m)
{
    m->active = 0;
}

void updateMonsters(Figure*)
{
}
