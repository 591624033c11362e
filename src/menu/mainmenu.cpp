// The title menu. Every direction released on pages 0..5 both moves the
// selection and goes to the cheat matcher; the pages are chosen by workflow.
#include "menu/mainmenu.h"

#include "actors/anims.h"
#include "actors/monsters.h"
#include "audio/sound.h"
#include "flow/controlpoll.h"
#include "flow/drawscreen.h"
#include "flow/gameloop.h"
#include "flow/gamestate.h"
#include "gfx/fonts.h"
#include "gfx/fpshelper.h"
#include "gfx/images.h"
#include "gfx/imageset.h"
#include "gfx/video.h"
#include "input/controls.h"
#include "menu/cheats.h"
#include "menu/keyconfig.h"
#include "menu/options.h"
#include "persist/hiscores.h"
#include "resources/messages.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Items are drawn 18 pixels apart from y 104, and the same band of 5 × 18 = 90 pixels is
// hit-tested by menuMouse, so a click at y 130 falls on the second row.
constexpr int32_t ITEMS_TOP = 104;
constexpr int32_t ITEM_HEIGHT = 18;
constexpr int32_t NUM_ITEMS = 5;
constexpr int32_t PRESS_START_Y = 112;
constexpr int32_t STRIP_TILE = 266;
constexpr int32_t STRIP_TILES = 21;
constexpr int32_t STRIP_Y = 198;
constexpr int32_t SCROLLER_Y = 200;
constexpr int32_t SCROLLER_CHARS = 41;
constexpr int32_t SCROLL_PHASES = 16;  // half pixels per character
constexpr int32_t VERSION_Y = 216;

bool isDirection(int32_t kt)
{
    return kt == KEY_UP || kt == KEY_DOWN || kt == KEY_LEFT || kt == KEY_RIGHT;
}

bool hidden(int32_t frameNo)
{
    return frameNo & 32;
}

// Row numbers 1..5 match the workflow values of the items. A click on the already selected item
// turns into a JUMP press for menuPageInput later in the same frame; a click on any other row only
// selects it.
void menuMouse()
{
    const int32_t line = checkMouseLine(ITEMS_TOP, NUM_ITEMS * ITEM_HEIGHT, ITEM_HEIGHT);
    if (line <= 0)
        return;
    if (line == play.workflow)
        controls.lastKeyTyped = KEY_JUMP;
    else
        play.workflow = line;
}

void previousItem()
{
    // Wraps around, so stepping back from the first item lands on EXIT.
    play.workflow = play.workflow > TITLE_NEW_GAME ? play.workflow - 1 : TITLE_EXIT;
    playSFX(SFX_SELECTMENU);
}

void nextItem()
{
    play.workflow = play.workflow < TITLE_EXIT ? play.workflow + 1 : TITLE_NEW_GAME;
    playSFX(SFX_SELECTMENU);
}

// A direction on pages 0..5; it is also a step of a cheat sequence.
void menuDirection(int32_t kt)
{
    // The matcher sees each direction before it moves the selection, including the one that leaves
    // PRESS START.
    if (checkCheatKey(kt))
        playSFX(SFX_1UP);
    const bool forward = kt == KEY_RIGHT || kt == KEY_DOWN;
    if (play.workflow == TITLE_PRESS_START) {
        // From PRESS START, RIGHT or DOWN selects the first item and LEFT or UP the last.
        play.workflow = forward ? TITLE_NEW_GAME : TITLE_EXIT;
        playSFX(SFX_SELECTMENU);
    } else if (forward) {
        nextItem();
    } else {
        previousItem();
    }
}

// The first START on the title: the scene runs on until the release is
// taken, then CONTINUE is offered first when there is a savegame.
void pressStart(Figure* fig, int32_t frameNo)
{
    // The scene keeps animating and polling while START stays down. The items appear only once
    // isSpace turns false.
    while (isSpace()) {
        updateAnims();
        updateMonsters(fig);
        drawScreen(frameNo, fig, 1);
        checkKey(0, 0);
    }
    // A savegame count above zero preselects CONTINUE, otherwise NEW GAME.
    play.workflow = play.saved > 0 ? TITLE_CONTINUE : TITLE_NEW_GAME;
}

// The sound is chosen before the switch. HISCORES and OPTIONS only change page and return 0, so
// the title keeps running. Any other item returns 1 with workflow still naming it.
int32_t confirmItem()
{
    playSFX(play.workflow == TITLE_EXIT ? SFX_INJURE : SFX_PRESSSTART);
    switch (play.workflow) {
    case TITLE_HISCORES:
        play.workflow = TITLE_HISCORE_PAGE;
        // Clearing the click stops hiscorePageInput from reading it on the next frame as a click
        // that leaves the page.
        controls.lastMouse = 0;
        return 0;
    case TITLE_OPTIONS:
        openOptions();
        return 0;
    default:
        return 1;
    }
}

