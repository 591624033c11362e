// The game loop: one loop per level run, with the frame order fixed so that
// tile animations, monsters, the boss and platforms move before the hero.
#include "flow/gameloop.h"

#include "actors/actors.h"
#include "actors/anims.h"
#include "actors/boss.h"
#include "actors/monsters.h"
#include "actors/platforms.h"
#include "audio/modplayer.h"
#include "audio/sound.h"
#include "figure/death.h"
#include "figure/movement.h"
#include "figure/specialtiles.h"
#include "flow/controlpoll.h"
#include "flow/drawscreen.h"
#include "flow/gameover.h"
#include "flow/gamestate.h"
#include "flow/pausemenu.h"
#include "flow/screenwait.h"
#include "flow/story.h"
#include "flow/tally.h"
#include "gfx/fpshelper.h"
#include "gfx/video.h"
#include "input/keyhelper.h"
#include "input/keynames.h"
#include "persist/hiscores.h"
#include "persist/savegame.h"
#include "resources/messages.h"
#include "world/collision.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"
#include "world/worlddraw.h"

#include <cstdio>
#include <cstring>

// startLevel indexes this by play.level, so entry n names the map of level n; the test map and any
// level outside 0 through LAST_LEVEL load with a null name instead.
const std::array<const char*, 35> levelNames = {
    "level00", "level01", "level02", "level03", "level04", "level05", "level06",
    "level07", "level08", "level09", "level10", "level11", "level12", "level13",
    "level14", "level15", "level16", "level17", "level18", "level19", "level20",
    "level21", "level22", "level23", "level24", "level25", "level26", "level27",
    "level28", "level29", "level30", "level31", "level32", "level33", "level34",
};

void (*levelFrameHook)() = nullptr;
int32_t (*titleMenuInput)(Figure* fig, int32_t frameNo) = nullptr;
void (*titleMenuDraw)(int32_t frameNo) = nullptr;
int32_t titleOverLevel = 0;

namespace {

// hungerAndBreath adds 2 air per dry frame only while airLeft is at most this value: from 1496 the
// air ends at 1498, and from 1497 it ends at 1499.
constexpr int32_t FULL_AIR_REFILL = 1497;  // refilling stops at 1498 or 1499
// startBoost loads boostTimer with this count; while it runs, drawScreen hides the hero 5 frames
// in every 16.
constexpr int32_t BOOST_FRAMES = 600;
constexpr int32_t CAUSE_STARVED = 65;      // "GOODBYE"
constexpr int32_t MENU_CONTINUE = 2;
constexpr int32_t MENU_EXIT = 5;

// Zeroing the index and pixel phase restarts the scroller from its first character even when
// refreshScroller finds the bindings unchanged and keeps the text.
void resetScroller()
{
    scrollidx = 0;
    scrolldx = 0;
    refreshScroller();
}

// The scroller's text: message 106 with its sentence about the controls
// rewritten for the keys bound now.
std::array<char, 2048> scrollerText = {};
int32_t scrollerBindings[9] = {};  // the bindings the text was written for

constexpr const char* CONTROLS_ANCHOR = "CONTROLS: ";

// The words between the anchor and the next full stop are replaced by the sentence for the current
// bindings, and the full stop is kept. With "...CONTROLS: ARROWS TO WALK, ... RETURN TO PAUSE. ALL
// KEYS...", the result is the prefix through "CONTROLS: ", then the new sentence, then ". ALL
// KEYS...". If the anchor or a following full stop is missing, the message is copied unchanged.
void writeScroller()
{
    const char* source = msg(106);
    const char* at = std::strstr(source, CONTROLS_ANCHOR);
    const char* rest = at ? std::strchr(at, '.') : nullptr;
    if (!at || !rest) {
        std::snprintf(scrollerText.data(), scrollerText.size(), "%s", source);
        return;
    }
    char sentence[256];
    controlsSentence(sentence, sizeof sentence);
    at += std::strlen(CONTROLS_ANCHOR);
    // %.*s prints exactly at - source characters, the prefix up to and including the anchor,
    // without cutting the source string; snprintf truncates the whole result to 2047 characters.
    std::snprintf(scrollerText.data(), scrollerText.size(), "%.*s%s%s", int(at - source), source, sentence, rest);
}

}  // namespace

