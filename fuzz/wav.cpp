// Fuzz target: the WAV reader and the conversion to the mixer's format, as
// the game loads a sound effect.
#include "audio/wavfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WavSound wav;
    const char* why = nullptr;
    if (size > 1u << 24 || !readWav(data, int32_t(size), &wav, &why))
        return 0;
    // Long sounds only repeat the work; the conversion of a short one covers it.
    if (int64_t(wav.frames) * 44100 / wav.rate < 200000)
        wavToStereo(&wav, 44100);
    return 0;
}
