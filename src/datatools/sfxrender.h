// Rendering a sound effect: each voice of the source drawn and mixed, the mix
// normalised to the effect's level and faded out over its last 3 ms, as
// 16-bit samples at the effect's rate.
#pragma once

#include "datatools/sfxsource.h"

#include <cstdint>
#include <vector>

// False when the voices make no sound at all (nothing to normalise).
bool renderEffect(const Effect& e, std::vector<int16_t>* pcm);
