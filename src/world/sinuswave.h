// The half sine wave shared by the swaying monsters and the hero's floating death.
#pragma once

#include <array>
#include <cstdint>

constexpr int SINUS_WAVE_SIZE = 128;

// Entry i = 48 x sin(pi x i / 127), rounded to the nearest integer: 0..48.
extern const std::array<int32_t, SINUS_WAVE_SIZE> sinusWave;