// A snapshot of nine binding values is compared with the one the text was written for. The rewrite
// is skipped only when scroller already points at scrollerText and nothing changed, so the first
// call, made while scroller is still null, always writes the text.
void refreshScroller()
{
    const int32_t bindings[9] = {UP_KEY,      DOWN_KEY, LEFT_KEY,   RIGHT_KEY,          JUMP_KEY,
                                 START_KEY,   cfgUp2Jump, JUMP_BUTTON, joystick ? 1 : 0};
    if (scroller == scrollerText.data() && !std::memcmp(bindings, scrollerBindings, sizeof bindings))
        return;
    std::memcpy(scrollerBindings, bindings, sizeof bindings);
    writeScroller();
    scroller = scrollerText.data();
    // scrollmax is taken again because the sentence length follows the key names; an index past
    // the new end goes back to 0.
    scrollmax = int32_t(std::strlen(scroller));
    if (scrollidx >= scrollmax)
        scrollidx = 0;
}

namespace {

void resetStart()
{
    setStart(16, 100, 0);
}

// The tempo before the boost is kept in savedTempo so that startLevel can put it back. A tempo of
// 125 becomes 125 * 3 / 2 = 187 with integer division.
void startBoost(Figure* fig)
{
    fig->boostTimer = BOOST_FRAMES;
    play.savedTempo = MP_GetTempo(music);
    MP_SetTempo(music, play.savedTempo * 3 / 2);
    fig->walkSpeed = 4;
}

void worldUpdate(Figure* fig)
{
    // Tile animations move first, then monsters, the boss and platforms, all before walk() moves
    // the hero. Result bit 1 starts a boost; bit 2 sets madeIt only when bit 1 is clear, so the
    // boost wins when both are set in one frame.
    const int32_t result = updateAnims();
    if (result & 1)
        startBoost(fig);
    else if (result & 2)
        fig->madeIt = 2;
    updateMonsters(fig);
    updateBoss(fig);
    updatePlatforms(fig);
}

// Starvation and breath, after the hero has moved.
void hungerAndBreath(Figure* fig)
{
    // Checking deathKind first keeps a hero who is already dying from being killed again each
    // frame while the energy stays at 0.
    if (play.energyLeft == 0 && fig->deathKind == 0) {
        if (fig->deathSoundChannel == -1)
            playSFX(SFX_TIMEUP);
        killFigure(fig, CAUSE_STARVED);
    }
    if (isWet(fig)) {
        // The short-circuit keeps the air from going below 0: at 0 nothing is decremented, and at
        // 1 the decrement reaches 0 and drowns the hero.
        if (play.airLeft == 0 || --play.airLeft == 0) {
            // Once drowning the hero stays in the water: the sound plays once.
            if (fig->deathKind == 0) {
                playSFX(SFX_DRAINED);
                killFigure(fig, CAUSE_DROWNED);
            }
        }
        // flagInWater makes the splash play once per dive and also shows the BREATH bar on the
        // HUD; a dry frame clears it.
        if (!play.flagInWater && isActive(fig)) {
            playSFX(SFX_INTOWATER);
            play.flagInWater = 1;
        }
    } else {
        if (play.airLeft <= FULL_AIR_REFILL)
            play.airLeft += 2;
        play.flagInWater = 0;
    }
}

// The start of the next level after one was won or chosen.
void nextLevel()
{
    // musicReload makes transition stop the track so that startLevel loads the new level's track.
    // Level LAST_LEVEL + 1 means the last level was won and leads to the finale; level 1 means a
    // new game and leads to the intro; any other level saves the game.
    play.musicReload = 1;
    if (play.level == LAST_LEVEL + 1)
        showFinale(&hero);
    else if (play.level == 1)
        drawGameIntro(&play.musicReload);
    else
        saveGame();
    resetStart();
}

// Between two level runs: 1 when the game ends here.
int32_t transition()
{
    // The module is stopped and nulled when a reload is due, and also on escape, so that no track
    // keeps playing after run() returns 1.
    if (play.musicReload) {
        stopMusic(music);
        music = nullptr;
    }
    waitWhileConfirming();
    if (play.escape) {
        if (music) {
            stopMusic(music);
            music = nullptr;
        }
        return 1;
    }
    return 0;
}

}  // namespace

