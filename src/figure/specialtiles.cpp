// The tiles that do something to the hero: climbing ladders, the exit,
// gateways closing behind him, the door visit that empties his belly,
// checkpoints, blocks hit from below, crumbling floor, and the water test.
#include "figure/specialtiles.h"

#include "actors/anims.h"
#include "audio/sound.h"
#include "figure/movement.h"
#include "figure/pickups.h"
#include "resources/tiles.h"
#include "world/collision.h"
#include "world/levelmap.h"
#include "world/playstate.h"

namespace {


// Door-visit pictures chosen by sequenceTimer in doorVisitStep.
constexpr int32_t IMG_DOOR = 260;  // 260..265
constexpr int32_t IMG_WALK_RIGHT = 1;
constexpr int32_t IMG_WALK_LEFT = 5;
constexpr int32_t IMG_FULL_RIGHT = 242;
constexpr int32_t IMG_FULL_LEFT = 246;

// Ceilings: solid cells and codes above 239; ladders do not stop the head.
int32_t ceilingAt(int32_t x, int32_t y)
{
    return isSolidPos(x, y, 0);
}

void climbPicture(Figure* fig)
{
    fig->animCounter++;
    // The counter divided by 3 picks pictures 1..4, each shown for 3 frames: counter 1 and 2 give
    // 1, 3 to 5 give 2.
    fig->sprite = ((fig->animCounter / 3) & 3) + 1;
}

// A rung is passed every 16 pixels.
void climbSound(const Figure* fig)
{
    // Climbing moves 2 pixels a step, so the sound plays every 8 steps.
    if ((fig->y & 15) == 0)
        playSFX(SFX_LADDERCLIMB);
}

// The cell of a gateway overlapping the figure's middle row, left edge first.
bool gatewayCell(const Figure* fig, int32_t* gx, int32_t* gy)
{
    const int32_t my = fig->y + 8;
    // The left edge is tried first, so when both edges touch gateways the left one is reported.
    for (int32_t px : {fig->x, fig->x + 15}) {
        if (getBlockAtPos(px, my) == TILE_GATEWAY) {
            *gx = gridDown(px);
            *gy = gridDown(my);
            return true;
        }
    }
    return false;
}

}  // namespace

int32_t isWet(const Figure* fig)
{
    const int32_t code = getBlockAtPos(fig->x + 8, fig->y + 8);
    return isWaterCode(code);
}

void climbDown(Figure* fig)
{
    climbPicture(fig);
    const int32_t oldY = fig->y;
    // The feet of the moved figure are at oldY + 18; from oldY 30, y becomes 32 and the test row
    // is 48.
    fig->y += 2;
    bool blocked = !insideMapX(fig->x) || !insideMapX(fig->x + 15);
    // The solid test is skipped when that row lies below row 239, past the bottom of the map.
    if (!blocked && oldY + 18 <= 239)
        blocked = ceilingAt(fig->x, oldY + 18) || ceilingAt(fig->x + 15, oldY + 18);
    if (blocked) {
        fig->y = gridDown(fig->y);
        // A blocked climb lands on the grid line, y 33 becoming 32, with vy 8, the speed movement
        // uses for standing.
        fig->vy = 8;
        return;
    }
    // vy 0 keeps gravity from building up while on the ladder.
    fig->vy = 0;
    climbSound(fig);
}

void climbUp(Figure* fig)
{
    climbPicture(fig);
    fig->walkSpeed = normalSpeed();
    const int32_t oldY = fig->y;
    const int32_t ny = oldY - 2;
    fig->y = ny;
    // The climb is cut back only when the new top row is a ceiling at the left column but not the
    // right, and the left column at oldY - 18 is free; then ny 30 snaps to 16.
    if (insideMapX(fig->x) && ceilingAt(fig->x, ny) && insideMapX(fig->x + 15) &&
        !ceilingAt(fig->x + 15, ny) && !ceilingAt(fig->x, oldY - 18)) {
        fig->y = gridDown(ny);
        fig->vy = 8;
        return;
    }
    fig->vy = 0;
    climbSound(fig);
}

void exitStep(Figure* fig)
{
    if (getBlockAtPos(fig->x, fig->y) == TILE_EXIT)
        fig->madeIt = 1;
    else if (levelMap.endx != -1 && fig->x > levelMap.endx)
        fig->madeIt = 1;
}

void gatewayStep(Figure* fig)
{
    int32_t gx = 0;
    int32_t gy = 0;
    const bool found = gatewayCell(fig, &gx, &gy);
    // Entering a gateway while on none only records its cell.
    if (found && !fig->onGateway) {
        fig->onGateway = 1;
        fig->gatewayX = gx;
        fig->gatewayY = gy;
        return;
    }
    if (!fig->onGateway)
        return;
    // Staying in the recorded cell changes nothing.
    if (found && gx == fig->gatewayX && gy == fig->gatewayY)
        return;
    // The figure has left the gateway it was in: it closes behind him.
    if (startAnim(fig->gatewayX, fig->gatewayY, ANIM_GATEWAY))
        playSFX(SFX_FOOTGATEWAY);
    // After leaving, or moving into another gateway cell, the new cell, if any, becomes the
    // recorded one.
    fig->onGateway = found ? 1 : 0;
    if (found) {
        fig->gatewayX = gx;
        fig->gatewayY = gy;
    }
}

