// The name entry screen played through its real loop, headless: scripted key
// events arrive frame by frame through the pacer's clock, and the entry must
// land in the hiscore table and its file.
#include "figure/figure.h"
#include "flow/nameentry.h"
#include "gfx/fonts.h"
#include "gfx/fpshelper.h"
#include "gfx/video.h"
#include "input/keyhelper.h"
#include "persist/filefolder.h"
#include "persist/hiscores.h"
#include "world/playstate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

namespace {

constexpr int GLYPHS = 64;

uint32_t clockMs = 0;
int32_t frame = 0;
// Key events to queue when the given frame ends: symbol, 1 press, 0 release.
std::multimap<int32_t, std::pair<int, int>> script;
std::vector<std::thread> releasers;

void pushKey(int sym, int down)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = SDLKey(sym);
    SDL_PushEvent(&e);
}

uint32_t scriptTicks()
{
    return clockMs;
}

void scriptWaitUntil(uint32_t, uint32_t target)
{
    clockMs = target;
    frame++;
    auto range = script.equal_range(frame);
    for (auto it = range.first; it != range.second; ++it) {
        int sym = it->second.first;
        if (it->second.second == 2) {
            // A confirmation is held until the screen waits for its release,
            // which happens outside the frame loop: release it a little later.
            pushKey(sym, 1);
            releasers.emplace_back([sym] {
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                pushKey(sym, 0);
            });
        } else {
            pushKey(sym, it->second.second);
        }
    }
}

void type(int32_t atFrame, const char* letters)
{
    for (const char* p = letters; *p; p++, atFrame += 12) {
        script.insert({atFrame, {*p, 1}});
        script.insert({atFrame, {*p, 0}});
    }
}

}  // namespace

class NameEntryScreen : public FileFolderTest {
protected:
    std::vector<SDL_Surface*> glyphs;
    Figure hero{};
    SDL_Surface** savedFont = nullptr;

    void SetUp() override
    {
        FileFolderTest::SetUp();
        SDL_Init(SDL_INIT_VIDEO);
        screen = SDL_SetVideoMode(320, 240, 16, 0);
        ASSERT_NE(screen, nullptr);
        gfxInitColors();
        gfxPrepareBlackScreen();
        for (int i = 0; i < GLYPHS; i++)
            glyphs.push_back(SDL_CreateRGBSurface(0, 16, 16, 16, 0, 0, 0, 0));
        glyphs.push_back(nullptr);
        savedFont = fontbig;
        fontbig = glyphs.data();
        fpsTicks = scriptTicks;
        fpsWaitUntil = scriptWaitUntil;
        clockMs = 1000;
        frame = 0;
        script.clear();
        resetDefaultControls();
        for (int i = 0; i < NUM_HISCORES; i++) {
            std::memset(&hiscores[size_t(i)], 0, sizeof(HiscoreEntry));
            std::strcpy(hiscores[size_t(i)].name, "OLD");
            hiscores[size_t(i)].score = 1000 - 100 * i;
        }
    }

    void TearDown() override
    {
        for (std::thread& t : releasers)
            t.join();
        releasers.clear();
        fpsTicks = fpsSystemTicks;
        fpsWaitUntil = fpsSystemWaitUntil;
        fontbig = savedFont;
        for (SDL_Surface* g : glyphs)
            if (g)
                SDL_FreeSurface(g);
        gfxShutdown();
        screen = nullptr;
        SDL_Quit();
        FileFolderTest::TearDown();
    }
};

TEST_F(NameEntryScreen, TypedNameConfirmedWithStartGoesIntoTheTable)
{
    type(3, "bob");
    script.insert({60, {SDLK_RETURN, 2}});
    play.score = 750;
    EXPECT_EQ(checkHiscore(&hero), 3);
    EXPECT_STREQ(hiscores[3].name, "BOB");
    EXPECT_EQ(hiscores[3].score, 750);
    EXPECT_EQ(hiscores[3].kind, KIND_PLAYER);
    // Each letter is followed by ten more frames before the next poll.
    EXPECT_GE(frame, 3 + 3 * 11);

    loadHiscores();
    EXPECT_STREQ(hiscores[3].name, "BOB");
}

TEST_F(NameEntryScreen, ANinthLetterEndsTheEntryWithoutAConfirmation)
{
    type(2, "zudizaxyq");
    play.score = 101;
    EXPECT_EQ(checkHiscore(&hero), 9);
    EXPECT_STREQ(hiscores[9].name, "ZUDIZAXY");
    EXPECT_STREQ(hiscores[8].name, "OLD");
}

TEST_F(NameEntryScreen, LettersBoundToControlsStillTypeAndEscapeKeepsThem)
{
    // W/A/S/D walk and X jumps; in a name they are letters like any other.
    UP_KEY = 'w';
    LEFT_KEY = 'a';
    DOWN_KEY = 's';
    RIGHT_KEY = 'd';
    JUMP_KEY = 'x';
    type(3, "newbiex");
    script.insert({120, {27, 1}});  // Escape ends the entry with what was typed
    script.insert({121, {27, 0}});
    play.score = 750;
    EXPECT_EQ(checkHiscore(&hero), 3);
    EXPECT_STREQ(hiscores[3].name, "NEWBIEX");
    EXPECT_EQ(textEntry, 0);
    EXPECT_EQ(controls.done, 0);
}
