// A tiny test module built with the module writer: one looped square-wave
// sample, one note and a pattern break after a few rows.
#pragma once

#include "resources/modfile.h"

#include <cstring>

// One play of the module lasts rows * speed ticks of 20 ms (tempo 125).
inline ModSong tinySong(int rows, int speed)
{
    ModSong song{};
    std::strcpy(song.title, "tiny");
    ModSample& s = song.samples[0];
    std::strcpy(s.name, "square");
    s.volume = 64;
    for (int i = 0; i < 32; i++)
        s.data.push_back(int8_t(i < 16 ? 100 : -100));
    s.loopStart = 0;
    s.loopLength = 32;
    ModPattern p{};
    p[0] = {1, modPeriod(12), 0xF, speed};
    p[size_t((rows - 1) * MOD_CHANNELS + 1)] = {0, 0, 0xD, 0};
    song.patterns.push_back(p);
    song.orders.push_back(0);
    return song;
}

inline std::vector<uint8_t> tinyModule(int rows, int speed)
{
    ModSong song = tinySong(rows, speed);
    std::vector<uint8_t> bytes;
    buildMod(&song, &bytes);
    return bytes;
}
