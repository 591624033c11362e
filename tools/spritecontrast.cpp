// spritecontrast: how well every sprite stands off the backgrounds it is seen
// on, in both picture sets. For each sprite and background it prints the share
// of the sprite's drawn pixels that stand off the background's most common
// colour, for the sprite's worst frame: in the four-green set a pixel stands
// off in any other shade; in the full-colour set when it lies a clear
// distance away (hue counts: lilac on green stands off, black on the cave's
// dark violet does not). Fails (status 1) when a figure is under half: a
// sprite that shares most of its pixels with the background it stands on
// disappears in play.
//
//   spritecontrast GFX_DIR MAPS_DIR
//
// GFX_DIR holds the built pictures (blocks.bmp, boss.bmp, back*.bmp and the
// NAME_1.bmp of the alternative set), MAPS_DIR the built levelNN.bin. A monster
// meets the backgrounds of the levels whose maps hold its spawn code (or a
// surprise block, for those it may release); the hero, the chicken and the
// food meet every background, the boss the one of the last level.
#include "actors/anims.h"
#include "actors/boss.h"
#include "actors/monsters.h"
#include "gfx/rgbpicture.h"
#include "resources/archive.h"
#include "resources/levelfile.h"
#include "resources/tiles.h"
#include "world/playstate.h"
#include "world/worlddraw.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int32_t NUM_BACKGROUNDS = 4;
constexpr int32_t DISTANCE = 64;      // RGB distance that sets a full-colour pixel apart
constexpr int32_t LEAST_PERCENT = 50;  // the share a sprite keeps off its background
constexpr int32_t MAX_RANGES = 12;    // runs of pictures a sprite may list

const char* const BACK_NAMES[NUM_BACKGROUNDS] = {"back", "back2", "back3", "back4"};

// Tile pictures first..last; a range with first < 0 takes boss-sheet frames.
struct Range {
    int32_t first, last;
};

enum Meets { BY_SPAWN, EVERYWHERE, LAST_LEVEL_ONLY };

struct Sprite {
    const char* name;
    Meets meets;
    int32_t type;                        // monster type, for the surprise block's release
    std::array<int32_t, 3> codes;        // spawn codes, 0 for none
    std::array<Range, MAX_RANGES> frames;  // a zero range ends the list
};

constexpr Range bossFrames(int32_t first, int32_t last)
{
    return {-1 - first, -1 - last};
}

// Every picture a sprite shows in play (actors/monsterdraw.cpp, figure/, the
// boss's sheetFrame). Left out are the pictures never drawn over the
// background: the bobber's sleeping spawn picture 140, drawn with its pool
// around it, and the hero inside the outhouse (261-264), drawn over the door.
const Sprite SPRITES[] = {
    {"blobba", BY_SPAWN, MONSTER_BLOBBA, {TILE_SPAWN_BLOBBA}, {{{9, 12}}}},
    {"walker", BY_SPAWN, MONSTER_WALKER, {TILE_SPAWN_WALKER}, {{{13, 16}}}},
    {"bat", BY_SPAWN, MONSTER_BAT, {TILE_SPAWN_BAT}, {{{33, 37}, {57, 57}}}},
    {"glider", BY_SPAWN, MONSTER_GLIDER, {TILE_SPAWN_GLIDER}, {{{53, 56}}}},
    {"brute", BY_SPAWN, MONSTER_BRUTE, {TILE_SPAWN_BRUTE, TILE_SPAWN_BRUTE_ALT}, {{{121, 126}, {141, 144}}}},
    {"hopper", BY_SPAWN, MONSTER_HOPPER, {TILE_SPAWN_HOPPER}, {{{211, 213}, {231, 233}}}},
    {"bobber", BY_SPAWN, MONSTER_BOBBER, {TILE_SPAWN_BOBBER}, {{{220, 223}}}},
    {"chicken", EVERYWHERE, MONSTER_CHICKEN, {}, {{{77, 79}}}},
    {"big Zudiza", BY_SPAWN, MONSTER_BIG_CHICKEN, {TILE_SPAWN_BIG_CHICKEN}, {{{77, 78}, bossFrames(2, 4)}}},
    {"boss", LAST_LEVEL_ONLY, 0, {}, {{bossFrames(1, 4), bossFrames(6, 6)}}},
    {"hero", EVERYWHERE, 0, {},
     {{{1, 8}, {24, 24}, {27, 28}, {65, 65}, {68, 68}, {214, 219}, {234, 239}, {241, 249}, {251, 256}, {260, 260}, {265, 265}, {272, 279}}}},
    {"food", EVERYWHERE, 0, {}, {{{41, 42}, {184, 187}, {206, 209}, {226, 229}}}},
};

