// The monsters' frame: sideways moves that turn at walls and ledges, gravity,
// each type's own behaviour, and the contact with the hero (stomps and bites).
#include "actors/monsters.h"

#include "actors/actors.h"
#include "audio/sound.h"
#include "figure/death.h"
#include "figure/pickups.h"
#include "resources/levelfile.h"
#include "world/collision.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"
#include "world/sinuswave.h"

#include <cstdlib>

namespace {

constexpr int32_t STOMP_SCORE = 20;

int32_t mapWidth()
{
    return levelMap.mapLength * 16;
}

// Monsters stand on and bump into solid cells and codes above 239 only;
// ladders and lethal tiles let them through. Nothing outside the map blocks.
bool blocks(int32_t x, int32_t y)
{
    if (x < 0 || x >= mapWidth() || y < 0 || y > 239)
        return false;
    return isSolidBlock(levelMap.mapData[(x >> 4) * MAP_ROWS + (y >> 4)].code, 0) != 0;
}

void reverse(Monster* m)
{
    m->dx = -m->dx;
}

// 1 when the way ahead is free of walls at the monster's line; reverses it otherwise.
bool wallTest(Monster* m, int32_t line)
{
    const int32_t probe = m->dx < 0 ? m->x + m->dx : m->x + 16;
    bool wall = probe < 0 || probe >= mapWidth();
    if (!wall && line <= 239 && blocks(probe, line))
        wall = true;
    if (!wall && line <= 224 && blocks(probe, line + 15))
        wall = true;
    if (wall)
        reverse(m);
    return !wall;
}

// Moves on while the ground goes on; turns back where it ends. Only looked at
// when the monster stands on a cell boundary.
void ledgeMove(Monster* m, int32_t line)
{
    if ((m->x & 15) == 0) {
        const int32_t probe = m->dx < 0 ? m->x - 1 : m->x + 16;
        const bool outside = probe < 0 || probe >= mapWidth();
        if (!outside && (line > 223 || !blocks(probe, line + 16))) {
            reverse(m);
            return;
        }
    }
    m->x += m->dx;
}

// Returns true when the monster moved or turned this frame.
bool moveSideways(Monster* m)
{
    const int32_t line = m->type == MONSTER_BOBBER ? m->baseY : m->y;
    if (m->dx == 0 || (line & 15) != 0)
        return false;
    switch (m->type) {
    case MONSTER_CHICKEN:
        m->x += m->dx;
        break;
    case MONSTER_BIG_CHICKEN:
        ledgeMove(m, line);
        break;
    case MONSTER_BAT:
    case MONSTER_SQUASHED_BAT:
    case MONSTER_GLIDER:
    case MONSTER_CHICK:
        if (wallTest(m, line))
            m->x += m->dx;
        break;
    default:
        if (wallTest(m, line))
            ledgeMove(m, line);
        break;
    }
    return true;
}

bool hasGravity(int32_t type)
{
    return type == MONSTER_BLOBBA || type == MONSTER_WALKER || type == MONSTER_BRUTE || type == MONSTER_CHICK;
}

// A walking brute steps over a hole one cell wide: the cell ahead at its own
// height is free and there is ground beyond.
bool bruteBridges(const Monster* m, int32_t x)
{
    if (m->dx == 0 || (x & 15) != 0 || (m->y & 15) != 0)
        return false;
    int32_t probe;
    if (m->dx < 0) {
        if (x <= 0)
            return false;
        probe = x - 1;
    } else {
        probe = x + 16;
        if (probe >= mapWidth())
            return false;
    }
    return isSolidPos(probe, m->y, 0) == 0 && isSolidPos(probe, m->y + 16, 0) == 1;
}

// Gravity is tested where the monster stood when the frame began.
void fall(Monster* m, int32_t x)
{
    const int32_t width = mapWidth();
    const int32_t feet = m->y + 16;
    const bool stands = x < 0 || x >= width || blocks(x, feet) || x + 15 >= width || blocks(x + 15, feet) ||
                        (m->type == MONSTER_BRUTE && bruteBridges(m, x));
    if (stands) {
        m->y &= ~15;
        m->fallSpeed = 3;
    } else {
        m->y += m->fallSpeed / 3;
        m->fallSpeed++;
    }
}

void glide(Monster* m)
{
    const int32_t speed = (sinusWave[size_t(m->ticks & 127)] >> 5) + 1;
    m->dx = m->dx < 0 ? -speed : speed;
}

void watchForHero(Monster* m, const Figure* fig)
{
    // A hero on the right gives a negative distance: the chicken runs at once.
    const int32_t d = m->x - fig->x;
    if (d <= 112) {
        if (m->mode == CHICKEN_IDLE) {
            m->ticks = 0;
            m->mode = CHICKEN_ALERTED;
            if (d <= 48)
                chickenEscape(m);
        } else if (d <= 48 && m->mode != CHICKEN_ESCAPING) {
            chickenEscape(m);
        }
    }
    if (m->dx != 0 && m->x > camera.step + 320)
        m->active = 0;
}

// The hopper counts two per frame: a 63-frame leap, then a 17-frame rest.
void hop(Monster* m, int32_t t0, const Figure* fig)
{
    const int32_t c = t0 + 2;
    m->ticks = c & 255;
    m->mode = fig->x > m->x ? -1 : (fig->x < m->x ? 1 : 0);
    const int32_t p = c & 127;
    if ((c & 128) == 0) {
        if (p < 3 || p > 124) {
            m->y = m->baseY;
            m->pose = 0;
        } else if (p >= 8 && p <= 119) {
            m->pose = 2;
            m->y = m->baseY + 6 - sinusWave[size_t(p)];
        } else {
            m->pose = 1;
        }
    } else if (p > 30) {
        m->y = m->baseY;
        m->ticks = 0;
    }
}

void chickDecides(Monster* m, const Figure* fig)
{
    if (m->mode <= m->ticks) {
        if ((std::rand() & 31) <= 6)
            m->dx = fig->x < m->x ? -1 : 1;
        m->ticks = 0;
        m->mode = (std::rand() & 63) + 25;
    }
    if (--m->extra == 0)
        m->active = 0;
}

void flash(Monster* m)
{
    play.drawBackground = 1 - play.drawBackground;
    m->pose = 1 - m->pose;
}

// The big chicken's show: it walks, stops, grows and shrinks with the scene
// flashing dark red, and walks on big.
void bigChickenShow(Monster* m, int32_t t0)
{
    if (m->x > levelMap.endx) {
        m->dx = 0;
        m->pose = 1;
        return;
    }
    const int32_t v = t0 - 69;
    if (v <= 0)
        return;
    if (v <= 10) {
        m->dx = 2;
    } else if (v <= 47) {
        m->dx = 2;
        if (v == 21)
            playSFX(SFX_EXPLODE);
        else if ((v & 31) == 0)
            flash(m);
    } else if (v <= 79) {
        m->dx = 0;
        if ((v & 15) == 0)
            flash(m);
    } else if (v <= 100) {
        m->dx = 2;
        if ((v & 7) == 0)
            flash(m);
    } else if (v <= 127) {
        if ((v & 3) == 0)
            flash(m);
    } else {
        play.drawBackground = 1;
        m->pose = 2;
    }
}

void behave(Monster* m, int32_t t0, const Figure* fig)
{
    switch (m->type) {
    case MONSTER_GLIDER: glide(m); break;
    case MONSTER_CHICKEN: watchForHero(m, fig); break;
    case MONSTER_HOPPER: hop(m, t0, fig); break;
    case MONSTER_BOBBER: m->y = m->baseY - (sinusWave[size_t(m->ticks & 127)] >> 2); break;
    case MONSTER_CHICK: chickDecides(m, fig); break;
    case MONSTER_BIG_CHICKEN: bigChickenShow(m, t0); break;
    default: break;
    }
}

void stomp(Monster* m, Figure* fig)
{
    // The chicken is stompable but nothing happens to it: the hero only hops off.
    if (m->type != MONSTER_CHICKEN)
        playSFX(SFX_GRUMOKKILLS);
    switch (m->type) {
    case MONSTER_BLOBBA:
        m->dx = 0;
        m->ticks = 0;
        addScore(STOMP_SCORE);
        break;
    case MONSTER_BAT:
        m->type = MONSTER_SQUASHED_BAT;
        m->dx = 0;
        m->ticks = 0;
        addScore(STOMP_SCORE);
        break;
    case MONSTER_BRUTE:
        // Stunned, not killed: the points come with the first stomp only.
        m->extra++;
        m->mode = m->dx;
        m->ticks = 0;
        m->dx = 0;
        if (m->extra == 1)
            addScore(STOMP_SCORE);
        break;
    case MONSTER_CHICK:
        m->mode = m->dx;
        m->ticks = 0;
        m->dx = 0;
        m->active = 0;
        break;
    default:
        break;
    }
    fig->bounce = 1;
}

void bite(const Monster* m, Figure* fig)
{
    const int32_t damage = (m->type == MONSTER_BAT || m->type == MONSTER_BRUTE) ? STRONG_DAMAGE : WEAK_DAMAGE;
    fig->hurtTimer = 100;
    if (play.energyLeft <= damage) {
        // The starvation test after the hero's move ends the life; this sound announces it.
        play.energyLeft = 0;
        fig->deathSoundChannel = playSFX(SFX_KILLEDBYENEMY);
    } else {
        play.energyLeft -= damage;
        playSFX(SFX_INJURE);
    }
}

void touch(Monster* m, Figure* fig)
{
    if (!fig->active || fig->deathKind != 0 || fig->specialState == 2)
        return;
    if (m->dx == 0 && m->type != MONSTER_HOPPER)
        return;
    const int32_t fx = fig->x, fy = fig->y;
    if (fx >= m->x - 15 && fx <= m->x + 16 && fy >= m->y - 15 && fy <= m->y - 1 && fig->vy > 7 &&
        m->stompable) {
        stomp(m, fig);
        return;
    }
    if (fig->hurtTimer == 0 && fig->boostTimer == 0 && fx >= m->x - 12 && fx <= m->x + 13 &&
        fy >= m->y - 9 && fy <= m->y + 10)
        bite(m, fig);
}

void aftermath(Monster* m)
{
    if (m->ticks > 225) {
        if (m->type == MONSTER_BRUTE && m->dx == 0)
            m->dx = -m->mode;
        else if (m->type == MONSTER_SQUASHED_BAT)
            m->active = 0;
    } else if (m->ticks > 11 && m->type == MONSTER_SQUASHED_BAT) {
        m->active = 0;
    }
}

}  // namespace

