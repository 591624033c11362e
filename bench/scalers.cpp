// Frame costs of the output scalers, a screenful of tile blits and a whole
// flipScreen, printed per frame and as ratios to a memcpy of the scaler's
// output (640 x 480 at 2x) at the output's depth, which is the floor any
// scaler writing that output has; for each output depth a display may have
// (16, 24, 32 bits) from each depth of the drawing surface. The memcpy is
// timed in the same rounds as what it is compared with, so a busy machine
// slows both alike.
//
// `bench_scalers -count SCALING SRC DST N` only runs N frames of one scaling
// (a name of SCALINGS, from SRC into DST bits a pixel) after the same set-up,
// for an instruction counter run around it: two runs with different N differ
// by exactly their frames (tools/insncount.sh).
#include "gfx/scalers.h"
#include "gfx/video.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The machine is shared: the best of many short rounds is the figure least
// disturbed by other work.
constexpr int ROUNDS = 40;     // best of this many timed rounds
constexpr int FRAMES = 20;     // frames in one round
constexpr int TILES_W = 21;    // a scrolling view straddles 21 columns
constexpr int TILES_H = 15;

unsigned seed = 12345;
unsigned rnd()
{
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
}

void barrier()
{
    asm volatile("" ::: "memory");
}

// Microseconds per call of body over one round.
template <typename F>
double timeRound(F body)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES; i++) {
        body();
        barrier();
    }
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / FRAMES;
}

struct Timing {
    double us;     // best time of one call
    double copy;   // best time of the memcpy in the same rounds
    double ratio;  // median over the rounds of the call's time over the memcpy's
};

// body and a memcpy of `bytes`, timed round after round in turn (which goes
// first alternates), so that both meet the same load.
template <typename F>
Timing timeAgainstCopy(F body, size_t bytes)
{
    static std::vector<uint8_t> from, to;
    from.assign(bytes, 1);
    to.assign(bytes, 2);
    auto copy = [&] { std::memcpy(to.data(), from.data(), bytes); };
    body();
    copy();
    Timing t = {1e30, 1e30, 0};
    std::array<double, ROUNDS> ratios{};
    for (int r = 0; r < ROUNDS; r++) {
        double b, c;
        if (r & 1) {
            b = timeRound(body);
            c = timeRound(copy);
        } else {
            c = timeRound(copy);
            b = timeRound(body);
        }
        t.us = std::min(t.us, b);
        t.copy = std::min(t.copy, c);
        ratios[size_t(r)] = b / c;
    }
    std::nth_element(ratios.begin(), ratios.begin() + ROUNDS / 2, ratios.end());
    t.ratio = ratios[ROUNDS / 2];
    return t;
}

SDL_Surface* surfaceLike(SDL_Surface* model, int w, int h)
{
    const SDL_PixelFormat* f = model->format;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
}

void dot(SDL_Surface* s, int x, int y, int w, int h, Uint32 c)
{
    SDL_Rect r = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
    SDL_FillRect(s, &r, c);
}

// Sixteen tiles in the manner of the game's: bricks, grass, water, ladders,
// some with transparent holes.
std::vector<SDL_Surface*> makeTiles(SDL_Surface* model)
{
    std::vector<SDL_Surface*> tiles;
    const SDL_PixelFormat* f = model->format;
    for (int t = 0; t < 16; t++) {
        SDL_Surface* s = surfaceLike(model, 16, 16);
        const Uint32 base = SDL_MapRGB(f, Uint8(40 + t * 12), Uint8(80 + t * 7), Uint8(120 - t * 5));
        const Uint32 line = SDL_MapRGB(f, Uint8(20 + t * 3), 30, 40);
        dot(s, 0, 0, 16, 16, base);
        for (int y = 0; y < 16; y += 4)
            dot(s, 0, y, 16, 1, line);
        for (int y = 0; y < 16; y += 4)
            dot(s, (y & 4) ? 8 : 0, y, 1, 4, line);
        for (int i = 0; i < 12; i++)
            dot(s, int(rnd() % 16), int(rnd() % 16), 1, 1, SDL_MapRGB(f, Uint8(rnd()), Uint8(rnd()), Uint8(rnd())));
        if (t >= 12) {
            dot(s, 4, 4, 8, 8, SDL_MapRGB(f, 255, 0, 255));
            SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(f, 255, 0, 255));
        }
        tiles.push_back(s);
    }
    return tiles;
}

