// The logo splash. The studio picture wobbles around the screen centre, three
// times as fast vertically as horizontally; the logo slides in two pixels per
// drawn frame and the jingle starts when it comes to rest.
#include "app/ziboscreen.h"

#include "audio/modplayer.h"
#include "audio/sound.h"
#include "gfx/images.h"
#include "gfx/video.h"
#include "input/controls.h"

#include <array>
#include <cmath>

namespace {

constexpr int JINGLE_TRACK = 11;

SDL_Surface* zibo = nullptr;
SDL_Surface* logo = nullptr;
ModPlugFile* jingle = nullptr;
int j = 360;  // the logo's x
int dj = 0;   // animation phase, advances every frame
int gx = 0, gy = 0;
std::array<int, 512> tcos{};
std::array<int, 512> tsin{};

void fillTables()
{
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 512; i++) {
        tcos[size_t(i)] = int(1024.0 * std::cos(2.0 * pi * i / 512.0));
        tsin[size_t(i)] = int(1024.0 * std::sin(2.0 * pi * i / 512.0));
    }
}

int logoRestX()
{
    return (320 - logo->w) / 2;
}

}  // namespace

void ziboInit()
{
    fillTables();
    zibo = loadGFX("kz-zibo", 1, 255, 0, 255);
    logo = loadGFX("kz-logo", 1, 255, 0, 255);
    jingle = loadMusic(JINGLE_TRACK);
    fillRect(screen, 0, 0, 320, 240, BLACK);
    j = 360;
    dj = 0;
    gx = gy = 0;
    controls.lastMouse = 0;
}

void ziboRender(SDL_Surface* surface)
{
    fillRect(surface, gx, gy, zibo->w, zibo->h, BLACK);
    fillRect(surface, j, 180 - logo->h, logo->w, logo->h, BLACK);
    gx = 160 - zibo->w / 2 + (tcos[size_t(dj % 512)] >> 7);
    gy = 100 - zibo->h / 2 + (tsin[size_t((3 * dj) % 512)] >> 7);
    blitImage(zibo, gx, gy, surface);
    int c = logoRestX();
    if (j > c) {
        j -= 2;
        if (j == c && jingle)
            MP_PlayMusic(jingle, 1);
    }
    blitImage(logo, j, 180 - logo->h, surface);
}

int ziboUpdate()
{
    if (j <= logoRestX()) {
        if (controls.lastKeyTyped == KEY_START || controls.lastKeyTyped == KEY_JUMP || controls.lastMouse
            || (jingle && !MP_PlayingMusic()))
            return 1;
    }
    dj++;
    return 0;
}

void ziboShutdown()
{
    freeSurface(zibo);
    freeSurface(logo);
    zibo = logo = nullptr;
    if (jingle) {
        stopMusic(jingle);
        jingle = nullptr;
    }
}
