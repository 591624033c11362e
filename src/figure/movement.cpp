// Walking, jumping and falling: the order of one frame of the hero, the
// horizontal moves that always come to rest on the 16-pixel grid, gravity in
// quarter pixels, riding platforms, the ceiling and the scrolling of the view.
#include "figure/movement.h"

#include "actors/actors.h"
#include "actors/platforms.h"
#include "audio/modplayer.h"
#include "audio/sound.h"
#include "figure/death.h"
#include "figure/pickups.h"
#include "figure/specialtiles.h"
#include "world/collision.h"
#include "world/playstate.h"
#include "world/scroll.h"

Heading heading;

namespace {

constexpr int32_t JUMP_SPEED = -18;     // quarter pixels a frame: a jump of 50 pixels
constexpr int32_t BOUNCE_SPEED = -7;    // the hop off a stomped monster, 10 pixels
constexpr int32_t RESTING_SPEED = 8;    // standing is a 2-pixel fall and a landing each frame
constexpr int32_t FALL_CAP = 11;        // quarter pixels a frame
constexpr int32_t LONG_FALL_CAP = 12;
constexpr int32_t LONG_FALL_FRAMES = 51;
constexpr int32_t JUMP_WALK_SPEED = 4;  // half pixels a frame in the air and during a boost
constexpr int32_t CAREFUL_SPEED = 2;    // next to a wall
constexpr int32_t IDLE_LIMIT = 500;     // frames before the figure turns to the viewer
constexpr int32_t IMG_STAND_RIGHT = 65;
constexpr int32_t IMG_STAND_LEFT = 68;

// What the horizontal moves of a frame did.
struct Moves {
    int32_t right;
    int32_t left;
};

int32_t wallAt(int32_t x, int32_t y, int32_t airborne)
{
    return isSolidPos(x, y, airborne);
}

int32_t groundAt(int32_t x, int32_t y)
{
    return isSolidPos(x, y, 1);
}

// Ground under either foot at the figure's height; the map's sides hold too.
int32_t standsOn(const Figure* fig, int32_t y)
{
    return groundAt(fig->x, y + 16) || groundAt(fig->x + 15, y + 16);
}

// In the air, ladder cells stop the figure sideways.
int32_t isAirborne(const Figure* fig, int32_t jump)
{
    if (!jump && (fig->y & 15) == 0)
        return 0;
    return !standsOn(fig, fig->y);
}

void timers(Figure* fig, ModPlugFile* music, int32_t savedTempo)
{
    if (fig->boostTimer > 0) {
        fig->boostTimer--;
        if (fig->boostTimer == 0) {
            MP_SetTempo(music, savedTempo);
            fig->walkSpeed = normalSpeed();
        } else {
            fig->walkSpeed = JUMP_WALK_SPEED;
        }
    }
    if (fig->hurtTimer > 0)
        fig->hurtTimer--;
}

void snapToGrid(Figure* fig)
{
    fig->x = gridDown(fig->x + 7);
    fig->halfX = 2 * fig->x;
}

// Returns 1 when the right move ran.
int32_t moveRight(Figure* fig, int32_t held, int32_t airborne, int32_t oldLow)
{
    heading.last_right = 1;
    const int32_t x = fig->x;
    const int32_t y = fig->y;
    if (wallAt(x + 16, y, airborne) || wallAt(x + 16, y + 15, airborne)) {
        snapToGrid(fig);
        return 1;
    }
    // A wall one pixel beyond the next step: slow down so x + 15 never enters it.
    if (fig->walkSpeed > CAREFUL_SPEED && (wallAt(x + 17, y, airborne) || wallAt(x + 17, y + 15, airborne)))
        fig->walkSpeed = CAREFUL_SPEED;
    fig->halfX += fig->walkSpeed;
    fig->x = fig->halfX >> 1;
    // Coasting on after the control is released stops on the grid line crossed.
    if (!held && (fig->x & 15) < oldLow) {
        fig->x = gridDown(fig->x);
        fig->halfX = 2 * fig->x;
    }
    return 1;
}

int32_t moveLeft(Figure* fig, int32_t held, int32_t airborne, int32_t oldLow, int32_t viewStep)
{
    heading.last_left = 1;
    const int32_t x = fig->x;
    const int32_t y = fig->y;
    if (x <= viewStep || wallAt(x - 1, y, airborne) || wallAt(x - 1, y + 15, airborne)) {
        snapToGrid(fig);
        return 1;
    }
    if (fig->walkSpeed > CAREFUL_SPEED && (wallAt(x - 2, y, airborne) || wallAt(x - 2, y + 15, airborne)))
        fig->walkSpeed = CAREFUL_SPEED;
    fig->halfX -= fig->walkSpeed;
    fig->x = fig->halfX >> 1;
    if (!held && (fig->x & 15) > oldLow)
        snapToGrid(fig);
    return 1;
}

Moves horizontalMoves(Figure* fig, int32_t left, int32_t right, int32_t airborne, int32_t viewStep)
{
    Moves moved = {0, 0};
    const int32_t oldLow = fig->x & 15;
    const bool coastRight = !left && !right && heading.last_right && oldLow != 0;
    if (left || right) {
        heading.last_right = 0;
        heading.last_left = 0;
    }
    if (right || coastRight)
        moved.right = moveRight(fig, right, airborne, oldLow);
    else
        heading.last_right = 0;
    if (left || (heading.last_left && oldLow != 0))
        moved.left = moveLeft(fig, left, airborne, oldLow, viewStep);
    else
        heading.last_left = 0;
    return moved;
}

void walkCycle(Figure* fig, Moves moved)
{
    const int32_t full = fullBelly(fig);
    const int32_t base = full ? IMG_FULL_STANDING : 0;
    if (moved.left) {
        if (!moved.right)
            fig->animCounter--;
        fig->sprite = base + ((fig->animCounter / 4) & 3) + 5;
    } else if (moved.right) {
        fig->animCounter++;
        fig->sprite = ((fig->animCounter / 4) & 3) + (full ? 242 : 1);
    }
    if (moved.left || moved.right) {
        fig->idleFrames = 0;
        decreaseEnergy(ENERGY_MOVE);
        return;
    }
    fig->idleFrames++;
    decreaseEnergy(ENERGY_STAND);
    if (fig->idleFrames > IDLE_LIMIT) {
        if (!onLadder(fig, 0)) {
            fig->sprite = full ? IMG_FULL_STANDING : IMG_FACING;
            fig->animCounter = 0;
        }
    } else if (!full) {
        if (fig->sprite >= 1 && fig->sprite <= 4)
            fig->sprite = IMG_STAND_RIGHT;
        else if (fig->sprite >= 5 && fig->sprite <= 8)
            fig->sprite = IMG_STAND_LEFT;
    }
}

// Where the frame goes on after the jump start: the bounce (step 7), the
// ladder or gravity step after a fizzled jump, or the tile pass after a climb.
enum class AfterJump { Bounce, Gravity, TilePass };

int32_t ceilingClear(const Figure* fig)
{
    const int32_t hy = fig->y - 2;
    return !isSolidPos(fig->x, hy, 0) && !isSolidPos(fig->x + 15, hy, 0);
}

AfterJump jumpStart(Figure* fig, int32_t jump, int32_t crawl)
{
    if (!jump || fig->jumpLatch)
        return AfterJump::Bounce;
    const int32_t ladder = onLadder(fig, 0);
    if (!ladder) {
        if (!insideMapX(fig->x) || !insideMapX(fig->x + 15) || !ceilingClear(fig))
            return AfterJump::Bounce;
        const int32_t stands = fig->y + 16 <= 239 && standsOn(fig, fig->y);
        if (!stands && !fig->bounce && fig->platformIndex < 0)
            return AfterJump::Bounce;
    }
    fig->vy = JUMP_SPEED;
    fig->walkSpeed = JUMP_WALK_SPEED;
    fig->jumpLatch = 1;
    fig->bounce = 0;
    fig->platformIndex = -1;
    decreaseEnergy(ENERGY_JUMP);
    // Ground just over the head or the centre lets the jump fizzle silently.
    if (!onLadder(fig, -2) && (groundAt(fig->x + 8, fig->y - 2) || groundAt(fig->x, fig->y - 2))) {
        fig->vy = 0;
        return AfterJump::Gravity;
    }
    if (ladder) {
        if (crawl)
            climbDown(fig);
        else
            climbUp(fig);
        return AfterJump::TilePass;
    }
    playSFX(SFX_JUMP);
    return AfterJump::Bounce;
}

// Returns 1 when the figure rides a platform this frame; a squeeze kills it.
int32_t rideStep(Figure* fig)
{
    const int32_t index = fig->platformIndex;
    if (index < 0)
        return 0;
    if (index >= MAX_PLATFORMS) {
        fig->platformIndex = -1;
        return 0;
    }
    const Platform* p = &actors.platforms[size_t(index)];
    fig->y = p->y - 16;
    const int32_t x = fig->x;
    const int32_t y = fig->y;
    if ((y & 15) == 0 && p->dy < 0) {
        const int32_t above = y - 16;
        if (!insideMapX(x) || !insideMapX(x + 15) || isSolidPos(x, above, 0) ||
            isSolidPos(x + 15, above, 0) || isLeathalPos(x, above) || isLeathalPos(x + 15, above)) {
            squeezeFigure(fig);
            return 1;
        }
    }
    if ((y & 15) == 0 && p->dy > 0) {
        if (!insideMapX(x) || !insideMapX(x + 15) || groundAt(x, y + 16) || groundAt(x + 15, y + 16))
            fig->platformIndex = -1;
    }
    fig->vy = RESTING_SPEED;
    return 1;
}

void gravityStep(Figure* fig)
{
    fig->fallFrames++;
    fig->y += fig->vy >> 2;
    fig->vy++;
    const int32_t cap = fig->fallFrames < LONG_FALL_FRAMES ? FALL_CAP : LONG_FALL_CAP;
    if (fig->vy > cap)
        fig->vy = cap;
    if (!standsOn(fig, fig->y))
        return;
    if (fig->vy != RESTING_SPEED && fig->walkSpeed == JUMP_WALK_SPEED &&
        fig->fallFrames >= LONG_FALL_FRAMES && fig->boostTimer == 0)
        playSFX(SFX_LANDING);
    fig->walkSpeed = normalSpeed();
    fig->y = gridDown(fig->y);
    fig->fallFrames = 0;
    fig->vy = RESTING_SPEED;
}

void ladderOrGravity(Figure* fig, int32_t up, int32_t jump, int32_t crawl)
{
    if (onLadder(fig, 0)) {
        if (crawl)
            climbDown(fig);
        else if (up || jump)
            climbUp(fig);
        return;
    }
    if (crawl && onLadder(fig, 16)) {
        climbDown(fig);
        return;
    }
    gravityStep(fig);
}

void ceilingStep(Figure* fig)
{
    const int32_t x = fig->x;
    const int32_t y = fig->y;
    const bool hit = isSolidPos(x, y, 0) || isSolidPos(x + 15, y, 0) ||
                     (getBlockAtPos(x + 8, y) == TILE_WARP && fig->vy < 0);
    if (!hit)
        return;
    headHitTile(fig);
    fig->y = gridDown(fig->y + 15);
    fig->vy = RESTING_SPEED;
}

void tilePass(Figure* fig)
{
    if (fig->y < 0 || fig->y > 239)
        return;
    exitStep(fig);
    lethalStep(fig);
    gatewayStep(fig);
    extraLifeStep(fig);
    foodStep(fig);
    doorStep(fig);
    checkpointStep(fig);
    ceilingStep(fig);
    crumbleStep(fig);
}

void scrollView(const Figure* fig, int32_t viewStep)
{
    const int32_t onScreen = fig->x - viewStep;
    if (heading.last_right) {
        if (onScreen > 190)
            moveForward(2);
        else if (onScreen > 160)
            moveForward(1);
    } else if (heading.last_left) {
        if (onScreen < 130)
            moveBackward(2);
        else if (onScreen < 160)
            moveBackward(1);
    }
}

void tail(Figure* fig)
{
    if (fig->specialState == SPECIAL_DOOR)
        doorVisitStep(fig);
    if (fig->deathKind != 0)
        deathAnimStep(fig);
    else
        holeStep(fig);
}

}  // namespace

