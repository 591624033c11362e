// The control poll: the input module reads the devices, this decides what
// the controls ask of the game.
#include "flow/controlpoll.h"

#include "input/controls.h"
#include "world/playstate.h"

namespace {

// SKIP LEVEL chosen in the pause menu becomes a request the level loop acts on.
void skipHandOff()
{
    if (play.skipLevel) {
        play.cheatStruct.skipRequest = 1;
        play.skipLevel = 0;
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
            if (!play.paused) {
                play.paused = 1;
                play.workflow = 2;
            }
            controls.done = 0;
        } else {
            play.escape = 1;
        }
    } else if (pausable && controls.lastKeyTyped == KEY_START && !play.paused) {
        controls.lastKeyTyped = 0;
        play.workflow = 2;
        play.paused = 1;
    }
    skipHandOff();
}

void pollControls()
{
    checkInput();
    setControlFlags();
    if (controls.done)
        play.escape = 1;
    skipHandOff();
}
