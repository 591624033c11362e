// Moving platforms: one pixel a frame, turning at the top and bottom rows and
// at the first cell in their way that is not empty; they catch a falling hero
// and crush one they pin to the ground.
#include "actors/platforms.h"

#include "actors/actors.h"
#include "audio/sound.h"
#include "figure/death.h"
#include "gfx/video.h"
#include "resources/levelfile.h"
#include "world/collision.h"
#include "world/levelmap.h"
#include "world/scroll.h"

namespace {

// Class of the cell at (x, y); outside the map, or a code without a class, counts as empty.
int32_t cellClass(int32_t x, int32_t y)
{
    if (x < 0 || x >= levelMap.mapLength * 16 || y < 0 || y > 239)
        return CLASS_PASSABLE;
    const int32_t code = levelMap.mapData[(x >> 4) * MAP_ROWS + (y >> 4)].code;
    return uint32_t(code) < uint32_t(NUM_TILE_CODES) ? block_type[size_t(code)] : CLASS_PASSABLE;
}

void move(Platform* p)
{
    p->y += p->dy;
    if ((p->y & 15) != 0)
        return;
    if (p->y == 0 || p->y == 224 || cellClass(p->x, p->y + 16 * p->dy) != CLASS_PASSABLE)
        p->dy = -p->dy;
}

}  // namespace

// Returns through the ride, which lets a later platform take the hero over.
void updatePlatform(Platform* p, Figure* fig)
{
    move(p);
    if (!fig->active || fig->deathKind != 0 || fig->specialState == 2)
        return;
    const int32_t fx = fig->x, fy = fig->y, v = fig->vy;
    const int32_t px = p->x, py = p->y;
    if (fx > px + 12)
        return;
    if (fx >= px - 11 && v > 0 && fy >= py - 16 - (v >> 2) && fy <= py - 16 + (v >> 2)) {
        fig->platformIndex = int32_t(p - actors.platforms.data());
        return;
    }
    if (fx < px - 11)
        return;
    // Coming down on a hero who stands on something: crushed.
    if (fy - py >= 1 && fy - py <= 16 && p->dy > 0 && (py & 15) == 0 && py <= 223 && px >= 0 &&
        px < levelMap.mapLength * 16 && py + 32 <= 239 && cellClass(px, py + 32) != CLASS_PASSABLE) {
        killFigure(fig, CAUSE_SQUEEZED);
        playSFX(SFX_SQUEEZED);
    }
}

void updatePlatforms(Figure* fig)
{
    fig->platformIndex = -1;
    for (int32_t k = 0; k < actors.pcount; k++)
        updatePlatform(&actors.platforms[size_t(k)], fig);
}

void blinkPlatforms()
{
    for (int32_t k = 0; k < actors.pcount; k++)
        actors.platforms[size_t(k)].blink = (actors.platforms[size_t(k)].blink + 1) & 15;
}

void drawPlatform(const Platform* p)
{
    drawSprite(p->x - camera.step, p->y, (p->blink & 8) ? 86 : 66);
}

void drawPlatforms()
{
    for (int32_t k = 0; k < actors.pcount; k++)
        drawPlatform(&actors.platforms[size_t(k)]);
}
