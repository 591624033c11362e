// levelstats: prints for each compiled level where its walking surface lies,
// how much of the upper screen it uses, its monsters per screen and any sky
// decoration or meadow grass left in a level with no sky behind it (cave,
// forest, castle). For judging a design by numbers.
//
//   levelstats LEVEL.bin...      (the level number comes from the name levelNN)
#include "resources/archive.h"
#include "world/levelfile.h"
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: levelstats LEVEL.bin...\n");
        return 2;
    }
    std::printf("level cols  surface rows (row:%% of columns)      pit%%  upper%%  monsters/screen  sky  meadow\n");
    int status = 0;
    for (int i = 1; i < argc; i++) {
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
        const int32_t hundredths = (s.monsters * SCREEN_COLUMNS * 100 + columns / 2) / columns;
        std::printf("%5d %4d  %-40s %4d  %5d  %8d.%02d       %-4s %s\n", lvl, columns, shown.c_str(),
                    percent(s.pitColumns, columns), percent(s.upperColumns, columns),
                    hundredths / 100, hundredths % 100, sky, meadow);
    }
    return status;
}
