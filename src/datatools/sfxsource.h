// The source of a sound effect: "key value..." lines of synthesis
// parameters, read into a record the effect builder renders.
//
// The format: "key value..." lines, '#' starts a comment. Keys before the
// first "voice" line are global: rate (Hz), level (peak, fraction of full
// scale), seed. After a "voice" line they set that voice:
//   wave square|saw|triangle|sine|noise   duty D, duty_end D (square)
//   freq HZ, freq_end HZ, glide S         exponential sweep over glide seconds
//   repeat S                              restarts the sweep every S seconds
//   arp SEMITONES..., arp_step S          steps through the offsets
//   vib_depth SEMITONES, vib_rate HZ      tremolo DEPTH HZ
//   attack S, sustain S, decay S, punch P, curve C
//   lowpass HZ, lowpass_end HZ, highpass HZ, gain G, delay S
// For noise, freq is the rate at which a new random value is drawn (0: every sample).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum Wave { SQUARE, SAW, TRIANGLE, SINE, NOISE };

struct Voice {
    Wave wave = SQUARE;
    double duty = 0.5, dutyEnd = -1;
    double freq = 440, freqEnd = 0, glide = 0, repeat = 0;
    std::vector<double> arp;
    double arpStep = 0.05;
    double vibDepth = 0, vibRate = 0, tremDepth = 0, tremRate = 0;
    double attack = 0.005, sustain = 0.05, decay = 0.1, punch = 0, curve = 1.5;
    double lowpass = 0, lowpassEnd = 0, highpass = 0;
    double gain = 1, delay = 0;

    double length() const { return delay + attack + sustain + decay; }
};

struct Effect {
    int rate = 22050;
    double level = 0.7;
    uint32_t seed = 1;
    std::vector<Voice> voices;
};

// Reads an effect from the text of a source named `name`; false with
// "name:line: what" (or "name: what") in *error when the text is not a valid effect.
bool parseEffectSource(const std::string& text, const std::string& name, Effect* e, std::string* error);
// The same from a file.
bool readEffectSource(const char* path, Effect* e, std::string* error);
