// The boss fight of level 34: a state machine that waits for the hero, chases
// and bites him, then circles the arena dropping chicks until he lands on it.
#include "actors/boss.h"

#include "actors/actors.h"
#include "audio/sound.h"
#include "figure/pickups.h"
#include "gfx/images.h"
#include "gfx/imageset.h"
#include "gfx/video.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <cstdlib>

// The boss visits these corners in order, two pixels a step on each axis; the (-1, -1) entry sends
// bossCircleIndex back to 0, so after (224, 144) it heads for (8, 144) again.
const std::array<CirclePoint, 5> KCirclePoints = {{{8, 144}, {8, 80}, {224, 80}, {224, 144}, {-1, -1}}};

namespace {

constexpr int32_t BLINK_FRAME = 6;

int32_t sign(int32_t v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

void circle(Figure* fig, int32_t d)
{
    Monster* b = &actors.bossMonster;
    const int32_t dy = b->y - fig->y;
    // Within 31 pixels both ways, not invulnerable, and on about half the frames, it starts
    // chasing; the tick of 1 set here is counted down later in this same call, so the chase starts
    // with ticks 0.
    if (dy >= -31 && dy <= 31 && d >= -31 && d <= 31 && b->extra == 0 && (std::rand() & 16) == 0) {
        b->ticks = 1;
        actors.boss_state = BOSS_CHASING;
    }
    const CirclePoint& corner = KCirclePoints[size_t(actors.bossCircleIndex)];
    // Reaching a corner only advances the index; the move toward the next corner begins on the
    // following frame.
    if (b->x == corner.x && b->y == corner.y) {
        actors.bossCircleIndex++;
        if (KCirclePoints[size_t(actors.bossCircleIndex)].x == -1)
            actors.bossCircleIndex = 0;
    } else {
        if (b->x != corner.x) {
            b->dx = sign(corner.x - b->x);
            b->x += 2 * b->dx;
        }
        if (b->y != corner.y)
            b->y += 2 * sign(corner.y - b->y);
    }
    // Ticks at 0 start a countdown of 1..512 frames; while it runs, a chick drops from under the
    // boss on about 1 frame in 64 (rand & 126 is 0 only when bits 1..6 are all clear).
    if (b->ticks == 0) {
        b->ticks = (std::rand() & 511) + 1;
    } else {
        b->ticks--;
        if ((std::rand() & 126) == 0)
            startMonster(b->x + 8, b->y + 31, MONSTER_CHICK);
    }
}

void chase(Figure* fig, int32_t d)
{
    // Both ways into this state leave ticks at 0, so the chase ends only with a bite or after the
    // pause when the hero is straight above or below.
    Monster* b = &actors.bossMonster;
    // Hover with the bottom of the box near the hero's feet.
    if (b->y >= fig->y - 15) {
        // Each 2-pixel move happens on about 1 frame in 4; at exactly fig->y - 16 neither branch
        // applies, so the box rests there.
        if ((std::rand() & 6) == 0)
            b->y -= 2;
    } else if (b->y < fig->y - 16) {
        if ((std::rand() & 6) == 0)
            b->y += 2;
    }
    // The mouth is the box's bottom corner on the hero's side: a boss at x 100 with the hero at
    // 140 gives d -40, faces right and has its mouth at (132, y + 32). With d 0 the mouth stays
    // unset, but that case takes the no-bite branch.
    int32_t mouthX = 0, mouthY = 0;
    if (d < 0) {
        b->dx = 1;
        mouthX = b->x + BOSS_SIZE;
        mouthY = b->y + BOSS_SIZE;
    } else if (d > 0) {
        b->dx = -1;
        mouthX = b->x;
        mouthY = b->y + BOSS_SIZE;
    }
    if (fig->x == b->x) {
        // Right above or below the hero: no bite, a short pause, then back to circling.
        if (b->ticks == 0) {
            b->ticks = (std::rand() & 15) + 14;
            return;
        }
    } else {
        b->x += 2 * b->dx;
        // The mouth must lie inside the hero's 16 x 16 box, its left and top edges excluded.
        if (fig->x < mouthX && mouthX <= fig->x + 15 && fig->y < mouthY && mouthY <= fig->y + 15 &&
            fig->hurtTimer == 0) {
            fig->hurtTimer = 100;
            decreaseEnergy(WEAK_DAMAGE);
            playSFX(SFX_INJURE);
            actors.boss_state = BOSS_CIRCLING;
        }
    }
    // A pause of 14..29 set above runs down here and then returns the boss to circling.
    if (b->ticks != 0 && --b->ticks == 0)
        actors.boss_state = BOSS_CIRCLING;
}

void hitTest(Figure* fig)
{
    Monster* b = &actors.bossMonster;
    if (b->extra != 0) {
        b->extra--;
        return;
    }
    // The hero must be falling, with x 0..16 pixels right of the boss's left edge and y 8..15
    // pixels above its top. From 100 energy at 10 per hit, the tenth hit reaches 0 and sets
    // madeIt.
    if (fig->vy > 0 && fig->x >= b->x && fig->x <= b->x + 16 && fig->y >= b->y - 15 && fig->y <= b->y - 8) {
        b->ticks = 0;
        actors.boss_state = BOSS_CIRCLING;
        actors.bossEnergy -= BOSS_HIT;
        b->extra = (std::rand() & 63) + 63;
        playSFX(SFX_ZUDIZAESCAPE);
        if (actors.bossEnergy <= 0)
            fig->madeIt = 1;
    }
}

// Sheet column for a state: waiting 1, circling 2 and 3, chasing 3 and 4,
// 6 on every other half-cycle while it cannot be hit.
int32_t sheetFrame(int32_t kind, int32_t pose)
{
    const Monster* b = &actors.bossMonster;
    int32_t f = 0;
    if (kind == BOSS_WAITING)
        f = 1;
    else if (kind == BOSS_CIRCLING)
        f = pose / 8 + 2;
    else if (kind == BOSS_CHASING)
        f = pose / 8 + 3;
    if (b->extra != 0 && pose > 8)
        f = BLINK_FRAME;
    return f;
}

}  // namespace

void boss_Init()
{
    actors.boss_state = BOSS_NONE;
    if (!boss_surface)
        boss_surface = loadGFX("boss", 1, 255, 0, 255);
    actors.bossEnergy = BOSS_FULL_ENERGY;
    actors.bossMonster.x = 256;
    actors.bossMonster.y = 176;
    actors.bossMonster.dx = 1;
    actors.bossMonster.ticks = 0;
    actors.bossMonster.extra = 0;
}

void bossSetState(int32_t state)
{
    actors.boss_state = state;
}

void bossDeinit()
{
    freeSurface(boss_surface);
    boss_surface = nullptr;
    actors.boss_state = BOSS_NONE;
}

void bossSetStartPos(int32_t x, int32_t y)
{
    actors.bossMonster.x = x;
    actors.bossMonster.y = y;
}

void updateBoss(Figure* fig)
{
    if (actors.boss_state == BOSS_NONE)
        return;
    Monster* b = &actors.bossMonster;
    // d is positive when the boss is right of the hero; waiting turns to chasing within 159 pixels
    // either way, and hitTest runs in every state, waiting included.
    const int32_t d = b->x - fig->x;
    switch (actors.boss_state) {
    case BOSS_WAITING:
        if (d >= -159 && d <= 159) {
            actors.boss_state = BOSS_CHASING;
            b->ticks = 0;
        }
        if (d != 0)
            b->dx = d < 0 ? 1 : -1;
        break;
    case BOSS_CIRCLING: circle(fig, d); break;
    case BOSS_CHASING: chase(fig, d); break;
    default: break;
    }
    hitTest(fig);
}

int32_t bigPicturesShown()
{
    int32_t n = actors.boss_state == BOSS_NONE ? 0 : 1;
    for (const Monster& m : actors.monst)
        if (m.active && m.type == MONSTER_BIG_CHICKEN && (m.pose == 1 || m.pose == 2))
            n++;
    return n;
}

void turnBossSheet()
{
    // With pose 14 and three big pictures, the pose becomes 1; firstBigPose then gives (1 - 3) &
    // 15 = 14.
    actors.bossMonster.pose = (actors.bossMonster.pose + bigPicturesShown()) & 15;
}

int32_t firstBigPose()
{
    return (actors.bossMonster.pose - bigPicturesShown()) & 15;
}

void drawBigZudiza(int32_t kind, int32_t sx, int32_t sy, int32_t pose)
{
    const Monster* b = &actors.bossMonster;
    const int32_t f = sheetFrame(kind, pose);
    if (boss_surface && screen) {
        // Row 0 faces right and row 1 left, always by the boss's dx, even for a big chicken's
        // picture.
        blitPart(boss_surface, BOSS_SIZE * f, b->dx < 0 ? BOSS_SIZE : 0, BOSS_SIZE, BOSS_SIZE, screen, sx, sy);
    }
}

void drawBoss(int32_t pose)
{
    if (actors.boss_state == BOSS_NONE)
        return;
    drawBigZudiza(actors.boss_state, actors.bossMonster.x - camera.step, actors.bossMonster.y, pose);
}
