// levelstats: prints for each compiled level where its walking surface lies,
// how much of the upper screen it uses, its monsters per screen and any sky
// decoration or meadow ground left in a level with no sky behind it (cave,
// forest, castle). For judging a design by numbers. With -check it also
// judges the levels by the rules they are drawn to and ends with status 1
// when one is broken.
//
//   levelstats [-check] LEVEL.bin...  (the level number comes from the name levelNN)
#include "resources/archive.h"
#include "resources/levelfile.h"
#include "world/levelstats.h"
#include "world/worlddraw.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t SKY_BACKGROUND = 1;
constexpr int32_t WORLDS = 10;
constexpr int32_t ROWS_SHOWN = 4;  // the surface rows listed, most used first

int32_t levelNumber(const char* path)
{
    const char* base = std::strrchr(path, '/');
    base = base ? base + 1 : path;
    int32_t n = -1;
    return std::sscanf(base, "level%d", &n) == 1 ? n : -1;
}

int32_t percent(int32_t part, int32_t whole)
{
    return whole > 0 ? (part * 100 + whole / 2) / whole : 0;
}

// Monsters and columns of a world, for the world's density.
struct WorldCount {
    int32_t monsters;
    int32_t columns;
};

// The worlds' monster densities must reach the floor and grow from world to world.
int32_t worldRuleBreaks(const WorldCount* worlds)
{
    int32_t broken = 0;
    int32_t before = 0;
    for (int32_t w = 1; w < WORLDS; w++) {
        if (worlds[w].columns == 0 || w < worldOfLevel(RULED_FIRST_LEVEL))
            continue;
        const int32_t h = monsterHundredths(worlds[w].monsters, worlds[w].columns);
        std::printf("world %d: %d.%02d monsters per screen\n", w, h / 100, h % 100);
        if (h < MIN_WORLD_MONSTERS) {
            std::printf("  RULE: world %d has %d.%02d monsters per screen, below %d.%02d\n", w, h / 100, h % 100,
                        MIN_WORLD_MONSTERS / 100, MIN_WORLD_MONSTERS % 100);
            broken++;
        } else if (h < before) {
            std::printf("  RULE: world %d has %d.%02d monsters per screen, fewer than the world before\n", w, h / 100,
                        h % 100);
            broken++;
        }
        before = h;
    }
    return broken;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool check = argc > 1 && !std::strcmp(argv[1], "-check");
    if (argc < 2 + int(check)) {
        std::fprintf(stderr, "usage: levelstats [-check] LEVEL.bin...\n");
        return 2;
    }
    WorldCount worlds[WORLDS] = {};
    int32_t broken = 0;
    std::printf("level cols  surface rows (row:%% of columns)      pit%%  upper%%  monsters/screen  sky  meadow\n");
    int status = 0;
    for (int i = 1 + int(check); i < argc; i++) {
        int32_t size = 0;
        uint8_t* data = loadBINFile(argv[i], &size);
        if (!data) {
            std::fprintf(stderr, "levelstats: cannot read %s\n", argv[i]);
            status = 1;
            continue;
        }
        const int32_t columns = levelFileColumns(data, size);
        if (columns <= 0) {
            std::fprintf(stderr, "levelstats: %s is not a level file\n", argv[i]);
            std::free(data);
            status = 1;
            continue;
        }
        const LevelStats s = measureLevel(data + LEVEL_HEADER_SIZE, columns);
        std::free(data);
        std::vector<std::pair<int32_t, int32_t>> rows;  // (columns, row)
        for (int32_t r = 0; r < MAP_ROWS; r++)
            if (s.surfaceColumns[size_t(r)] > 0)
                rows.push_back({s.surfaceColumns[size_t(r)], r});
        std::sort(rows.begin(), rows.end(), [](auto a, auto b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
        std::string shown;
        for (size_t k = 0; k < rows.size() && k < size_t(ROWS_SHOWN); k++) {
            char part[24];
            std::snprintf(part, sizeof part, "%2d:%3d ", rows[k].second, percent(rows[k].first, columns));
            shown += part;
        }
        const int32_t lvl = levelNumber(argv[i]);
        const int32_t back = lvl >= 0 ? backgroundNumber(lvl) : 0;
        char sky[16] = "-";
        char meadow[16] = "-";
        if (back > 0 && back != SKY_BACKGROUND) {
            std::snprintf(sky, sizeof sky, "%d", s.skyTiles);
            std::snprintf(meadow, sizeof meadow, "%d", s.meadowTiles);
        }
        const int32_t hundredths = monsterHundredths(s.monsters, columns);
        std::printf("%5d %4d  %-40s %4d  %5d  %8d.%02d       %-4s %s\n", lvl, columns, shown.c_str(),
                    percent(s.pitColumns, columns), percent(s.upperColumns, columns),
                    hundredths / 100, hundredths % 100, sky, meadow);
        if (!check)
            continue;
        char why[512];
        broken += levelRuleBreaks(lvl, &s, why, int32_t(sizeof why));
        // Clouds and the meadow's grass belong under the open sky only.
        if (back > 0 && back != SKY_BACKGROUND && s.skyTiles + s.meadowTiles > 0) {
            broken++;
            std::snprintf(why + std::strlen(why), sizeof why - std::strlen(why),
                          "%d clouds and %d meadow tiles where there is no sky\n", s.skyTiles, s.meadowTiles);
        }
        for (char* line = why; *line;) {
            char* end = std::strchr(line, '\n');
            std::printf("  RULE: level %d: %.*s\n", lvl, int(end - line), line);
            line = end + 1;
        }
        const int32_t w = worldOfLevel(lvl);
        worlds[w].monsters += s.monsters;
        worlds[w].columns += columns;
    }
    if (check) {
        broken += worldRuleBreaks(worlds);
        std::printf("%d rules broken\n", broken);
        if (broken > 0)
            status = 1;
    }
    return status;
}
