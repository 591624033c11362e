// The module player: libmodplug renders tracker modules into the mixer's music
// hook. The hook fades a module in one master-volume step per audio buffer,
// rewinds it at its end while plays remain, and unhooks itself after the last.
#include "audio/modplayer.h"

#include "audio/mixer.h"

#include <SDL.h>
#include <libmodplug/modplug.h>

#include <cstring>

std::atomic<ModPlugFile*> mp_music{nullptr};
std::atomic<int32_t> mpLoops{0};
std::atomic<int32_t> mp_volume{128};
std::atomic<int32_t> mp_fade{128};
std::atomic<int32_t> mp_delta{0};

int32_t mpFlags = MODPLUG_ENABLE_OVERSAMPLING | MODPLUG_ENABLE_NOISE_REDUCTION;
int32_t mpChannels = 1;
int32_t mpFrequency = 0;
int32_t mpResamplingMode = MODPLUG_RESAMPLE_LINEAR;
int32_t mpReverbDepth = 0;
int32_t mpReverbDelay = 0;
int32_t mpBassAmount = 0;
int32_t mpBassRange = 0;
int32_t mpSurroundDepth = 0;
int32_t mpSurroundDelay = 0;

int MP_OpenAudio(int frequency, uint16_t format, int channels, int chunk)
{
    // The mixer adds 16-bit stereo samples; SDL converts them for the card.
    if (format != AUDIO_S16LSB || channels != 2) {
        SDL_SetError("the mixer plays 16-bit little-endian stereo only");
        return -1;
    }
    // Music renders at exactly the rate and channels asked for: SDL converts
    // to the device's, so nothing plays off speed.
    mpFrequency = frequency;
    mpChannels = channels;
    return mixerOpen(frequency, chunk);
}

void MP_ApplySettings()
{
    ModPlug_Settings s;
    ModPlug_GetSettings(&s);
    s.mFlags = mpFlags;
    s.mChannels = mpChannels;
    s.mBits = 16;
    if (mpFrequency > 0)  // never decode at 0 Hz before the device is open
        s.mFrequency = mpFrequency;
    s.mResamplingMode = mpResamplingMode;
    s.mStereoSeparation = 16;
    s.mMaxMixChannels = 32;
    s.mReverbDepth = mpReverbDepth;
    s.mReverbDelay = mpReverbDelay;
    s.mBassAmount = mpBassAmount;
    s.mBassRange = mpBassRange;
    s.mSurroundDepth = mpSurroundDepth;
    s.mSurroundDelay = mpSurroundDelay;
    ModPlug_SetSettings(&s);
}

namespace {

// Starts the module under the audio lock: the module may be the one the audio
// thread is rendering, libmodplug's settings are shared by every module, and
// the end of a previous module must not clear the new record. SDL's mutexes
// are recursive, so mixerHookMusic may take the lock again.
void startModule(ModPlugFile* module, int loops, int32_t volume, bool fade)
{
    SDL_LockAudio();
    if (fade) {
        mp_delta = 1;
        mp_fade = volume;
    }
    mpLoops = loops;
    MP_ApplySettings();
    ModPlug_SetMasterVolume(module, unsigned(volume < 0 ? 0 : volume));
    ModPlug_Seek(module, 0);
    mixerHookMusic(MP_HookMusic, module);
    mp_music = module;
    SDL_UnlockAudio();
}

}  // namespace

void MP_PlayMusic(ModPlugFile* module, int loops)
{
    if (!module)
        return;
    startModule(module, loops, mp_fade, false);
}

void MP_FadeInMusic(ModPlugFile* module, int loops, int milliseconds)
{
    (void)milliseconds;  // the fade always rises one step per audio buffer
    if (!module || mp_volume <= 0)
        return;
    startModule(module, loops, 1, true);
}

void MP_VolumeMusic(int volume)
{
    // Under the audio lock, so that a fade step in flight cannot undo the change.
    SDL_LockAudio();
    ModPlugFile* module = mp_music;
    if (module)
        ModPlug_SetMasterVolume(module, unsigned(volume < 0 ? 0 : volume));
    mp_volume = volume;
    mp_fade = volume;
    SDL_UnlockAudio();
}

int MP_PlayingMusic()
{
    return mp_music.load() != nullptr ? 1 : 0;
}

int MP_GetTempo(ModPlugFile* module)
{
    return module ? ModPlug_GetCurrentTempo(module) : 0;
}

// libmodplug's C API reads the tempo of a playing module but has no call that
// sets it, so the music keeps its own tempo during a hurry-up.
void MP_SetTempo(ModPlugFile* module, int tempo)
{
    (void)module;
    (void)tempo;
}

void MP_HookMusic(void* data, uint8_t* stream, int length)
{
    auto* module = static_cast<ModPlugFile*>(data);
    int32_t fade = mp_fade;
    int32_t volume = mp_volume;
    if (fade != volume && fade > 0) {
        fade += mp_delta;
        mp_fade = fade;
        ModPlug_SetMasterVolume(module, unsigned(fade));
    }
    int n = ModPlug_Read(module, stream, length);
    // libmodplug never goes below master volume 1; a volume of 0 is silence.
    if (fade <= 0 && n > 0)
        std::memset(stream, 0, size_t(n));
    if ((fade != 0 || volume <= 0) && n >= length)
        return;
    int32_t k = mpLoops;
    if (k > 0) {
        k--;
        mpLoops = k;
    }
    if (k != 0 && n < length) {
        ModPlug_Seek(module, 0);
        return;
    }
    // The last play is over. SDL skips its audio lock when the audio thread
    // itself asks, so unhooking from here cannot deadlock.
    mixerHookMusic(nullptr, nullptr);
    mp_music = nullptr;
}
