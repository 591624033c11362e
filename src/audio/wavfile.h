// The WAV writer used by the effect synthesiser: 16-bit PCM in a RIFF file.
// The game reads these files through SDL_mixer.
#pragma once

#include <cstdint>
#include <vector>

// Returns the bytes of a RIFF WAV file holding `count` mono 16-bit samples at `rate` Hz.
std::vector<uint8_t> buildWav(const int16_t* samples, int32_t count, int32_t rate);
// Writes the samples as a WAV file; false when the file cannot be written.
bool saveWav(const char* path, const int16_t* samples, int32_t count, int32_t rate);
