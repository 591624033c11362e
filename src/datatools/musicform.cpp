// Reading a tune's form from its module and score facts.
#include "datatools/musicform.h"

#include <algorithm>
#include <cstring>
#include <map>

// Compares the start of the name with each prefix in the table's order and returns the first
// match, so "kick2" and "kicker" both give VOICE_KICK. strncmp compares bytes exactly, so case
// matters. A name shorter than a prefix fails that prefix.
DrumVoice drumVoice(const char* name)
{
    static const struct {
        const char* prefix;
        DrumVoice voice;
    } voices[] = {
        {"kick", VOICE_KICK},  {"snare", VOICE_SNARE},   {"clap", VOICE_SNARE}, {"rim", VOICE_SNARE},
        {"hat", VOICE_HAT},    {"shaker", VOICE_HAT},    {"crash", VOICE_CYMBAL}, {"ride", VOICE_CYMBAL},
        {"cymbal", VOICE_CYMBAL}, {"tom", VOICE_TOM},    {"conga", VOICE_PERC}, {"bongo", VOICE_PERC},
        {"block", VOICE_PERC}, {"bell", VOICE_PERC},     {"clave", VOICE_PERC}, {"perc", VOICE_PERC},
    };
    for (const auto& v : voices)
        if (std::strncmp(name, v.prefix, std::strlen(v.prefix)) == 0)
            return v.voice;
    return VOICE_NONE;
}

int32_t patternRows(const ModPattern* pattern)
{
    // Scans row by row across every channel. In ProTracker, 0xB is a position jump and 0xD a
    // pattern break. The row that holds either effect still plays, so a break on row 31 gives 32
    // rows.
    for (int32_t row = 0; row < MOD_ROWS; row++)
        for (int32_t ch = 0; ch < MOD_CHANNELS; ch++) {
            const int32_t effect = (*pattern)[size_t(row * MOD_CHANNELS + ch)].effect;
            if (effect == 0xB || effect == 0xD)
                return row + 1;
        }
    return MOD_ROWS;
}

std::vector<int32_t> orderShape(const ModSong* song)
{
    // Numbers each pattern by when it first appears. Two orders with the same repeat structure get
    // equal shapes, whatever their pattern numbers are.
    std::map<int32_t, int32_t> first;
    std::vector<int32_t> shape;
    for (int32_t p : song->orders) {
        if (!first.count(p))
            first[p] = int32_t(first.size());
        shape.push_back(first[p]);
    }
    return shape;
}

int32_t patternsPlayed(const ModSong* song)
{
    return int32_t(std::set<int32_t>(song->orders.begin(), song->orders.end()).size());
}

bool drumBars(const ModSong* song, const ScoreFacts* facts, std::set<DrumBar>* bars, std::string* what)
{
    // Samples that are not drums get VOICE_NONE here, so their notes are never counted as hits
    // below. A drum whose name matches no prefix fails the whole call.
    std::array<int32_t, MOD_SAMPLES> voice;
    for (int32_t s = 0; s < MOD_SAMPLES; s++) {
        voice[size_t(s)] = facts->drum[size_t(s)] ? drumVoice(song->samples[size_t(s)].name) : VOICE_NONE;
        if (facts->drum[size_t(s)] && voice[size_t(s)] == VOICE_NONE) {
            *what = std::string("drum ") + song->samples[size_t(s)].name + " names no drum voice";
            return false;
        }
    }
    // A rowsPerBar below 1 is treated as 1, so the bar loop always moves forward.
    const int32_t bar = std::max(1, facts->rowsPerBar);
    // Each distinct pattern is read once, so a pattern repeated in the order adds its bars only
    // once. The set of bars also merges equal bars from different patterns.
    for (int32_t p : std::set<int32_t>(song->orders.begin(), song->orders.end())) {
        const ModPattern* pattern = &song->patterns[size_t(p)];
        const int32_t rows = patternRows(pattern);
        for (int32_t start = 0; start < rows; start += bar) {
            DrumBar hits;
            // When the pattern's row count is not a multiple of the bar, the last bar is shorter.
            // A 40-row pattern with 16-row bars gives bars of 16, 16 and 8 rows.
            for (int32_t row = start; row < std::min(rows, start + bar); row++)
                for (int32_t ch = 0; ch < MOD_CHANNELS; ch++) {
                    const ModCell& c = (*pattern)[size_t(row * MOD_CHANNELS + ch)];
                    // Sample numbers in cells count from 1, and 0 means no sample. A period is
                    // also required, so a sample number with no note is not a hit.
                    if (c.sample > 0 && c.period > 0 && voice[size_t(c.sample - 1)] != VOICE_NONE)
                        hits.insert({row - start, voice[size_t(c.sample - 1)]});
                }
            if (!hits.empty())
                bars->insert(hits);
        }
    }
    return true;
}

double jaccard(const std::set<DrumBar>& a, const std::set<DrumBar>& b)
{
    size_t shared = 0;
    for (const DrumBar& bar : a)
        shared += b.count(bar);
    // This is the size of the union. For example, 3 bars and 2 bars with 1 in common give 1 / (3 +
    // 2 - 1) = 0.25.
    const size_t all = a.size() + b.size() - shared;
    return all ? double(shared) / double(all) : 0;
}