int32_t menuPageInput(Figure* fig, int32_t frameNo)
{
    const int32_t kt = controls.lastKeyTyped;
    if (isDirection(kt)) {
        menuDirection(kt);
        return 0;
    }
    // Only the release of a held START leaves PRESS START; other keys are ignored there.
    if (play.workflow == TITLE_PRESS_START) {
        if (isSpace())
            pressStart(fig, frameNo);
        return 0;
    }
    // With up and jump on one key, JUMP means up and only START confirms.
    if (kt == KEY_JUMP && JUMP_KEY == UP_KEY) {
        previousItem();
        return 0;
    }
    if (kt == KEY_START || kt == KEY_JUMP)
        return confirmItem();
    return 0;
}

void hiscorePageInput()
{
    if (isSpace() || controls.lastMouse) {
        // The click is used up: the menu must not hit-test it against its items.
        controls.lastMouse = 0;
        controls.lastmx = controls.lastmy = -1;
        // Clearing the rank ends the blinking of the newest entry.
        play.hsRank = -1;
        play.workflow = TITLE_HISCORES;
    }
}

void drawScroller()
{
    refreshScroller();  // the controls sentence follows a rebinding made on the options page
    if (blocks[STRIP_TILE])
        for (int32_t i = 0; i < STRIP_TILES; i++)
            blitImage(blocks[STRIP_TILE], 16 * i + scrolldx / 2 - 16, STRIP_Y, screen);
    if (scroller && scrollidx < scrollmax)
        drawTextNAt(screen, scroller + scrollidx, SCROLLER_CHARS, -(scrolldx / 2), SCROLLER_Y, font);
}

void advanceScroller()
{
    // Each character takes 16 frames. After phase 15 the text moves on by one character and wraps
    // to the start at scrollmax.
    if (scrolldx < SCROLL_PHASES - 1) {
        scrolldx++;
        return;
    }
    scrolldx = 0;
    if (++scrollidx >= scrollmax)
        scrollidx = 0;
}

void drawHiscorePage(int32_t frameNo)
{
    darken();
    drawTextCenterAt(screen, msg(24), 16, fontbig);
    for (int32_t i = 0; i < NUM_HISCORES; i++) {
        if (i == play.hsRank && hidden(frameNo))
            continue;
        const int32_t y = 48 + 18 * i;
        char points[16];
        // Scores are zero-padded to five digits: 1200 prints as "01200".
        std::snprintf(points, sizeof points, "%05d", hiscores[size_t(i)].score);
        drawTextAt(screen, hiscores[size_t(i)].name, 48, y, fontbig);
        drawTextAt(screen, points, 192, y, fontbig);
    }
}

void presentPage()
{
    flipScreen();
}

}  // namespace

int32_t checkMenuKeys(Figure* fig, int32_t frameNo)
{
    // The generator's sequence depends on how long the player stays here.
    std::rand();

    // The mouse is read before the keys, so a key press it injects is handled in this same frame.
    if (play.workflow == TITLE_OPTIONS_PAGE)
        optionsMouse();
    else if (play.workflow >= TITLE_PRESS_START)
        menuMouse();

    // A running configuration pass takes the frame's whole input; the pages and moveForward are
    // skipped.
    if (play.workflow == TITLE_OPTIONS_PAGE && cfgStatus) {
        configKeyOrPad();
        return 0;
    }
    moveForward(1);

    // Workflow values from TITLE_PRESS_START up are the title layer; the hiscore and options pages
    // are handled below.
    if (play.workflow >= TITLE_PRESS_START)
        return menuPageInput(fig, frameNo);
    if (play.workflow == TITLE_HISCORE_PAGE)
        hiscorePageInput();
    else if (play.workflow == TITLE_OPTIONS_PAGE)
        optionsInput();
    return 0;
}

void drawMainMenu(int32_t frameNo)
{
    // On a skipped frame nothing is drawn, but pacing and the scroller still run, so their speed
    // does not depend on drawing.
    if (!skipFrame) {
        if (title)
            blitImage(title, (320 - title->w) / 2, 4, screen);
        drawScroller();
        drawTextCenterAt(screen, VERSION_TEXT, VERSION_Y, fontbig);
        if (play.workflow == TITLE_PRESS_START) {
            if (!hidden(frameNo))
                drawTextCenterAt(screen, msg(21), PRESS_START_Y, fontbig);
        } else {
            // Message numbers of the five items, in workflow order.
            const int32_t items[NUM_ITEMS] = {22, 23, 24, 25, 16};
            for (int32_t i = 1; i <= NUM_ITEMS; i++)
                if (i != play.workflow || !hidden(frameNo))
                    drawTextCenterAt(screen, msg(items[i - 1]), ITEMS_TOP + (i - 1) * ITEM_HEIGHT, fontbig);
        }
        presentPage();
    }
    controlFPS();
    advanceScroller();
}

void drawMainMenuItems(int32_t frameNo)
{
    if (play.workflow >= TITLE_PRESS_START) {
        drawMainMenu(frameNo);
        return;
    }
    // Only drawMainMenu advances the scroller, so it stands still on the hiscore and options
    // pages.
    if (!skipFrame) {
        if (play.workflow == TITLE_HISCORE_PAGE)
            drawHiscorePage(frameNo);
        else
            drawOptionsPage();
        presentPage();
    }
    controlFPS();
}

void useTitleMenu()
{
    titleMenuInput = checkMenuKeys;
    titleMenuDraw = drawMainMenuItems;
}
