// The attract mode. The title's whole state is kept in a snapshot while a
// shipped replay ("replays/levelNN.rpl") plays its level through the game's
// own level frame, drawn as the title level is: the scene without the
// head-up display, the title's page over it; the music of the title plays on.
#include "app/replayattract.h"

#include "app/replay.h"
#include "flow/gameloop.h"
#include "flow/gamestate.h"
#include "flow/snapshot.h"
#include "gfx/fpshelper.h"
#include "input/controls.h"
#include "resources/places.h"
#include "world/levelmap.h"
#include "world/worlddraw.h"

#include <cstdio>

int32_t attractIdleFrames = 0;
int32_t attractRunning = 0;
int32_t attractNext = 0;

namespace {

constexpr int32_t LAST_TITLE_PAGE = 5;  // pages 0..5: PRESS START and the main menu

Replay demo;
int32_t demoFrame = 0;
int32_t stopDemo = 0;
int32_t sawInput = 0;  // the player did something since the last title frame
// After a key ended a demonstration its release is not the title's: the
// first release within this many frames is dropped.
constexpr int32_t SWALLOW_FRAMES = 120;
int32_t swallowFrames = 0;
ReplayFrame applied;

bool onTitlePage()
{
    return play.level == 0 && !hero.active && play.workflow >= 0 && play.workflow <= LAST_TITLE_PAGE;
}

int32_t idleLimit()
{
    return ATTRACT_SECONDS * (set50HZMode ? 50 : 60);
}

// Something the player did since the last frame: a release, a new key or
// button, a click, Escape or a closed window.
bool playerActed()
{
    return controls.lastKeyTyped != 0 || controls.lastKeySym != applied.sym ||
           controls.lastJButton != applied.jbutton || controls.lastMouse != applied.mouse || controls.done ||
           windowClosed;
}

bool loadDemo()
{
    for (int tries = 0; tries < NUM_ATTRACT_REPLAYS; tries++) {
        char name[32];
        std::snprintf(name, sizeof name, "replays/level%02d.rpl", attractNext + 1);
        attractNext = (attractNext + 1) % NUM_ATTRACT_REPLAYS;
        char path[PLACE_PATH_SIZE];
        int32_t line = 0;
        if (findLooseFile(name, path, PLACE_PATH_SIZE) && readReplay(path, &demo, &line) == REPLAY_OK && demo.start == START_LEVEL && demo.frames > 0)
            return true;
    }
    return false;
}

// The level as a fresh game starts it, as the replay was recorded, but with
// the title's music and scroller going on.
void startDemoLevel()
{
    const int32_t scrollChar = scrollidx;
    const int32_t scrollPixel = scrolldx;
    play.musicReload = 0;
    play.savedTempo = 0;
    startReplayLevel(demo.level, 0, demo.seed);
    scrollidx = scrollChar;
    scrolldx = scrollPixel;
}

void backToTitle(const Snapshot* title)
{
    play.level = 0;
    loadLevel(levelNames[0]);
    setBackground();
    restoreSnapshot(title);
    initFPS();
}

}  // namespace

void attractPoll()
{
    if (attractRunning) {
        if (playerActed())
            stopDemo = 1;
        const ReplayFrame* f = replayFrameAt(&demo, demoFrame++);
        if (!f) {
            stopDemo = 1;
            return;
        }
        applied = *f;
        applyControls(f);  // a demonstration never closes the window
        return;
    }
    if (swallowFrames > 0) {
        swallowFrames--;
        if (controls.lastKeyTyped) {
            controls.lastKeyTyped = 0;
            swallowFrames = 0;
        }
    }
    if (controls.lastKey != 0 || controls.lastKeyTyped != 0 || controls.lastMouse != 0 || controls.done ||
        windowClosed)
        sawInput = 1;
}

void attractCheck()
{
    if (attractRunning)
        return;
    if (!onTitlePage() || sawInput)
        attractIdleFrames = 0;
    else if (attractIdleFrames < idleLimit())
        attractIdleFrames++;
    sawInput = 0;
    if (attractIdleFrames < idleLimit())
        return;
    attractIdleFrames = 0;
    if (!loadDemo())
        return;
    Snapshot titleState;
    saveSnapshot(&titleState);
    startDemoLevel();
    applied = ReplayFrame{};
    applied.sym = controls.lastKeySym;
    applied.jbutton = controls.lastJButton;
    applied.mouse = controls.lastMouse;
    demoFrame = 0;
    stopDemo = 0;
    attractRunning = 1;
    titleOverLevel = 1;
    while (!stopDemo && levelFrame(&hero) == RUN_ON) {
    }
    titleOverLevel = 0;
    attractRunning = 0;
    const int32_t closed = windowClosed;
    backToTitle(&titleState);
    swallowFrames = stopDemo && demoFrame <= demo.frames ? SWALLOW_FRAMES : 0;
    // A window closed during the demonstration ends the game as on the title.
    if (closed)
        controls.done = 1;
}
