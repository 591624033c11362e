// The cost of one full level frame: the world update of a level with 32 active
// monsters, 64 platforms and 16 tile animations, the hero's move, and the
// frame composition, with SDL's dummy video driver. Prints figures only.
#include "actors/actors.h"
#include "actors/anims.h"
#include "actors/boss.h"
#include "actors/monsters.h"
#include "actors/platforms.h"
#include "figure/movement.h"
#include "flow/drawscreen.h"
#include "flow/gameloop.h"
#include "gfx/fpshelper.h"
#include "gfx/imageset.h"
#include "gfx/video.h"
#include "resources/levelfile.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"
#include "world/worlddraw.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Length of the built level in columns, and the number of timed frames.
constexpr int COLUMNS = 120;
constexpr int FRAMES = 3000;

using Clock = std::chrono::steady_clock;

// Stand-in pictures when the image set is not built: a distinct colour per tile.
void makeTiles()
{
    // Only empty slots are filled, so pictures already loaded are kept.
    for (int i = 0; i < NUM_BLOCKS; i++) {
        if (blocks[size_t(i)])
            continue;
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, screen->format->BitsPerPixel,
                                              screen->format->Rmask, screen->format->Gmask,
                                              screen->format->Bmask, 0);
        // The products wrap in Uint8; for example, tile 7 gets red 259 mod 256 = 3.
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, Uint8(i * 37), Uint8(i * 91), Uint8(i * 53)));
        SDL_Rect hole = {4, 4, 8, 8};
        // A magenta centre made transparent by the colour key, so tile blits take the keyed path.
        SDL_FillRect(s, &hole, SDL_MapRGB(s->format, 255, 0, 255));
        SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 255, 0, 255));
        blocks[size_t(i)] = s;
    }
    for (int i = 0; i < NUM_WBLOCKS; i++)
        if (!wblocks[size_t(i)])
            wblocks[size_t(i)] = blocks[160 + size_t(i % 2)];
    if (!bckground1) {
        bckground1 = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, screen->format->BitsPerPixel,
                                          screen->format->Rmask, screen->format->Gmask,
                                          screen->format->Bmask, 0);
        SDL_FillRect(bckground1, nullptr, SDL_MapRGB(bckground1->format, 90, 140, 200));
    }
}

// A busy level: ground, scenery in every visible row, animated tiles, and 64
// platform markers in the first screens.
std::vector<uint8_t> makeLevel()
{
    // Column-major grid: cell (c, r) is at c * MAP_ROWS + r.
    std::vector<uint8_t> cells(size_t(COLUMNS) * MAP_ROWS, 0);
    auto at = [&](int c, int r) -> uint8_t& { return cells[size_t(c * MAP_ROWS + r)]; };
    // (c*7 + r*3) % 13 spreads these 13 tiles over rows 0-7; for example, c=1, r=2 gives index 0,
    // tile 41.
    const uint8_t scenery[] = {41, 42, 105, 127, 160, 161, 167, 45, 46, 60, 61, 130, 71};
    for (int c = 0; c < COLUMNS; c++) {
        at(c, 12) = 130;
        at(c, 13) = 131;
        at(c, 14) = 131;
        for (int r = 0; r < 8; r++)
            at(c, r) = scenery[size_t((c * 7 + r * 3) % 13)];
    }
    int placed = 0;
    // Marks cells in columns 2-19 and rows 8-11 (72 cells) with tile 66, stopping at
    // MAX_PLATFORMS.
    for (int c = 2; c < 20 && placed < MAX_PLATFORMS; c++)
        for (int r = 8; r < 12 && placed < MAX_PLATFORMS; r++, placed++)
            at(c, r) = 66;
    at(1, 11) = 65;
    // Encoded into the level file format so loading goes through the same path as a real level.
    std::vector<uint8_t> file(size_t(levelFileSize(COLUMNS)));
    encodeLevelFile(cells.data(), COLUMNS, file.data());
    return file;
}

// Refills every inactive monster and animation slot before each timed frame, so the work stays
// steady while actors die or finish; the refill is outside the timed span.
void keepActorsBusy()
{
    // Positions and kinds come from the slot index; for example, slot 25 gets x 80, y 112 and kind
    // 4.
    for (size_t i = 0; i < MAX_MONSTERS; i++) {
        Monster& m = actors.monst[i];
        if (!m.active)
            setMonster(&m, int32_t(i % 20) * 16, 96 + int32_t(i / 20) * 16, int32_t(i % 11) + 1);
    }
    for (size_t i = 0; i < MAX_ANIMS; i++) {
        Anim& a = actors.aos[i];
        if (!a.active)
            a = Anim{int32_t(i) * 16, 0, 0, 5, 1};
    }
}

double micros(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

// Sorts t in place; with 3000 values, the median is element 1500 and p99 is element 2970.
void report(const char* what, std::vector<double>& t)
{
    std::sort(t.begin(), t.end());
    double sum = 0;
    for (double v : t)
        sum += v;
    std::printf("%-28s mean %8.1f us   median %8.1f us   p99 %8.1f us\n", what, sum / double(t.size()),
                t[t.size() / 2], t[t.size() * 99 / 100]);
}

}  // namespace

int main()
{
    // The last argument 0 keeps any driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::printf("SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    screen = gfxSetVideoMode();
    gfxInitColors();
    gfxPrepareBlackScreen();
    makeTiles();
    fpsNoWait = 1;

    play.level = 5;
    setStart(16, 100, 0);
    std::vector<uint8_t> file = makeLevel();
    loadLevelBuffer(file.data(), int32_t(file.size()), "bench");
    backgrnd = bckground1;
    // The hero is dropped from the level's start point before the first frame.
    placeFigure(&hero, levelMap.startx, dropStartY(levelMap.startx, levelMap.starty));
    std::printf("level: %d columns, %d platforms, step %d\n", levelMap.mapLength, actors.pcount, camera.step);

    std::vector<double> update, draw, flip;
    update.reserve(FRAMES);
    draw.reserve(FRAMES);
    flip.reserve(FRAMES);
    // Each frame is split into three timed spans: the world and hero update, the composition, and
    // the present.
    for (int32_t frame = 0; frame < FRAMES; frame++) {
        keepActorsBusy();
        const Clock::time_point t0 = Clock::now();
        updateAnims();
        updateMonsters(&hero);
        updateBoss(&hero);
        updatePlatforms(&hero);
        // The hero moves with no input held.
        walk(&hero, 0, 0, 0, 0, 0, camera.step, nullptr, 0);
        const Clock::time_point t1 = Clock::now();
        drawScreen(100 + frame, &hero, 0);
        const Clock::time_point t2 = Clock::now();
        flipScreen();
        const Clock::time_point t3 = Clock::now();
        update.push_back(micros(t1 - t0));
        draw.push_back(micros(t2 - t1));
        flip.push_back(micros(t3 - t2));
    }
    // Shows how many monsters were still active after the last frame.
    int active = 0;
    for (const Monster& m : actors.monst)
        active += m.active;
    std::printf("frames: %d, active monsters at the end: %d, animations: %d\n", FRAMES, active, MAX_ANIMS);
    report("update (actors + hero)", update);
    report("drawScreen", draw);
    report("flipScreen (dummy)", flip);
    std::vector<double> total(update.size());
    for (size_t i = 0; i < total.size(); i++)
        total[i] = update[i] + draw[i] + flip[i];
    report("whole frame", total);
    // 1,000,000 us / 60 frames is about 16667 us a frame.
    std::printf("budget at 60 Hz: 16667 us\n");
    SDL_Quit();
    return 0;
}
