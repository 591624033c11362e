// The mixer: effect channels and the music hook mixed in SDL's audio callback.
// Effects are added the way SDL_MixAudio adds 16-bit samples, sample * volume
// / 128 and clamped, so they sound as they always did.
#include "audio/mixer.h"

#include <SDL.h>

#include <cstring>

namespace {

Mixer freshMixer()
{
    Mixer m{};
    for (MixChannel& c : m.channels)
        c = MixChannel{nullptr, 0, MIX_MAX_VOLUME};
    return m;
}

void mixChannel(MixChannel* c, int16_t* out, int32_t frames)
{
    const int32_t left = c->sound->frames - c->position;
    const int32_t count = left < frames ? left : frames;
    const int16_t* in = c->sound->samples.data() + 2 * size_t(c->position);
    const int32_t volume = c->volume;
    if (volume > 0)
        for (int32_t i = 0; i < 2 * count; i++) {
            int32_t v = int32_t(out[i]) + int32_t(in[i]) * volume / MIX_MAX_VOLUME;
            v = v > 32767 ? 32767 : (v < -32768 ? -32768 : v);
            out[i] = int16_t(v);
        }
    c->position += count;
    if (c->position >= c->sound->frames)
        c->sound = nullptr;
}

void callback(void*, Uint8* stream, int length)
{
    mixInto(&mixer, stream, length);
}

// The lock is taken only while the device runs; without one nothing else reads.
struct AudioLock {
    AudioLock()
    {
        if (mixer.open)
            SDL_LockAudio();
    }
    ~AudioLock()
    {
        if (mixer.open)
            SDL_UnlockAudio();
    }
};

}  // namespace

Mixer mixer = freshMixer();

int mixerOpen(int frequency, int samples)
{
    if (mixer.open)
        mixerClose();
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_S16LSB;
    want.channels = 2;
    want.samples = Uint16(samples);
    want.callback = callback;
    // Given nowhere to report what the card took, SDL converts to it itself,
    // so the callback always gets exactly the format asked for.
    if (SDL_OpenAudio(&want, nullptr) < 0)
        return -1;
    mixer.open = 1;
    SDL_PauseAudio(0);
    return 0;
}

void mixerClose()
{
    if (mixer.open)
        SDL_CloseAudio();
    mixer = freshMixer();
}

void mixInto(Mixer* m, uint8_t* stream, int length)
{
    std::memset(stream, 0, size_t(length));
    if (m->music)
        m->music(m->musicData, stream, length);
    // Effects are stereo: a buffer holds length / 4 frames.
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int32_t frames = length / 4;
    for (MixChannel& c : m->channels)
        if (c.sound)
            mixChannel(&c, out, frames);
    if (m->post)
        m->post(m->postData, stream, length);
}

int mixerPlay(const MixSound* sound)
{
    if (!sound || sound->frames <= 0)
        return -1;
    AudioLock lock;
    for (int i = 0; i < MIX_CHANNELS; i++) {
        MixChannel& c = mixer.channels[size_t(i)];
        if (!c.sound) {
            c.sound = sound;
            c.position = 0;
            return i;
        }
    }
    return -1;
}

void mixerHalt(int channel)
{
    AudioLock lock;
    for (int i = 0; i < MIX_CHANNELS; i++)
        if (channel < 0 || channel == i)
            mixer.channels[size_t(i)].sound = nullptr;
}

int mixerPlaying(int channel)
{
    AudioLock lock;
    int playing = 0;
    for (int i = 0; i < MIX_CHANNELS; i++)
        if ((channel < 0 || channel == i) && mixer.channels[size_t(i)].sound)
            playing++;
    return playing;
}

void mixerVolume(int channel, int volume)
{
    volume = volume < 0 ? 0 : (volume > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : volume);
    AudioLock lock;
    for (int i = 0; i < MIX_CHANNELS; i++)
        if (channel < 0 || channel == i)
            mixer.channels[size_t(i)].volume = volume;
}

void mixerHookMusic(MusicHook hook, void* data)
{
    // SDL does not take its lock again when the audio thread itself asks.
    AudioLock lock;
    mixer.music = hook;
    mixer.musicData = hook ? data : nullptr;
}

void* mixerMusicData()
{
    return mixer.musicData;
}

void mixerPostMix(PostMix post, void* data)
{
    AudioLock lock;
    mixer.post = post;
    mixer.postData = data;
}

void mixerForget(const MixSound* sound)
{
    AudioLock lock;
    for (MixChannel& c : mixer.channels)
        if (c.sound == sound)
            c.sound = nullptr;
}
