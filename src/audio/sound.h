// The sound-effect and music catalogues: 27 effects by number, 12 modules by index.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

typedef struct _ModPlugFile ModPlugFile;
struct MixSound;

constexpr int NUM_SFX = 27;
constexpr int NUM_MUSIX = 12;

// Effect numbers, the index of each name in snd_name.
enum SfxId : int32_t {
    SFX_JUMP = 0,
    SFX_KLONK = 1,
    SFX_GRUMOKKILLS = 2,
    SFX_DOUGHNOUT = 3,
    SFX_DRINK = 4,
    SFX_OPENDOOR = 5,
    SFX_CLOSEDOOR = 6,
    SFX_BELLYNOISE = 7,
    SFX_FART = 8,
    SFX_INJURE = 9,
    SFX_CHECKPOINT = 10,
    SFX_1UP = 11,
    SFX_FOOTGATEWAY = 12,
    SFX_FOODOVERKILL = 13,
    SFX_ZUDIZAESCAPE = 14,
    SFX_TIMEUP = 15,
    SFX_SELECTMENU = 16,
    SFX_PRESSSTART = 17,
    SFX_LANDING = 18,
    SFX_INTOWATER = 19,
    SFX_SPIKEDEAD = 20,
    SFX_SQUEEZED = 21,
    SFX_FALLINTOHOLE = 22,
    SFX_DRAINED = 23,
    SFX_KILLEDBYENEMY = 24,
    SFX_LADDERCLIMB = 25,
    SFX_EXPLODE = 26,
};

extern const std::array<const char*, NUM_SFX> snd_name;          // effect names, "jump" .. "explode"
extern std::array<MixSound*, NUM_SFX> snd_data;                  // loaded effects, null until loadSFX
extern const std::array<const char*, NUM_MUSIX> musix;           // module names, "0.slasher" .. "y.jingle"
extern const std::array<const char*, NUM_MUSIX> musix_titles;    // display titles of tracks 0..9, null after

// Loads the 27 effects, each from "sound/<name>.wav" or the sound archive; a
// missing or undecodable one is fatal.
void loadSFX();
// Plays effect `id` once on the first free channel and returns that channel;
// -1 when the effect is not loaded or every channel is busy (it is dropped).
int playSFX(int id);
// When set, effects go here instead of the mixer, loaded or not, and it
// returns the channel to report: the tests of the rules hear the effects
// through it without a sound card.
extern int (*sfxStandIn)(int id);
// Releases effect `id`, stopping any channel that plays it.
void freeSFX(int id);
// Sets the volume of every effect channel, 0..128, at once.
void setSFXVolume(int volume);
// Returns the loaded module of track `index`, or null when it is missing or undecodable.
ModPlugFile* loadMusic(int index);
// Unhooks the music, marks none as playing and releases the module; null does nothing.
void stopMusic(ModPlugFile* module);
const char* getMusicTitle(int index);