void doorStep(Figure* fig)
{
    // A door takes the figure only with at least one food item eaten and no fart or visit running.
    if (getBlockAtPos(fig->x + 8, fig->y + 8) != TILE_DOOR || fig->starsEaten <= 0 ||
        fig->specialState != SPECIAL_NONE)
        return;
    // The figure is centred on the door cell, both x and halfX, and the food warning is cleared.
    fig->x = gridDown(fig->x + 8);
    fig->halfX = 2 * fig->x;
    fig->y = gridDown(fig->y + 8);
    play.t2go = 0;
    fig->sequenceTimer = 0;
    fig->starsEaten = 0;
    fig->specialState = SPECIAL_DOOR;
    playSFX(SFX_OPENDOOR);
}

void doorVisitStep(Figure* fig)
{
    const int32_t t = ++fig->sequenceTimer;
    // For t 1..63, t >> 4 gives pictures 260..263; 263 stays up to 159, 264 for 160..175 and 265
    // for 176..191.
    if (t < 64)
        fig->sprite = IMG_DOOR + (t >> 4);
    else if (t < 160)
        fig->sprite = IMG_DOOR + 3;
    else if (t < 176)
        fig->sprite = IMG_DOOR + 4;
    else if (t < DOOR_VISIT_FRAMES)
        fig->sprite = IMG_DOOR + 5;
    // Each sound plays on one exact frame of the visit.
    switch (t) {
    case 40:
    case 185:
        playSFX(SFX_CLOSEDOOR);
        break;
    case 104:
        playSFX(SFX_FART);
        break;
    case 150:
        playSFX(SFX_OPENDOOR);
        break;
    default:
        break;
    }
    if (t < DOOR_VISIT_FRAMES)
        return;
    // At frame 192 the visit ends with a walking picture facing the last heading, the full-belly
    // one under the look cheat.
    fig->starsEaten = 0;
    fig->specialState = SPECIAL_NONE;
    if (heading.last_right)
        fig->sprite = play.cheatStruct.fullBellyLook ? IMG_FULL_RIGHT : IMG_WALK_RIGHT;
    else
        fig->sprite = play.cheatStruct.fullBellyLook ? IMG_FULL_LEFT : IMG_WALK_LEFT;
}

void checkpointStep(Figure* fig)
{
    const int32_t px = fig->x + 8;
    // The test point is the centre column, 14 pixels below the top, so near the feet.
    const int32_t py = fig->y + 14;
    if (getBlockAtPos(px, py) != TILE_CHECKPOINT)
        return;
    const int32_t cx = gridDown(px);
    const int32_t cy = gridDown(py);
    // The start is set on every frame spent on the cell; the animation and sound only when the
    // checkpoint animation is not yet started there.
    setStart(cx, cy, 1);
    if (!isAnimStarted(cx, cy, ANIM_CHECKPOINT) && startAnim(cx, cy, ANIM_CHECKPOINT))
        playSFX(SFX_CHECKPOINT);
}

void headHitTile(Figure* fig)
{
    const int32_t px = fig->x + 8;
    if (!insideMapX(px))
        return;
    // The cell is read at the figure's top row, which ceilingStep calls before snapping y.
    const int32_t code = getBlockAtPos(px, fig->y);
    int32_t kind = 0;
    switch (code) {
    case TILE_SHINY:
        kind = ANIM_SHINE;
        break;
    case TILE_BREAKABLE:
        kind = ANIM_BREAK;
        addScore(1);
        break;
    case TILE_BOOST:
    case TILE_FOOD_BLOCK:
    case TILE_SURPRISE:
        // The animation kind is ANIM_BOOST offset by the code's distance from TILE_BOOST.
        kind = ANIM_BOOST + (code - TILE_BOOST);
        break;
    case TILE_WARP:
        kind = ANIM_WARP;
        break;
    default:
        // Any other code gives no animation and no sound.
        return;
    }
    // The knock sounds only when the animation starts.
    if (startAnim(gridDown(px), gridDown(fig->y), kind))
        playSFX(SFX_KLONK);
}

void crumbleStep(Figure* fig)
{
    const int32_t fy = fig->y + 16;
    // The floor row under the feet is used only within the map, rows 0..239.
    if (!insideMapX(fig->x + 8) || fy < 0 || fy > 239)
        return;
    const int32_t centre = getBlockAtPos(fig->x + 8, fy);
    if (centre == TILE_CRUMBLING)
        startAnim(gridDown(fig->x + 8), gridDown(fy), ANIM_CRUMBLE);
    // A solid centre cell, tested as in the air, leaves the edge cells alone.
    if (isSolidBlock(centre, 1))
        return;
    // Standing on the edge of a gap: the floor under either side crumbles too.
    for (int32_t px : {fig->x, fig->x + 15})
        if (insideMapX(px) && getBlockAtPos(px, fy) == TILE_CRUMBLING)
            startAnim(gridDown(px), gridDown(fy), ANIM_CRUMBLE);
}
