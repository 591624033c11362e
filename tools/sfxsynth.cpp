// sfxsynth IN.sfx OUT.wav: synthesises a sound effect from a text file of
// parameters and writes it as a 16-bit mono WAV. An effect is the mix of one
// or more voices; each voice is an oscillator with a pitch sweep, arpeggio,
// vibrato, an attack-sustain-decay envelope and simple filters.
//
// File format: "key value..." lines, '#' starts a comment. Keys before the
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
#include "resources/wavfile.h"
#include "xorshift.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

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

[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    std::fprintf(stderr, "sfxsynth: %s: %s\n", where.c_str(), what.c_str());
    std::exit(1);
}

bool parseWave(const std::string& name, Wave* w)
{
    static const char* const names[] = {"square", "saw", "triangle", "sine", "noise"};
    for (int i = 0; i < 5; i++)
        if (name == names[i]) {
            *w = Wave(i);
            return true;
        }
    return false;
}

// Reads one number or fails with the line's position.
double number(std::istringstream* in, const std::string& where)
{
    double v;
    if (!(*in >> v))
        fail(where, "number expected");
    return v;
}

Effect parse(const char* path)
{
    FILE* f = std::fopen(path, "r");
    if (!f)
        fail(path, "cannot open");
    Effect e;
    char line[512];
    int lineNo = 0;
    while (std::fgets(line, sizeof line, f)) {
        lineNo++;
        std::string text = line;
        text = text.substr(0, text.find('#'));
        std::istringstream in(text);
        std::string key;
        if (!(in >> key))
            continue;
        std::string where = std::string(path) + ":" + std::to_string(lineNo);
        if (key == "voice") {
            e.voices.emplace_back();
            continue;
        }
        if (e.voices.empty()) {
            if (key == "rate")
                e.rate = int(number(&in, where));
            else if (key == "level")
                e.level = number(&in, where);
            else if (key == "seed")
                e.seed = uint32_t(number(&in, where));
            else
                fail(where, "unknown key " + key);
            continue;
        }
        Voice& v = e.voices.back();
        if (key == "wave") {
            std::string name;
            if (!(in >> name) || !parseWave(name, &v.wave))
                fail(where, "unknown wave");
        } else if (key == "arp") {
            v.arp.clear();
            double s;
            while (in >> s)
                v.arp.push_back(s);
            if (v.arp.empty())
                fail(where, "semitones expected");
        } else {
            struct {
                const char* name;
                double* field;
            } const keys[] = {
                {"duty", &v.duty}, {"duty_end", &v.dutyEnd}, {"freq", &v.freq},
                {"freq_end", &v.freqEnd}, {"glide", &v.glide}, {"repeat", &v.repeat},
                {"arp_step", &v.arpStep}, {"vib_depth", &v.vibDepth}, {"vib_rate", &v.vibRate},
                {"attack", &v.attack}, {"sustain", &v.sustain}, {"decay", &v.decay},
                {"punch", &v.punch}, {"curve", &v.curve}, {"lowpass", &v.lowpass},
                {"lowpass_end", &v.lowpassEnd}, {"highpass", &v.highpass}, {"gain", &v.gain},
                {"delay", &v.delay},
            };
            bool found = false;
            for (const auto& k : keys)
                if (key == k.name) {
                    *k.field = number(&in, where);
                    found = true;
                }
            if (key == "tremolo") {
                v.tremDepth = number(&in, where);
                v.tremRate = number(&in, where);
                found = true;
            }
            if (!found)
                fail(where, "unknown key " + key);
        }
    }
    std::fclose(f);
    if (e.voices.empty())
        fail(path, "no voice");
    if (e.rate < 8000 || e.rate > 96000 || e.level <= 0 || e.level > 1)
        fail(path, "rate or level out of range");
    return e;
}

double envelope(const Voice& v, double t)
{
    if (t < 0)
        return 0;
    if (t < v.attack)
        return t / v.attack;
    t -= v.attack;
    if (t < v.sustain)
        return 1 + v.punch * (1 - t / v.sustain);
    t -= v.sustain;
    if (t < v.decay)
        return std::pow(1 - t / v.decay, v.curve);
    return 0;
}

