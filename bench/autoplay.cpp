// How fast the automated player simulates: its search run briefly on three
// real levels, each reporting the frames it simulated per CPU-second (the
// machine may be shared, so the clock on the wall says little). Prints
// figures only; run it in the build folder, beside autoplay and data/.
#include <cstdio>
#include <cstring>

namespace {

constexpr int LEVELS[] = {1, 9, 32};
constexpr int HORIZON = 600;  // frames of the level the search may look ahead: a few seconds of work

// The rate line autoplay prints, or an empty string when it printed none.
bool runLevel(int level, char* rate, size_t size)
{
    char command[256];
    std::snprintf(command, sizeof command,
                  "./autoplay -level %d -frames %d -out bench_autoplay.rpl 2>&1", level, HORIZON);
    FILE* out = popen(command, "r");
    if (!out)
        return false;
    char line[512];
    bool found = false;
    while (std::fgets(line, sizeof line, out)) {
        const char* at = std::strstr(line, "search rate ");
        if (at) {
            std::snprintf(rate, size, "%s", at + std::strlen("search rate "));
            rate[std::strcspn(rate, "\n")] = 0;
            found = true;
        }
    }
    pclose(out);
    return found;
}

}  // namespace

int main()
{
    for (int level : LEVELS) {
        char rate[256] = {};
        if (runLevel(level, rate, sizeof rate))
            std::printf("autoplay, level %d, first %d frames: %s\n", level, HORIZON, rate);
        else
            std::printf("autoplay, level %d: no figures (is ./autoplay built, with data/ beside it?)\n", level);
    }
    std::remove("bench_autoplay.rpl");
    return 0;
}