struct Set {
    const char* name;
    const char* suffix;
    bool shades;  // a set of a few shades: any other shade stands off
    RgbPicture blocks, boss;
    std::array<RgbPicture, NUM_BACKGROUNDS> backs;
    std::array<RgbPixel, NUM_BACKGROUNDS> common;  // most common colour of each background
};

bool standsOff(RgbPixel p, RgbPixel key, bool shades)
{
    const int32_t dr = p.r - key.r, dg = p.g - key.g, db = p.b - key.b;
    if (shades)
        return dr != 0 || dg != 0 || db != 0;
    return dr * dr + dg * dg + db * db >= DISTANCE * DISTANCE;
}

bool isClear(RgbPixel p)
{
    return p.r == 255 && p.g == 0 && p.b == 255;
}

RgbPixel mostCommon(const RgbPicture& pic)
{
    std::vector<uint32_t> keys(pic.px.size());
    for (size_t i = 0; i < pic.px.size(); i++)
        keys[i] = uint32_t(pic.px[i].r) << 16 | uint32_t(pic.px[i].g) << 8 | pic.px[i].b;
    std::sort(keys.begin(), keys.end());
    uint32_t best = 0;
    size_t bestRun = 0;
    for (size_t i = 0; i < keys.size();) {
        size_t j = i;
        while (j < keys.size() && keys[j] == keys[i])
            j++;
        if (j - i > bestRun) {
            bestRun = j - i;
            best = keys[i];
        }
        i = j;
    }
    return RgbPixel{uint8_t(best >> 16), uint8_t(best >> 8), uint8_t(best)};
}

bool loadPicture(const std::string& dir, const char* name, const char* suffix, RgbPicture* out)
{
    const std::string path = dir + "/" + name + suffix + ".bmp";
    if (loadRgbPicture(path.c_str(), out))
        return true;
    std::fprintf(stderr, "spritecontrast: cannot read %s\n", path.c_str());
    return false;
}

bool loadSet(const std::string& dir, Set* set)
{
    bool ok = loadPicture(dir, "blocks", set->suffix, &set->blocks) && loadPicture(dir, "boss", set->suffix, &set->boss);
    for (int32_t b = 0; ok && b < NUM_BACKGROUNDS; b++) {
        ok = loadPicture(dir, BACK_NAMES[b], set->suffix, &set->backs[size_t(b)]);
        if (ok)
            set->common[size_t(b)] = mostCommon(set->backs[size_t(b)]);
    }
    return ok;
}

// Percent of the drawn pixels of a square area that stand off `key`; -1 when none is drawn.
int32_t standingOff(const RgbPicture& pic, int32_t x0, int32_t y0, int32_t size, RgbPixel key, bool shades)
{
    int32_t drawn = 0, off = 0;
    for (int32_t y = y0; y < y0 + size && y < pic.h; y++)
        for (int32_t x = x0; x < x0 + size && x < pic.w; x++) {
            const RgbPixel p = pic.px[size_t(y * pic.w + x)];
            if (isClear(p))
                continue;
            drawn++;
            off += standsOff(p, key, shades);
        }
    return drawn > 0 ? off * 100 / drawn : -1;
}

// The sprite's worst frame against a colour: its percent, and its name in *frame.
int32_t worstFrame(const Set& set, const Sprite& s, RgbPixel key, std::string* frame)
{
    int32_t worst = 101;
    for (const Range& r : s.frames) {
        if (r.first == 0 && r.last == 0)
            break;
        const bool boss = r.first < 0;
        const int32_t first = boss ? -1 - r.first : r.first;
        const int32_t last = boss ? -1 - r.last : r.last;
        for (int32_t f = first; f <= last; f++) {
            const int32_t p = boss ? standingOff(set.boss, f * BOSS_SIZE, 0, BOSS_SIZE, key, set.shades)
                                   : standingOff(set.blocks, (f % TILE_SHEET_COLUMNS) * TILE_SIZE,
                                                 (f / TILE_SHEET_COLUMNS) * TILE_SIZE, TILE_SIZE, key, set.shades);
            if (p >= 0 && p < worst) {
                worst = p;
                *frame = (boss ? "b" : "") + std::to_string(f);
            }
        }
    }
    return worst;
}

