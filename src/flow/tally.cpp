// The level-complete tally. Its logic (tallyBonuses, tallyFrame) only reads
// and writes the game state; showMadeIt adds the scene, the texts and pacing.
#include "flow/tally.h"

#include "audio/modplayer.h"
#include "audio/sound.h"
#include "figure/pickups.h"
#include "flow/drawscreen.h"
#include "flow/gamestate.h"
#include "flow/screenwait.h"
#include "gfx/fonts.h"
#include "gfx/fpshelper.h"
#include "gfx/images.h"
#include "gfx/video.h"
#include "input/controls.h"
#include "resources/messages.h"
#include "world/playstate.h"

#include <cstdio>

namespace {

// Over the level's last scene, frames TALLY_FIRST to TALLY_LAST add each bonus from tallyBonuses
// on its own frame through tallyFrame, while drawTally shows its line from that frame on. Escape
// ends the count early, with tallyRest adding what was still due; otherwise the screen then waits
// for any input. A skipped level gets neither.
constexpr int32_t ENERGY_PER_POINT = 744;  // a full reserve of 148800 gives 200
constexpr int32_t POINTS_PER_LIFE = 20;
constexpr int32_t MOST_COUNTED_LIVES = 9;
constexpr int32_t MANY_LIVES_BONUS = 199;
constexpr int32_t WARP_POINTS = 100;
constexpr int32_t WARPED = 2;
constexpr int32_t SKIPPED = 3;
constexpr int32_t TRACK_LEVEL_COMPLETE = 10;
constexpr int32_t LINE_SIZE = 64;
constexpr int ACKNOWLEDGE_Y = 202;  // between the footer (to 195) and the HUD labels (from 216)

struct TallyText {
    char lines[3][LINE_SIZE];  // FOOD BONUS, LIFE BONUS, WARP BONUS
    char next[LINE_SIZE];      // TRY LEVEL nn NEXT
};

void formatTally(const TallyBonus* bonus, TallyText* text)
{
    const int32_t values[3] = {bonus->food, bonus->life, bonus->warp};
    const int32_t names[3] = {71, 72, 75};
    for (int i = 0; i < 3; i++)
        std::snprintf(text->lines[i], LINE_SIZE, "%s: %04d", msg(names[i]), values[i]);
    std::snprintf(text->next, LINE_SIZE, msg(81), play.level + 1);
}

void drawFooter(const TallyText* text)
{
    // Levels 1 to 32 name the next level; level 33 has its own two lines; any other level draws no
    // footer.
    if (play.level >= 1 && play.level <= 32) {
        drawTextCenterAt(screen, msg(80), 160, fontbig);
        drawTextCenterAt(screen, text->next, 180, fontbig);
    } else if (play.level == 33) {
        drawTextCenterAt(screen, msg(82), 160, fontbig);
        drawTextCenterAt(screen, msg(83), 180, fontbig);
    }
}

// On the boss level the background blinks every 16 frames until the life bonus.
void blinkBackground(const Figure* fig, int32_t t)
{
    if (play.level == LAST_LEVEL && fig->madeIt != WARPED)
        play.drawBackground = t < TALLY_LIFE_AT ? (t >> 4) & 1 : 1;
}

void drawTally(const Figure* fig, const TallyText* text, int32_t t)
{
    darken();
    drawTextCenterAt(screen, msg(tallyTitle(play.level, fig->madeIt)), 60, fontbig);
    if (t >= TALLY_FOOD_AT)
        drawTextCenterAt(screen, text->lines[0], 90, fontbig);
    if (t >= TALLY_LIFE_AT)
        drawTextCenterAt(screen, text->lines[1], 110, fontbig);
    if (t >= TALLY_WARP_AT && play.level <= 32)
        drawTextCenterAt(screen, text->lines[2], 130, fontbig);
    drawFooter(text);
    blinkBackground(fig, t);
}

}  // namespace

