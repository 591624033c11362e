// Monster pictures: each type picks its tile from its frame counter and
// direction; the big chicken borrows the boss's sheet.
#include "actors/monsterdraw.h"

#include "actors/actors.h"
#include "actors/boss.h"
#include "gfx/video.h"
#include "world/scroll.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<int32_t, 4> blobbas = {9, 10, 11, 10};
constexpr std::array<int32_t, 4> bat = {33, 57, 34, 57};
constexpr std::array<int32_t, 4> chicken = {78, 79, 78, 79};

// The chicken's hop and escape are settled before its picture is chosen, on
// the same drawn frame (chickenOnDrawnFrame).
int32_t chickenPicture(const Monster* m)
{
    const int32_t t = m->ticks;
    if (m->mode == CHICKEN_IDLE)
        return 77;
    if (m->mode == CHICKEN_ALERTED) {
        if (t <= 9 || (t >= 40 && t <= 44) || (t >= 50 && t <= 54))
            return 79;
        return 78;
    }
    return chicken[size_t((t / 6) & 3)];
}

int32_t blobbaPicture(const Monster* m)
{
    const int32_t t = m->ticks;
    if (m->dx != 0)
        return blobbas[size_t((t / 6) & 3)];
    // Flattened: it blinks for its last frames.
    if (t > 63 && (t & 8) == 0)
        return -1;
    return 12;
}

int32_t brutePicture(const Monster* m)
{
    const int32_t t = m->ticks;
    if (m->dx > 0)
        return 121 + ((t >> 2) & 3);
    if (m->dx < 0)
        return 144 - ((t >> 2) & 3);
    return t > 185 ? 126 : 125;
}

int32_t gliderPicture(const Monster* m)
{
    const int32_t phase = (m->ticks / 15) & 1;
    return m->dx < 0 ? 54 + phase - 1 : 54 + phase + 1;
}

}  // namespace

void drawMonster(const Monster* m, int32_t* bigPose)
{
    const int32_t t = m->ticks;
    int32_t image = 20;
    switch (m->type) {
    case MONSTER_BLOBBA: image = blobbaPicture(m); break;
    case MONSTER_WALKER: image = 14 + m->dx + ((t >> 3) & 1); break;
    case MONSTER_BAT: image = bat[size_t((t / 6) & 3)]; break;
    case MONSTER_SQUASHED_BAT: image = 35 + t / 4; break;
    case MONSTER_GLIDER: image = gliderPicture(m); break;
    case MONSTER_BRUTE: image = brutePicture(m); break;
    case MONSTER_CHICKEN: image = chickenPicture(m); break;
    case MONSTER_HOPPER: image = (m->mode == -1 ? 211 : 231) + m->pose; break;
    case MONSTER_BOBBER: image = 220 + ((t >> 3) & 3); break;
    case MONSTER_CHICK: image = m->dx < 0 ? 77 : 78; break;
    case MONSTER_BIG_CHICKEN:
        // The big picture is centred on the monster's cell and rises 16 pixels above it.
        if (m->pose == 1 || m->pose == 2) {
            drawBigZudiza(m->pose + 1, m->x - 8 - camera.step, m->y - 16, *bigPose);
            *bigPose = (*bigPose + 1) & 15;
            return;
        }
        image = m->dx < 0 ? 77 : 78;
        break;
    default: break;
    }
    if (image >= 0)
        drawSprite(m->x - camera.step, m->y, image);
}

void drawMonsters(int32_t* bigPose)
{
    for (const Monster& m : actors.monst)
        if (m.active)
            drawMonster(&m, bigPose);
}
