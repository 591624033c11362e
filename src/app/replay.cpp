// Recording and playing back runs. The hook at the end of every control poll
// either overwrites the input state with the recorded frame or appends the
// state the poll produced, so the game's own loops run unchanged.
#include "app/replay.h"

#include "actors/actors.h"
#include "actors/anims.h"
#include "actors/boss.h"
#include "actors/monsters.h"
#include "actors/platforms.h"
#include "app/replayattract.h"
#include "app/replayscript.h"
#include "app/replayswitches.h"
#include "app/startup.h"
#include "audio/mixer.h"
#include "audio/modplayer.h"
#include "audio/sound.h"
#include "flow/gameloop.h"
#include "flow/gamestate.h"
#include "flow/snapshot.h"
#include "flow/statehash.h"
#include "gfx/fpshelper.h"
#include "gfx/video.h"
#include "input/controls.h"
#include "persist/hiscores.h"
#include "resources/bmpwriter.h"
#include "resources/error.h"
#include "world/levelmap.h"
#include "world/scroll.h"

#include <SDL.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

Replay replay;
int32_t replayMode = 0;
int32_t replayFrameIndex = 0;
int32_t replayFirstDrift = -1;
int32_t replayWrongFrame = -1;
ReplayFrame replayFeed = {0, 0, 0, 0, 0, -1, -1, 0, 0, 0, 0};
int32_t startLevelSwitch = -1;

namespace {
const char* recordPath = nullptr;
const char* playPath = nullptr;
const char* scriptPath = nullptr;
const char* stateLogPath = nullptr;
FILE* stateLog = nullptr;
// A file a test switch asked for (-record, -statelog, -shot) could not be
// written: the run then ends with status 1, whatever else it proved.
bool testWriteFailed = false;
int32_t seedSwitch = 0;
uint32_t seedValue = 0;
int32_t headlessSwitch = 0;
std::array<int32_t, MAX_SHOTS> shots{};
int32_t shotCount = 0;
int32_t checkCursor = 0;
int32_t lastMatch = -1;
int32_t singleLevelEnd = RUN_ON;
int32_t livesLost = 0;
int32_t singleLevel = 0;
int32_t singleTestMap = 0;


ReplayFrame currentInput()
{
    ReplayFrame f;
    f.keys = controls.lastKey;
    f.typed = controls.lastKeyTyped;
    f.sym = controls.lastKeySym;
    f.jbutton = controls.lastJButton;
    f.mouse = controls.lastMouse;
    f.mx = controls.lastmx;
    f.my = controls.lastmy;
    f.done = controls.done;
    f.closed = windowClosed;
    f.music = MP_PlayingMusic();
    f.skip = skipFrame;
    return f;
}

// A module that ended in the recording ends here at the same frame, the way
// the player ends it on the audio thread.
void applyMusic(const ReplayFrame* f)
{
    if (f->music || !MP_PlayingMusic())
        return;
    SDL_LockAudio();
    mixerHookMusic(nullptr, nullptr);
    mp_music = nullptr;
    SDL_UnlockAudio();
}

void applyInput(const ReplayFrame* f)
{
    applyControls(f);
    windowClosed = f->closed;
}

// The picture left on the draw surface by the frame before `index`.
void takeShots(int32_t index)
{
    for (int32_t i = 0; i < shotCount; i++) {
        if (shots[size_t(i)] != index - 1 || !screen)
            continue;
        char name[32];
        std::snprintf(name, sizeof name, "shot%06d.bmp", index - 1);
        if (!saveScreenShot(name)) {
            std::fprintf(stderr, "replay: could not write %s\n", name);
            testWriteFailed = true;
        }
    }
}

void logState(int32_t index)
{
    if (!stateLog)
        return;
    std::fprintf(stateLog,
                 "frame %d level %d frameNo %d workflow %d paused %d lives %d score %d energy %d air %d "
                 "hero %d %d active %d death %d madeIt %d step %d boss %d %d keys 0x%02x typed 0x%02x skip %d\n",
                 index, play.level, play.frameNo, play.workflow, play.paused, play.lives, play.score,
                 play.energyLeft, play.airLeft, hero.x, hero.y, hero.active, hero.deathKind, hero.madeIt, camera.step, actors.boss_state, actors.bossEnergy,
                 unsigned(controls.lastKey), unsigned(controls.lastKeyTyped), skipFrame);
}

// A difference found at frame `index`; exact when every frame before it
// was compared too.
void reportDrift(int32_t index, bool exact)
{
    replayFirstDrift = index;
    if (index == 0) {
        std::printf("replay: drift before frame 0: the starting state differs from the recording\n");
    } else if (exact) {
        replayWrongFrame = index - 1;
        std::printf("replay: drift at frame %d: the state after it differs from the recording, every state "
                    "before it matches\n",
                    index - 1);
    } else {
        std::printf("replay: drift at one of frames %d to %d: the state differs from the recording at frame %d "
                    "(last match at frame %d)\n",
                    lastMatch < 0 ? 0 : lastMatch, index - 1, index, lastMatch);
    }
}

// The state as frame `index` reads its input: recorded each frame into the
// trace and each second into a check, or compared with the recording.
void checkHash(int32_t index)
{
    if (replayMode & REPLAY_RECORD) {
        if (index == replay.traceCount && index < MAX_REPLAY_TRACE)
            replay.trace[size_t(replay.traceCount++)] = uint16_t(frameHash());
        if (index % replay.rate == 0 && replay.checkCount < MAX_REPLAY_CHECKS)
            replay.checks[size_t(replay.checkCount++)] = ReplayCheck{index, stateHash()};
        return;
    }
    if (!(replayMode & REPLAY_PLAY) || replayFirstDrift >= 0)
        return;
    if (index < replay.traceCount && uint16_t(frameHash()) != replay.trace[size_t(index)]) {
        reportDrift(index, true);
        return;
    }
    while (checkCursor < replay.checkCount && replay.checks[size_t(checkCursor)].frame < index)
        checkCursor++;
    if (checkCursor == replay.checkCount || replay.checks[size_t(checkCursor)].frame != index)
        return;
    if (stateHash() == replay.checks[size_t(checkCursor)].hash)
        lastMatch = index;
    else
        reportDrift(index, false);
}

[[noreturn]] void inputEnded()
{
    if (replay.hasFinal) {
        std::printf("replay: input ran out at frame %d before the run ended\n", replayFrameIndex);
        replayExit(1);
    }
    std::printf("replay: input ended at frame %d\n", replayFrameIndex);
    replayExit(0);
}

}  // namespace

