// Game over and the continue question. The monsters and tile animations keep
// moving behind both texts; the answers themselves are plain state changes.
// Escape on either screen answers NO.
#include "flow/gameover.h"

#include "actors/anims.h"
#include "actors/monsters.h"
#include "audio/modplayer.h"
#include "audio/sound.h"
#include "flow/controlpoll.h"
#include "flow/drawscreen.h"
#include "flow/gameloop.h"
#include "flow/gamestate.h"
#include "flow/nameentry.h"
#include "flow/screenwait.h"
#include "gfx/fonts.h"
#include "gfx/fpshelper.h"
#include "gfx/images.h"
#include "gfx/imageset.h"
#include "gfx/video.h"
#include "input/controls.h"
#include "resources/messages.h"
#include "world/levelmap.h"
#include "world/playstate.h"

#include <cstdio>

namespace {

constexpr int32_t TRACK_TITLE = 0;
constexpr int32_t LEFT_HALF_LAST_X = 159;

void animateScene(Figure* fig, int32_t* frameNo)
{
    checkKey(play.level, 0);
    updateAnims();
    updateMonsters(fig);
    drawScreen(*frameNo, fig, 0);
    (*frameNo)++;
}

void drawGameOver(const char* scoreLine, int32_t frameNo)
{
    drawTextCenterAt(screen, msg(92), 64, fontbig);
    drawTextCenterAt(screen, scoreLine, 168, fontbig);
    if (frameNo & 32)
        return;
    if (play.messageString[0])
        drawTextCenterAt(screen, play.messageString, 116, fontbig);
    else if (play.pooAction && pooAccident)
        blitImage(pooAccident, (320 - pooAccident->w) / 2, (240 - pooAccident->h) / 2, screen);
}

void drawContinue()
{
    darken();
    drawTextCenterAt(screen, msg(93), 96, fontbig);
    drawTextCenterAt(screen, msg(68), 144, font);
    if (continueyes)
        blitImage(continueyes, 16, 96, screen);
    if (continueno)
        blitImage(continueno, 208, 80, screen);
}

}  // namespace

int32_t continueAnswer()
{
    if (controls.lastMouse) {
        // The click is used up here, so the title neither leaves its
        // hiscore page for it nor hit-tests it against the menu items.
        controls.lastKeyTyped = controls.lastmx <= LEFT_HALF_LAST_X ? KEY_LEFT : KEY_RIGHT;
        dropClick();
    }
    return controls.lastKeyTyped == KEY_LEFT || controls.lastKeyTyped == KEY_RIGHT ? controls.lastKeyTyped : 0;
}

void finishGameOver(int32_t answer)
{
    const int32_t replay = play.level;
    initVars0(play.hsRank);
    controls.done = 0;
    play.escape = 0;
    if (answer == KEY_LEFT)
        play.level = replay;
    else if (play.hsRank >= 0)
        play.workflow = TITLE_HISCORE_PAGE;
    play.musicReload = 1;
    setStart(16, 100, 0);
}

void gameOver(Figure* fig, int32_t* frameNo)
{
    stopMusic(music);
    music = loadMusic(TRACK_TITLE);
    MP_PlayMusic(music, -1);

    waitWhileConfirming();
    char scoreLine[64];
    std::snprintf(scoreLine, sizeof scoreLine, "%s: %d", msg(91), play.score);
    initFPS();
    controls.lastMouse = 0;

    while (!isSpace() && controls.lastMouse == 0 && !controls.done) {
        animateScene(fig, frameNo);
        if (!skipFrame) {
            drawGameOver(scoreLine, *frameNo);
            flipScreen();
        }
        controlFPS();
    }
    // Escape here answers the continue question with NO, after the name
    // entry, so a hiscore is never thrown away.
    const bool leaving = controls.done != 0;
    controls.done = 0;
    play.escape = 0;
    dropClick();
    waitWhileConfirming();
    play.messageString[0] = 0;
    play.pooAction = 0;

    play.hsRank = checkHiscore(fig);
    initFPS();
    controls.lastMouse = 0;

    int32_t answer = leaving ? KEY_RIGHT : 0;
    while (answer == 0) {
        checkKey(play.level, 0);
        answer = controls.done ? KEY_RIGHT : continueAnswer();
        updateAnims();
        updateMonsters(fig);
        drawScreen(*frameNo, fig, 0);
        (*frameNo)++;
        if (!skipFrame) {
            drawContinue();
            flipScreen();
        }
        controlFPS();
    }
    finishGameOver(answer);
}
