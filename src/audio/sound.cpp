// Sound catalogues (placeholder until the audio code lands).
#include "audio/sound.h"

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

void loadSFX() {}
void playSFX(int) {}
void freeSFX() {}
ModPlugFile* loadMusic(int)
{
    return nullptr;
}
void stopMusic(ModPlugFile*) {}
const char* getMusicTitle(int index)
{
    return musix_titles[std::size_t(index)];
}
