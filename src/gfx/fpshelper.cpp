// Frame pacing. The first two frames of a group get 17 ms each (20 at 50 Hz)
// measured from the previous call; the third is measured from the start of the
// group, so each group of three frames lasts exactly 50 ms (60 ms) and the
// rounding of the 17 ms frames never drifts.
#include "gfx/fpshelper.h"

#include <SDL.h>

#include <ctime>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

int32_t set50HZMode = 0;
int32_t use50HzMode = 0;
int32_t skipFrame = 0;
int32_t framesSkipped = 0;
int32_t cntFrames = 0;
int32_t fpsSum = 0;
uint32_t fpsCurTick = 0;
uint32_t fpsGrpTick = 0;
int32_t fpsNoWait = 0;

uint32_t (*fpsTicks)() = fpsSystemTicks;
void (*fpsWaitUntil)(uint32_t, uint32_t) = fpsSystemWaitUntil;

namespace {

// The tick counter changes at whole milliseconds of the monotonic clock. Once
// a change has been seen, the monotonic time of any later tick is known, so
// the wait can sleep to just before the slot's end and spin only for the last
// fraction of a millisecond instead of burning the whole slot.
bool anchorKnown = false;
uint32_t anchorTick = 0;
int64_t anchorNs = 0;

int64_t monotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void sleepUntilNs(int64_t deadline)
{
    timespec ts;
    ts.tv_sec = time_t(deadline / 1000000000);
    ts.tv_nsec = long(deadline % 1000000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
    }
}

constexpr int64_t SPIN_MARGIN_NS = 150000;  // woken this long before the slot's end

}  // namespace

uint32_t fpsSystemTicks()
{
    return SDL_GetTicks();
}

void fpsSystemWaitUntil(uint32_t from, uint32_t target)
{
#ifdef __EMSCRIPTEN__
    // In a browser the page is drawn and heard only while the game sleeps:
    // the wait hands it the thread for the rest of the slot.
    const uint32_t rest = target - fpsTicks();
    if (int32_t(rest) > 0 && fpsTicks() >= from)
        emscripten_sleep(rest);
    return;
#endif
    uint32_t now = fpsTicks();
    if (int32_t(target - now) <= 0 || now < from)
        return;
    int64_t deadline;
    if (anchorKnown)
        deadline = anchorNs + int64_t(int32_t(target - anchorTick)) * 1000000 - SPIN_MARGIN_NS;
    else
        deadline = monotonicNs() + int64_t(target - now - 1) * 1000000;
    // A stale anchor could ask for a sleep far beyond the slot: never sleep
    // longer than the ticks still to go.
    int64_t latest = monotonicNs() + int64_t(target - now) * 1000000;
    if (deadline > latest)
        deadline = latest - SPIN_MARGIN_NS;
    if (deadline > monotonicNs())
        sleepUntilNs(deadline);
    uint32_t last = fpsTicks();
    for (;;) {
        uint32_t t = fpsTicks();
        if (t != last) {
            anchorKnown = true;
            anchorTick = t;
            anchorNs = monotonicNs();
            last = t;
        }
        if (t < from || int32_t(t - target) >= 0)
            return;
    }
}

void initFPS()
{
    use50HzMode = set50HZMode;
    skipFrame = 0;
    framesSkipped = 0;
    cntFrames = 0;
    fpsSum = 0;
    fpsCurTick = fpsGrpTick = fpsTicks();
}

void controlFPS()
{
    uint32_t previous = fpsCurTick;
    uint32_t now = fpsTicks();
    fpsCurTick = now;
    int32_t budget;
    bool waited = false;
    if (cntFrames < 2) {
        budget = use50HzMode ? 20 : 17;
        if (now < previous)  // the counter wrapped: count the frame as on budget
            fpsCurTick = now = previous + uint32_t(budget);
        fpsSum += int32_t(now - previous);
    } else {
        budget = use50HzMode ? 60 : 50;
        if (now < fpsGrpTick)
            fpsCurTick = now = fpsGrpTick + uint32_t(budget);
        fpsSum += int32_t(now - fpsGrpTick);
    }

    if (fpsSum > budget && framesSkipped <= 1) {
        fpsSum -= budget;
        framesSkipped++;
        skipFrame = 1;
    } else {
        int32_t wait = budget - fpsSum;
        if (wait > 0 && !fpsNoWait) {
            fpsWaitUntil(fpsCurTick, fpsCurTick + uint32_t(wait));
            waited = true;
        }
        skipFrame = 0;
        fpsSum = 0;
        framesSkipped = 0;
    }

#ifdef __EMSCRIPTEN__
    // A late frame still gives the browser its turn, or nothing is shown.
    if (!waited && !fpsNoWait)
        emscripten_sleep(0);
#else
    (void)waited;
#endif
    uint32_t t = fpsTicks();
    if (cntFrames == 2) {
        cntFrames = 0;
        fpsGrpTick = t;
    } else {
        cntFrames++;
    }
    fpsCurTick = t;
}
