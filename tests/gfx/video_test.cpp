// The display configurations, presentation through the chosen scaler, the
// named colours, the black overlay and the culling of tile sprites.
#include "gfx/images.h"
#include "gfx/imageset.h"
#include "gfx/scalers.h"
#include "gfx/surfaces.h"
#include "gfx/video.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using testgfx::pixelAt;

namespace {

// Each test brings the video subsystem up and down again, and saves the display globals first so
// that a test's settings do not carry into the next one.
class Video : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        savedFs = fs;
        savedMethod = ScalingMethod;
        savedBpp = bpp;
        savedDisplayDepth = displayDepth;
        displayDepth = 0;  // the dummy driver's: the display opens at bpp
    }
    void TearDown() override
    {
        // The display surface belongs to SDL and goes away with SDL_QuitSubSystem, so only a
        // separate drawing surface is freed here.
        if (screen != SDL_GetVideoSurface())
            freeSurface(screen);
        screen = nullptr;
        fscreen = nullptr;
        freeSurface(black);
        black = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fs = savedFs;
        ScalingMethod = savedMethod;
        windowZoom = 0;
        bpp = savedBpp;
        displayDepth = savedDisplayDepth;
    }
    // Sets the globals as the command-line switches would: method 0 opens an unscaled window at
    // zoom 1, and any other method opens at zoom 2.
    void open(int fullScreen, int method, int depth)
    {
        fs = fullScreen;
        ScalingMethod = method;
        windowZoom = method == 0 ? 1 : 2;  // as the switches set them
        bpp = depth;
        screen = gfxSetVideoMode();
        ASSERT_NE(screen, nullptr) << SDL_GetError();
        // The named colours are mapped to the new screen's format, so they must be set after the
        // mode and again after each mode change.
        gfxInitColors();
    }
    int savedFs = 0, savedMethod = 0, savedBpp = 16, savedDisplayDepth = -1;
};

// Compares depth and the four channel masks only, which is enough to show that two surfaces can be
// copied byte for byte.
bool sameFormat(const SDL_Surface* a, const SDL_Surface* b)
{
    const SDL_PixelFormat *f = a->format, *g = b->format;
    return f->BitsPerPixel == g->BitsPerPixel && f->Rmask == g->Rmask && f->Gmask == g->Gmask &&
           f->Bmask == g->Bmask && f->Amask == g->Amask;
}

// A frame that every scaler turns into something different: a staircase,
// colours with their low bits set, and some noise.
void drawPattern(SDL_Surface* s)
{
    fillRect(s, 0, 0, 320, 240, SDL_MapRGB(s->format, 40, 90, 200));
    // Row i is white from x = i to the right edge, for i from 0 to 199, which gives a diagonal
    // edge.
    for (int i = 0; i < 200; i++)
        fillRect(s, i, i, 320 - i, 1, SDL_MapRGB(s->format, 255, 255, 255));
    // A fixed seed draws the same noise on every run. Its first step gives seed 3429651764, so the
    // first dot lands at (244, 138), and after the Uint8 truncation in SDL_MapRGB its colour is
    // (166, 138, 99).
    unsigned seed = 7;
    for (int i = 0; i < 500; i++) {
        seed = seed * 1103515245u + 12345u;
        fillRect(s, int(seed % 320), int((seed >> 9) % 240), 1, 1, SDL_MapRGB(s->format, seed >> 3, seed >> 11, 99));
    }
}

// Compares only the w × bytes-per-pixel bytes of each row, so differing pitches and padding do not
// matter. Sizes come from a, so b must be at least as large. The loop stops at the first row that
// differs.
bool samePixels(SDL_Surface* a, SDL_Surface* b)
{
    const int row = a->w * a->format->BytesPerPixel;
    SDL_LockSurface(a);
    SDL_LockSurface(b);
    bool same = true;
    for (int y = 0; y < a->h && same; y++)
        same = std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                           static_cast<uint8_t*>(b->pixels) + y * b->pitch, size_t(row)) == 0;
    SDL_UnlockSurface(b);
    SDL_UnlockSurface(a);
    return same;
}

}  // namespace

