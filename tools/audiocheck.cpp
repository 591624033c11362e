// audiocheck ASSETS GENERATED: reads every built module and effect and checks
// that the music keeps a shape per track and that all of it is clean and
// balanced. Prints, per track, its patterns, the shape of its order, its
// drum overlap with every other track, its loudness and silences; per sample
// and per effect, its offset; then every rule broken. Exits 1 when any is.
//
// The rules: each of the ten title and level tracks plays 6 to 16 patterns,
// at least three different counts among them, no two orders of the same
// shape (patterns renumbered by first use), one-bar drum patterns shared
// little (mean Jaccard similarity of each pair's sets under 0.4), 60 to 150
// seconds, loudness (RMS of the whole render) within 2 dB of each other, no
// clipping, no offset above 0.5% of full scale, no silence longer than a bar
// (the seam where the track loops back included). Every sample of every
// module and every effect is centred (mean within 1% of full scale) and
// starts and ends at silence. Every effect's loudest 50 ms, at the default
// effect volume, is at least 3 dB louder than the loudest track (its RMS
// over the whole render) at the default music volume.
//
// Modules render through the music library with the game's settings, at
// 44100 Hz stereo and full master volume. A module must be exactly what its
// score in ASSETS/music makes, which is where the rows a bar come from.
#include "audio/modplayer.h"
#include "audio/sound.h"
#include "audio/volumes.h"
#include "datatools/modsource.h"
#include "datatools/musicform.h"
#include "resources/modfile.h"
#include "resources/wavfile.h"

#include <libmodplug/modplug.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int TRACKS = 10;  // the title's and the levels'; the other two are short tunes
constexpr int RATE = 44100;

int failures = 0;

void failed(const std::string& what)
{
    std::printf("FAIL: %s\n", what.c_str());
    failures++;
}

std::vector<uint8_t> readFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

double dB(double x)
{
    return x > 0 ? 20 * std::log10(x) : -999;
}

struct Render {
    double seconds = 0, rms = 0, peak = 0, dc = 0;
    size_t clipped = 0;
    double longestSilence = 0;  // seconds, inside the track or across its loop
};

