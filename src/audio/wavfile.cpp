// The WAV writer: a RIFF header, a "fmt " chunk for 16-bit mono PCM and one
// "data" chunk, all little-endian.
#include "audio/wavfile.h"

#include <cstdio>

namespace {

void put16(std::vector<uint8_t>* out, uint32_t v)
{
    out->push_back(uint8_t(v));
    out->push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>* out, uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>* out, const char* tag)
{
    for (int i = 0; i < 4; i++)
        out->push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> buildWav(const int16_t* samples, int32_t count, int32_t rate)
{
    const uint32_t dataBytes = uint32_t(count) * 2;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(&out, "RIFF");
    put32(&out, 36 + dataBytes);
    putTag(&out, "WAVE");
    putTag(&out, "fmt ");
    put32(&out, 16);
    put16(&out, 1);  // PCM
    put16(&out, 1);  // mono
    put32(&out, uint32_t(rate));
    put32(&out, uint32_t(rate) * 2);  // bytes per second
    put16(&out, 2);                   // bytes per sample frame
    put16(&out, 16);
    putTag(&out, "data");
    put32(&out, dataBytes);
    for (int32_t i = 0; i < count; i++)
        put16(&out, uint16_t(samples[i]));
    return out;
}

bool saveWav(const char* path, const int16_t* samples, int32_t count, int32_t rate)
{
    std::vector<uint8_t> bytes = buildWav(samples, count, rate);
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