TEST_F(Video, OpensTheThreeConfigurations)
{
    const struct {
        int fs, method, bpp;
        bool scaled, full;
    } cases[] = {
        {0, 0, 16, false, false}, {1, 1, 16, true, true}, {0, 2, 16, true, false},
        {0, 4, 24, true, false},  {0, 0, 24, false, false},
    };
    for (const auto& c : cases) {
        // The values are set to junk first, so the checks below show that gfxSetVideoMode itself
        // writes 640 × 480.
        full_width = 1;
        full_height = 2;
        open(c.fs, c.method, c.bpp);
        SCOPED_TRACE(testing::Message() << "fs " << c.fs << " method " << c.method << " bpp " << c.bpp);
        EXPECT_STREQ(std::getenv("SDL_VIDEO_WINDOW_POS"), "center");
        EXPECT_EQ(full_width, 640);
        EXPECT_EQ(full_height, 480);
        EXPECT_EQ(screen->w, 320);
        EXPECT_EQ(screen->h, 240);
        EXPECT_EQ(screen->format->BitsPerPixel, c.bpp);
        SDL_Surface* display = SDL_GetVideoSurface();
        // A scaled mode keeps a separate 320 × 240 drawing surface and presents through a 640 ×
        // 480 display in the same format. An unscaled mode draws straight onto the display.
        if (c.scaled) {
            ASSERT_EQ(fscreen, display);
            EXPECT_EQ(fscreen->w, 640);
            EXPECT_EQ(fscreen->h, 480);
            EXPECT_EQ((fscreen->flags & SDL_FULLSCREEN) != 0, c.full);
            EXPECT_TRUE(sameFormat(screen, fscreen));
        } else {
            EXPECT_EQ(fscreen, nullptr);
            EXPECT_EQ(screen, display);
        }
    }
}

TEST_F(Video, SettingTheModeAgainReplacesBothSurfaces)
{
    // The sanitizer build reports the first drawing surface if it leaks.
    open(0, 2, 16);
    // Opening the same configuration twice must still leave fscreen pointing at the current
    // display.
    open(0, 2, 16);
    EXPECT_EQ(fscreen, SDL_GetVideoSurface());
    // Going back to method 0 drops the scaled display, and method 3 separates the two surfaces
    // again.
    open(0, 0, 16);
    EXPECT_EQ(fscreen, nullptr);
    EXPECT_EQ(screen, SDL_GetVideoSurface());
    open(0, 3, 16);
    EXPECT_NE(screen, SDL_GetVideoSurface());
}

// Each method is paired with the scaler whose output it must match. Methods 6, 7 and -1 are
// expected to give plain doubling.
TEST_F(Video, FlipScreenScalesWithTheChosenMethod)
{
    const struct {
        int method;
        void (*scaler)(SDL_Surface*, SDL_Surface*);
    } cases[] = {{1, zoom2_320},       {2, Scale2X_320},   {3, Scanline2x_320}, {4, Bilinear2_320},
                 {5, antiAlias2_320},  {7, zoom2_320},     {-1, zoom2_320},     {6, zoom2_320}};
    for (int depth : {16, 24}) {
        for (const auto& c : cases) {
            open(0, c.method, depth);
            drawPattern(screen);
            flipScreen();
            // The reference frame uses the display's masks and depth, so it can be compared byte
            // for byte with fscreen.
            SDL_Surface* expected = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, depth, fscreen->format->Rmask,
                                                         fscreen->format->Gmask, fscreen->format->Bmask, 0);
            c.scaler(screen, expected);
            EXPECT_TRUE(samePixels(fscreen, expected)) << "method " << c.method << " at " << depth << " bits";
            // Each method must be told apart from plain doubling, or the
            // comparison above proves nothing.
            if (c.scaler != zoom2_320) {
                // The reference buffer is reused for the plain-doubling comparison.
                zoom2_320(screen, expected);
                EXPECT_FALSE(samePixels(fscreen, expected)) << "method " << c.method;
            }
            SDL_FreeSurface(expected);
        }
    }
}