void tallyBonuses(const Figure* fig, TallyBonus* bonus)
{
    bonus->food = play.energyLeft / ENERGY_PER_POINT;
    // Lives up to 9 give 20 each, at most 180; ten or more give a flat 199.
    bonus->life = play.lives <= MOST_COUNTED_LIVES ? play.lives * POINTS_PER_LIFE : MANY_LIVES_BONUS;
    bonus->warp = fig->madeIt == WARPED ? WARP_POINTS : 0;
}

void tallyRest(const TallyBonus* bonus, int32_t t)
{
    // A bonus whose frame equals t was already added by tallyFrame, so the strict comparisons keep
    // it from counting twice: an escape at TALLY_LIFE_AT adds only bonuses with later frames.
    if (t < TALLY_FOOD_AT)
        addBonus(bonus->food);
    if (t < TALLY_LIFE_AT)
        addBonus(bonus->life);
    if (t < TALLY_WARP_AT)
        addBonus(bonus->warp);
}

int32_t tallyAcknowledged()
{
    // Unlike the finale, lastJButton >= 0 lets button 0 count too, and controls.done (Escape) also
    // acknowledges.
    return controls.lastKey != 0 || controls.lastMouse != 0 || controls.lastKeySym != 0 ||
           controls.lastJButton >= 0 || controls.done;
}

void addBonus(int32_t bonus)
{
    // A score at the cap gains nothing; otherwise it is clamped, so MAX_SCORE - 50 plus 200 ends
    // at MAX_SCORE.
    if (play.score > MAX_SCORE - 1)
        return;
    play.score += bonus;
    if (play.score > MAX_SCORE)
        play.score = MAX_SCORE;
}

void tallyFrame(const TallyBonus* bonus, int32_t t)
{
    play.skipLevel = 0;
    // Inputs read this frame are discarded, so during the count only Escape, through
    // controls.done, ends the tally.
    controls.lastKey = 0;
    controls.lastKeyTyped = 0;
    controls.lastMouse = 0;
    if (t == TALLY_FOOD_AT)
        addBonus(bonus->food);
    else if (t == TALLY_LIFE_AT)
        addBonus(bonus->life);
    else if (t == TALLY_WARP_AT)
        addBonus(bonus->warp);
}

int32_t tallyTitle(int32_t lvl, int32_t madeIt)
{
    if (madeIt == WARPED)
        return 73;
    if (lvl == LAST_LEVEL)
        return 79;
    if (lvl == LAST_LEVEL - 1)
        return 78;
    return 77;
}

void showMadeIt(Figure* fig)
{
    TallyBonus bonus;
    TallyText text;
    tallyBonuses(fig, &bonus);
    formatTally(&bonus, &text);

    stopMusic(music);
    music = loadMusic(TRACK_LEVEL_COMPLETE);
    MP_PlayMusic(music, 0);

    fig->active = 0;
    initFPS();
    // A skipped level still switches the music but adds no bonus and draws nothing.
    if (fig->madeIt == SKIPPED) {
        fig->active = 1;
        return;
    }

    for (int32_t t = TALLY_FIRST; t <= TALLY_LAST; t++) {
        checkInput();
        tallyFrame(&bonus, t);
        if (controls.done) {
            // Escape ends the tally at once, but never throws its points away.
            tallyRest(&bonus, t);
            controls.done = 0;
            play.escape = 0;
            dropClick();
            fig->active = 1;
            return;
        }
        drawScreen(t, fig, 0);
        // Frames the pacer drops still run the tally logic and keep pace, just without the overlay
        // and flip.
        if (skipFrame) {
            controlFPS();
            continue;
        }
        drawTally(fig, &text, t);
        flipScreen();
        controlFPS();
    }

    // Any key or button ends the wait, as the text says; so does a bound
    // control still held from the level.
    controls.lastKeySym = 0;
    controls.lastJButton = -1;
    while (!tallyAcknowledged()) {
        // The scene is not redrawn while waiting, so the prompt is drawn over the last tally frame
        // each turn.
        drawTextCenterAt(screen, msg(104), ACKNOWLEDGE_Y, font);
        flipScreen();
        checkInput();
        controlFPS();
    }
    controls.done = 0;
    play.escape = 0;
    dropClick();
    fig->active = 1;
}
