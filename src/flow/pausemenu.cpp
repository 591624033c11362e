// The pause menu. START OVER costs a life, so with one life left it is struck
// through and the selection steps over it in both directions.
#include "flow/pausemenu.h"

#include "audio/sound.h"
#include "figure/death.h"
#include "flow/gameloop.h"
#include "gfx/fonts.h"
#include "gfx/imageset.h"
#include "gfx/video.h"
#include "input/controls.h"
#include "resources/messages.h"
#include "world/playstate.h"

#include <cstdio>
#include <cstring>

namespace {

// The selection is play.workflow, an item number from 1 to pauseItemCount(), and 0 after a
// confirm. pauseMenuInput maps a click to a selection or a confirm, then turns the released
// control into a step or into confirm. confirm unpauses, acts on the item and clears the
// selection.
constexpr int32_t TITLE_Y = 96;
constexpr int32_t ITEMS_TOP = 124;
constexpr int32_t LINE_HEIGHT = 18;
constexpr int32_t CAUSE_START_OVER = 14;  // the death whose message is "START OVER"
constexpr int32_t BIG_GLYPH = 16;
constexpr int32_t CHECKER = 8;

bool startOverBarred()
{
    return play.lives <= 1;
}

void selectNext(int32_t n)
{
    // Past the last item the selection wraps to the first allowed one: with one life that is GO_ON
    // instead of START_OVER.
    if (play.workflow < n)
        play.workflow++;
    else
        play.workflow = play.lives < 2 ? PAUSE_GO_ON : PAUSE_START_OVER;
    playSFX(SFX_SELECTMENU);
}

void selectPrevious(int32_t n)
{
    // Stepping up from item 1 wraps to n; landing on a barred START OVER also jumps to n, so with
    // one life GO_ON steps to the last item.
    play.workflow = play.workflow > 1 ? play.workflow - 1 : n;
    if (play.workflow == PAUSE_START_OVER && startOverBarred())
        play.workflow = n;
    playSFX(SFX_SELECTMENU);
}

void confirm()
{
    play.paused = 0;
    switch (play.workflow) {
    case PAUSE_START_OVER:
        killFigure(&hero, CAUSE_START_OVER);
        playSFX(SFX_INJURE);
        break;
    case PAUSE_EXIT:
        play.escape = 1;
        break;
    case PAUSE_SKIP:
        if (play.cheatStruct.canSkip)
            play.skipLevel = 1;
        break;
    default:
        break;
    }
    play.workflow = 0;
}

}  // namespace

int32_t pauseItemCount()
{
    return play.cheatStruct.canSkip ? 4 : 3;
}

void pauseMenuInput()
{
    const int32_t n = pauseItemCount();
    const int32_t line = checkMouseLine(ITEMS_TOP, n * LINE_HEIGHT, LINE_HEIGHT);
    if (line > 0) {
        // A click on the selected item acts as a JUMP release.
        if (line == play.workflow)
            controls.lastKeyTyped = KEY_JUMP;
        else if (line != PAUSE_START_OVER || !startOverBarred())
            play.workflow = line;
    }

    const int32_t kt = controls.lastKeyTyped;
    // When jump shares the up key, a JUMP release, including one made by a click, steps the
    // selection up, so only START confirms.
    const bool jumpIsUp = JUMP_KEY == UP_KEY;
    if (kt == KEY_RIGHT || kt == KEY_DOWN)
        selectNext(n);
    else if (kt == KEY_UP || kt == KEY_LEFT || (kt == KEY_JUMP && jumpIsUp))
        selectPrevious(n);
    else if (kt == KEY_START || kt == KEY_JUMP)
        confirm();
}

void drawPauseMenu(int32_t frameNo)
{
    char title[64];
    std::snprintf(title, sizeof title, msg(13), play.level);
    drawTextCenterAt(screen, title, TITLE_Y, fontbig);

    const int32_t n = pauseItemCount();
    const int32_t items[4] = {14, 15, 16, 17};
    for (int32_t i = 1; i <= n; i++) {
        // frameNo & 32 hides the selected item for 32 frames out of every 64, which makes it
        // blink.
        if (i == play.workflow && (frameNo & 32))
            continue;
        drawTextCenterAt(screen, msg(items[i - 1]), ITEMS_TOP + (i - 1) * LINE_HEIGHT, fontbig);
    }

    if (startOverBarred() && checkered) {
        // The strike spans the first item's text at 16 pixels a glyph, centred on x 160: a
        // 10-glyph text gives x0 80 and 20 tiles per row.
        const int32_t width = int32_t(std::strlen(msg(14))) * BIG_GLYPH;
        const int32_t x0 = 160 - width / 2;
        for (int32_t x = x0; x < x0 + width; x += CHECKER) {
            blitImage(checkered, x, ITEMS_TOP, screen);
            blitImage(checkered, x, ITEMS_TOP + CHECKER, screen);
        }
    }
}
