// Release waits of the screens between levels. They sleep on the pacer's
// clock hooks so that headless runs can go at full speed.
#include "flow/screenwait.h"

#include "flow/controlpoll.h"
#include "gfx/fpshelper.h"
#include "input/controls.h"
#include "world/playstate.h"

namespace {

constexpr uint32_t TENTH_MS = 100;

}  // namespace

void sleepTenth()
{
    if (fpsNoWait)
        return;
    const uint32_t now = fpsTicks();
    fpsWaitUntil(now, now + TENTH_MS);
}

void dropClick()
{
    controls.lastMouse = 0;
    controls.lastmx = controls.lastmy = -1;
}

void waitWhileConfirming()
{
    while (isSpace()) {
        checkKey(play.level, 0);
        if (isSpace())
            sleepTenth();
    }
}
