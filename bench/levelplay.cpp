// The cost of whole frames on real levels: the shipped replays of levels 1, 9
// and 32 played back with every frame drawn, doubled and presented into a
// dummy display of 16, 24 and 32 bits a pixel. Each frame is timed from one
// control poll to the next, so it holds the rules, the drawing and the
// presentation. The game keeps its state in one copy, so every level and
// depth runs in a process of its own: this program starts itself for each.
// Prints figures only; run it in the build folder, beside data/.
//
// `bench_levelplay -child REPLAY DEPTH [N]` plays one replay in this process,
// and with N stops after N frames: two runs with different N differ by
// exactly their frames, for an instruction counter (tools/insncount.sh).
#include "app/replay.h"
#include "app/startup.h"
#include "gfx/fpshelper.h"
#include "gfx/video.h"
#include "input/controls.h"
#include "persist/config.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int LEVELS[] = {1, 9, 32};
constexpr int DEPTHS[] = {16, 24, 32};

std::vector<double> cpuTimes;
timespec lastCpu{};
bool started = false;
bool reported = false;
int depthShown = 0;
long framesLeft = -1;  // frames to play before stopping, or -1 for the whole replay

double since(const timespec& a, const timespec& b)
{
    return double(b.tv_sec - a.tv_sec) * 1e6 + double(b.tv_nsec - a.tv_nsec) / 1e3;
}

// The poll hook of the playback, with the CPU time since the previous poll noted first.
void timedPoll()
{
    timespec cpu;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    // Within the room reserved at the start, so the timing allocates nothing.
    if (started && cpuTimes.size() < cpuTimes.capacity())
        cpuTimes.push_back(since(lastCpu, cpu));
    started = true;
    if (framesLeft == 0)
        std::exit(0);  // the report runs at exit
    if (framesLeft > 0)
        framesLeft--;
    replayPoll();
    // The hook's own work (hash checks, the next frame's input) is left out.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &lastCpu);
}

double percentile(std::vector<double> t, size_t num, size_t den)
{
    if (t.empty())
        return 0;
    std::sort(t.begin(), t.end());
    return t[std::min(t.size() - 1, t.size() * num / den)];
}

double mean(const std::vector<double>& t)
{
    double sum = 0;
    for (double v : t)
        sum += v;
    return t.empty() ? 0 : sum / double(t.size());
}

// Called when the playback ends, whether the level returns or the replay's end exits.
void report()
{
    if (reported)
        return;
    reported = true;
    std::printf("RESULT %6zu frames  cpu mean %6.1f us  median %6.1f us  p99 %6.1f us  (display %d bits)\n",
                cpuTimes.size(), mean(cpuTimes), percentile(cpuTimes, 1, 2), percentile(cpuTimes, 99, 100),
                depthShown);
    std::fflush(stdout);
}

int runChild(const char* replayPath, int depth)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char arg0[] = "grumok", headless[] = "-headless", play[] = "-play", zoom[] = "-x2";
    char* path = const_cast<char*>(replayPath);
    char* argv[] = {arg0, headless, play, path, zoom, nullptr};
    const int argc = 5;
    getConfigFolder();
    parseCommandLine(argc, argv);
    if (!parseReplaySwitches(argc, argv))
        return 1;
    // Headless play keeps its speed and quiet, but draws as a player's window does.
    windowZoom = 2;
    ScalingMethod = 1;
    displayDepth = depth;
    startUp();
    replayBegin();
    depthShown = screen && fscreen ? fscreen->format->BitsPerPixel : 0;
    const size_t frames = size_t(std::max(replay.frames, 1));
    cpuTimes.reserve(frames);
    inputHook = timedPoll;
    std::atexit(report);
    controls.done = 0;
    runSingleLevel();
    report();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if ((argc == 4 || argc == 5) && !std::strcmp(argv[1], "-child")) {
        if (argc == 5)
            framesLeft = std::max(0L, std::atol(argv[4]));
        return runChild(argv[2], std::atoi(argv[3]));
    }
    std::printf("Whole frames (rules, drawing, doubling, presenting) of shipped replays, CPU time per frame:\n");
    for (int level : LEVELS)
        for (int depth : DEPTHS) {
            char command[512];
            std::snprintf(command, sizeof command, "%s -child %s/assets/replays/level%02d.rpl %d 2>&1", argv[0],
                          GRUMOK_SOURCE_DIR, level, depth);
            FILE* out = popen(command, "r");
            bool found = false;
            char line[512];
            while (out && std::fgets(line, sizeof line, out))
                if (!std::strncmp(line, "RESULT ", 7)) {
                    std::printf("level %2d: %s", level, line + 7);
                    found = true;
                }
            if (out)
                pclose(out);
            if (!found)
                std::printf("level %2d at %d bits: no figures (is data/ beside this program?)\n", level, depth);
        }
    std::printf("budget at 60 Hz: 16667 us\n");
    return 0;
}
