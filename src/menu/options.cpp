// The options page. A changed volume is heard at once; the file is written
// only by BACK TO MENU after a change, so Escape keeps the new values for
// this run alone.
#include "menu/options.h"

#include "audio/modplayer.h"
#include "audio/sound.h"
#include "audio/volumes.h"
#include "flow/gamestate.h"
#include "gfx/fonts.h"
#include "gfx/images.h"
#include "gfx/video.h"
#include "input/keyhelper.h"
#include "menu/keyconfig.h"
#include "menu/mainmenu.h"
#include "persist/config.h"
#include "persist/hiscores.h"
#include "resources/messages.h"
#include "world/playstate.h"

#include <cstdio>

int32_t cfgIndex = 0;
int32_t cfgCount = 0;
int32_t cfgChanged = 0;
int32_t cfgStatus = 0;
int32_t cfgHeldMoved = 0;
int32_t curMusic = 0;

namespace {

constexpr int32_t LINES_TOP = 110;
constexpr int32_t LINE_HEIGHT = 10;
constexpr int32_t LABEL_X = 24;
constexpr int32_t VALUE_X = 160;
constexpr int32_t CURSOR_X = 14;
// Clicks at x 159 or less step a value down, and clicks from x 160, where the values start, step
// it up.
constexpr int32_t LEFT_HALF_LAST_X = 159;
constexpr int32_t VOLUME_STEP = 5;
// The sound check cycles through tracks 0..9.
constexpr int32_t NUM_TITLED_TRACKS = 10;

// The percentage is what the page shows and the file keeps; the mixer value is what the player
// gets. Both must change together.
void setMusicVolume(int32_t percent)
{
    _mus_volume_100_ = percent;
    _mus_volume_ = volumeToMixer(percent);
    MP_VolumeMusic(_mus_volume_);
}

void setEffectVolume(int32_t percent)
{
    _sfx_volume_100_ = percent;
    _sfx_volume_ = volumeToMixer(percent);
    setSFXVolume(_sfx_volume_);
}

// Also resets the hiscores. cfgChanged makes BACK TO MENU write the defaults to the file.
void resetToDefault()
{
    cfgUp2Jump = 0;
    resetDefaultControls();
    resetHiscores();
    setMusicVolume(DEFAULT_MUSIC_VOLUME);
    setEffectVolume(DEFAULT_SFX_VOLUME);
    cfgChanged = 1;
    cfgCount = OPTION_DELAY;
    playSFX(SFX_PRESSSTART);
}

void backToMenu()
{
    // Returns to the title with OPTIONS selected.
    play.workflow = TITLE_OPTIONS;
    if (cfgChanged)
        dumpConfig();
    playSFX(SFX_PRESSSTART);
}

void actOnLine()
{
    switch (cfgIndex) {
    case LINE_KEYS:
    case LINE_PAD:
        startConfig();
        break;
    case LINE_RESET:
        resetToDefault();
        break;
    case LINE_BACK:
        backToMenu();
        break;
    default:
        break;
    }
}

// LEFT or RIGHT on the cursor line.
void changeValue(int32_t direction)
{
    switch (cfgIndex) {
    case LINE_MUSIC:
        setMusicVolume(stepVolume(_mus_volume_100_, direction));
        cfgChanged = 1;
        cfgCount = OPTION_DELAY;
        break;
    case LINE_SFX:
        setEffectVolume(stepVolume(_sfx_volume_100_, direction));
        // The effect is played at the new volume so the level can be judged.
        playSFX(SFX_KLONK);
        cfgChanged = 1;
        cfgCount = OPTION_DELAY;
        break;
    case LINE_UP2JUMP:
        cfgUp2Jump = !cfgUp2Jump;
        cfgChanged = 1;
        cfgCount = OPTION_DELAY;
        break;
    // The track choice never sets cfgChanged: curMusic is not part of the saved configuration.
    case LINE_SOUNDCHECK:
        // Adding 10 before the modulo keeps the result non-negative: (0 − 1 + 10) % 10 = 9.
        curMusic = (curMusic + direction + NUM_TITLED_TRACKS) % NUM_TITLED_TRACKS;
        cfgCount = OPTION_DELAY;
        stopMusic(music);
        music = loadMusic(curMusic);
        MP_PlayMusic(music, -1);
        break;
    default:
        break;
    }
}

void moveCursor(int32_t delta)
{
    cfgIndex = (cfgIndex + delta + NUM_OPTION_LINES) % NUM_OPTION_LINES;
    cfgCount = OPTION_DELAY;
    playSFX(SFX_SELECTMENU);
}

// Numbers are written into the caller's buffer, so the pointer is good only while that buffer
// lives. RESET and BACK return null and show no value.
const char* lineValue(int32_t line, char* buffer, int size)
{
    switch (line) {
    case LINE_KEYS:
        return msg(26);
    case LINE_PAD:
        return msg(joystick ? 26 : 27);
    case LINE_MUSIC:
        std::snprintf(buffer, size_t(size), "%d", _mus_volume_100_);
        return buffer;
    case LINE_SFX:
        std::snprintf(buffer, size_t(size), "%d", _sfx_volume_100_);
        return buffer;
    case LINE_UP2JUMP:
        return msg(cfgUp2Jump ? 58 : 59);
    case LINE_SOUNDCHECK:
        return getMusicTitle(curMusic);
    default:
        return nullptr;
    }
}

void drawPrompt()
{
    drawTextCenterAt(screen, msg(configPrompt()), 124, font);
    if (cfgUsed)
        drawTextCenterAt(screen, msg(63), 140, font);
    if (cfgIndex == LINE_KEYS) {
        char text[64];
        // Only the keys pass shows the countdown. msg(105) is the format and gets the rounded-up
        // seconds.
        std::snprintf(text, sizeof text, msg(105), timeoutSeconds());
        drawTextCenterAt(screen, text, 156, font);
    }
}

void drawLines()
{
    // Message numbers of the eight labels in line order.
    const int32_t labels[NUM_OPTION_LINES] = {28, 36, 40, 41, 57, 60, 61, 62};
    for (int32_t line = 0; line < NUM_OPTION_LINES; line++) {
        const int32_t y = LINES_TOP + line * LINE_HEIGHT;
        if (line == cfgIndex)
            drawTextAt(screen, ">", CURSOR_X, y, font);
        drawTextAt(screen, msg(labels[line]), LABEL_X, y, font);
        char buffer[16];
        if (const char* value = lineValue(line, buffer, sizeof buffer))
            drawTextAt(screen, value, VALUE_X, y, font);
    }
}

}  // namespace

