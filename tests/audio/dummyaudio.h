// Opens SDL's dummy audio device for a test, whatever the environment says,
// so that a machine without a sound card runs the same tests.
#pragma once

#include "audio/modplayer.h"

#include <SDL.h>
#include "audio/mixer.h"

#include <cstdlib>

// Returns true when the device is open; close it with closeDummyAudio.
inline bool openDummyAudio()
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO) < 0)
        return false;
    return MP_OpenAudio(44100, AUDIO_S16LSB, 2, 1024) == 0;
}

inline void closeDummyAudio()
{
    mixerClose();
    SDL_Quit();
}
