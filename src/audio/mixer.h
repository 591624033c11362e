// The mixer: sixteen effect channels and one music hook, mixed into SDL's
// audio callback as 16-bit stereo at the rate the device was opened at. SDL
// converts to whatever the sound card takes, so every effect is prepared once
// at that rate and plays as it is.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

constexpr int32_t MIX_CHANNELS = 16;
constexpr int32_t MIX_MAX_VOLUME = 128;

// A sound ready to play: interleaved 16-bit stereo at the device's rate.
struct MixSound {
    std::vector<int16_t> samples;
    int32_t frames;  // sample frames: samples.size() / 2
};

// Renders `length` bytes of music into the stream; runs on the audio thread.
using MusicHook = void (*)(void* data, uint8_t* stream, int length);
// Sees each finished buffer, after music and effects are mixed (measurements).
using PostMix = void (*)(void* data, uint8_t* stream, int length);

struct MixChannel {
    const MixSound* sound;  // null when the channel is free
    int32_t position;    // next sample frame to mix
    int32_t volume;      // 0..MIX_MAX_VOLUME
};

// Everything the audio thread reads. The functions below change it under
// SDL's audio lock once the device is open.
struct Mixer {
    std::array<MixChannel, MIX_CHANNELS> channels;
    MusicHook music;
    void* musicData;
    PostMix post;
    void* postData;
    int32_t open;  // 1 while the device is open
};

extern Mixer mixer;

// Opens the device at `frequency` Hz, 16-bit little-endian stereo, `samples`
// frames a buffer, and starts it. 0, or -1 with SDL's error set.
int mixerOpen(int frequency, int samples);
// Stops the device and frees every channel; the hooks are forgotten.
void mixerClose();

// One buffer of the callback's work on `m`: silence, the music hook, then
// every playing channel added at its volume (clamped to 16 bits, as SDL mixes),
// then the post-mix. A channel whose sound ends in this buffer is freed.
void mixInto(Mixer* m, uint8_t* stream, int length);

// Plays `sound` once on the lowest free channel and returns it; -1 when every
// channel is busy (the sound is dropped) or there is no sound.
int mixerPlay(const MixSound* sound);
// Stops channel `channel`, or every channel for -1.
void mixerHalt(int channel);
// 1 while `channel` plays; for -1, how many channels play.
int mixerPlaying(int channel);
// Sets the volume (0..MIX_MAX_VOLUME) of `channel`, or of every channel for -1.
void mixerVolume(int channel, int volume);
// Hooks the music renderer; null unhooks. Safe from inside the hook itself.
void mixerHookMusic(MusicHook hook, void* data);
void* mixerMusicData();
void mixerPostMix(PostMix post, void* data);
// Stops every channel that plays `sound`, so that it can be freed.
void mixerForget(const MixSound* sound);
