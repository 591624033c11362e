// The frame composer. The hero is hidden for the first 81 frames of a level
// while "CATCH THE CHICKEN!" blinks over the darkened scene. What a drawn
// frame changes in the game is settled first; the pixels only read the state.
#include "flow/drawscreen.h"

#include "actors/actors.h"
#include "actors/boss.h"
#include "actors/monsterdraw.h"
#include "actors/monsters.h"
#include "actors/platforms.h"
#include "flow/gameloop.h"
#include "flow/pausemenu.h"
#include "gfx/fonts.h"
#include "gfx/fpshelper.h"
#include "gfx/images.h"
#include "gfx/imageset.h"
#include "gfx/video.h"
#include "input/controls.h"
#include "input/keynames.h"
#include "resources/messages.h"
#include "world/playstate.h"
#include "world/scroll.h"
#include "world/worlddraw.h"

#include <cstdio>

int32_t ticker = 0;
int32_t makePictures = 1;

namespace {

constexpr int32_t BAR_HEIGHT = 5;
constexpr int32_t BAR_Y = 218;
constexpr int32_t LABEL_Y = 216;
constexpr int32_t BOSS_FULL = 100;
constexpr int32_t LIFE_ICON = 26;
constexpr int32_t MESSAGE_Y = 96;
constexpr int32_t HINT_Y = 124;       // the controls under "CATCH THE CHICKEN!"
constexpr int32_t HINT_PLAY_Y = 36;   // the same under the lives once the first level runs
constexpr int32_t HINT_LINE = 10;
constexpr int32_t FIRST_LEVEL_HINT_FRAMES = 600;  // ten seconds
constexpr int32_t HUNGER_HINT_Y = 206;  // just above the hunger bar
constexpr int HUNGER_HINT = 107;

void drawBar(int32_t x, int32_t value, int32_t full, uint32_t fill, uint32_t rest)
{
    const int32_t w = hudBarWidth(value, full);
    fillRect(screen, x, BAR_Y, w, BAR_HEIGHT, fill);
    fillRect(screen, x + w, BAR_Y, HUD_BAR_WIDTH - w, BAR_HEIGHT, rest);
}

void drawHud()
{
    drawTextAt(screen, msg(play.level == LAST_LEVEL ? 11 : 9), 4, LABEL_Y, font);
    drawBar(64, play.energyLeft, START_ENERGY, RED, DRED);
    if (play.flagInWater) {
        drawTextAt(screen, msg(10), 164, LABEL_Y, font);
        drawBar(224, play.airLeft, START_AIR, LBLUE, DBLUE);
    }
    if (play.level == LAST_LEVEL) {
        drawTextAt(screen, msg(12), 168, LABEL_Y, font);
        drawBar(224, actors.bossEnergy, BOSS_FULL, LGREY, DGREY);
    }
    for (int32_t i = 0; i < play.lives; i++)
        if (blocks[LIFE_ICON])
            blitImage(blocks[LIFE_ICON], 4 + 16 * i, 16, screen);
    drawNumberAt(screen, play.score, 236, 16, 5, 1, fontbig);
}

bool heroDown(const Figure* fig)
{
    return !fig->active || fig->deathKind != 0;
}

void drawOverlays(int32_t frameNo, const Figure* fig)
{
    const bool dying = play.lives > 0 && heroDown(fig);
    if (play.paused || frameNo <= GET_READY_FRAMES || (dying && (play.messageString[0] || play.pooAction)))
        darken();
    if (play.paused) {
        drawPauseMenu(frameNo);
        return;
    }
    if (play.escape || fig->madeIt != 0)
        return;
    if (ticker > 25)
        return;
    if (dying) {
        if (play.messageString[0])
            drawTextCenterAt(screen, play.messageString, MESSAGE_Y, fontbig);
        else if (play.pooAction && pooAccident)
            blitImage(pooAccident, (320 - pooAccident->w) / 2, (240 - pooAccident->h) / 2, screen);
    } else if (frameNo <= GET_READY_FRAMES) {
        drawTextCenterAt(screen, msg(18), MESSAGE_Y, fontbig);
    }
}

// While a level gets ready, the keys that play it; on the first level they
// stay a while longer, with a word on the hunger bar beside it.
void drawHints(int32_t frameNo, const Figure* fig)
{
    const bool gettingReady = frameNo <= GET_READY_FRAMES;
    const bool firstSteps = play.level == 1 && frameNo <= FIRST_LEVEL_HINT_FRAMES && !heroDown(fig) && !play.paused;
    if (!gettingReady && !firstSteps)
        return;
    char jump[96];
    char line[256];
    jumpControlsText(jump, sizeof jump);
    std::snprintf(line, sizeof line, "JUMP: %s", jump);
    drawTextCenterAt(screen, line, gettingReady ? HINT_Y : HINT_PLAY_Y, font);
    char walk[96];
    char pause[KEY_NAME_SIZE];
    walkControlsText(walk, sizeof walk);
    keyName(START_KEY, pause, sizeof pause);
    std::snprintf(line, sizeof line, "WALK: %s   PAUSE: %s", walk, pause);
    drawTextCenterAt(screen, line, (gettingReady ? HINT_Y : HINT_PLAY_Y) + HINT_LINE, font);
    if (play.level == 1)
        drawTextAt(screen, msg(HUNGER_HINT), 4, HUNGER_HINT_Y, font);
}

void drawWorldAndHero(int32_t frameNo, const Figure* fig)
{
    if (backgrnd && play.drawBackground == 1)
        drawLoop(backgrnd, camera.step / 2);
    else
        fillRect(screen, 0, 0, 320, 240, DRED);
    drawTiles(frameNo, 0);
    drawPlatforms();
    int32_t bigPose = firstBigPose();
    drawMonsters(&bigPose);
    drawBoss(bigPose);
    if (frameNo > GET_READY_FRAMES) {
        // While a boost or the hit protection runs the hero is hidden 5 frames in 16.
        const bool steady = (fig->boostTimer == 0 && fig->hurtTimer == 0) || (frameNo & 15) > 4 ||
                            fig->specialState == 2;
        if (fig->active && steady)
            drawFigure(fig);
        drawTiles(frameNo, 1);
        if (fig->active && play.t2go > 0 && time2go)
            blitImage(time2go, fig->x - camera.step, fig->y - time2go->h, screen);
    } else {
        drawTiles(frameNo, 1);
    }
}

// The test map (level -1) shows the head-up display like a played level;
// a level behind the title shows the scene alone, as the title level does.
bool hudShown()
{
    return play.level != 0 && !titleOverLevel;
}

// What drawing a frame changes in the game, in the order the drawing met it.
void settleDrawnFrame(int32_t frameNo, const Figure* fig)
{
    blinkPlatforms();
    chickensOnDrawnFrame();
    turnBossSheet();
    // The messages blink only while their overlay is up.
    if (hudShown() && frameNo > 0 && !play.paused && !play.escape && fig->madeIt == 0)
        ticker = (ticker + 1) & 31;
}

// The frame's pixels, read from the state as it stands; nothing is changed.
void composeScreen(int32_t frameNo, const Figure* fig)
{
    drawWorldAndHero(frameNo, fig);
    if (hudShown()) {
        drawHud();
        if (frameNo > 0) {
            drawOverlays(frameNo, fig);
            if (!play.paused && fig->madeIt == 0)
                drawHints(frameNo, fig);
        }
    }
}

}  // namespace

int32_t hudBarWidth(int32_t value, int32_t full)
{
    const int32_t w = int32_t(int64_t(value) * HUD_BAR_WIDTH / full);
    return w < 0 ? 0 : (w > HUD_BAR_WIDTH ? HUD_BAR_WIDTH : w);
}

void drawScreen(int32_t frameNo, const Figure* fig, int32_t present)
{
    if (skipFrame) {
        if (present)
            controlFPS();
        return;
    }
    settleDrawnFrame(frameNo, fig);
    if (makePictures) {
        composeScreen(frameNo, fig);
        if (present)
            flipScreen();
    }
    if (present)
        controlFPS();
}