void drawTilesLike(SDL_Surface* dst, const std::vector<SDL_Surface*>& tiles, int scroll)
{
    for (int ty = 0; ty < TILES_H; ty++)
        for (int tx = 0; tx < TILES_W; tx++)
            blitImage(tiles[size_t((tx * 7 + ty * 3) % 16)], tx * 16 - scroll, ty * 16, dst);
}

// Tiles, a few sprites, a line of text-like marks for the HUD, and noise.
void drawRealistic(SDL_Surface* s, const std::vector<SDL_Surface*>& tiles)
{
    const SDL_PixelFormat* f = s->format;
    dot(s, 0, 0, 320, 240, SDL_MapRGB(f, 60, 110, 200));
    drawTilesLike(s, tiles, 5);
    for (int i = 0; i < 12; i++)
        blitImage(tiles[12 + size_t(i % 4)], int(rnd() % 300), int(rnd() % 220), s);
    dot(s, 0, 0, 320, 24, SDL_MapRGB(f, 0, 0, 0));
    for (int x = 8; x < 312; x += 9)
        for (int i = 0; i < 10; i++)
            dot(s, x + int(rnd() % 7), 8 + int(rnd() % 8), 1, 1, SDL_MapRGB(f, 255, 255, 255));
    for (int i = 0; i < 2000; i++)
        dot(s, int(rnd() % 320), int(rnd() % 240), 1, 1, SDL_MapRGB(f, Uint8(rnd()), Uint8(rnd()), Uint8(rnd())));
}

struct Named {
    const char* name;
    void (*run)(SDL_Surface*, SDL_Surface*);
    int method;
};

const Named SCALERS[] = {
    {"zoom2", zoom2_320, 1},           {"Scale2X", Scale2X_320, 2},     {"Scanline2x", Scanline2x_320, 3},
    {"Bilinear2", Bilinear2_320, 4},   {"antiAlias2", antiAlias2_320, 5},
};

struct Scaling {
    const char* name;
    int method, zoom;
};

const Scaling SCALINGS[] = {
    {"zoom2", 1, 2},    {"Scale2X", 2, 2},  {"Scanline2x", 3, 2}, {"Bilinear2", 4, 2},
    {"antiAlias2", 5, 2}, {"plain x1", 0, 1}, {"plain x3", 0, 3},   {"plain x4", 0, 4},
};

struct Depth {
    int bits;
    Uint32 r, g, b;
};

// The drawing surface's two depths, and the displays' three.
constexpr Depth DEPTH16 = {16, 0xF800, 0x07E0, 0x001F};
constexpr Depth DEPTH24 = {24, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr Depth DEPTH32 = {32, 0xFF0000, 0x00FF00, 0x0000FF};

SDL_Surface* surfaceOf(const Depth& d, int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, d.bits, d.r, d.g, d.b, 0);
}

// Every scaling of the frame into each display depth: time and ratio to a
// memcpy of the output it writes.
void printDepthTable(SDL_Surface* frame)
{
    const Depth outs[] = {DEPTH16, DEPTH24, DEPTH32};
    std::printf("\nFrom %d bits on the realistic frame, per display depth (ratio: to a memcpy of the output):\n",
                frame->format->BitsPerPixel);
    std::printf("%-12s", "scaler");
    for (const Depth& d : outs) {
        char label[16];
        std::snprintf(label, sizeof label, "->%d bits", d.bits);
        std::printf(" %15s %8s", label, "ratio");
    }
    std::printf("\n");
    for (const Scaling& sc : SCALINGS) {
        std::printf("%-12s", sc.name);
        for (const Depth& d : outs) {
            SDL_Surface* out = surfaceOf(d, 320 * sc.zoom, 240 * sc.zoom);
            const Timing t = timeAgainstCopy([&] { scaleInto(frame, out, sc.method, sc.zoom, 0, 0); },
                                             size_t(out->pitch) * size_t(out->h));
            std::printf(" %12.1f us %7.2fx", t.us, t.ratio);
            SDL_FreeSurface(out);
        }
        std::printf("\n");
    }
}

const Depth* depthOf(int bits)
{
    return bits == 16 ? &DEPTH16 : bits == 24 ? &DEPTH24 : bits == 32 ? &DEPTH32 : nullptr;
}