// The draw surface as a 24-bit BMP, through the game's one BMP writer.
bool saveScreenShot(const char* name)
{
    if (SDL_LockSurface(screen) != 0)
        return false;
    const SDL_PixelFormat* format = screen->format;
    const int bytes = format->BytesPerPixel;
    std::vector<uint8_t> rgb(size_t(screen->w) * size_t(screen->h) * 3);
    uint8_t* out = rgb.data();
    for (int y = 0; y < screen->h; y++) {
        const uint8_t* row = static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch;
        for (int x = 0; x < screen->w; x++, out += 3) {
            const uint8_t* p = row + x * bytes;
            Uint32 v = 0;
            if (bytes == 1)
                v = p[0];
            else if (bytes == 2)
                v = *reinterpret_cast<const Uint16*>(p);
            else if (bytes == 3)
                v = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
            else
                v = *reinterpret_cast<const Uint32*>(p);
            SDL_GetRGB(v, screen->format, &out[0], &out[1], &out[2]);
        }
    }
    SDL_UnlockSurface(screen);
    return writeBMP24(name, rgb.data(), screen->w, screen->h) == 0;
}

int32_t parseReplaySwitches(int argc, char** argv)
{
    ReplaySwitches sw{};
    if (!readReplaySwitches(argc, argv, &sw))
        return 0;
    recordPath = sw.recordPath;
    playPath = sw.playPath;
    scriptPath = sw.scriptPath;
    stateLogPath = sw.stateLogPath;
    seedSwitch = sw.seedGiven;
    seedValue = sw.seed;
    headlessSwitch = sw.headless;
    startLevelSwitch = sw.startLevel;
    shots = sw.shots;
    shotCount = sw.shotCount;
    if (scriptPath) {
        if (!loadInputScript(scriptPath))
            return 0;
        replayMode |= REPLAY_SCRIPT;
    }
    if (playPath) {
        int32_t line = 0;
        const ReplayError e = readReplay(playPath, &replay, &line);
        if (e != REPLAY_OK) {
            if (line)
                std::printf("replay: %s %s (line %d)\n", playPath, replayErrorText(e), line);
            else
                std::printf("replay: %s %s\n", playPath, replayErrorText(e));
            return 0;
        }
        replayMode |= REPLAY_PLAY;
        // The replay decides where the run starts, the seed and the frame rate.
        set50HZMode = replay.rate == 50 ? 1 : 0;
        testMode = replay.start == START_TEST ? 1 : 0;
        startLevelSwitch = replay.level > 0 ? replay.level : -1;
    }
    if (recordPath) {
        replayMode |= REPLAY_RECORD;
        const int32_t start = testMode ? START_TEST : (startLevelSwitch < 0 ? START_PROGRAM : START_LEVEL);
        const int32_t lvl = startLevelSwitch > 0 ? startLevelSwitch : (testMode ? -1 : 0);
        clearReplay(&replay, start, lvl, startSeed(), set50HZMode ? 50 : 60);
    }
    if (headlessSwitch) {
        // Nothing is shown or heard: the dummy drivers, no scaler, no waits.
        replayMode |= REPLAY_HEADLESS;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs = 0;
        ScalingMethod = 0;
        windowZoom = 1;
    }
    if (stateLogPath) {
        stateLog = std::fopen(stateLogPath, "w");
        if (!stateLog) {
            std::fprintf(stderr, "-statelog: %s cannot be written\n", stateLogPath);
            return 0;
        }
    }
    return 1;
}

