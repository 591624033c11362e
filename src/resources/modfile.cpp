// ProTracker modules: a 1084-byte header (title, 31 sample headers, order
// table, signature), 1024-byte patterns and 8-bit signed sample data, with
// every 16-bit value big-endian and lengths counted in 16-bit words.
#include "resources/modfile.h"

#include <cstdio>
#include <cstring>

namespace {

// Periods for finetune 0, indexed by note number, twelve to an octave across three octaves.
constexpr std::array<int32_t, MOD_NOTES> PERIODS = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

// Writes exactly width bytes: the text, then zero padding; the callers check the text's length
// beforehand.
void putText(std::vector<uint8_t>* out, const char* text, size_t width)
{
    size_t n = std::strlen(text);
    for (size_t i = 0; i < width; i++)
        out->push_back(i < n ? uint8_t(text[i]) : 0);
}

// Module words are big-endian: the high byte comes first.
void putWord(std::vector<uint8_t>* out, int32_t v)
{
    out->push_back(uint8_t(v >> 8));
    out->push_back(uint8_t(v));
}

// Rejects samples that the header fields cannot express: an odd byte length, more than 131070
// bytes (65535 words), a name over 22 characters, a finetune outside -8..7 or a volume outside
// 0..64. A loop length of 0 means no loop; any other loop needs an even start and length, a length
// of at least 2, and must lie inside the data.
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

// Sample numbers up to 31 fit the two nibbles that are split across the cell, and periods below
// 4096 fit its 12-bit period field.
bool cellFits(const ModCell* c)
{
    return c->sample >= 0 && c->sample <= MOD_SAMPLES && c->period >= 0 && c->period < 4096
           && c->effect >= 0 && c->effect <= 15 && c->param >= 0 && c->param <= 255;
}

// The 20 title bytes plus 31 sample headers of 30 bytes reach 950, the song length and restart
// bytes reach 952, the 128 order bytes reach 1080, and the 4-byte signature ends at 1084.
constexpr int32_t HEADER_SIZE = 1084;
constexpr int32_t PATTERN_SIZE = MOD_ROWS * MOD_CHANNELS * 4;
constexpr int32_t SONG_LENGTH_AT = 950;
constexpr int32_t ORDERS_AT = 952;
constexpr int32_t SIGNATURE_AT = 1080;

int32_t word(const uint8_t* p)
{
    return int32_t(p[0]) << 8 | p[1];
}

// Allows zero bytes and printable ASCII only.
bool plainText(const uint8_t* text, int32_t length)
{
    for (int32_t i = 0; i < length; i++)
        if (text[i] != 0 && (text[i] < 32 || text[i] > 126))
            return false;
    return true;
}

// libmodplug offers every file to its ABC loader before its MOD loader, and
// that loader takes any file with a text line "K:" and a letter or a blank.
// The library reads lines of at most 127 bytes (a CR LF pair counting as one
// byte and the line end not kept), so this walks the bytes the same way.
bool readsAsAbc(const uint8_t* data, int32_t size)
{
    int32_t pos = 0;
    while (pos < size) {
        uint8_t id[3] = {};
        // Reads one line of up to 127 bytes and keeps its first three; a longer line carries on as
        // the next one, and a line shorter than three bytes leaves zeros in id.
        for (int32_t i = 0; i < 127 && pos < size; i++) {
            uint8_t b = data[pos++];
            if (b == '\r' && pos < size && data[pos] == '\n') {
                b = '\n';
                pos++;
            }
            if (b == '\n')
                break;
            if (i < 3)
                id[i] = b;
        }
        const uint8_t c = id[2];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool blank = c == ' ' || (c >= 9 && c <= 13);
        if (id[0] == 'K' && id[1] == ':' && (letter || blank))
            return true;
    }
    return false;
}

}  // namespace

int32_t modPeriod(int note)
{
    return note >= 0 && note < MOD_NOTES ? PERIODS[size_t(note)] : 0;
}