TEST_F(Video, PresentsInTheDisplaysOwnDepth)
{
    // A display of another depth than the drawing surface opens at its own,
    // and every frame reaches it as SDL would have converted it.
    const struct {
        int depth, display, method, zoom;
    } cases[] = {
        {16, 32, 1, 2}, {16, 32, 2, 2}, {16, 32, 5, 2}, {16, 32, 0, 1}, {16, 32, 1, 3},
        {24, 32, 4, 2}, {24, 32, 0, 1}, {24, 16, 3, 2}, {16, 24, 2, 2}, {16, 16, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits on a display of " << c.display << ", method "
                                        << c.method << " at zoom " << c.zoom);
        // This replaces the 0 from SetUp, so the display opens at its own depth and not at bpp.
        displayDepth = c.display;
        fs = 0;
        ScalingMethod = c.method;
        windowZoom = c.zoom;
        bpp = c.depth;
        screen = gfxSetVideoMode();
        ASSERT_NE(screen, nullptr) << SDL_GetError();
        ASSERT_EQ(fscreen, SDL_GetVideoSurface());
        EXPECT_EQ(screen->format->BitsPerPixel, c.depth);
        EXPECT_EQ(fscreen->format->BitsPerPixel, c.display);
        EXPECT_EQ(fscreen->w, 320 * c.zoom);
        drawPattern(screen);
        flipScreen();
        // The reference is scaled at the drawing depth and then converted to the display format.
        // The presented frame must match this scale-then-convert order, including when the two
        // depths are equal.
        SDL_Surface* same = SDL_CreateRGBSurface(SDL_SWSURFACE, 320 * c.zoom, 240 * c.zoom, c.depth,
                                                 screen->format->Rmask, screen->format->Gmask,
                                                 screen->format->Bmask, 0);
        scaleInto(screen, same, c.method, c.zoom, 0, 0);
        SDL_Surface* want = SDL_ConvertSurface(same, fscreen->format, SDL_SWSURFACE);
        EXPECT_TRUE(samePixels(fscreen, want));
        SDL_FreeSurface(want);
        SDL_FreeSurface(same);
    }
}

// With no scaled display, a flip leaves the drawn pixel in place on the window surface itself.
TEST_F(Video, UnscaledFlipPresentsTheWindowItself)
{
    open(0, 0, 16);
    fillRect(screen, 3, 4, 5, 6, RED);
    flipScreen();
    EXPECT_EQ(pixelAt(screen, 3, 4), RED);
    EXPECT_EQ(fscreen, nullptr);
}

