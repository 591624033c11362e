// WAV files: the writer used by the effect synthesiser, and the strict reader
// and integer conversion the game loads its effects with, so that no decoder
// of a library ever sees a sound file.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t WAV_MIN_RATE = 1000;     // Hz; anything slower is no sound effect
constexpr int32_t WAV_MAX_RATE = 192000;   // Hz
constexpr int32_t WAV_MAX_SECONDS = 60;    // longest effect the reader converts

// A checked WAV file: plain PCM, the samples still in the file's bytes.
struct WavSound {
    int32_t channels;    // 1 or 2
    int32_t bits;        // 8 (unsigned) or 16 (signed, little-endian)
    int32_t rate;        // sample frames per second, WAV_MIN_RATE..WAV_MAX_RATE
    int32_t frames;      // sample frames in the data chunk, at least 1
    const uint8_t* pcm;  // first sample frame, inside the bytes given to readWav
};

// Returns the bytes of a RIFF WAV file holding `count` mono 16-bit samples at `rate` Hz.
std::vector<uint8_t> buildWav(const int16_t* samples, int32_t count, int32_t rate);
// Writes the samples as a WAV file; false when the file cannot be written.
bool saveWav(const char* path, const int16_t* samples, int32_t count, int32_t rate);

// Checks a RIFF/WAVE file held in memory. True with *out filled, or false with
// *why saying in a few words what is wrong with it.
bool readWav(const uint8_t* data, int32_t size, WavSound* out, const char** why);
// The checked sound as interleaved 16-bit stereo at `rate` Hz (linear
// interpolation between neighbouring frames); the same on every platform.
std::vector<int16_t> wavToStereo(const WavSound* wav, int32_t rate);
