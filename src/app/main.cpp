// Grumok: start-up, the intro screens, the game, shutdown.
#include "app/replay.h"
#include "app/startup.h"
#include "flow/gameloop.h"
#include "persist/config.h"
#include "input/keyhelper.h"

int main(int argc, char** argv)
{
    getConfigFolder();
    if (parseCommandLine(argc, argv) == CMDLINE_HELP)
        return 0;
    if (!parseReplaySwitches(argc, argv))
        return 1;
    startUp();
    replayBegin();
    done = 0;
    if (replayStartsAtLevel()) {
        runSingleLevel();
    } else {
        if (testMode)
            currentScreen = gameScreen;
        runScreens();
        if (!windowClosed) {
            drainInput();
            done = 0;
            run(testMode);
        }
    }
    const int status = replayFinish();
    exitGame();
    return status;
}