int countFrames(SDL_Surface* realistic, const char* name, int srcBits, int dstBits, int frames)
{
    const Scaling* sc = nullptr;
    for (const Scaling& s : SCALINGS)
        if (!std::strcmp(s.name, name))
            sc = &s;
    const Depth* from = depthOf(srcBits);
    const Depth* to = depthOf(dstBits);
    if (!sc || !from || from->bits == 32 || !to || frames < 0) {
        std::printf("-count: SCALING (zoom2, Scale2X, ..., plain x4), SRC 16 or 24, DST 16, 24 or 32, N >= 0\n");
        return 1;
    }
    SDL_Surface* frame = surfaceOf(*from, 320, 240);
    SDL_Surface* out = surfaceOf(*to, 320 * sc->zoom, 240 * sc->zoom);
    SDL_BlitSurface(realistic, nullptr, frame, nullptr);
    // The conversion is built before the counted frames, whatever their number.
    prepareScaling(frame, out);
    for (int i = 0; i < frames; i++) {
        scaleInto(frame, out, sc->method, sc->zoom, 0, 0);
        barrier();
    }
    std::printf("%d frames of %s from %d into %d bits\n", frames, sc->name, srcBits, dstBits);
    SDL_FreeSurface(frame);
    SDL_FreeSurface(out);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::printf("SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    ScalingMethod = 1;
    bpp = 16;
    displayDepth = 16;
    screen = gfxSetVideoMode();
    if (!screen)
        return 1;
    gfxInitColors();

    const size_t outBytes = 640 * 480 * 2;

    const std::vector<SDL_Surface*> tiles = makeTiles(screen);
    SDL_Surface* realistic = surfaceLike(screen, 320, 240);
    SDL_Surface* flat = surfaceLike(screen, 320, 240);
    SDL_Surface* out = surfaceLike(screen, 640, 480);
    drawRealistic(realistic, tiles);
    if (argc == 6 && !std::strcmp(argv[1], "-count"))
        return countFrames(realistic, argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    SDL_FillRect(flat, nullptr, SDL_MapRGB(flat->format, 60, 110, 200));

    std::printf("Per frame, %d frames a round, %d rounds: best times, and the median over the rounds of the\n"
                "time over a memcpy of the same output timed in the same round.\n\n", FRAMES, ROUNDS);
    std::printf("At 16 bits (memcpy of 640x480x2):\n");
    std::printf("%-12s %12s %9s %12s %9s %15s %12s\n", "scaler", "realistic", "ratio", "flat", "ratio",
                "realistic/flat", "memcpy");
    for (const Named& s : SCALERS) {
        const Timing r = timeAgainstCopy([&] { s.run(realistic, out); }, outBytes);
        const Timing f = timeAgainstCopy([&] { s.run(flat, out); }, outBytes);
        std::printf("%-12s %9.1f us %8.2fx %9.1f us %8.2fx %14.2f %9.1f us\n", s.name, r.us, r.ratio, f.us, f.ratio,
                    r.us / f.us, r.copy);
    }

    int scroll = 0;
    const Timing blit = timeAgainstCopy([&] {
        drawTilesLike(screen, tiles, scroll);
        scroll = (scroll + 1) & 15;
    }, outBytes);
    std::printf("\n%-28s %9.1f us %8.2fx %9.1f us\n", "21x15 tile blit", blit.us, blit.ratio, blit.copy);

    // A whole present on a display of the drawing surface's depth and on one
    // of 32 bits, as a depth-24 X display has.
    for (int32_t display : {16, 32}) {
        displayDepth = display;
        screen = gfxSetVideoMode();
        if (!screen)
            return 1;
        SDL_BlitSurface(realistic, nullptr, screen, nullptr);
        for (const Named& s : SCALERS) {
            ScalingMethod = s.method;
            const size_t bytes = size_t(fscreen->pitch) * size_t(fscreen->h);
            const Timing t = timeAgainstCopy([] { flipScreen(); }, bytes);
            char label[64];
            std::snprintf(label, sizeof label, "flipScreen (%s, dummy %d)", s.name, display);
            std::printf("%-28s %9.1f us %8.2fx %9.1f us\n", label, t.us, t.ratio, t.copy);
        }
    }

    SDL_Surface* deep = surfaceOf(DEPTH24, 320, 240);
    SDL_BlitSurface(realistic, nullptr, deep, nullptr);
    printDepthTable(realistic);
    printDepthTable(deep);

    for (SDL_Surface* t : tiles)
        SDL_FreeSurface(t);
    SDL_FreeSurface(deep);
    SDL_FreeSurface(realistic);
    SDL_FreeSurface(flat);
    SDL_FreeSurface(out);
    SDL_FreeSurface(screen);
    SDL_Quit();
    return 0;
}
