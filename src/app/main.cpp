// Grumok: start-up, the intro screens, the game, shutdown.
#include "app/startup.h"
#include "flow/gameloop.h"
#include "persist/config.h"
#include "input/keyhelper.h"

int main(int argc, char** argv)
{
    getConfigFolder();
    if (parseCommandLine(argc, argv) == CMDLINE_HELP)
        return 0;
    startUp();
    done = 0;
    if (testMode)
        currentScreen = gameScreen;
    runScreens();
    if (windowClosed)
        return exitGame();
    drainInput();
    done = 0;
    run(testMode);
    return exitGame();
}