void walk(Figure* fig, int32_t left, int32_t right, int32_t up, int32_t jump, int32_t crawl,
          int32_t viewStep, ModPlugFile* music, int32_t savedTempo)
{
    if (fig->deathKind != 0 || fig->specialState == SPECIAL_DOOR) {
        tail(fig);
        return;
    }
    const int32_t starsAtStart = fig->starsEaten;
    const int32_t airborne = isAirborne(fig, jump);
    timers(fig, music, savedTempo);
    const Moves moved = horizontalMoves(fig, left, right, airborne, viewStep);
    walkCycle(fig, moved);
    fartStep(fig, starsAtStart, moved.right);

    const AfterJump next = jumpStart(fig, jump, crawl);
    if (next != AfterJump::TilePass) {
        bool riding = false;
        if (next == AfterJump::Bounce) {
            if (fig->bounce) {
                fig->vy = BOUNCE_SPEED;
                fig->bounce = 0;
            }
            riding = rideStep(fig);
            if (fig->deathKind != 0)
                return;  // squeezed: the frame ends here
        }
        if (!riding)
            ladderOrGravity(fig, up, jump, crawl);
    }
    tilePass(fig);
    if (!jump)
        fig->jumpLatch = 0;
    scrollView(fig, viewStep);
    tail(fig);
}
