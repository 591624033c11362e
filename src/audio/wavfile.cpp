// The WAV writer: a RIFF header, a "fmt " chunk for 16-bit mono PCM and one
// "data" chunk, all little-endian.
#include "audio/wavfile.h"

#include "resources/littleendian.h"

#include <cstdio>

namespace {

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
    putLE32(&out, 36 + dataBytes);
    putTag(&out, "WAVE");
    putTag(&out, "fmt ");
    putLE32(&out, 16);
    putLE16(&out, 1);  // PCM
    putLE16(&out, 1);  // mono
    putLE32(&out, uint32_t(rate));
    putLE32(&out, uint32_t(rate) * 2);  // bytes per second
    putLE16(&out, 2);                   // bytes per sample frame
    putLE16(&out, 16);
    putTag(&out, "data");
    putLE32(&out, dataBytes);
    for (int32_t i = 0; i < count; i++)
        putLE16(&out, uint16_t(samples[i]));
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
