// The instruments of a music score, drawn into module samples: looped tones
// made of whole cycles with their envelope drawn in, and one-shot drums.
//
// A tone's pitch follows from its cycle: with 32 samples a cycle, ProTracker's
// C-2 sounds as C4. A sustained tone ends in one looped cycle at the sustain
// level. Every cycle is centred on zero, whatever its duty, and starts at the
// phase where notes cut short leave no offset on average. Drums are drawn to
// sound right when played as C-3; they rise from silence over 1.5 ms, fade to
// silence and carry no offset.
#pragma once

#include "resources/modfile.h"

#include <cstdint>
#include <string>

constexpr int32_t DRUM_NOTE = 24;  // ProTracker note a drum is played at, C-3

enum ToneWave : int32_t { TONE_SQUARE, TONE_SAW, TONE_TRIANGLE, TONE_SINE };

struct Tone {
    ToneWave wave = TONE_SQUARE;
    int32_t cycle = 32;     // samples a cycle, even, 4..512
    double duty = 0.5;      // share of a square's cycle spent high
    double attack = 0.005;  // seconds at ProTracker's C-2 rate
    double decay = 0.3;     // seconds from full to the sustain level
    double sustain = 0.6;   // level held after the decay, 0 for none (no loop)
    double amp = 1.0;
    double soften = 0;      // one-pole smoothing of the edges, 0..0.9
};

struct Drum {
    double freq = 160, freqEnd = 50;  // Hz, the sine's exponential sweep
    double sweep = 0.08;              // seconds the sweep takes
    double noise = 0;                 // share of noise in the mix, 0..1
    double length = 0.2;              // seconds
    double curve = 2, noiseCurve = 2; // power of the fade of the sine and of the noise
    double highpass = 0, lowpass = 0; // Hz applied to the noise, 0 for none
    double amp = 1.0;
};

// Draws a tone into the empty sample; false with *what when it cannot be drawn.
bool drawTone(const Tone* tone, ModSample* s, std::string* what);
// Draws a drum into the empty sample, its noise from `seed`; false with *what
// when it cannot be drawn.
bool drawDrum(const Drum* drum, uint32_t seed, ModSample* s, std::string* what);
// Semitones added to a note so that a tone of `cycle` samples sounds the pitch
// a tone of 32 samples has (12 for 64 samples).
int32_t toneTranspose(double cycle);