void initVars()
{
    controls.jump = controls.left = controls.right = controls.up = controls.space = controls.crawl = 0;
    heading.last_left = heading.last_right = 0;
    play.escape = 0;
    play.paused = 0;
    camera.step = 0;
    play.cheatStruct = CheatStruct{};
    for (Anim& a : actors.aos)
        a.active = 0;
    for (Monster& m : actors.monst)
        m.active = 0;
    play.score = 0;
    play.lives = 3;
    play.level = 0;
    play.workflow = 0;
    play.hsRank = -1;
    resetScroller();
}

void initVars0(int32_t rank)
{
    play.hsRank = rank;
    // Unlike initVars, this keeps the cheats and actors. It clears the death message, the accident
    // picture and t2go, so a new game starts without the last overlays.
    play.lives = play.cheatStruct.sixLives ? 6 : 3;
    play.score = 0;
    play.level = 0;
    play.workflow = 0;
    resetScroller();
    play.messageString[0] = 0;
    play.pooAction = 0;
    play.t2go = 0;
}

int32_t levelTrack(int32_t lvl)
{
    // Four levels share a track: levels 1 to 4 give 1, levels 5 to 8 give 2, level 34 gives 9, and
    // the title (0) and the test map (-1) give 0.
    return lvl <= 0 ? 0 : (lvl - 1) / 4 + 1;
}

int32_t dropStartY(int32_t x, int32_t y)
{
    // Nothing holds below the map: a start above a pit drops from where it is.
    for (int32_t probe = y; probe + 16 <= 239; probe++)
        if (isSolidPos(x, probe + 16, 1))
            return probe;
    return y;
}

void startLevel(Figure* fig, int32_t testFlag)
{
    play.energyLeft = START_ENERGY;
    fillRect(screen, 0, 0, 320, 240, BLACK);
    play.drawBackground = 1;
    killMonsters();
    boss_Init();
    // The boss state is set after boss_Init has reset it.
    if (play.level == LAST_LEVEL)
        bossSetState(2);
    const bool named = !testFlag && play.level >= 0 && play.level <= LAST_LEVEL;
    loadLevel(named ? levelNames[size_t(play.level)] : nullptr);
    setBackground();
    if (play.level == 0) {
        // A hero who was dying when the player left must not haunt the title.
        fig->deathKind = 0;
        killFigure(fig, NO_FIGURE);
    } else {
        placeFigure(fig, levelMap.startx, dropStartY(levelMap.startx, levelMap.starty));
    }
    play.airLeft = START_AIR;
    // A reload fades in the level's track and clears savedTempo. Without a reload, a tempo kept by
    // a boost is restored on the module that is still playing.
    if (play.musicReload) {
        music = loadMusic(levelTrack(play.level));
        MP_FadeInMusic(music, -1, 300);
        play.musicReload = 0;
        play.savedTempo = 0;
    } else if (play.savedTempo) {
        MP_SetTempo(music, play.savedTempo);
    }
    play.paused = 0;
    // frameNo 0 starts the get-ready count over, and initFPS restarts the frame pacer for the new
    // level.
    play.frameNo = 0;
    initFPS();
}

