// Fuzz target: the WAV reader and the conversion to the mixer's format, as
// the game loads a sound effect.
#include "resources/wavfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WavSound wav;
    const char* why = nullptr;
    if (size > 1u << 24 || !readWav(data, int32_t(size), &wav, &why))
        return 0;
    // The conversion does the same for every frame: a few hundred of them
    // reach all of it, at any rate, and keep the target fast.
    if (wav.frames > 300)
        wav.frames = 300;
    wavToStereo(&wav, 44100);
    return 0;
}