void openOptions()
{
    play.workflow = TITLE_OPTIONS_PAGE;
    controls.lastMouse = 0;
    cfgIndex = 0;
    cfgStatus = 0;
    cfgCount = 0;
    cfgChanged = 0;
    cfgHeldMoved = 0;
}

// Clamped after the step: 98 up gives 103, which becomes 100; 3 down gives −2, which becomes 0.
int32_t stepVolume(int32_t percent, int32_t direction)
{
    const int32_t next = percent + (direction > 0 ? VOLUME_STEP : -VOLUME_STEP);
    return next > 100 ? 100 : (next < 0 ? 0 : next);
}

void optionsMouse()
{
    if (cfgStatus) {
        // A click cannot switch between keys and pad in the middle of a pass.
        controls.lastmx = controls.lastmy = -1;
        return;
    }
    const int32_t x = controls.lastmx;
    const int32_t line = checkMouseLine(LINES_TOP, NUM_OPTION_LINES * LINE_HEIGHT, LINE_HEIGHT);
    if (line <= 0)
        return;
    if (line - 1 != cfgIndex)
        cfgIndex = line - 1;
    else if (cfgIndex >= LINE_RESET)
        controls.lastKeyTyped = KEY_JUMP;
    else
        controls.lastKeyTyped = x <= LEFT_HALF_LAST_X ? KEY_LEFT : KEY_RIGHT;
}

void optionsInput()
{
    // Leaves without dumpConfig, so changes stay in memory only.
    if (play.escape) {
        waitKeyUp();
        play.escape = 0;
        controls.done = 0;
        play.workflow = TITLE_OPTIONS;
        return;
    }
    const int32_t kt = controls.lastKeyTyped;
    if (kt == KEY_JUMP || kt == KEY_START) {
        // The confirm key must be up before the line acts, so it is not read again as a new press.
        waitKeyUp();
        actOnLine();
        return;
    }
    // The release of a direction that already acted while held is not a
    // press of its own: one press moves once, however long it is held.
    const int32_t releasedAfterActing = kt & cfgHeldMoved;
    // Directions no longer held lose their bit here, before the delay check, so a release during
    // the delay still clears it. Example: UP held past the delay moves the cursor and sets its
    // bit. On release, kt is KEY_UP with the bit set, so nothing moves again.
    cfgHeldMoved &= controls.lastKey;
    if (cfgCount > 0) {
        cfgCount--;
        return;
    }
    // A held direction repeats once the delay has run out.
    auto wanted = [kt, releasedAfterActing](int32_t bit) {
        if (controls.lastKey & bit) {
            cfgHeldMoved |= bit;
            return true;
        }
        return kt == bit && !(releasedAfterActing & bit);
    };
    // The checks run in the order UP, DOWN, RIGHT, LEFT, and at most one acts per frame.
    if (wanted(KEY_UP))
        moveCursor(-1);
    else if (wanted(KEY_DOWN))
        moveCursor(1);
    else if (wanted(KEY_RIGHT))
        changeValue(1);
    else if (wanted(KEY_LEFT))
        changeValue(-1);
}

void drawOptionsPage()
{
    darken();
    drawTextCenterAt(screen, msg(25), 64, fontbig);
    drawTextCenterAt(screen, VERSION_TEXT, 208, fontbig);
    // During a pass the prompt replaces the lines.
    if (cfgStatus)
        drawPrompt();
    else
        drawLines();
}
