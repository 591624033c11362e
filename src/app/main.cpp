// Grumok: start-up, the intro screens, the game, shutdown.
#include "app/replay.h"
#include "app/startup.h"
#include "flow/gameloop.h"
#include "gfx/video.h"
#include "input/controls.h"
#include "persist/config.h"
#include "resources/places.h"

#include <csignal>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t forcedStatus = 0;

// The first SIGTERM or SIGINT asks the program to end at its next poll; a
// second one, should that poll never come, ends it at once. Files are
// written through a temporary file and a rename, so none is left half done.
void onQuitSignal(int)
{
    if (quitSignal)
        _exit(forcedStatus);
    quitSignal = 1;
}

void catchQuitSignals()
{
    forcedStatus = interruptedStatus();
    std::signal(SIGTERM, onQuitSignal);
    std::signal(SIGINT, onQuitSignal);
}

}  // namespace

int main(int argc, char** argv)
{
    findPlaces();
    getConfigFolder();
    if (parseCommandLine(argc, argv) == CMDLINE_HELP)
        return 0;
    if (!parseReplaySwitches(argc, argv))
        return 1;
    // Caught before the media layer starts, which then leaves them to us.
    catchQuitSignals();
    quitHook = quitInterrupted;
    fullscreenToggleHook = gfxToggleFullscreen;
    startUp();
    replayBegin();
    controls.done = 0;
    if (replayStartsAtLevel()) {
        runSingleLevel();
    } else {
        if (testMode)
            currentScreen = gameScreen;
        runScreens();
        if (!windowClosed) {
            drainInput();
            controls.done = 0;
            run(testMode);
        }
    }
    const int32_t status = replayFinish();
    exitGame();
    endProgram(status);
}
