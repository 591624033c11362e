// Start-up, the intro screen sequence and shutdown. Each start-up step runs
// only if the ones before it succeeded; a failure is fatal through error().
#include "app/startup.h"

#include "actors/boss.h"
#include "app/opensourcescreen.h"
#include "app/replay.h"
#include "app/ziboscreen.h"
#include "audio/mixer.h"
#include "audio/modplayer.h"
#include "audio/sound.h"
#include "audio/volumes.h"
#include "flow/controlpoll.h"
#include "flow/snapshot.h"
#include "gfx/fpshelper.h"
#include "gfx/imageset.h"
#include "gfx/video.h"
#include "input/keyhelper.h"
#include "menu/mainmenu.h"
#include "persist/config.h"
#include "resources/archive.h"
#include "resources/error.h"
#include "resources/messages.h"
#include "world/levelmap.h"


#include <cstdio>
#include <cstdlib>
#include <cstring>

// Starts at the logo splash; runScreens moves it forward one entry for each finished screen.
int32_t currentScreen = 0;
int32_t gameScreen = 1;
int32_t testMode = 0;

// The entry with a null name ends the table; runScreens stops there.
const std::array<Screen, NUM_SCREENS> screens = {{
    {"zibo", ziboInit, ziboShutdown, ziboUpdate, ziboRender},
    {"opensource", opensourceInit, opensourceShutdown, opensourceUpdate, opensourceRender},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
}};

namespace {

const char* const HELP_LINES[] = {
    "-w : window mode (not fullscreen)",
    "-fs : fullscreen (-x2 automatically added)",
    "-x1 : no zoom",
    "-x2 : zoom with no antialiasing",
    "-s2x: zoom with Scale2X algorithm",
    "-sl2: zoom with Scanline algorithm",
    "-bl2: zoom with Bilinear algorithm",
    "-aa : zoom with antialiasing",
    "-50HZ: run at 50hz",
    "-b16 : 16 bits video mode",
    "-b24 : 24 bits video mode (may be useful if fade in/fade out looks crappy)",
    "-h : help",
};

// The zoom switches: the classic 1x and 2x scalers, and the plain 3x and 4x.
struct ScalingSwitch {
    const char* name;
    int32_t method;
    int32_t zoom;
};

// The method codes go into ScalingMethod as given; -x3 and -x4 reuse method 1 with a larger zoom.
constexpr ScalingSwitch SCALING_SWITCHES[] = {
    {"-x1", 0, 1}, {"-x2", 1, 2}, {"-s2x", 2, 2}, {"-sl2", 3, 2},
    {"-bl2", 4, 2}, {"-aa", 5, 2}, {"-x3", 1, 3}, {"-x4", 1, 4},
};

bool scalingSwitch(const char* a, int32_t* method, int32_t* zoom)
{
    for (const ScalingSwitch& s : SCALING_SWITCHES)
        if (!std::strcmp(a, s.name)) {
            *method = s.method;
            *zoom = s.zoom;
            return true;
        }
    return false;
}

}  // namespace

void printHelp()
{
    for (const char* line : HELP_LINES)
        std::printf("%s\n", line);
}

// Later switches override earlier ones, and unknown switches are skipped. -h prints the help and
// returns at once, so switches after it are not read.
CommandLineResult parseCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        int32_t method = -1, zoom = 0;
        if (scalingSwitch(a, &method, &zoom)) {
            ScalingMethod = method;
            windowZoom = zoom;
        } else if (!std::strcmp(a, "-w"))
            fs = 0;
        else if (!std::strcmp(a, "-fs"))
            fs = 1;
        else if (!std::strcmp(a, "-50HZ"))
            set50HZMode = 1;
        else if (!std::strcmp(a, "-b16"))
            bpp = 16;
        else if (!std::strcmp(a, "-b24"))
            bpp = 24;
        else if (!std::strcmp(a, "-t")) {
            // -t forces a 1x window at 16 bits and overrides earlier display switches; display
            // switches after it still apply.
            ScalingMethod = 0;
            windowZoom = 1;
            fs = 0;
            bpp = 16;
            testMode = 1;
        } else if (!std::strcmp(a, "-h")) {
            printHelp();
            return CMDLINE_HELP;
        }
    }
    // For example, -fs -x1 ends with method 1 at zoom 1.
    if (fs == 1 && ScalingMethod == 0)
        ScalingMethod = 1;  // full screen always scales
    return CMDLINE_RUN;
}

