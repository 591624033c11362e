// The frame pacer on the real clock: 600 frames of light work at 60 Hz (and
// 300 at 50 Hz), printing the frame schedule inside each group of three and
// the share of one core the process used while it waited.
#include "app/fpshelper.h"

#include <SDL.h>

#include <sys/resource.h>

#include <cstdio>
#include <map>

namespace {

double cpuSeconds()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void runAt(int hz50, int frames)
{
    set50HZMode = hz50;
    initFPS();
    uint32_t start = SDL_GetTicks();
    double cpu0 = cpuSeconds();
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
    double cpu = cpuSeconds() - cpu0;
    std::printf("%d Hz: %d frames in %u ms (%.2f fps), %d skipped, cpu %.3f s = %.2f%% of one core\n",
                hz50 ? 50 : 60, frames, wall, frames * 1000.0 / wall, skipped, cpu, 100.0 * cpu * 1000.0 / wall);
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
    SDL_Init(SDL_INIT_TIMER);
    runAt(0, 600);
    runAt(1, 300);
    SDL_Quit();
    return 0;
}