bool releasedBySurprise(int32_t type)
{
    return std::find(newMonsters.begin(), newMonsters.end(), type) != newMonsters.end();
}

// Which backgrounds each sprite meets, from the levels' maps.
bool findMeetings(const std::string& mapsDir, std::array<std::array<bool, NUM_BACKGROUNDS>, std::size(SPRITES)>* meets)
{
    for (int32_t lvl = 0; lvl <= LAST_LEVEL; lvl++) {
        char name[32];
        std::snprintf(name, sizeof name, "/level%02d.bin", int(lvl));
        const std::string path = mapsDir + name;
        int32_t size = 0;
        uint8_t* data = loadBINFile(path.c_str(), &size);
        const int32_t columns = data ? levelFileColumns(data, size) : 0;
        if (columns <= 0) {
            std::free(data);
            if (lvl == 0)
                continue;  // the title's map is optional
            std::fprintf(stderr, "spritecontrast: cannot read the level %s\n", path.c_str());
            return false;
        }
        const size_t b = size_t(backgroundNumber(lvl) - 1);
        for (size_t k = 0; k < std::size(SPRITES); k++) {
            const Sprite& s = SPRITES[k];
            bool here = s.meets == EVERYWHERE || (s.meets == LAST_LEVEL_ONLY && lvl == LAST_LEVEL);
            for (int32_t i = 0; !here && s.meets == BY_SPAWN && i < columns * MAP_ROWS; i++) {
                const int32_t code = data[LEVEL_HEADER_SIZE + i];
                here = (code != TILE_EMPTY && std::find(s.codes.begin(), s.codes.end(), code) != s.codes.end()) ||
                       (code == TILE_SURPRISE && releasedBySurprise(s.type));
            }
            (*meets)[k][b] = (*meets)[k][b] || here;
        }
        std::free(data);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: spritecontrast GFX_DIR MAPS_DIR\n");
        return 2;
    }
    std::array<std::array<bool, NUM_BACKGROUNDS>, std::size(SPRITES)> meets{};
    std::array<Set, 2> sets{};
    sets[0].name = "normal";
    sets[0].suffix = "";
    sets[1].name = "classic";
    sets[1].suffix = "_1";
    sets[1].shades = true;
    if (!findMeetings(argv[2], &meets) || !loadSet(argv[1], &sets[0]) || !loadSet(argv[1], &sets[1]))
        return 2;

    std::printf("Share of each sprite's pixels off the background's most common colour\n"
                "(percent, worst frame in brackets, b = boss sheet; '!' under %d%%):\n\n",
                int(LEAST_PERCENT));
    int32_t failures = 0;
    for (const Set& set : sets) {
        std::printf("%-8s %-11s", set.name, "sprite");
        for (const char* back : BACK_NAMES)
            std::printf(" %-12s", back);
        std::printf("\n");
        for (size_t k = 0; k < std::size(SPRITES); k++) {
            std::printf("%-8s %-11s", "", SPRITES[k].name);
            for (size_t b = 0; b < size_t(NUM_BACKGROUNDS); b++) {
                if (!meets[k][b]) {
                    std::printf(" %-12s", "-");
                    continue;
                }
                std::string frame;
                const int32_t p = worstFrame(set, SPRITES[k], set.common[b], &frame);
                const bool low = p < LEAST_PERCENT;
                failures += low;
                char cell[24];
                std::snprintf(cell, sizeof cell, "%3d%c (%s)", int(p), low ? '!' : ' ', frame.c_str());
                std::printf(" %-12s", cell);
            }
            std::printf("\n");
        }
        std::printf("\n");
    }
    if (failures > 0)
        std::printf("%d sprite and background pairs keep less than %d%% of their pixels off the background\n",
                    int(failures), int(LEAST_PERCENT));
    return failures > 0 ? 1 : 0;
}