int32_t levelFrame(Figure* fig)
{
    // On the title, an inactive hero never ends the run; on other levels, a run ends once
    // idleFrames runs out. Escape outranks every other ending.
    if (!fig->active) {
        fig->idleFrames--;
        if (fig->idleFrames <= 0 && play.level != 0)
            return play.escape ? RUN_ESCAPE : RUN_LIFE_LOST;
    }
    if (haveMadeit(fig))
        return play.escape ? RUN_ESCAPE : RUN_LEVEL_COMPLETE;
    if (play.escape)
        return RUN_ESCAPE;

    // During get-ready the devices are still read, but typed keys are thrown away, and the pause
    // menu is not opened.
    if (play.level != 0 && play.frameNo <= GET_READY_FRAMES) {
        // Nothing typed while the level gets ready counts.
        checkInput();
        controls.lastKey = 0;
        controls.lastKeyTyped = 0;
        if (play.paused)
            pauseMenuInput();
    } else {
        // Pausing is allowed only while the hero is alive and not dying. A skip chosen in the
        // pause menu becomes madeIt 3 on the hero, and the request is consumed.
        checkKey(play.level, fig->active && fig->deathKind == 0);
        if (play.cheatStruct.skipRequest) {
            fig->madeIt = 3;
            play.cheatStruct.skipRequest = 0;
        }
        if (play.paused) {
            pauseMenuInput();
        } else {
            worldUpdate(fig);
            if (fig->active) {
                walk(fig, controls.left, controls.right, controls.up, controls.jump, controls.crawl, camera.step, music,
                     play.savedTempo);
                hungerAndBreath(fig);
            } else if (play.level == 0) {
                if (titleMenuInput && titleMenuInput(fig, play.frameNo))
                    return play.escape ? RUN_ESCAPE : RUN_MENU_CHOICE;
            }
        }
    }

    const bool titleShown = play.level == 0 || titleOverLevel;
    // Title frames are drawn without presenting, so drawScreen neither flips nor paces them, and
    // titleMenuDraw draws its page over the scene.
    drawScreen(play.frameNo, fig, !titleShown);
    if (titleShown && titleMenuDraw)
        titleMenuDraw(play.frameNo);
    play.frameNo++;
    // t2go counts down once per drawn level frame; time2go is shown only while it is above 0.
    if (play.t2go > 0)
        play.t2go--;
    return RUN_ON;
}

// A completed test map is played again. On a lost last life, the test map sets level -1 again
// after gameOver, so it, not the title, follows. An escape from a played level returns to the
// title with a fresh score and clears escape, while an escape on the title stays set and ends the
// game. CONTINUE resumes after play.saved, and any other menu choice starts level 1.
int32_t endRun(int32_t end, Figure* fig, int32_t testFlag)
{
    switch (end) {
    case RUN_LEVEL_COMPLETE:
        showMadeIt(fig);
        play.skipLevel = 0;
        if (testFlag) {
            // The test map is played again, so a designer can try it once more.
            resetStart();
        } else {
            play.level++;
            nextLevel();
        }
        break;
    case RUN_LIFE_LOST:
        play.lives--;
        if (play.lives <= 0) {
            gameOver(fig, &play.frameNo);
            if (testFlag)
                play.level = -1;
        } else {
            play.messageString[0] = 0;
            play.pooAction = 0;
        }
        break;
    case RUN_ESCAPE:
        if (play.level > 0) {
            initVars0(-1);
            play.musicReload = 1;
            resetStart();
            play.escape = 0;
            controls.done = 0;
        }
        break;
    case RUN_MENU_CHOICE:
        if (play.workflow == MENU_EXIT) {
            play.escape = 1;
        } else if (play.workflow == MENU_CONTINUE) {
            play.level = play.saved + 1;
            nextLevel();
        } else {
            play.musicReload = 1;
            play.level = 1;
            drawGameIntro(&play.musicReload);
            resetStart();
        }
        break;
    default:
        break;
    }
    return transition();
}

// The hero, controls and scores are reset before the save is read. Each pass of the loop runs one
// level until levelFrame stops returning RUN_ON; the hook runs after every frame, and endRun
// returning 1 ends the game.
void run(int32_t testFlag)
{
    play.musicReload = 1;
    hero = Figure{};
    initVars();
    loadHiscores();
    loadSFX();
    freeLevelMap();
    play.saved = 0;
    if (testFlag)
        play.level = -1;
    else
        play.saved = loadGame();
    resetStart();
    if (play.escape)
        return;
    for (;;) {
        startLevel(&hero, testFlag);
        int32_t end = RUN_ON;
        while ((end = levelFrame(&hero)) == RUN_ON) {
            if (levelFrameHook)
                levelFrameHook();
        }
        if (endRun(end, &hero, testFlag))
            return;
    }
}