void render(const Voice& v, int rate, Random* rnd, std::vector<double>* mix)
{
    const double pi = std::acos(-1.0);
    const double body = v.attack + v.sustain + v.decay;
    const double glide = v.glide > 0 ? v.glide : body;
    double phase = 0, held = rnd->next(), low = 0, lowHigh = 0;
    int first = int(v.delay * rate);
    int count = int(body * rate);
    for (int i = 0; i < count && first + i < int(mix->size()); i++) {
        double t = double(i) / rate;
        double u = t / body;
        double sweepT = v.repeat > 0 ? std::fmod(t, v.repeat) : t;
        double f = v.freq;
        if (v.freqEnd > 0)
            f *= std::pow(v.freqEnd / v.freq, std::min(sweepT / glide, 1.0));
        if (!v.arp.empty()) {
            size_t step = std::min(size_t(t / v.arpStep), v.arp.size() - 1);
            f *= std::pow(2.0, v.arp[step] / 12);
        }
        if (v.vibDepth > 0)
            f *= std::pow(2.0, v.vibDepth * std::sin(2 * pi * v.vibRate * t) / 12);
        double before = phase;
        phase += f / rate;
        double frac = phase - std::floor(phase);
        double x = 0;
        switch (v.wave) {
        case SQUARE: {
            double duty = v.dutyEnd >= 0 ? v.duty + (v.dutyEnd - v.duty) * u : v.duty;
            x = frac < duty ? 1 : -1;
            break;
        }
        case SAW:
            x = 2 * frac - 1;
            break;
        case TRIANGLE:
            x = 4 * std::fabs(frac - 0.5) - 1;
            break;
        case SINE:
            x = std::sin(2 * pi * frac);
            break;
        case NOISE:
            if (v.freq <= 0 || std::floor(phase) != std::floor(before))
                held = rnd->next();
            x = held;
            break;
        }
        if (v.lowpass > 0) {
            double cut = v.lowpass;
            if (v.lowpassEnd > 0)
                cut *= std::pow(v.lowpassEnd / v.lowpass, u);
            low += (1 - std::exp(-2 * pi * cut / rate)) * (x - low);
            x = low;
        }
        if (v.highpass > 0) {
            lowHigh += (1 - std::exp(-2 * pi * v.highpass / rate)) * (x - lowHigh);
            x -= lowHigh;
        }
        double amp = envelope(v, t) * v.gain;
        if (v.tremDepth > 0)
            amp *= 1 - v.tremDepth * (0.5 + 0.5 * std::sin(2 * pi * v.tremRate * t));
        (*mix)[size_t(first + i)] += x * amp;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sfxsynth IN.sfx OUT.wav\n");
        return 1;
    }
    Effect e = parse(argv[1]);
    double seconds = 0;
    for (const Voice& v : e.voices)
        seconds = std::max(seconds, v.length());
    std::vector<double> mix(size_t(seconds * e.rate) + 1, 0.0);
    Random rnd{e.seed ? e.seed : 1};
    for (const Voice& v : e.voices)
        render(v, e.rate, &rnd, &mix);

    double peak = 0;
    for (double x : mix)
        peak = std::max(peak, std::fabs(x));
    if (peak <= 0)
        fail(argv[1], "silent");
    // Normalised to the file's level, with a 3 ms fade so the end never clicks.
    int fade = e.rate * 3 / 1000;
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); i++) {
        double x = mix[i] * e.level / peak;
        size_t left = mix.size() - i;
        if (left < size_t(fade))
            x *= double(left) / fade;
        pcm[i] = int16_t(std::lround(std::clamp(x, -1.0, 1.0) * 32767));
    }
    if (!saveWav(argv[2], pcm.data(), int32_t(pcm.size()), e.rate))
        fail(argv[2], "cannot write");
    return 0;
}