void setMonster(Monster* m, int32_t x, int32_t y, int32_t type)
{
    m->type = type;
    m->y = m->baseY = y;
    m->x = x;
    m->active = 1;
    m->dx = -1;
    m->fallSpeed = m->ticks = m->extra = 0;
    switch (type) {
    case MONSTER_BLOBBA:
    case MONSTER_BAT:
        m->stompable = 1;
        break;
    case MONSTER_BRUTE:
        m->dx = -2;
        m->mode = -2;
        m->stompable = 1;
        break;
    case MONSTER_CHICKEN:
        m->mode = CHICKEN_IDLE;
        m->dx = 0;
        m->stompable = 1;
        break;
    case MONSTER_HOPPER:
        m->dx = 0;
        m->stompable = 0;
        m->ticks = -1;
        break;
    case MONSTER_CHICK:
        m->stompable = 1;
        m->extra = (std::rand() & 1023) + 255;
        m->mode = (std::rand() & 63) + 25;
        break;
    case MONSTER_BIG_CHICKEN:
        m->dx = 0;
        m->pose = 0;
        m->stompable = 0;
        break;
    default:
        m->stompable = 0;
        break;
    }
}

int32_t startMonster(int32_t x, int32_t y, int32_t type)
{
    for (Monster& m : actors.monst) {
        if (!m.active) {
            setMonster(&m, x, y, type);
            return 1;
        }
    }
    return 0;
}

