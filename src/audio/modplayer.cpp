// The module player (placeholder until the player lands).
#include "audio/modplayer.h"

#include <SDL_mixer.h>

std::atomic<ModPlugFile*> mp_music{nullptr};
std::atomic<int32_t> mpLoops{0};
std::atomic<int32_t> mp_volume{128};
std::atomic<int32_t> mp_fade{128};
std::atomic<int32_t> mp_delta{0};
int32_t mpFlags = 3, mpChannels = 1, mpFrequency = 0, mpResamplingMode = 1;
int32_t mpReverbDepth = 0, mpReverbDelay = 0, mpBassAmount = 0, mpBassRange = 0;
int32_t mpSurroundDepth = 0, mpSurroundDelay = 0;

int MP_OpenAudio(int frequency, uint16_t format, int channels, int chunk)
{
    mpFrequency = frequency;
    mpChannels = channels;
    return Mix_OpenAudio(frequency, format, channels, chunk);
}
void MP_ApplySettings() {}
void MP_PlayMusic(ModPlugFile*, int) {}
void MP_FadeInMusic(ModPlugFile*, int, int) {}
void MP_VolumeMusic(int volume)
{
    mp_volume = volume;
    mp_fade = volume;
}
int MP_PlayingMusic()
{
    return mp_music.load() != nullptr;
}
int MP_GetTempo(ModPlugFile*)
{
    return 0;
}
void MP_SetTempo(ModPlugFile*, int) {}
void MP_HookMusic(void*, uint8_t*, int) {}