TEST_F(Video, NamedColours)
{
    // At 24 bits each channel has 8 bits, so every colour reads back exactly. Pointers are used
    // because gfxInitColors sets the values during open.
    open(0, 1, 24);
    const struct {
        const uint32_t* value;
        int r, g, b;
    } colours[] = {{&BLACK, 0, 0, 0},       {&RED, 255, 0, 0},        {&DRED, 128, 0, 0},
                   {&BLUE, 0, 0, 255},      {&LBLUE, 55, 114, 255},   {&DBLUE, 0, 0, 128},
                   {&PURPLE, 255, 0, 255},  {&GREY, 128, 128, 128},   {&LGREY, 192, 192, 192},
                   {&DGREY, 96, 96, 96}};
    for (const auto& c : colours) {
        Uint8 r, g, b;
        SDL_GetRGB(*c.value, screen->format, &r, &g, &b);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
}

TEST_F(Video, DarkenHalvesTheFrameEachTime)
{
    for (int depth : {16, 24}) {
        open(0, 1, depth);
        // The overlay is freed first so that gfxPrepareBlackScreen builds a new one in the current
        // depth.
        freeSurface(black);
        gfxPrepareBlackScreen();
        ASSERT_NE(black, nullptr);
        EXPECT_TRUE(sameFormat(black, screen));
        EXPECT_TRUE(black->flags & SDL_SRCALPHA);
        EXPECT_EQ(black->format->alpha, 128);

        const uint32_t white = SDL_MapRGB(screen->format, 255, 255, 255);
        fillRect(screen, 0, 0, 320, 240, white);
        // Each darken blends black at alpha 128 over the frame, so white goes from 255 to about
        // 128 and then to about 64. The tolerance of 9 covers 16-bit rounding, where a 5-bit
        // channel steps by about 8.
        for (int expect : {128, 64}) {
            darken();
            // Each value is a pixel index: 0 is (0, 0) and 319 + 239 × 320 is (319, 239), the last
            // pixel.
            for (int at : {0, 319 + 239 * 320}) {
                Uint8 r, g, b;
                SDL_GetRGB(pixelAt(screen, at % 320, at / 320), screen->format, &r, &g, &b);
                EXPECT_NEAR(r, expect, 9) << depth;
                EXPECT_NEAR(g, expect, 9) << depth;
                EXPECT_NEAR(b, expect, 9) << depth;
            }
        }
    }
}

TEST_F(Video, DrawSpriteCullsTilesOutsideTheScreen)
{
    open(0, 1, 16);
    // The tile picture is saved here and put back at the end, because blocks is shared with other
    // tests.
    SDL_Surface* savedTile = blocks[5];

    // With no tile picture the blitter reports the null surface, which shows
    // whether it was reached even where nothing would become visible.
    blocks[5] = nullptr;
    // The tile is 16 pixels wide. The expected blits are x = -16 and x = 320 (but not -17 or 321),
    // and y = -15 and y = 240 (but not -16 or 241).
    const struct {
        int x, y;
        bool blits;
    } cases[] = {{-16, 0, true},   {-17, 0, false},  {320, 0, true}, {321, 0, false},
                 {100, -15, true}, {100, -16, false}, {100, 240, true}, {100, 241, false},
                 {100, 100, true}, {-17, -16, false}};
    for (const auto& c : cases) {
        // The error is cleared before each call, so a non-empty error afterwards means a blit was
        // attempted with the null tile.
        SDL_ClearError();
        drawSprite(c.x, c.y, 5);
        EXPECT_EQ(std::strlen(SDL_GetError()) > 0, c.blits) << "x " << c.x << " y " << c.y;
    }

    // A real tile lands at its screen position.
    blocks[5] = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 16, 0xF800, 0x07E0, 0x001F, 0);
    SDL_FillRect(blocks[5], nullptr, RED);
    fillRect(screen, 0, 0, 320, 240, BLACK);
    drawSprite(30, 50, 5);
    EXPECT_EQ(pixelAt(screen, 30, 50), RED);
    // (45, 65) is the tile's last pixel, 30 + 15 and 50 + 15. The pixels at (29, 50) and (46, 66)
    // lie just outside it.
    EXPECT_EQ(pixelAt(screen, 45, 65), RED);
    EXPECT_EQ(pixelAt(screen, 29, 50), BLACK);
    EXPECT_EQ(pixelAt(screen, 46, 66), BLACK);
    SDL_FreeSurface(blocks[5]);

    blocks[5] = savedTile;
}

// gfxShutdown must free the buffer and set it to null. The second call runs again with the buffer
// already null.
TEST_F(Video, ShutdownReleasesTheWorkBuffer)
{
    aabuf = static_cast<uint8_t*>(std::malloc(64));
    gfxShutdown();
    EXPECT_EQ(aabuf, nullptr);
    gfxShutdown();
}

