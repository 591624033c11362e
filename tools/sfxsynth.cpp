// sfxsynth IN.sfx OUT.wav: synthesises a sound effect from a text file of
// parameters and writes it as a 16-bit mono WAV. An effect is the mix of one
// or more voices; each voice is an oscillator with a pitch sweep, arpeggio,
// vibrato, an attack-sustain-decay envelope and simple filters.
//
// The source format is described in datatools/sfxsource.h.
#include "datatools/sfxrender.h"
#include "datatools/sfxsource.h"
#include "resources/wavfile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sfxsynth IN.sfx OUT.wav\n");
        return 1;
    }
    Effect e;
    std::string error;
    if (!readEffectSource(argv[1], &e, &error)) {
        std::fprintf(stderr, "sfxsynth: %s\n", error.c_str());
        return 1;
    }
    std::vector<int16_t> pcm;
    if (!renderEffect(e, &pcm)) {
        std::fprintf(stderr, "sfxsynth: %s: silent\n", argv[1]);
        return 1;
    }
    if (!saveWav(argv[2], pcm.data(), int32_t(pcm.size()), e.rate)) {
        std::fprintf(stderr, "sfxsynth: %s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
