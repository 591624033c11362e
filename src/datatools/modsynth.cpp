// Drawing score instruments into 8-bit module samples. Tones are drawn at the
// rate ProTracker plays C-2 at, drums at twice that rate for C-3.
#include "datatools/modsynth.h"
#include "datatools/xorshift.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double C2_RATE = 8363.0;         // sample rate at which ProTracker plays C-2
constexpr double DRUM_RATE = 2 * C2_RATE;  // drums are drawn for C-3

int8_t toSample(double x)
{
    return int8_t(std::lround(std::clamp(x, -1.0, 1.0) * 127));
}

// One cycle of the wave, peaking at 1.
std::vector<double> oneCycle(const Tone* tone)
{
    const double pi = std::acos(-1.0);
    std::vector<double> one(size_t(tone->cycle));
    for (int32_t i = 0; i < tone->cycle; i++) {
        double f = (i + 0.5) / tone->cycle;
        double x = 0;
        switch (tone->wave) {
        case TONE_SQUARE:
            x = f < tone->duty ? 1 : -1;
            break;
        case TONE_SAW:
            x = 1 - 2 * f;
            break;
        case TONE_TRIANGLE:
            x = 4 * std::fabs(f - 0.5) - 1;
            break;
        case TONE_SINE:
            x = std::sin(2 * pi * f);
            break;
        }
        one[size_t(i)] = x;
    }
    if (tone->soften > 0) {  // run the filter over two cycles so it starts settled
        double y = 0;
        for (int pass = 0; pass < 2; pass++)
            for (int32_t i = 0; i < tone->cycle; i++) {
                y += (1 - tone->soften) * (one[size_t(i)] - y);
                if (pass)
                    one[size_t(i)] = y;
            }
    }
    // Centred, so a narrow pulse carries no offset that thumps as notes start
    // and stop, then brought back to a peak of 1.
    double mean = 0, peak = 0;
    for (double x : one)
        mean += x / tone->cycle;
    for (double& x : one) {
        x -= mean;
        peak = std::max(peak, std::fabs(x));
    }
    for (double& x : one)
        x /= peak;
    // Started where a note cut after any share of a cycle leaves, on average,
    // no offset: the phase whose running sum equals the running sum's mean.
    std::vector<double> sum(one.size());
    double running = 0, meanSum = 0;
    for (size_t i = 0; i < one.size(); i++) {
        running += one[i];
        sum[i] = running;
        meanSum += running / double(one.size());
    }
    size_t best = 0;
    for (size_t i = 1; i < one.size(); i++)
        if (std::fabs(sum[i] - meanSum) < std::fabs(sum[best] - meanSum))
            best = i;
    std::rotate(one.begin(), one.begin() + long(best + 1) % long(one.size()), one.end());
    return one;
}

}  // namespace

bool drawTone(const Tone* tone, ModSample* s, std::string* what)
{
    const int32_t cycle = tone->cycle;
    if (cycle < 4 || cycle > 512 || cycle % 2) {
        *what = "cycle must be even, 4..512";
        return false;
    }
    const std::vector<double> one = oneCycle(tone);
    const double attack = tone->attack, decay = tone->decay, sustain = tone->sustain;
    int total = int((attack + decay) * C2_RATE);
    int cycles = std::max(1, (total + cycle - 1) / cycle);
    if (sustain > 0)
        cycles++;  // the looped one
    if (cycles * cycle > MOD_MAX_SAMPLE_BYTES) {
        *what = "envelope too long for a sample";
        return false;
    }
    for (int c = 0; c < cycles; c++)
        for (int32_t i = 0; i < cycle; i++) {
            double t = double(c * cycle + i) / C2_RATE;
            double env;
            if (t < attack)
                env = t / attack;
            else if (t < attack + decay)
                env = sustain + (1 - sustain) * std::pow(1 - (t - attack) / decay, 2);
            else
                env = sustain;
            if (sustain > 0 && c == cycles - 1)
                env = sustain;
            s->data.push_back(toSample(one[size_t(i)] * env * tone->amp));
        }
    if (sustain > 0) {
        s->loopStart = (cycles - 1) * cycle;
        s->loopLength = cycle;
    }
    return true;
}

// A swept sine and filtered noise, each with its own fade.
bool drawDrum(const Drum* drum, uint32_t seed, ModSample* s, std::string* what)
{
    const double pi = std::acos(-1.0);
    int count = int(drum->length * DRUM_RATE) & ~1;
    if (count < 2 || count > MOD_MAX_SAMPLE_BYTES) {
        *what = "drum length out of range";
        return false;
    }
    Random rnd{seed};
    double phase = 0, low = 0, high = 0;
    const int attack = int(0.0015 * DRUM_RATE);  // rises from silence, so it never clicks
    std::vector<double> mix(static_cast<size_t>(count)), shape(static_cast<size_t>(count));
    double sum = 0, weight = 0;
    for (int i = 0; i < count; i++) {
        double t = i / DRUM_RATE, u = double(i) / count;
        double f = drum->freq * std::pow(drum->freqEnd / drum->freq, std::min(t / drum->sweep, 1.0));
        phase += f / DRUM_RATE;
        double tone = std::sin(2 * pi * phase) * std::pow(1 - u, drum->curve);
        double n = rnd.next();
        if (drum->lowpass > 0) {
            low += (1 - std::exp(-2 * pi * drum->lowpass / DRUM_RATE)) * (n - low);
            n = low;
        }
        if (drum->highpass > 0) {
            high += (1 - std::exp(-2 * pi * drum->highpass / DRUM_RATE)) * (n - high);
            n -= high;
        }
        double rise = std::min(1.0, double(i) / attack);
        double x = rise * ((1 - drum->noise) * tone + drum->noise * n * std::pow(1 - u, drum->noiseCurve));
        mix[size_t(i)] = x;
        shape[size_t(i)] = rise * std::pow(1 - u, std::min(drum->curve, drum->noiseCurve));
        sum += x;
        weight += shape[size_t(i)];
    }
    // The sweep's first half-waves leave an offset; taking it out along the
    // drum's own fade keeps both ends at silence.
    for (int i = 0; i < count; i++)
        s->data.push_back(toSample((mix[size_t(i)] - sum / weight * shape[size_t(i)]) * drum->amp));
    return true;
}

int32_t toneTranspose(double cycle)
{
    return int32_t(std::lround(12 * std::log2(cycle / 32.0)));
}
