// Each voice is an oscillator with a pitch sweep, arpeggio, vibrato, an
// attack-sustain-decay envelope and simple filters; noise voices draw from
// the effect's seeded generator, so an effect renders the same every build.
#include "datatools/sfxrender.h"

#include "datatools/xorshift.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// One sample of a square, saw or triangle made of its harmonics below 45% of
// the rate, the highest ones faded in over the last fifth of that band, so
// nothing folds back and a sweep adds no harmonic abruptly. `frac` is the
// phase in cycles; the square is centred on zero whatever its duty.
double bandLimited(Wave wave, double frac, double duty, double f, int rate)
{
    const double pi = std::acos(-1.0);
    const double top = 0.45 * rate, knee = 0.8 * top;
    const double step = 2 * pi * frac;
    const double c1 = std::cos(step), s1 = std::sin(step);
    double cn = 1, sn = 0, x = 0;  // cos and sin of n * step, by rotation
    for (int n = 1; n * f < top; n++) {
        const double c = cn * c1 - sn * s1;
        sn = sn * c1 + cn * s1;
        cn = c;
        const double weight = n * f < knee ? 1 : (top - n * f) / (top - knee);
        double a = 0;
        switch (wave) {
        case SQUARE:  // 4/(n pi) sin(n pi d) cos(n step - n pi d)
            a = 4 / (n * pi) * std::sin(n * pi * duty)
                * (cn * std::cos(n * pi * duty) + sn * std::sin(n * pi * duty));
            break;
        case SAW:
            a = -2 / (n * pi) * sn;
            break;
        case TRIANGLE:
            a = n % 2 ? 8 / (n * n * pi * pi) * cn : 0;
            break;
        default:
            break;
        }
        x += weight * a;
    }
    return x;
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
            x = bandLimited(SQUARE, frac, duty, std::fabs(f), rate);
            break;
        }
        case SAW:
        case TRIANGLE:
            x = bandLimited(v.wave, frac, 0, std::fabs(f), rate);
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

bool renderEffect(const Effect& e, std::vector<int16_t>* pcm)
{
    double seconds = 0;
    for (const Voice& v : e.voices)
        seconds = std::max(seconds, v.length());
    std::vector<double> mix(size_t(seconds * e.rate) + 1, 0.0);
    Random rnd{e.seed ? e.seed : 1};
    for (const Voice& v : e.voices)
        render(v, e.rate, &rnd, &mix);

    // What offset the voices leave (a sweep's unfinished cycles, filtered
    // noise) is taken out along a window that is zero at both ends.
    const double pi = std::acos(-1.0);
    double mean = 0;
    for (double x : mix)
        mean += x / double(mix.size());
    for (size_t i = 0; i < mix.size(); i++) {
        double w = std::sin(pi * double(i) / double(mix.size()));
        mix[i] -= 2 * mean * w * w;
    }
    double peak = 0;
    for (double x : mix)
        peak = std::max(peak, std::fabs(x));
    if (peak <= 0)
        return false;
    // Normalised to the effect's level, with a 3 ms fade so the end never clicks.
    int fade = e.rate * 3 / 1000;
    pcm->assign(mix.size(), 0);
    for (size_t i = 0; i < mix.size(); i++) {
        double x = mix[i] * e.level / peak;
        size_t left = mix.size() - i;
        if (left < size_t(fade))
            x *= double(left) / fade;
        (*pcm)[i] = int16_t(std::lround(std::clamp(x, -1.0, 1.0) * 32767));
    }
    return true;
}