// Failures in the video and audio steps are fatal through error, while a failing joystick
// subsystem is skipped. The screen is filled black before anything slow loads.
void startUp()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        error("Unable to init SDL", SDL_GetError());
    screen = gfxSetVideoMode();
    if (!screen)
        error("Unable to set video mode", SDL_GetError());
    gfxInitColors();
    gfxPrepareBlackScreen();
    fillRect(screen, 0, 0, 320, 240, BLACK);

    // Only the first joystick is opened; if the subsystem fails to start, no joystick is opened
    // and start-up goes on.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) {
        if (SDL_NumJoysticks() > 0)
            joystick = SDL_JoystickOpen(0);
        SDL_JoystickEventState(SDL_ENABLE);
    }

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
        error("SDL_Init", SDL_GetError());
    if (MP_OpenAudio(44100, AUDIO_S16LSB, 2, 1024) < 0)
        error("Mix_OpenAudio", SDL_GetError());

    SDL_WM_SetCaption(VERSION_TEXT, nullptr);
    SDL_ShowCursor(SDL_DISABLE);
    // Seeded before any resource loads.
    seedRandom(startSeed());

    openArchives();
    loadSurfaces();
    boss_Init();
    resetDefaultControls();
    useTitleMenu();
    // Runs after resetDefaultControls and useTitleMenu, so the defaults are in place when the
    // config is read.
    loadConfig();

    // Uses the volumes as loadConfig left them, then hands the converted levels to the effects and
    // the music.
    _mus_volume_ = volumeToMixer(_mus_volume_100_);
    _sfx_volume_ = volumeToMixer(_sfx_volume_100_);
    setSFXVolume(_sfx_volume_);
    MP_VolumeMusic(_mus_volume_);
}

// Each screen runs init, then each frame does update, render and flip unless skipFrame is set,
// then frame pacing and input. An update that returns nonzero ends the screen before that frame is
// drawn.
void runScreens()
{
    while (screens[size_t(currentScreen)].name) {
        const Screen& s = screens[size_t(currentScreen)];
        // Clears the key that ended the previous screen, so the new screen does not take it as its
        // own.
        controls.lastKeyTyped = 0;
        s.init();
        initFPS();
        for (;;) {
            if (s.update())
                break;
            if (!skipFrame) {
                s.render(screen);
                flipScreen();
            }
            controlFPS();
            checkInput();
            if (windowClosed)  // closing the window ends the program, not just this screen
                break;
        }
        s.shutdown();
        if (windowClosed)
            return;
        currentScreen++;
    }
}

void drainInput()
{
    // The key that ended an intro screen is usually still held: its release
    // must not reach the title as a second press. So wait for every bound
    // control to be let go, rather than forgetting them.
    pollControls();
    // Polls every 10 ms until no control is down; while a control stays held it keeps waiting.
    while (controls.lastKey != 0) {
        SDL_Delay(10);
        pollControls();
    }
    controls.lastKeyTyped = 0;
}

// Closes the joystick first, then frees graphics, sounds, the level map and the archives before
// closing the mixer and SDL; it returns 0.
int exitGame()
{
    if (joystick) {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
    }
    gfxShutdown();
    freeSurfaces();
    for (int id = 0; id < NUM_SFX; id++)
        freeSFX(id);
    freeLevelMap();
    closeArchives();
    mixerClose();
    SDL_Quit();
    return 0;
}
