// The control poll: the input module reads the devices, this decides what
// the controls ask of the game.
#include "flow/controlpoll.h"

#include "input/controls.h"
#include "world/playstate.h"

namespace {

// SKIP LEVEL chosen in the pause menu becomes a request the level loop acts on.
void skipHandOff()
{
    if (skipLevel) {
        cheatStruct.skipRequest = 1;
        skipLevel = 0;
    }
}

}  // namespace

void checkKey(int32_t lvl, int32_t canPause)
{
    checkInput();
    setControlFlags();
    bool pausable = lvl > 0 && canPause;
    if (controls.done) {
        if (pausable) {
            if (!paused) {
                paused = 1;
                workflow = 2;
            }
            controls.done = 0;
        } else {
            escape = 1;
        }
    } else if (pausable && controls.lastKeyTyped == KEY_START && !paused) {
        controls.lastKeyTyped = 0;
        workflow = 2;
        paused = 1;
    }
    skipHandOff();
}

void pollControls()
{
    checkInput();
    setControlFlags();
    if (controls.done)
        escape = 1;
    skipHandOff();
}
