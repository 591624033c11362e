// The module player: libmodplug renders tracker modules into the mixer's music
// hook, fading in one step per audio buffer and counting loops.
#pragma once

#include <atomic>
#include <cstdint>

typedef struct _ModPlugFile ModPlugFile;

extern std::atomic<ModPlugFile*> mp_music;  // module hooked into the mixer, null when none plays
extern std::atomic<int32_t> mpLoops;        // remaining plays: negative for ever, 0 or 1 once
extern std::atomic<int32_t> mp_volume;      // target master volume, 0..128
extern std::atomic<int32_t> mp_fade;        // master volume applied now
extern std::atomic<int32_t> mp_delta;       // fade step per buffer, +1 while fading in

extern int32_t mpFlags;           // decoder flags: 1 oversampling, 2 noise reduction, 4 reverb, 8 mega-bass, 16 surround
extern int32_t mpChannels;        // output channels
extern int32_t mpFrequency;       // output rate, Hz
extern int32_t mpResamplingMode;  // 0 nearest, 1 linear, 2 spline, 3 FIR
extern int32_t mpReverbDepth;     // reverb level, 0..100
extern int32_t mpReverbDelay;     // reverb delay, ms
extern int32_t mpBassAmount;      // mega-bass level, 0..100
extern int32_t mpBassRange;       // mega-bass cutoff, Hz
extern int32_t mpSurroundDepth;   // surround level, 0..100
extern int32_t mpSurroundDelay;   // surround delay, ms

// Opens the device through the mixer: 0, or -1 with SDL's error set (also for
// any format but 16-bit little-endian stereo).
int MP_OpenAudio(int frequency, uint16_t format, int channels, int chunk);
// Hands the decoder settings above to libmodplug; done before every load and start.
void MP_ApplySettings();
// Starts the module at the current volume; loops 0 or 1 plays once, n plays n times, negative for ever.
void MP_PlayMusic(ModPlugFile* module, int loops);
// Starts the module at volume 1, rising one step per audio buffer; nothing when the volume is 0.
void MP_FadeInMusic(ModPlugFile* module, int loops, int milliseconds);
// Sets the music volume (0..128) at once, ending any fade.
void MP_VolumeMusic(int volume);
// 1 while a module is hooked, else 0.
int MP_PlayingMusic();
int MP_GetTempo(ModPlugFile* module);
void MP_SetTempo(ModPlugFile* module, int tempo);
// The mixer's music callback: renders the next buffer of the module on the audio thread.
void MP_HookMusic(void* module, uint8_t* stream, int length);
