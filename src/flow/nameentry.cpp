// The hiscore name entry screen. The editing rules live in editName, which
// reads only the control state, so the screen's loop is drawing and pacing.
#include "flow/nameentry.h"

#include "flow/controlpoll.h"
#include "flow/drawscreen.h"
#include "flow/gameloop.h"
#include "gfx/fonts.h"
#include "gfx/fpshelper.h"
#include "gfx/images.h"
#include "gfx/video.h"
#include "input/controls.h"
#include "persist/hiscores.h"
#include "resources/messages.h"
#include "world/playstate.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr int CELL_WIDTH = 16;  // the big font's glyph width
constexpr int32_t LOWER_HALF_Y = 143;  // clicks below this row step the letter backwards
constexpr int PROMPT_Y = 96;
constexpr int NAME_Y = 136;
constexpr int CURSOR_Y = 148;
constexpr int RELEASE_POLL_MS = 100;

void stepBackwards(char* cell)
{
    if (*cell == 'A')
        *cell = ' ';
    else if (*cell == '.' || *cell == ' ')
        *cell = 'Z';
    else
        (*cell)--;
}

void stepForwards(char* cell)
{
    if (*cell == 'Z')
        *cell = ' ';
    else if (*cell == '.' || *cell == ' ')
        *cell = 'A';
    else
        (*cell)++;
}

// Moves the underline to cell to; a never visited cell starts at 'A'.
void markCell(NameEntry* e, int32_t to)
{
    e->cursor[e->k] = ' ';
    e->cursor[to] = '-';
    if (e->name[to] == '.')
        e->name[to] = 'A';
    e->k = to;
}

// The first held control that applies; returns 1 when RIGHT leaves the last cell.
int32_t applyHeld(NameEntry* e)
{
    bool acted = true;
    if (controls.lastKey & KEY_DOWN) {
        stepBackwards(&e->name[e->k]);
    } else if (controls.lastKey & KEY_UP) {
        stepForwards(&e->name[e->k]);
    } else if ((controls.lastKey & KEY_LEFT) && e->k > 0) {
        // After a letter the underline already stands one cell further on.
        if (e->typed && e->k + 1 < NAME_CELLS)
            e->cursor[e->k + 1] = ' ';
        markCell(e, e->k - 1);
    } else if (controls.lastKey & KEY_RIGHT) {
        if (e->k == NAME_CELLS - 1) {
            e->cursor[e->k] = ' ';
            e->typed = 0;
            e->inputDelay = NAME_INPUT_DELAY;
            return 1;
        }
        markCell(e, e->k + 1);
    } else {
        acted = false;
    }
    if (acted) {
        e->typed = 0;
        e->inputDelay = NAME_INPUT_DELAY;
    }
    return 0;
}

// A letter key stores its letter; returns 1 when a ninth letter ends the entry.
int32_t applyLetter(NameEntry* e)
{
    int32_t c = controls.lastKeySym;
    if (c >= 'A' && c <= 'Z')
        c += 'a' - 'A';
    if (c < 'a' || c > 'z')
        return 0;
    if (e->typed)
        e->k++;
    if (e->k >= NAME_CELLS)
        return 1;
    if (e->k < NAME_CELLS - 1) {
        e->cursor[e->k] = ' ';
        e->cursor[e->k + 1] = '-';
    }
    e->name[e->k] = char(c - 'a' + 'A');
    controls.lastKeySym = 0;
    e->typed = 1;
    e->inputDelay = NAME_INPUT_DELAY;
    return 0;
}

// Polls until neither start nor jump is held.
void waitRelease()
{
    while (controls.space || controls.jump) {
        checkKey(-1, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(RELEASE_POLL_MS));
    }
}

void drawEntry(NameEntry* e)
{
    darken();
    drawTextCenterAt(screen, msg(64), PROMPT_Y, fontbig);
    e->nameX = drawTextCenterAt(screen, e->name, NAME_Y, fontbig);
    drawTextCenterAt(screen, e->cursor, CURSOR_Y, fontbig);
    flipScreen();
}

}  // namespace

void startNameEntry(NameEntry* e)
{
    std::memcpy(e->name, "........", NAME_CELLS + 1);
    std::memcpy(e->cursor, "-       ", NAME_CELLS + 1);
    e->k = 0;
    e->typed = 0;
    e->nameX = 0;
    e->inputDelay = 0;
}

int32_t editName(NameEntry* e)
{
    if (controls.lastMouse) {
        // Truncating division: a click up to 15 pixels left of the row still hits cell 0.
        int32_t column = (controls.lastmx - e->nameX) / CELL_WIDTH;
        if (column == e->k) {
            controls.lastKey |= controls.lastmy > LOWER_HALF_Y ? KEY_DOWN : KEY_UP;
        } else if (column >= 0 && column < NAME_CELLS) {
            markCell(e, column);
            e->inputDelay = NAME_INPUT_DELAY;
        }
    }
    if (applyHeld(e))
        return 1;
    return applyLetter(e);
}

void cutName(NameEntry* e)
{
    if (e->k < NAME_CELLS - 1)
        e->name[e->k + 1] = 0;
}

int32_t checkHiscore(const Figure* fig)
{
    play.hsRank = -1;
    if (hiscores[NUM_HISCORES - 1].score >= play.score)
        return -1;

    NameEntry e;
    startNameEntry(&e);
    initFPS();
    controls.lastKeyTyped = 0;
    waitKeyUp();
    e.nameX = 0;
    checkInput();
    controls.lastKey = 0;
    controls.space = 0;
    // The scene is drawn as after the get-ready phase, without its text.
    int32_t frameNo = GET_READY_FRAMES + 1;

    // Letter keys type letters here, whatever controls they are bound to.
    textEntry = 1;
    for (;;) {
        // A click's added direction lasts one turn only.
        if (controls.lastMouse)
            controls.lastKey = 0;
        controls.lastMouse = 0;
        checkKey(-1, 0);
        if (controls.done) {
            // Escape keeps the letters typed so far.
            controls.done = 0;
            play.escape = 0;
            cutName(&e);
            break;
        }
        if (editName(&e)) {
            waitRelease();
            break;
        }
        bool confirmed = false;
        for (;;) {
            drawScreen(frameNo++, fig, 0);
            if (!skipFrame)
                drawEntry(&e);
            controlFPS();
            if (controls.space) {
                waitRelease();
                confirmed = true;
            } else if (controls.lastKey & KEY_JUMP) {
                if (controls.jump)
                    waitRelease();
                confirmed = true;
            }
            if (confirmed || e.inputDelay == 0)
                break;
            e.inputDelay--;
        }
        if (confirmed) {
            cutName(&e);
            break;
        }
    }
    textEntry = 0;
    return saveHiscores(play.score, e.name);
}
