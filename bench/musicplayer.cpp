// Drives the music player and the effects through a real mixer, as the game
// does, and prints what comes out of it: the logo jingle ending by itself, a
// level track fading in, the volume changing at once, the level-complete tune
// played once and twice, and sixteen effects at the same time. Run it in the
// build folder (it reads data/*.kza); SDL_AUDIODRIVER picks the device,
// dummy when unset.
#include "audio/mixer.h"
#include "audio/modplayer.h"
#include "audio/sound.h"
#include "resources/archive.h"

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<int64_t> sumSquares{0};
std::atomic<int64_t> samples{0};

// Adds up the level of every mixed buffer.
void measure(void*, Uint8* stream, int length)
{
    const auto* pcm = reinterpret_cast<const int16_t*>(stream);
    int64_t sum = 0;
    for (int i = 0; i < length / 2; i++)
        sum += int64_t(pcm[i]) * pcm[i];
    sumSquares += sum;
    samples += length / 2;
}

// The level mixed during the next `ms` milliseconds, in dBFS.
double levelOver(int ms)
{
    sumSquares = 0;
    samples = 0;
    SDL_Delay(Uint32(ms));
    if (samples == 0)
        return -999;
    double rms = std::sqrt(double(sumSquares) / double(samples)) / 32768.0;
    return rms > 0 ? 20 * std::log10(rms) : -999;
}

double secondsUntilSilent(int limitMs)
{
    Uint32 start = SDL_GetTicks();
    while (MP_PlayingMusic() && SDL_GetTicks() - start < Uint32(limitMs))
        SDL_Delay(5);
    return (SDL_GetTicks() - start) / 1000.0;
}

}  // namespace

int main()
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_AUDIO) < 0 || MP_OpenAudio(44100, AUDIO_S16LSB, 2, 1024) < 0) {
        std::printf("no audio device: %s\n", SDL_GetError());
        return 1;
    }
    mixerPostMix(measure, nullptr);
    openArchives();
    MP_VolumeMusic(102);

    ModPlugFile* jingle = loadMusic(11);
    MP_PlayMusic(jingle, 1);
    int playing = MP_PlayingMusic();
    double seconds = secondsUntilSilent(10000);
    std::printf("logo jingle: playing %d, ended by itself after %.2f s\n", playing, seconds);
    stopMusic(jingle);

    ModPlugFile* level = loadMusic(1);
    MP_FadeInMusic(level, -1, 300);
    Uint32 start = SDL_GetTicks();
    std::printf("level track fading in to 102, level every 0.5 s:");
    while (mp_fade < 102 && SDL_GetTicks() - start < 6000)
        std::printf(" %.1f", levelOver(500));
    std::printf(" dBFS\n  fade reached %d after %.2f s\n", int(mp_fade), (SDL_GetTicks() - start) / 1000.0);
    std::printf("  at 102: %.1f dBFS\n", levelOver(1000));
    MP_VolumeMusic(51);
    std::printf("  at 51: %.1f dBFS\n", levelOver(1000));
    MP_VolumeMusic(0);
    std::printf("  at 0: %.1f dBFS, still playing %d\n", levelOver(500), MP_PlayingMusic());
    MP_VolumeMusic(102);
    stopMusic(level);

    ModPlugFile* tally = loadMusic(10);
    for (int loops : {0, 2}) {
        MP_PlayMusic(tally, loops);
        std::printf("level-complete tune with loops %d: ended after %.2f s\n", loops,
                    secondsUntilSilent(20000));
    }
    stopMusic(tally);

    loadSFX();
    for (int id = 0; id < 17; id++)
        playSFX(26);
    std::printf("17 explosions asked for: %d channels playing\n", mixerPlaying(-1));
    SDL_Delay(1200);
    for (int id = 0; id < NUM_SFX; id++)
        freeSFX(id);
    closeArchives();
    mixerClose();
    SDL_Quit();
    return 0;
}