uint32_t startSeed()
{
    if (replayMode & REPLAY_PLAY)
        return replay.seed;
    if (!seedSwitch) {
        seedSwitch = 1;
        seedValue = uint32_t(std::time(nullptr));
    }
    return seedValue;
}

void replayBegin()
{
    if (replayMode & REPLAY_HEADLESS) {
        fpsNoWait = 1;
        SDL_PauseAudio(1);
    }
    replayFrameIndex = 0;
    replayFirstDrift = -1;
    replayWrongFrame = -1;
    checkCursor = 0;
    lastMatch = -1;
    // The hook always runs: the attract mode watches the title through it.
    inputHook = replayPoll;
    if (!(replayMode & (REPLAY_PLAY | REPLAY_FEED | REPLAY_RECORD)))
        levelFrameHook = attractCheck;
}

int32_t replayStartsAtLevel()
{
    return startLevelSwitch > 0 ? 1 : 0;
}

void startReplayLevel(int32_t lvl, int32_t testMap, uint32_t seed)
{
    // The game start of run(), then the level instead of the title.
    hero = Figure{};
    initVars();
    // A spawned monster keeps the fields its type does not set from the
    // record's last occupant, so every table starts as a fresh program has it.
    actors.monst.fill(Monster{});
    actors.platforms.fill(Platform{});
    actors.aos.fill(Anim{});
    actors.bossMonster = Monster{};
    play.flagInWater = 0;
    play.t2go = 0;
    play.pooAction = 0;
    play.messageString[0] = 0;
    freeLevelMap();
    play.saved = 0;
    setStart(16, 100, 0);
    play.level = lvl;
    // Seeded here so that what start-up and the files found in the working
    // directory drew from the generator does not matter.
    seedRandom(seed);
    startLevel(&hero, testMap);
}

void beginSingleLevel(int32_t lvl, int32_t testMap, uint32_t seed)
{
    play.musicReload = 1;
    loadHiscores();
    loadSFX();
    singleLevel = lvl;
    singleTestMap = testMap;
    livesLost = 0;
    singleLevelEnd = RUN_ON;
    startReplayLevel(lvl, testMap, seed);
}

void runSingleLevel()
{
    beginSingleLevel(startLevelSwitch, testMode, startSeed());
    for (;;) {
        int32_t end = RUN_ON;
        while ((end = levelFrame(&hero)) == RUN_ON) {
        }
        singleLevelEnd = end;
        if (end != RUN_LIFE_LOST)
            break;
        livesLost++;
        if (play.lives <= 1) {
            // The game is over: a run of one level ends here, without the
            // game-over screen that would wait for a player.
            play.lives = 0;
            break;
        }
        if (endRun(end, &hero, singleTestMap) || play.level != singleLevel)
            break;
        startLevel(&hero, singleTestMap);
    }
    if (music) {
        stopMusic(music);
        music = nullptr;
    }
}