// The frame must fit with room to spare. On 1280 × 1024, zoom 4 gives 1280 × 960, which fills the
// full width, so zoom 3 is chosen. On 1296 × 1040 there are 16 columns to spare, so zoom 4 fits. A
// size of 0 × 0 gives 2, and displays smaller than a doubled frame get 1.
TEST(WindowZoom, LargestWholeZoomThatLeavesRoomForTheFrame)
{
    const struct {
        int w, h, zoom;
    } cases[] = {
        {1280, 1024, 3}, {1920, 1080, 4}, {2560, 1440, 4}, {1366, 768, 2}, {1024, 768, 2},
        {800, 600, 2},   {640, 480, 1},   {320, 240, 1},   {0, 0, 2},      {1296, 1040, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(autoWindowZoom(c.w, c.h), c.zoom) << c.w << " x " << c.h;
}

// Full screen takes the largest zoom that fits, even exactly, and centres the picture. On 1920 ×
// 1080, zoom 4 gives 1280 × 960, so x = (1920 − 1280) / 2 = 320 and y = (1080 − 960) / 2 = 60.
TEST(WindowZoom, FullScreenPictureIsCentredAtTheLargestZoom)
{
    const struct {
        int w, h, zoom, x, y;
    } cases[] = {
        {1280, 1024, 4, 0, 32}, {1920, 1080, 4, 320, 60}, {800, 600, 2, 80, 60},
        {640, 480, 2, 0, 0},    {320, 200, 1, 0, 0},
        // handhelds' own screens
        {320, 240, 1, 0, 0},    {480, 272, 1, 80, 16},  {800, 480, 2, 80, 0},  {960, 544, 2, 160, 32},
    };
    for (const auto& c : cases) {
        // Starting values the function cannot produce show whether each output was written.
        int32_t zoom = 0, x = -1, y = -1;
        centreOnDisplay(c.w, c.h, &zoom, &x, &y);
        EXPECT_EQ(zoom, c.zoom) << c.w << " x " << c.h;
        EXPECT_EQ(x, c.x) << c.w << " x " << c.h;
        EXPECT_EQ(y, c.y) << c.w << " x " << c.h;
    }
}

TEST_F(Video, ThreeAndFourTimesWindowsEnlargeEveryPixelPlainly)
{
    for (int zoom : {3, 4}) {
        fs = 0;
        ScalingMethod = 1;
        windowZoom = zoom;
        bpp = 16;
        screen = gfxSetVideoMode();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(fscreen, nullptr);
        EXPECT_EQ(fscreen->w, 320 * zoom);
        EXPECT_EQ(fscreen->h, 240 * zoom);
        EXPECT_EQ(presentZoom, zoom);
        gfxInitColors();
        drawPattern(screen);
        flipScreen();
        bool same = true;
        // Sampling every 7th row and 5th column, d walks the zoom × zoom block of each source
        // pixel. At zoom 3, d = 5 is the offset (2, 1).
        for (int y = 0; y < 240 && same; y += 7)
            for (int x = 0; x < 320 && same; x += 5)
                for (int d = 0; d < zoom * zoom; d++)
                    same = same && pixelAt(fscreen, zoom * x + d % zoom, zoom * y + d / zoom) == pixelAt(screen, x, y);
        EXPECT_TRUE(same) << "zoom " << zoom;
    }
}

TEST_F(Video, ScaledPictureLandsInsideItsBorder)
{
    open(0, 2, 16);
    SDL_Surface* display = SDL_CreateRGBSurface(SDL_SWSURFACE, 700, 500, 16, fscreen->format->Rmask,
                                                fscreen->format->Gmask, fscreen->format->Bmask, 0);
    SDL_Surface* alone = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 16, fscreen->format->Rmask,
                                              fscreen->format->Gmask, fscreen->format->Bmask, 0);
    SDL_FillRect(display, nullptr, 0);
    drawPattern(screen);
    // This scales with method 2 at zoom 2 into a 700 × 500 display, starting 30 pixels in and 10
    // down.
    scaleInto(screen, display, 2, 2, 30, 10);
    Scale2X_320(screen, alone);
    bool same = true;
    for (int y = 0; y < 480 && same; y += 3)
        for (int x = 0; x < 640 && same; x += 3)
            same = pixelAt(display, 30 + x, 10 + y) == pixelAt(alone, x, y);
    EXPECT_TRUE(same);
    EXPECT_EQ(pixelAt(display, 29, 10), 0u);  // the border is left alone
    EXPECT_EQ(pixelAt(display, 30, 9), 0u);
    // A picture that would not fit is not drawn at all.
    SDL_FillRect(display, nullptr, 0);
    // At x = 61 a 640-wide picture would reach 701, which is past the 700-wide display.
    scaleInto(screen, display, 1, 2, 61, 0);
    EXPECT_EQ(pixelAt(display, 100, 100), 0u);
    SDL_FreeSurface(display);
    SDL_FreeSurface(alone);
}

TEST_F(Video, FullScreenToggleKeepsThePictureAndComesBack)
{
    open(0, 0, 16);
    fillRect(screen, 10, 20, 30, 40, RED);
    // Going full screen from method 0 creates a scaled display while keeping the drawing surface's
    // contents.
    gfxToggleFullscreen();
    EXPECT_EQ(fs, 1);
    ASSERT_NE(fscreen, nullptr);
    EXPECT_TRUE(fscreen->flags & SDL_FULLSCREEN);
    EXPECT_EQ(pixelAt(screen, 10, 20), RED);
    gfxToggleFullscreen();
    EXPECT_EQ(fs, 0);
    EXPECT_EQ(fscreen, nullptr);
    EXPECT_EQ(screen, SDL_GetVideoSurface());
    // (39, 59) is the far corner of the filled rectangle, 10 + 30 − 1 and 20 + 40 − 1. It shows
    // the picture survived the return to the unscaled window.
    EXPECT_EQ(pixelAt(screen, 39, 59), RED);
}
