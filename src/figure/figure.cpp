// The hero's record: starting a life, the small queries about him, the ladder
// overlap shared by drawing and movement, and drawing him.
#include "figure/figure.h"

#include "gfx/video.h"
#include "world/collision.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"

// The single hero record, starting zeroed, that every figure routine receives by pointer.
Figure hero = {};

namespace {

// drawFigure alternates these two on bit 1 of sprite; climbPicture sets 1..4, so 2 and 3 give
// IMG_CLIMB_B and 1 and 4 give IMG_CLIMB_A.
constexpr int32_t IMG_CLIMB_A = 27;
constexpr int32_t IMG_CLIMB_B = 28;

}  // namespace

int32_t normalSpeed()
{
    return play.cheatStruct.fastHero ? 4 : 3;
}

int32_t fullBelly(const Figure* fig)
{
    return fig->starsEaten > 15 || play.cheatStruct.fullBellyLook;
}

int32_t insideMapX(int32_t x)
{
    // Columns are 16 pixels wide: with mapLength 20, x from 0 to 319 is inside.
    return x >= 0 && x < levelMap.mapLength * 16;
}

void placeFigure(Figure* fig, int32_t x, int32_t y)
{
    fig->active = 1;
    fig->x = x;
    // halfX must stay equal to 2 * x, because the horizontal moves step halfX and derive x from
    // it.
    fig->halfX = 2 * x;
    fig->y = y;
    fig->sprite = play.cheatStruct.fullBellyLook ? IMG_FULL_STANDING : IMG_FACING;
    fig->walkSpeed = normalSpeed();
    fig->deathSoundChannel = -1;
    fig->platformIndex = -1;
    fig->deathKind = 0;
    fig->madeIt = 0;
    fig->onGateway = 0;
    fig->bounce = 0;
    fig->vy = 0;
    fig->jumpLatch = 0;
    fig->animCounter = 0;
    fig->idleFrames = 0;
    fig->starsEaten = 0;
    fig->boostTimer = 0;
    fig->hurtTimer = 0;
    fig->specialState = SPECIAL_NONE;
}

int32_t isActive(const Figure* fig)
{
    // False while dying (deathKind non-zero) and during a door visit, even though the figure is
    // still on the map.
    return fig->active && fig->deathKind == 0 && fig->specialState != SPECIAL_DOOR;
}

int32_t haveMadeit(const Figure* fig)
{
    return fig->active && fig->madeIt != 0;
}

int32_t onLadder(const Figure* fig, int32_t dy)
{
    const int32_t top = fig->y + dy;
    const int32_t low = fig->y + 12 + dy;
    // Both columns x+4 and x+11 must be ladder cells, in the top row or in the row 12 pixels
    // lower.
    return (isLadderBlock(fig->x + 4, top) && isLadderBlock(fig->x + 11, top)) ||
           (isLadderBlock(fig->x + 4, low) && isLadderBlock(fig->x + 11, low));
}

void drawFigure(const Figure* fig)
{
    if (!fig->active)
        return;
    int32_t image = fig->sprite;
    if (onLadder(fig, 0))
        image = (fig->sprite & 2) ? IMG_CLIMB_B : IMG_CLIMB_A;
    // Pictures outside the tile set are not drawn at all.
    if (image < 0 || image >= NUM_TILE_CODES)
        return;
    // The screen x is the level x minus the camera's scroll step.
    drawSprite(fig->x - camera.step, fig->y, image);
}
