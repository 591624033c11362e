// The sound-effect and music catalogues: effects are loaded once and played on
// the first free mixer channel; modules are loaded by track index, each from a
// loose file first and from its archive second.
#include "audio/sound.h"

#include "app/error.h"
#include "audio/modplayer.h"
#include "resources/archive.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <libmodplug/modplug.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

const std::array<const char*, NUM_SFX> snd_name = {
    "jump", "klonk", "grumokkills", "doughnout", "drink", "opendoor", "closedoor",
    "bellynoise", "fart", "injure", "checkpoint", "1up", "footgateway", "foodoverkill",
    "zudizaescape", "timeup", "selectmenu", "pressstart", "landing", "intowater",
    "spikedead", "squeezed", "fallintohole", "drained", "killedbyenemy", "ladderclimb", "explode"};
std::array<Mix_Chunk*, NUM_SFX> snd_data{};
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
constexpr int32_t MOD_HEADER = 1084;  // title, 31 sample headers, order table, signature
constexpr int32_t MOD_SIGNATURE_AT = 1080;

bool printableOrNul(const uint8_t* text, int len)
{
    for (int i = 0; i < len; i++)
        if (text[i] != 0 && (text[i] < 32 || text[i] > 126))
            return false;
    return true;
}

bool digit(uint8_t c)
{
    return c >= '0' && c <= '9';
}

// A ProTracker-style module: a known signature after the 31 sample headers,
// plain-text title and sample names, and sample headers in range. The text and
// range checks keep out files that start like another format and that
// libmodplug would hand to that format's loader first.
bool isProTrackerModule(const uint8_t* data, int32_t size)
{
    if (size < MOD_HEADER)
        return false;
    const uint8_t* sig = data + MOD_SIGNATURE_AT;
    bool known = !std::memcmp(sig, "M.K.", 4) || !std::memcmp(sig, "M!K!", 4)
                 || !std::memcmp(sig, "M&K!", 4) || !std::memcmp(sig, "FLT4", 4)
                 || !std::memcmp(sig, "FLT8", 4)
                 || (sig[0] >= '1' && sig[0] <= '9' && !std::memcmp(sig + 1, "CHN", 3))
                 || (digit(sig[0]) && digit(sig[1]) && sig[0] != '0' && sig[2] == 'C' && sig[3] == 'H');
    if (!known || !printableOrNul(data, 20))
        return false;
    // Magics of libmodplug's other loaders that are plain text (the others
    // already fail the text check).
    static const char* const foreign[] = {"MThd", "RIFF", "X:", "%abc", "IMPM", "Extended", "Extreme",
                                          "MMD", "MT20", "DDMF", "DMDL", "DSMF", "PSM ", "DBM0",
                                          "OKTA", "MAS_", "if", "JN"};
    for (const char* magic : foreign)
        if (!std::memcmp(data, magic, std::strlen(magic)))
            return false;
    for (int s = 0; s < 31; s++) {
        const uint8_t* h = data + 20 + 30 * s;
        if (!printableOrNul(h, 22) || h[24] > 15 || h[25] > 64)
            return false;
    }
    int songLength = data[950];
    return songLength >= 1 && songLength <= 128;
}

}  // namespace

bool isTrackerModule(const uint8_t* data, int32_t size)
{
    if (!data || size <= 0)
        return false;
    if (size >= 60 && !std::memcmp(data, "Extended Module: ", 17))
        return true;
    if (size >= 96 && !std::memcmp(data + 44, "SCRM", 4) && data[29] == 16)
        return true;
    if (size >= 192 && !std::memcmp(data, "IMPM", 4))
        return true;
    return isProTrackerModule(data, size);
}

void loadSFX()
{
    char path[PATH_LEN];
    for (int id = 0; id < NUM_SFX; id++) {
        const char* name = snd_name[size_t(id)];
        std::snprintf(path, sizeof path, "sound/%s.wav", name);
        int32_t size = 0;
        uint8_t* bytes = loadBINFile(path, &size);
        if (!bytes)
            bytes = loadKZAFile(KZA_SOUND, name, "wav", &size);
        if (!bytes)
            error("Can't load sound file", name);
        SDL_RWops* rw = SDL_RWFromMem(bytes, size);
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw)
            SDL_RWclose(rw);
        if (!chunk)
            error("Unable to load sound", SDL_GetError());
        if (snd_data[size_t(id)])
            Mix_FreeChunk(snd_data[size_t(id)]);
        snd_data[size_t(id)] = chunk;
        std::free(bytes);
    }
}

int playSFX(int id)
{
    if (id < 0 || id >= NUM_SFX || !snd_data[size_t(id)])
        return -1;
    return Mix_PlayChannel(-1, snd_data[size_t(id)], 0);  // no free channel: not heard
}

void freeSFX(int id)
{
    if (id < 0 || id >= NUM_SFX || !snd_data[size_t(id)])
        return;
    Mix_FreeChunk(snd_data[size_t(id)]);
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
    uint8_t* bytes = loadBINFile(path, &size);
    if (!bytes)
        bytes = loadKZAFile(KZA_MUSIC, name, "mod", &size);
    mpLoops = -1;
    SDL_LockAudio();  // the settings are shared with the module being rendered
    MP_ApplySettings();
    SDL_UnlockAudio();
    ModPlugFile* module = nullptr;
    // libmodplug tries every loader it has on what it is given; only data that
    // starts like a module we accept reaches it.
    if (isTrackerModule(bytes, size))
        module = ModPlug_Load(bytes, int(size));
    std::free(bytes);
    return module;
}

void stopMusic(ModPlugFile* module)
{
    if (!module)
        return;
    Mix_HookMusic(nullptr, nullptr);
    mp_music = nullptr;
    ModPlug_Unload(module);
}

void setSFXVolume(int volume)
{
    Mix_Volume(-1, volume);
}

const char* getMusicTitle(int index)
{
    if (index < 0 || index >= NUM_MUSIX)
        return nullptr;
    return musix_titles[size_t(index)];
}
