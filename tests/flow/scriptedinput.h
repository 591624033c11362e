// Scripted input for screens that wait on the player. The pacer's clock is
// replaced by a counter that moves only when the pacer or a release wait
// sleeps, and every such sleep hands the next events of a script to the
// queue, so a screen that waits for a key sees it a known number of frames on.
#pragma once

#include "gfx/fpshelper.h"
#include "input/keyhelper.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace scripted {

// Called with the number of the sleep (0, 1, ...) to push that sleep's events.
using Feeder = std::function<void(int32_t sleepNo)>;

inline Feeder feeder;
inline int32_t sleeps = 0;
inline uint32_t clock = 0;

inline uint32_t ticks()
{
    return clock;
}

// A screen still waiting after this many sleeps never saw what it waits for.
constexpr int32_t MAX_SLEEPS = 20000;

inline void sleepUntil(uint32_t, uint32_t target)
{
    if (sleeps > MAX_SLEEPS) {
        std::fprintf(stderr, "scripted input: the screen is still waiting after %d sleeps\n", sleeps);
        std::abort();
    }
    clock = target;
    if (feeder)
        feeder(sleeps);
    sleeps++;
}

inline void pushKey(uint8_t type, int32_t sym)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = SDLKey(sym);
    SDL_PushEvent(&e);
}

inline void pushClick(int32_t x, int32_t y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = Uint16(x);
    e.button.y = Uint16(y);
    SDL_PushEvent(&e);
}

// Presses and releases a key on alternate sleeps: a screen waiting for a
// held control, a key press or a confirmation goes on within two sleeps.
inline Feeder tap(int32_t sym)
{
    return [sym](int32_t n) { pushKey(n % 2 ? SDL_KEYUP : SDL_KEYDOWN, sym); };
}

// Installs the fake clock and the feeder for one scope.
class Session {
public:
    explicit Session(Feeder f)
    {
        SDL_Event drop;
        while (SDL_PollEvent(&drop)) {
        }
        feeder = std::move(f);
        sleeps = 0;
        oldTicks = fpsTicks;
        oldWait = fpsWaitUntil;
        oldNoWait = fpsNoWait;
        fpsTicks = ticks;
        fpsWaitUntil = sleepUntil;
        fpsNoWait = 0;
    }
    ~Session()
    {
        feeder = nullptr;
        fpsTicks = oldTicks;
        fpsWaitUntil = oldWait;
        fpsNoWait = oldNoWait;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    uint32_t (*oldTicks)();
    void (*oldWait)(uint32_t, uint32_t);
    int32_t oldNoWait;
};

}  // namespace scripted
