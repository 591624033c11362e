// Energy, score and lives, the food and extra-life pickups, and the food
// counter with its warning, its fart and death by overeating.
#include "figure/pickups.h"

#include "actors/anims.h"
#include "audio/sound.h"
#include "figure/death.h"
#include "resources/tiles.h"
#include "world/collision.h"
#include "world/playstate.h"

namespace {

// The value play.t2go is set to when the 16th food item is eaten.
constexpr int32_t WARNING_FRAMES = 120;
// Fart pictures run for sequenceTimer 1..47; the 48th frame ends the fart.
constexpr int32_t FART_FRAMES = 47;
constexpr int32_t IMG_FART_RIGHT = 251;  // 251..253
constexpr int32_t IMG_FART_OTHER = 256;  // 256 down to 254

}  // namespace

void decreaseEnergy(int32_t n)
{
    // Clamped at 0: with 30 left, taking 40 leaves 0.
    play.energyLeft = n < play.energyLeft ? play.energyLeft - n : 0;
}

int32_t increaseEnergy(int32_t n)
{
    // Clamped at START_ENERGY, so extra food beyond a full store is lost.
    play.energyLeft = play.energyLeft + n < START_ENERGY ? play.energyLeft + n : START_ENERGY;
    return play.energyLeft;
}

void addScore(int32_t n)
{
    // At 99999 nothing is added; below it the sum is clamped: 99995 + 10 gives 99999.
    if (play.score > MAX_SCORE - 1)
        return;
    play.score = play.score + n < MAX_SCORE ? play.score + n : MAX_SCORE;
}

void addLife()
{
    // At 99 lives neither the sound plays nor the count rises.
    if (play.lives > MAX_LIVES - 1)
        return;
    playSFX(SFX_1UP);
    play.lives++;
}

void eatStar(Figure* fig)
{
    addScore(10);
    // Only the exact counts 16, 18 and 20 act; any other count, including those past 20, only
    // scores 10 points.
    const int32_t count = ++fig->starsEaten;
    if (count == 16) {
        play.t2go = WARNING_FRAMES;
        playSFX(SFX_BELLYNOISE);
    } else if (count == 18) {
        fig->specialState = SPECIAL_FART;
        fig->sequenceTimer = 0;
        playSFX(SFX_FART);
    } else if (count == 20) {
        playSFX(SFX_FOODOVERKILL);
        if (fig->deathKind == 0)
            killFigure(fig, CAUSE_OVEREATEN);
    }
}

void extraLifeStep(Figure* fig)
{
    const int32_t cx = fig->x + 8;
    const int32_t cy = fig->y + 8;
    if (getBlockAtPos(cx, cy) != TILE_EXTRA_LIFE)
        return;
    // The life is added only when startAnim returns non-zero for the cell under the figure's
    // centre.
    if (startAnim(gridDown(cx), gridDown(cy), ANIM_PICKUP))
        addLife();
}

void foodStep(Figure* fig)
{
    const int32_t cx = fig->x + 8;
    const int32_t cy = fig->y + 8;
    const int32_t code = getBlockAtPos(cx, cy);
    if (code != TILE_DRINK && code != TILE_DOUGHNUT)
        return;
    // A drink adds START_ENERGY / 40 and a doughnut START_ENERGY / 20; the energy and eatStar do
    // not depend on startAnim, only the sound does.
    increaseEnergy(code == TILE_DRINK ? START_ENERGY / 40 : START_ENERGY / 20);
    if (startAnim(gridDown(cx), gridDown(cy), ANIM_PICKUP))
        playSFX(code == TILE_DRINK ? SFX_DRINK : SFX_DOUGHNOUT);
    eatStar(fig);
}

void fartStep(Figure* fig, int32_t starsAtFrameStart, int32_t movedRight)
{
    // starsAtFrameStart is the count before this frame's food, so the fart eaten as the 18th item
    // starts its pictures on the following frame.
    if (starsAtFrameStart <= 17 || fig->specialState != SPECIAL_FART)
        return;
    const int32_t t = ++fig->sequenceTimer;
    if (t > FART_FRAMES) {
        fig->sprite = IMG_FULL_STANDING;
        fig->specialState = SPECIAL_NONE;
    } else if (movedRight) {
        // t >> 4 is 0 for t 1..15, 1 for 16..31 and 2 for 32..47, giving pictures 251..253 when
        // moving right and 256 down to 254 otherwise.
        fig->sprite = IMG_FART_RIGHT + (t >> 4);
    } else {
        fig->sprite = IMG_FART_OTHER - (t >> 4);
    }
}
