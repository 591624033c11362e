// The music and effect volumes the player chose: in percent as the options
// screen and the configuration file keep them, and on the mixer's scale.
#pragma once

#include <cstdint>

constexpr int32_t DEFAULT_MUSIC_VOLUME = 80;  // percent, at start and after RESET TO DEFAULT
constexpr int32_t DEFAULT_SFX_VOLUME = 60;
extern int32_t _mus_volume_100_;  // music volume in percent, 0..100
extern int32_t _sfx_volume_100_;  // effect volume in percent, 0..100
extern int32_t _mus_volume_;      // the same on the mixer's 0..128 scale
extern int32_t _sfx_volume_;

// Percent to the mixer's scale: 80 gives 102, 60 gives 76.
int32_t volumeToMixer(int32_t percent);