int32_t replayFinish()
{
    int32_t status = 0;
    const bool levelRun = startLevelSwitch > 0;
    const uint64_t finalHash = stateHash();
    takeShots(replayFrameIndex);
    if (levelRun) {
        std::printf("replay: level %d %s after %d frames, %d lives lost\n", singleLevel,
                    singleLevelEnd == RUN_LEVEL_COMPLETE ? "finished" : "not finished", replayFrameIndex,
                    livesLost);
    }
    if (replayMode & REPLAY_RECORD) {
        replay.hasFinal = 1;
        replay.finalHash = finalHash;
        if (!writeReplay(recordPath, &replay)) {
            status = 1;  // the writer has said why
        } else {
            std::printf("replay: %d frames recorded to %s, final hash %016" PRIx64 "\n", replay.frames,
                        recordPath, finalHash);
        }
    }
    if (replayMode & REPLAY_PLAY) {
        if (replayFrameIndex != replay.frames) {
            std::printf("replay: the run ended at frame %d but the replay holds %d frames\n", replayFrameIndex,
                        replay.frames);
            status = 1;
        }
        if (replay.hasFinal && finalHash != replay.finalHash) {
            std::printf("replay: final state differs from the recording\n");
            status = 1;
        } else if (replay.hasFinal) {
            std::printf("replay: final state matches the recording, hash %016" PRIx64 "\n", finalHash);
        }
        if (replayFirstDrift >= 0)
            status = 1;
        if (levelRun && singleLevelEnd != RUN_LEVEL_COMPLETE)
            status = 1;
    }
    if ((replayMode & REPLAY_SCRIPT) && !scriptOver()) {
        std::printf("script %s: the program ended at line %d\n", scriptPath, scriptLine());
        status = 1;
    }
    if (stateLog) {
        // Buffered lines that do not reach the disk fail only here.
        const bool written = !std::ferror(stateLog);
        if (std::fclose(stateLog) != 0 || !written) {
            std::fprintf(stderr, "-statelog: %s could not be written whole\n", stateLogPath);
            testWriteFailed = true;
        }
        stateLog = nullptr;
    }
    return testWriteFailed ? 1 : status;
}

void applyControls(const ReplayFrame* f)
{
    controls.lastKey = f->keys;
    controls.lastKeyTyped = f->typed;
    controls.lastKeySym = f->sym;
    controls.lastJButton = f->jbutton;
    controls.lastMouse = f->mouse;
    controls.lastmx = f->mx;
    controls.lastmy = f->my;
    controls.done = f->done;
    skipFrame = f->skip;
}

void replayPoll()
{
    // Without a listener effects never end on time: cut them at every frame
    // so a free channel is always found, as it is when playing for real.
    if (replayMode & REPLAY_HEADLESS)
        mixerHalt(-1);
    const int32_t index = replayFrameIndex;
    takeShots(index);
    checkHash(index);
    if (replayMode & REPLAY_PLAY) {
        const ReplayFrame* f = replayFrameAt(&replay, index);
        if (!f)
            inputEnded();
        applyInput(f);
        applyMusic(f);
    } else if (replayMode & REPLAY_FEED) {
        applyInput(&replayFeed);
    } else if (replayMode & REPLAY_SCRIPT) {
        const ReplayFrame* f = scriptPoll(index);
        if (f) {
            applyInput(f);
            applyMusic(f);
        }
#ifdef __EMSCRIPTEN__
        // In a browser a script's pictures are compared with the desktop's
        // headless ones, so every frame is drawn there as well.
        skipFrame = 0;
#else
        if (replayMode & REPLAY_HEADLESS)
            skipFrame = 0;
#endif
    } else if (replayMode & REPLAY_HEADLESS) {
        skipFrame = 0;
    }
    if (!(replayMode & (REPLAY_PLAY | REPLAY_FEED | REPLAY_RECORD)))
        attractPoll();
    if (replayMode & REPLAY_RECORD) {
        const ReplayFrame f = currentInput();
        if (!appendFrame(&replay, &f) && index == replay.frames)
            std::printf("replay: the recording is full at frame %d\n", index);
    }
    logState(index);
    replayFrameIndex++;
}

int32_t interruptedStatus()
{
    return (replayMode & (REPLAY_PLAY | REPLAY_RECORD | REPLAY_SCRIPT)) || startLevelSwitch > 0 ? 1 : 0;
}

void quitInterrupted()
{
    if (interruptedStatus())
        std::printf("replay: interrupted at frame %d\n", replayFrameIndex);
    replayExit(interruptedStatus());
}

void replayExit(int32_t status)
{
    std::fflush(stdout);
    const int32_t finish = replayFinish();
    exitGame();
    endProgram(status ? status : finish);
}

void endProgram(int32_t status)
{
    std::fflush(stdout);
#ifdef __EMSCRIPTEN__
    // The page learns the status here: a browser's main returns early, at
    // the first sleep, and its exit says nothing.
    EM_ASM({ window['grumokExit'] = $0; }, status);
#endif
    std::exit(status);
}