// Renders the module whole and measures it; silence is 10 ms windows whose
// peak stays under 1% of full scale.
bool render(const std::vector<uint8_t>& bytes, Render* out)
{
    mpFrequency = RATE;
    mpChannels = 2;
    MP_ApplySettings();
    ModPlugFile* m = ModPlug_Load(bytes.data(), int(bytes.size()));
    if (!m)
        return false;
    ModPlug_SetMasterVolume(m, 128);
    std::vector<int16_t> pcm, buffer(4096);
    int n;
    while ((n = ModPlug_Read(m, buffer.data(), int(buffer.size() * 2))) > 0 && pcm.size() < size_t(RATE) * 2 * 300)
        pcm.insert(pcm.end(), buffer.begin(), buffer.begin() + n / 2);
    ModPlug_Unload(m);
    double sum = 0, square = 0;
    for (int16_t s : pcm) {
        const double x = s / 32768.0;
        sum += x;
        square += x * x;
        out->peak = std::max(out->peak, std::fabs(x));
        out->clipped += s == 32767 || s == -32768;
    }
    const double count = double(std::max<size_t>(pcm.size(), 1));
    out->seconds = double(pcm.size()) / 2 / RATE;
    out->rms = std::sqrt(square / count);
    out->dc = sum / count;
    const size_t window = RATE / 100 * 2;
    std::vector<bool> silent;
    for (size_t at = 0; at + window <= pcm.size(); at += window) {
        int peak = 0;
        for (size_t i = at; i < at + window; i++)
            peak = std::max(peak, std::abs(int(pcm[i])));
        silent.push_back(peak < 328);
    }
    size_t lead = 0, trail = 0, run = 0, longest = 0;
    while (lead < silent.size() && silent[lead])
        lead++;
    while (trail < silent.size() - lead && silent[silent.size() - 1 - trail])
        trail++;
    for (size_t i = lead; i < silent.size() - trail; i++) {
        run = silent[i] ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    out->longestSilence = double(std::max(longest, lead + trail)) / 100;
    return true;
}

std::string shapeText(const std::vector<int32_t>& shape)
{
    std::string text;
    for (int32_t s : shape)
        text += (text.empty() ? "" : " ") + std::to_string(s);
    return text;
}

// Each sample centred and silent at its edges; a looped one joins its loop
// without a jump.
void checkSamples(const std::string& track, const ModSong* song)
{
    for (int s = 0; s < MOD_SAMPLES; s++) {
        const ModSample& sample = song->samples[size_t(s)];
        if (sample.data.empty())
            continue;
        double mean = 0;
        for (int8_t x : sample.data)
            mean += x / 128.0;
        mean /= double(sample.data.size());
        std::printf("  sample %-2d %-10s %6zu bytes  DC %+6.3f%%\n", s + 1, sample.name, sample.data.size(), 100 * mean);
        const std::string what = track + " sample " + sample.name;
        if (std::fabs(mean) > 0.01)
            failed(what + ": offset above 1%");
        if (std::abs(sample.data.front()) > 2)
            failed(what + ": does not start at silence");
        if (sample.loopLength == 0 && std::abs(sample.data.back()) > 2)
            failed(what + ": does not end at silence");
        // A looped sample repeats whole cycles: the loop's last value follows
        // on from the value before the loop as the loop's first value does.
        if (sample.loopLength > 0 && sample.loopStart > 0) {
            const size_t start = size_t(sample.loopStart), end = start + size_t(sample.loopLength);
            if (std::abs(sample.data[end - 1] - sample.data[start - 1]) > 4)
                failed(what + ": its loop jumps");
        }
    }
}

struct Track {
    std::string name;
    ModSong song;
    ScoreFacts facts;
    std::set<DrumBar> bars;
    Render sound;
};

bool loadTrack(const std::string& assets, const std::string& generated, int index, Track* t)
{
    t->name = musix[size_t(index)];
    std::string error;
    if (!readScore((assets + "/music/" + t->name + ".score").c_str(), &t->song, &error, &t->facts)) {
        failed(error);
        return false;
    }
    const std::vector<uint8_t> built = readFile(generated + "/music/" + t->name + ".mod");
    std::vector<uint8_t> made;
    if (!buildMod(&t->song, &made) || made != built) {
        failed(t->name + ": the built module is not what its score makes");
        return false;
    }
    if (!drumBars(&t->song, &t->facts, &t->bars, &error))
        failed(t->name + ": " + error);
    if (!render(built, &t->sound)) {
        failed(t->name + ": the music library cannot read it");
        return false;
    }
    return true;
}

// Seconds a bar lasts on average over the whole render.
double barSeconds(const Track* t)
{
    int32_t rows = 0;
    for (int32_t p : t->song.orders)
        rows += patternRows(&t->song.patterns[size_t(p)]);
    return t->sound.seconds * t->facts.rowsPerBar / std::max(rows, 1);
}

void checkTracks(std::vector<Track>* tracks)
{
    std::printf("\n%-20s %8s %8s %7s %8s %8s %7s %8s %8s  %s\n", "track", "patterns", "seconds", "bar s",
                "rms dB", "peak dB", "clips", "DC %", "silence", "order shape");
    std::set<int32_t> counts;
    double loudest = -999, softest = 999;
    for (size_t i = 0; i < tracks->size(); i++) {
        const Track& t = (*tracks)[i];
        const int32_t played = patternsPlayed(&t.song);
        const std::vector<int32_t> shape = orderShape(&t.song);
        const Render& r = t.sound;
        std::printf("%-20s %8d %8.1f %7.2f %8.2f %8.2f %7zu %8.3f %8.2f  %s\n", t.name.c_str(), played, r.seconds,
                    barSeconds(&t), dB(r.rms), dB(r.peak), r.clipped, 100 * r.dc, r.longestSilence,
                    shapeText(shape).c_str());
        if (played < 6 || played > 16)
            failed(t.name + ": plays " + std::to_string(played) + " patterns, not 6 to 16");
        if (played != int32_t(t.song.patterns.size()))
            failed(t.name + ": defines patterns it never plays");
        counts.insert(played);
        for (size_t j = 0; j < i; j++)
            if (orderShape(&(*tracks)[j].song) == shape)
                failed(t.name + ": its order has the shape of " + (*tracks)[j].name + "'s");
        if (r.seconds < 60 || r.seconds > 150)
            failed(t.name + ": lasts " + std::to_string(r.seconds) + " s, not 60 to 150");
        if (r.clipped)
            failed(t.name + ": clips");
        if (std::fabs(r.dc) > 0.005)
            failed(t.name + ": offset above 0.5%");
        if (r.longestSilence > barSeconds(&t))
            failed(t.name + ": silent for longer than a bar");
        loudest = std::max(loudest, dB(r.rms));
        softest = std::min(softest, dB(r.rms));
    }
    if (counts.size() < 3)
        failed("fewer than three different pattern counts among the tracks");
    std::printf("loudness spread %.2f dB\n", loudest - softest);
    if (loudest - softest > 2)
        failed("the tracks' loudness spreads over more than 2 dB");
}

// Every hit of every bar, each as a bar of its own.
std::set<DrumBar> allHits(const std::set<DrumBar>& bars)
{
    std::set<DrumBar> hits;
    for (const DrumBar& bar : bars)
        for (const auto& hit : bar)
            hits.insert(DrumBar{hit});
    return hits;
}

void checkDrums(const std::vector<Track>& tracks)
{
    std::printf("\ndrum overlap (Jaccard similarity of the sets of one-bar drum patterns)\n%-20s %5s", "track", "bars");
    for (size_t j = 0; j < tracks.size(); j++)
        std::printf(" %5zu", j);
    std::printf("\n");
    double sum = 0;
    int pairs = 0;
    for (size_t i = 0; i < tracks.size(); i++) {
        std::printf("%-20s %5zu", tracks[i].name.c_str(), tracks[i].bars.size());
        for (size_t j = 0; j < tracks.size(); j++) {
            const double s = jaccard(tracks[i].bars, tracks[j].bars);
            std::printf(" %5.2f", s);
            if (j > i) {
                sum += s;
                pairs++;
            }
        }
        std::printf("\n");
    }
    const double mean = pairs ? sum / pairs : 0;
    std::printf("mean Jaccard similarity %.3f\n", mean);
    // For scale, not a rule: the same over single hits, every (row, voice)
    // any bar of a track plays, so grooves that differ in one hit count alike.
    double hits = 0;
    for (size_t i = 0; i < tracks.size(); i++)
        for (size_t j = i + 1; j < tracks.size(); j++)
            hits += jaccard(allHits(tracks[i].bars), allHits(tracks[j].bars));
    std::printf("mean Jaccard similarity of single hits %.3f\n", pairs ? hits / pairs : 0);
    if (mean >= 0.4)
        failed("the tracks' drum patterns overlap 0.4 or more on average");
}

// Each effect centred and silent at its edges, and heard over the loudest
// track at the default volumes.
void checkEffects(const std::string& generated, double loudestTrack)
{
    const double music = dB(loudestTrack * volumeToMixer(DEFAULT_MUSIC_VOLUME) / 128.0);
    std::printf("\n%-14s %7s %8s %8s %8s %10s   (loudest track at the default music volume: %.2f dB)\n", "effect",
                "seconds", "DC %", "peak dB", "edge %", "over music", music);
    for (int id = 0; id < NUM_SFX; id++) {
        const std::string name = snd_name[size_t(id)];
        const std::vector<uint8_t> bytes = readFile(generated + "/sound/" + name + ".wav");
        WavSound wav;
        const char* why = "";
        if (!readWav(bytes.data(), int32_t(bytes.size()), &wav, &why) || wav.bits != 16 || wav.channels != 1) {
            failed(name + ": not a mono 16-bit WAV");
            continue;
        }
        std::vector<double> x(size_t(wav.frames));
        double sum = 0, peak = 0;
        for (size_t i = 0; i < x.size(); i++) {
            x[i] = int16_t(wav.pcm[2 * i] | wav.pcm[2 * i + 1] << 8) / 32768.0;
            sum += x[i];
            peak = std::max(peak, std::fabs(x[i]));
        }
        const double dc = sum / double(x.size());
        const double edge = std::max(std::fabs(x.front()), std::fabs(x.back()));
        const size_t window = size_t(wav.rate / 20);
        double loudest = 0;
        for (size_t at = 0; at < x.size(); at += window / 4) {
            double square = 0;
            const size_t end = std::min(x.size(), at + window);
            for (size_t i = at; i < end; i++)
                square += x[i] * x[i];
            loudest = std::max(loudest, std::sqrt(square / double(window)));
        }
        const double over = dB(loudest * volumeToMixer(DEFAULT_SFX_VOLUME) / 128.0) - music;
        std::printf("%-14s %7.3f %8.3f %8.2f %8.3f %+10.2f\n", name.c_str(), double(x.size()) / wav.rate, 100 * dc,
                    dB(peak), 100 * edge, over);
        if (std::fabs(dc) > 0.01)
            failed(name + ": offset above 1%");
        if (edge > 0.01)
            failed(name + ": does not start and end at silence");
        if (peak >= 32767 / 32768.0)
            failed(name + ": clips");
        if (over < 3)
            failed(name + ": not heard over the music");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: audiocheck ASSETS GENERATED\n");
        return 2;
    }
    const std::string assets = argv[1], generated = argv[2];
    std::vector<Track> tracks;
    double loudest = 0;
    for (int i = 0; i < NUM_MUSIX; i++) {
        Track t;
        if (!loadTrack(assets, generated, i, &t))
            continue;
        std::printf("%s: %d rows a bar\n", t.name.c_str(), t.facts.rowsPerBar);
        checkSamples(t.name, &t.song);
        if (i < TRACKS) {
            loudest = std::max(loudest, t.sound.rms);
            tracks.push_back(t);
        }
    }
    checkTracks(&tracks);
    checkDrums(tracks);
    checkEffects(generated, loudest);
    std::printf("\n%s: %d rule%s broken\n", failures ? "FAILED" : "passed", failures, failures == 1 ? "" : "s");
    return failures ? 1 : 0;
}
