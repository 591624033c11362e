// The frame pacer on the real clock: 600 frames of light work at 60 Hz (and
// 300 at 50 Hz), printing the frame schedule inside each group of three and
// the share of one core the pacing thread used while it waited. SDL starts
// only its tick counter, as the game's video start does: no timer thread.
#include "gfx/fpshelper.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>

namespace {

double cpuSeconds(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void runAt(int hz50, int frames)
{
    set50HZMode = hz50;
    initFPS();
    uint32_t start = SDL_GetTicks();
    const double thread0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    std::map<int, std::map<uint32_t, int>> offsets;  // position in group -> ms after group start -> count
    int skipped = 0;
    for (int i = 0; i < frames; i++) {
        uint32_t groupStart = fpsGrpTick;
        int pos = cntFrames;
        controlFPS();
        skipped += skipFrame;
        offsets[pos][fpsCurTick - groupStart]++;
    }
    uint32_t wall = SDL_GetTicks() - start;
    const double cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
    // Clocks read one after the other can put the difference a hair below zero.
    const double others = std::max(0.0, cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0 - cpu);
    std::printf("%d Hz: %d frames in %u ms (%.2f fps), %d skipped, pacing thread cpu %.3f s = %.2f%% of one core"
                " (other threads %.2f%%)\n",
                hz50 ? 50 : 60, frames, wall, frames * 1000.0 / wall, skipped, cpu, 100.0 * cpu * 1000.0 / wall,
                100.0 * others * 1000.0 / wall);
    for (auto& [pos, hist] : offsets) {
        std::printf("  frame %d of its group ends at ms:", pos + 1);
        for (auto& [ms, n] : hist)
            std::printf(" %u(x%d)", ms, n);
        std::printf("\n");
    }
}

}  // namespace

int main()
{
    SDL_Init(0);
    runAt(0, 600);
    runAt(1, 300);
    SDL_Quit();
    return 0;
}