bool buildMod(const ModSong* song, std::vector<uint8_t>* out)
{
    // Every limit is checked before *out is touched, so a rejected song leaves *out unchanged.
    if (std::strlen(song->title) > 20 || song->orders.empty()
        || song->orders.size() > size_t(MOD_MAX_ORDERS) || song->patterns.empty()
        || song->patterns.size() > size_t(MOD_MAX_PATTERNS))
        return false;
    // highest starts at 0 because the order table is padded with 0 below, so pattern 0 is always
    // stored; this matches how checkModule counts patterns over the whole table.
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
        putWord(out, int32_t(s.data.size()) / 2);
        // Finetune is stored as a 4-bit two's complement value: -1 becomes 15, and -8 becomes 8.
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
            // Example: sample 17, period 428, effect 12 and param 64 pack as the bytes 0x11, 0xAC,
            // 0x1C, 0x40.
            out->push_back(uint8_t((c.sample & 0xf0) | (c.period >> 8)));
            out->push_back(uint8_t(c.period));
            out->push_back(uint8_t(((c.sample & 15) << 4) | c.effect));
            out->push_back(uint8_t(c.param));
        }
    // Sample data follows the patterns in sample order, matching the lengths written in the sample
    // headers.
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
    // Either a failed write or a failed close gives false.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

bool checkModule(const uint8_t* data, int32_t size, std::vector<uint8_t>* clean, const char** why)
{
    if (!data || size < HEADER_SIZE) {
        *why = "shorter than a module header";
        return false;
    }
    const uint8_t* sig = data + SIGNATURE_AT;
    // Any of four 4-channel signatures is accepted.
    if (std::memcmp(sig, "M.K.", 4) && std::memcmp(sig, "M!K!", 4) && std::memcmp(sig, "FLT4", 4)
        && std::memcmp(sig, "4CHN", 4)) {
        *why = "not a 4-channel ProTracker module";
        return false;
    }
    if (!plainText(data, 20)) {
        *why = "the title is not text";
        return false;
    }
    int64_t sampleBytes = 0;
    for (int s = 0; s < MOD_SAMPLES; s++) {
        const uint8_t* h = data + 20 + 30 * s;
        const int32_t length = word(h + 22), loopStart = word(h + 26), loopLength = word(h + 28);
        // Bytes 24 and 25 of a sample header are the finetune and the volume; the finetune must
        // fit its nibble, and the volume must be at most 64.
        if (!plainText(h, 22) || h[24] > 15 || h[25] > 64) {
            *why = "a sample header is out of range";
            return false;
        }
        // Lengths are counted in words here; a loop length of 0 or 1 means no loop, so such a loop
        // is not checked.
        if (loopLength > 1 && loopStart + loopLength > length) {
            *why = "a sample loop ends past its sample";
            return false;
        }
        sampleBytes += 2 * int64_t(length);
    }
    const int32_t songLength = data[SONG_LENGTH_AT];
    if (songLength < 1 || songLength > MOD_MAX_ORDERS) {
        *why = "the song length is out of range";
        return false;
    }
    // The library counts patterns over the whole order table, used or not.
    int32_t patterns = 0;
    for (int i = 0; i < MOD_MAX_ORDERS; i++) {
        const int32_t p = data[ORDERS_AT + i];
        if (p >= MOD_MAX_PATTERNS) {
            *why = "the order table names a pattern past the last one";
            return false;
        }
        if (p + 1 > patterns)
            patterns = p + 1;
    }
    // Example: two patterns and samples totalling 1000 bytes need exactly 1084 + 2048 + 1000 =
    // 4132 bytes; any other size is rejected.
    const int64_t expected = HEADER_SIZE + int64_t(patterns) * PATTERN_SIZE + sampleBytes;
    if (expected != size) {
        *why = expected > size ? "the file is shorter than its patterns and samples" : "bytes follow the last sample";
        return false;
    }
    // Sample data that starts "ADPCM" is read as compressed by the library.
    int64_t at = HEADER_SIZE + int64_t(patterns) * PATTERN_SIZE;
    for (int s = 0; s < MOD_SAMPLES; s++) {
        const int32_t length = 2 * word(data + 20 + 30 * s + 22);
        // The exact size check above ensures that these bytes lie inside the file.
        if (length >= 5 && !std::memcmp(data + at, "ADPCM", 5)) {
            *why = "a sample reads as compressed";
            return false;
        }
        at += length;
    }
    // The names are blanked only in the copy, and the ABC check runs on that copy because the copy
    // is what the library receives.
    clean->assign(data, data + size);
    std::memset(clean->data(), 0, 20);
    for (int s = 0; s < MOD_SAMPLES; s++)
        std::memset(clean->data() + 20 + 30 * s, 0, 22);
    if (readsAsAbc(clean->data(), size)) {
        *why = "part of it reads as an ABC tune";
        return false;
    }
    return true;
}
