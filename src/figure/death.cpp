// How the hero dies: the causes of killFigure, the spikes, the squeeze and
// the fall into a hole, and the four death animations with their lengths.
#include "figure/death.h"

#include "audio/sound.h"
#include "resources/messages.h"
#include "world/collision.h"
#include "world/playstate.h"
#include "world/sinuswave.h"

#include <cstring>

namespace {

constexpr int32_t KIND_FLOAT = 1;
constexpr int32_t KIND_SQUEEZED = 2;
constexpr int32_t KIND_SPIKED = 3;
constexpr int32_t KIND_DROWNED = 4;
constexpr int32_t WAIT_SQUEEZED = 160;
constexpr int32_t WAIT_SPIKED = 20;
constexpr int32_t HOLE_WARNING_Y = 224;  // below this the fall sound starts
constexpr int32_t HOLE_DEATH_Y = 260;    // and 36 pixels further down the figure is lost

void deathCommon(Figure* fig)
{
    fig->vy = 0;
    fig->deathX = fig->x;
    fig->boostTimer = 0;
    fig->hurtTimer = 0;
    fig->walkSpeed = normalSpeed();
    // The first animated frame then counts 0.
    fig->animCounter = -1;
}

}  // namespace

void setDeath(int32_t cause)
{
    if (cause < 0) {
        play.messageString[0] = 0;
        play.pooAction = 1;
        return;
    }
    const char* text = cause < NUM_MESSAGES ? msg(cause) : nullptr;
    if (!text)
        text = "";
    std::strncpy(play.messageString, text, sizeof play.messageString - 1);
    play.messageString[sizeof play.messageString - 1] = 0;
    play.pooAction = 0;
}

void killFigure(Figure* fig, int32_t cause)
{
    if (fig->deathKind)
        return;
    if (cause == NO_FIGURE) {
        fig->active = 0;
        fig->idleFrames = 0;
        return;
    }
    deathCommon(fig);
    fig->idleFrames = 0;
    if (cause == CAUSE_SPIKED) {
        fig->deathKind = KIND_SPIKED;
        fig->idleFrames = WAIT_SPIKED;
    } else if (cause == CAUSE_SQUEEZED) {
        fig->deathKind = KIND_SQUEEZED;
        fig->idleFrames = WAIT_SQUEEZED;
        setDeath(cause);
    } else if (cause == CAUSE_DROWNED) {
        fig->deathKind = KIND_DROWNED;
    } else {
        fig->deathKind = KIND_FLOAT;
        // Other negative causes keep the message as it is.
        if (cause == CAUSE_OVEREATEN || cause > 0)
            setDeath(cause);
    }
}

void lethalStep(Figure* fig)
{
    const int32_t left = fig->x + 2;
    const int32_t right = fig->x + 13;
    const int32_t top = fig->y + 2;
    const int32_t bottom = fig->y + 13;
    const bool spiked = isLeathalPos(left, top) || isLeathalPos(right, top) ||
                        isLeathalPos(right, bottom) || isLeathalPos(left, bottom);
    if (!spiked || fig->boostTimer != 0)
        return;
    killFigure(fig, CAUSE_SPIKED);
    playSFX(SFX_SPIKEDEAD);
}

void squeezeFigure(Figure* fig)
{
    killFigure(fig, CAUSE_SQUEEZED);
    playSFX(SFX_SQUEEZED);
}

void holeStep(Figure* fig)
{
    if (fig->y > HOLE_WARNING_Y && fig->deathSoundChannel == -1)
        fig->deathSoundChannel = playSFX(SFX_FALLINTOHOLE);
    if (fig->y > HOLE_DEATH_Y)
        killFigure(fig, CAUSE_FELL);
}

void deathAnimStep(Figure* fig)
{
    const int32_t n = ++fig->animCounter;
    switch (fig->deathKind) {
    case KIND_FLOAT:
        // Sixteenths of a pixel: the figure rises ever faster and sways 12 pixels
        // each side of where it died, once every 64 frames.
        fig->y += fig->vy >> 4;
        fig->vy -= 1;
        fig->x = fig->deathX + 12 - (sinusWave[size_t((2 * n) & 126)] >> 1);
        fig->sprite = 214 + ((n >> 2) % 3);
        if (n > 150)
            fig->active = 0;
        break;
    case KIND_SQUEEZED:
        fig->sprite = 217 + ((n >> 4) % 3);
        if (n > 47)
            fig->active = 0;
        break;
    case KIND_SPIKED:
        fig->sprite = 234 + ((n >> 3) % 6);
        if (n > 47)
            fig->active = 0;
        break;
    case KIND_DROWNED:
        fig->sprite = 272 + ((n >> 4) & 7);
        if (n > 127)
            fig->active = 0;
        break;
    default:
        break;
    }
}
