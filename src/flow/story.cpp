// Story pages and the finale. The story pages poll ten times a second and
// draw once; the finale waits on the frame pacer for any key or click.
#include "flow/story.h"

#include "flow/controlpoll.h"
#include "flow/gameloop.h"
#include "flow/nameentry.h"
#include "flow/screenwait.h"
#include "gfx/fonts.h"
#include "gfx/fpshelper.h"
#include "gfx/imageset.h"
#include "gfx/video.h"
#include "input/controls.h"
#include "resources/messages.h"
#include "world/playstate.h"

namespace {

// Each screen draws a picture and caption once and then waits: the story pages poll a tenth of a
// second at a time, the finale once per paced frame. showFinale clears the input so only a fresh
// key, click or button ends it, then runs the name entry and resets with its rank.
constexpr int32_t CAPTION_Y = 212;

void drawStoryPage(int page)
{
    fillRect(screen, 0, 200, 320, 40, BLACK);
    SDL_Surface* picture = page == 0 ? storyA : storyB;
    if (picture)
        blitImage(picture, 0, 0, screen);
    drawTextCenterAt(screen, msg(page == 0 ? 88 : 89), CAPTION_Y, fontbig);
    flipScreen();
}

void pollTenth()
{
    checkKey(play.level, 0);
}

// Shows one page until it is confirmed, clicked or escaped.
void storyPage(int page)
{
    drawStoryPage(page);
    controls.lastMouse = 0;
    for (;;) {
        pollTenth();
        if (isSpace() || play.escape || controls.lastMouse)
            break;
        sleepTenth();
    }
    // The ending click is used up; then a held confirmation must be released before the next page,
    // unless a new click ends the wait.
    dropClick();
    while (isSpace() && controls.lastMouse == 0) {
        pollTenth();
        if (isSpace() && controls.lastMouse == 0)
            sleepTenth();
    }
}

}  // namespace

int32_t finaleDismissed()
{
    return controls.lastKeySym != 0 || controls.lastJButton > 0 || controls.lastMouse != 0;
}

void drawGameIntro(int32_t* reload)
{
    // Otherwise a confirmation still held from the title would end page one at once.
    waitWhileConfirming();
    for (int page = 0; page < 2 && !play.escape; page++)
        storyPage(page);
    if (!play.escape)
        return;
    *reload = 1;
    controls.done = 0;
    play.escape = 0;
    initVars0(-1);
}

void showFinale(Figure* fig)
{
    initFPS();
    fillRect(screen, 0, 0, 320, 240, BLACK);
    if (storyC)
        blitImage(storyC, 0, 0, screen);
    drawTextCenterAt(screen, msg(84), CAPTION_Y, fontbig);
    flipScreen();

    controls.lastKeySym = 0;
    controls.lastMouse = 0;
    // finaleDismissed counts only buttons above 0, so button 0 never ends the picture.
    controls.lastJButton = -1;
    do {
        pollControls();
        controlFPS();
    } while (!finaleDismissed());

    if (play.escape) {
        controls.done = 0;
        play.escape = 0;
        play.musicReload = 1;
    }
    controls.lastJButton = -1;
    // Cleared so the dismissing key is not typed as the name's first letter.
    controls.lastKeySym = 0;
    dropClick();

    const int32_t rank = checkHiscore(fig);
    initVars0(rank);
    if (rank >= 0)
        play.workflow = TITLE_HISCORE_PAGE;
}
