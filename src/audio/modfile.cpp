// The ProTracker module writer: a 1084-byte header (title, 31 sample headers,
// order table, "M.K."), 1024-byte patterns and 8-bit signed sample data, with
// every 16-bit value big-endian and lengths counted in 16-bit words.
#include "audio/modfile.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::array<int32_t, MOD_NOTES> PERIODS = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

// Writes exactly width bytes: the text's leading bytes, then zeros. "M.K." at width 4 fills the
// whole field with no terminator, and longer text is cut, so callers check lengths first.
void putText(std::vector<uint8_t>* out, const char* text, size_t width)
{
    size_t n = std::strlen(text);
    for (size_t i = 0; i < width; i++)
        out->push_back(i < n ? uint8_t(text[i]) : 0);
}

// High byte first, so 500 is written as 0x01, 0xF4; only the low 16 bits of v are kept.
void putWord(std::vector<uint8_t>* out, int32_t v)
{
    out->push_back(uint8_t(v >> 8));
    out->push_back(uint8_t(v));
}

// The header stores lengths halved, so the data must be whole 16-bit words. A loopLength of 0
// means no loop and skips the loop checks; otherwise both ends must be even and the loop must end
// inside the data.
bool sampleFits(const ModSample* s)
{
    int32_t len = int32_t(s->data.size());
    if (len % 2 || len > MOD_MAX_SAMPLE_BYTES || std::strlen(s->name) > 22)
        return false;
    if (s->finetune < -8 || s->finetune > 7 || s->volume < 0 || s->volume > 64)
        return false;
    if (s->loopLength == 0)
        return true;
    return s->loopStart % 2 == 0 && s->loopLength % 2 == 0 && s->loopStart >= 0
           && s->loopLength >= 2 && s->loopStart + s->loopLength <= len;
}

// Each limit is what the packed four-byte cell can hold: the period in 12 bits, the effect in a
// nibble and the param in a byte.
bool cellFits(const ModCell* c)
{
    return c->sample >= 0 && c->sample <= MOD_SAMPLES && c->period >= 0 && c->period < 4096
           && c->effect >= 0 && c->effect <= 15 && c->param >= 0 && c->param <= 255;
}

}  // namespace

// A note outside the table gives 0.
int32_t modPeriod(int note)
{
    return note >= 0 && note < MOD_NOTES ? PERIODS[size_t(note)] : 0;
}

// Every check runs before out is cleared, so a false return leaves out as it was.
bool buildMod(const ModSong* song, std::vector<uint8_t>* out)
{
    if (std::strlen(song->title) > 20 || song->orders.empty()
        || song->orders.size() > size_t(MOD_MAX_ORDERS) || song->patterns.empty()
        || song->patterns.size() > size_t(MOD_MAX_PATTERNS))
        return false;
    int32_t highest = 0;
    for (int32_t p : song->orders) {
        if (p < 0 || p >= int32_t(song->patterns.size()))
            return false;
        if (p > highest)
            highest = p;
    }
    for (const ModSample& s : song->samples)
        if (!sampleFits(&s))
            return false;
    for (const ModPattern& pattern : song->patterns)
        for (const ModCell& c : pattern)
            if (!cellFits(&c))
                return false;

    out->clear();
    putText(out, song->title, 20);
    for (const ModSample& s : song->samples) {
        putText(out, s.name, 22);
        // Lengths are written in words, so 1000 bytes of data are stored as 500; the loop fields
        // below are halved the same way.
        putWord(out, int32_t(s.data.size()) / 2);
        // Four-bit two's complement: -1 is stored as 15 and -8 as 8.
        out->push_back(uint8_t(s.finetune & 15));
        out->push_back(uint8_t(s.volume));
        putWord(out, s.loopLength ? s.loopStart / 2 : 0);
        putWord(out, s.loopLength ? s.loopLength / 2 : 1);  // one word means no loop
    }
    out->push_back(uint8_t(song->orders.size()));
    out->push_back(127);  // restart byte, ignored by ProTracker
    for (int i = 0; i < MOD_MAX_ORDERS; i++)
        out->push_back(i < int(song->orders.size()) ? uint8_t(song->orders[size_t(i)]) : 0);
    putText(out, "M.K.", 4);
    // Every pattern up to the highest one in the order table is stored.
    for (int32_t p = 0; p <= highest; p++)
        for (const ModCell& c : song->patterns[size_t(p)]) {
            // The sample number is split into nibbles across bytes 0 and 2, and the period's top 4
            // bits share byte 0. Sample 17, period 428, effect 12 and param 64 give 0x11, 0xAC,
            // 0x1C, 0x40.
            out->push_back(uint8_t((c.sample & 0xf0) | (c.period >> 8)));
            out->push_back(uint8_t(c.period));
            out->push_back(uint8_t(((c.sample & 15) << 4) | c.effect));
            out->push_back(uint8_t(c.param));
        }
    for (const ModSample& s : song->samples)
        for (int8_t v : s.data)
            out->push_back(uint8_t(v));
    return true;
}

bool saveMod(const char* path, const ModSong* song)
{
    std::vector<uint8_t> bytes;
    if (!buildMod(song, &bytes))
        return false;
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // A failed close counts as a failure too. On any failure the file may hold only part of the
    // bytes.
    return std::fclose(f) == 0 && ok;
}
