// The switches of the replays and the tests, read from the command line.
#include "app/replayswitches.h"

#include "app/replayfile.h"
#include "world/playstate.h"

#include <cstdio>
#include <cstring>

// -headless takes no value and unknown switches are skipped. Each known switch that takes a value
// consumes the next argument whatever it is, so -seed -headless fails as a bad seed. A repeated
// path switch keeps its last value, while each -shot adds a frame, up to MAX_SHOTS.
int32_t readReplaySwitches(int argc, char** argv, ReplaySwitches* s)
{
    *s = ReplaySwitches{};
    // -1 marks that no -level was given; the zeroed struct already gives null paths, zero flags
    // and no shots.
    s->startLevel = -1;
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int64_t v = 0;
        if (!std::strcmp(a, "-headless")) {
            s->headless = 1;
            continue;
        }
        const bool takesValue = !std::strcmp(a, "-record") || !std::strcmp(a, "-play") ||
                                !std::strcmp(a, "-seed") || !std::strcmp(a, "-level") || !std::strcmp(a, "-script") ||
                                !std::strcmp(a, "-shot") || !std::strcmp(a, "-statelog");
        if (!takesValue)
            continue;
        if (!value) {
            std::printf("%s: a value must follow\n", a);
            return 0;
        }
        i++;
        if (!std::strcmp(a, "-record")) {
            s->recordPath = value;
        } else if (!std::strcmp(a, "-play")) {
            s->playPath = value;
        } else if (!std::strcmp(a, "-script")) {
            s->scriptPath = value;
        } else if (!std::strcmp(a, "-statelog")) {
            s->stateLogPath = value;
        } else if (!std::strcmp(a, "-seed")) {
            if (!parseBoundedInt(value, 0, UINT32_MAX, &v)) {
                std::printf("-seed: %s is no seed (0..4294967295)\n", value);
                return 0;
            }
            s->seedGiven = 1;
            s->seed = uint32_t(v);
        } else if (!std::strcmp(a, "-level")) {
            if (!parseBoundedInt(value, 1, LAST_LEVEL, &v)) {
                std::printf("-level: %s is no level (1..%d)\n", value, LAST_LEVEL);
                return 0;
            }
            s->startLevel = int32_t(v);
        } else if (!std::strcmp(a, "-shot")) {
            // Frames run from 0 to MAX_REPLAY_FRAMES; a -shot beyond MAX_SHOTS fails.
            if (!parseBoundedInt(value, 0, MAX_REPLAY_FRAMES, &v) || s->shotCount == MAX_SHOTS) {
                std::printf("-shot: %s is no frame, or too many shots\n", value);
                return 0;
            }
            s->shots[size_t(s->shotCount++)] = int32_t(v);
        }
    }
    // Checked after every switch is read, so the order on the command line does not matter.
    if (s->playPath && (s->recordPath || s->scriptPath)) {
        std::printf("-play cannot be used with -record or -script\n");
        return 0;
    }
    return 1;
}