void killMonster(Monster* m)
{
    m->active = 0;
}

void chickenEscape(Monster* m)
{
    m->mode = CHICKEN_ESCAPING;
    m->dx = 3;
    m->ticks = 0;
    m->y = m->baseY;
    playSFX(SFX_ZUDIZAESCAPE);
}

void chickenOnDrawnFrame(Monster* m)
{
    if (m->type != MONSTER_CHICKEN)
        return;
    // These test exact frame counts, so a frame the pacer does not draw misses them.
    const int32_t t = m->ticks;
    if (m->mode == CHICKEN_IDLE) {
        if (t == 100 && m->y == m->baseY) {
            m->y = m->baseY - 1;
            m->ticks = 0;
        } else if (t == 5 && m->y != m->baseY) {
            m->y = m->baseY;
            m->ticks = 0;
        }
    } else if (m->mode == CHICKEN_ALERTED && t > 84) {
        chickenEscape(m);
    }
}

void chickensOnDrawnFrame()
{
    for (Monster& m : actors.monst)
        if (m.active)
            chickenOnDrawnFrame(&m);
}

void updateMonster(Monster* m, Figure* fig)
{
    const int32_t t0 = m->ticks;
    const int32_t x0 = m->x;
    m->ticks = t0 + 1;
    const bool moved = moveSideways(m);
    // A flattened blobba lies for 120 frames.
    if (m->type == MONSTER_BLOBBA && !moved && m->ticks == 120)
        m->active = 0;
    if (hasGravity(m->type))
        fall(m, x0);
    behave(m, t0, fig);
    if (m->active)
        touch(m, fig);
    aftermath(m);
    if (m->x + 250 < camera.step || m->y > 248)
        m->active = 0;
}

void updateMonsters(Figure* fig)
{
    for (Monster& m : actors.monst)
        if (m.active)
            updateMonster(&m, fig);
}
