// The sound-effect and music catalogues: effects are loaded once and played on
// the first free mixer channel; modules are loaded by track index, each from a
// loose file first and from its archive second.
#include "audio/sound.h"

#include "audio/mixer.h"
#include "audio/modplayer.h"
#include "resources/archive.h"
#include "resources/error.h"
#include "resources/modfile.h"
#include "resources/wavfile.h"

#include <SDL.h>
#include <libmodplug/modplug.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

const std::array<const char*, NUM_SFX> snd_name = {
    "jump", "klonk", "grumokkills", "doughnout", "drink", "opendoor", "closedoor",
    "bellynoise", "fart", "injure", "checkpoint", "1up", "footgateway", "foodoverkill",
    "zudizaescape", "timeup", "selectmenu", "pressstart", "landing", "intowater",
    "spikedead", "squeezed", "fallintohole", "drained", "killedbyenemy", "ladderclimb", "explode"};
std::array<MixSound*, NUM_SFX> snd_data{};
const std::array<const char*, NUM_MUSIX> musix = {
    "0.slasher", "1.bonefired", "2.nohardmood2", "3.woctime", "4.herebehippos", "5.hospitalheat",
    "6.hitmewithchips", "7.electrochips", "8.memorymassacre", "9.kottbulladdicted",
    "x.levelcomplete", "y.jingle"};
const std::array<const char*, NUM_MUSIX> musix_titles = {
    "slasher", "bonefired happyness", "no hard mood 2", "woc time", "here be hippos",
    "hospital heat", "hit me with chips", "electrochips", "memory massacre", "kottbulladdicted",
    nullptr, nullptr};

namespace {

constexpr int PATH_LEN = 1024;
constexpr int32_t MIXER_RATE = 44100;  // the rate start-up opens the device at

// The mixer plays what we hand it as it is: 16-bit stereo at the device's rate.
MixSound* soundFromWav(const uint8_t* bytes, int32_t size, const char** why)
{
    WavSound wav;
    if (!readWav(bytes, size, &wav, why))
        return nullptr;
    auto* sound = new MixSound{wavToStereo(&wav, MIXER_RATE), 0};
    sound->frames = int32_t(sound->samples.size() / 2);
    return sound;
}

}  // namespace

void loadSFX()
{
    char path[PATH_LEN];
    for (int id = 0; id < NUM_SFX; id++) {
        const char* name = snd_name[size_t(id)];
        std::snprintf(path, sizeof path, "sound/%s.wav", name);
        int32_t size = 0;
        uint8_t* bytes = loadDataFile(path, KZA_SOUND, name, "wav", &size);
        if (!bytes)
            error("Can't load sound file", name);
        const char* why = nullptr;
        MixSound* sound = soundFromWav(bytes, size, &why);
        if (!sound) {
            std::fprintf(stderr, "sound %s: %s\n", name, why);
            error("Unable to load sound", name);
        }
        freeSFX(id);
        snd_data[size_t(id)] = sound;
        std::free(bytes);
    }
}

int (*sfxStandIn)(int id) = nullptr;

int playSFX(int id)
{
    if (id < 0 || id >= NUM_SFX)
        return -1;
    if (sfxStandIn)
        return sfxStandIn(id);
    if (!snd_data[size_t(id)])
        return -1;
    return mixerPlay(snd_data[size_t(id)]);  // no free channel: not heard
}

void freeSFX(int id)
{
    if (id < 0 || id >= NUM_SFX || !snd_data[size_t(id)])
        return;
    mixerForget(snd_data[size_t(id)]);
    delete snd_data[size_t(id)];
    snd_data[size_t(id)] = nullptr;
}

ModPlugFile* loadMusic(int index)
{
    if (index < 0 || index >= NUM_MUSIX)
        return nullptr;
    const char* name = musix[size_t(index)];
    char path[PATH_LEN];
    std::snprintf(path, sizeof path, "music/%s.mod", name);
    int32_t size = 0;
    uint8_t* bytes = loadDataFile(path, KZA_MUSIC, name, "mod", &size);
    mpLoops = -1;
    SDL_LockAudio();  // the settings are shared with the module being rendered
    MP_ApplySettings();
    SDL_UnlockAudio();
    ModPlugFile* module = nullptr;
    // libmodplug tries every loader it has on what it is given, and several
    // of them trust their input; only what the check passes reaches it.
    std::vector<uint8_t> clean;
    const char* why = nullptr;
    if (bytes && checkModule(bytes, size, &clean, &why))
        module = ModPlug_Load(clean.data(), int(clean.size()));
    else if (bytes)
        std::fprintf(stderr, "music %s: %s; no music\n", name, why);
    std::free(bytes);
    return module;
}

void stopMusic(ModPlugFile* module)
{
    if (!module)
        return;
    mixerHookMusic(nullptr, nullptr);
    mp_music = nullptr;
    ModPlug_Unload(module);
}

void setSFXVolume(int volume)
{
    mixerVolume(-1, volume);
}

const char* getMusicTitle(int index)
{
    if (index < 0 || index >= NUM_MUSIX)
        return nullptr;
    return musix_titles[size_t(index)];
}
