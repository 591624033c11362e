// The game's WAV reader: plain PCM in a sound shape is converted in our own
// integer code; every other file is refused with a reason, never decoded.
#include "resources/wavfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Fmt {
    uint32_t tag, channels, rate, align, bits;
};

void le(std::vector<uint8_t>* out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; i++)
        out->push_back(uint8_t(v >> (8 * i)));
}

void tag(std::vector<uint8_t>* out, const char* t)
{
    out->insert(out->end(), t, t + 4);
}

// A RIFF file of a format chunk, an optional chunk before the data, and the data.
std::vector<uint8_t> wavFile(Fmt f, const std::vector<uint8_t>& data, const std::string& extra = "")
{
    std::vector<uint8_t> body;
    tag(&body, "WAVE");
    tag(&body, "fmt ");
    le(&body, 16, 4);
    le(&body, f.tag, 2);
    le(&body, f.channels, 2);
    le(&body, f.rate, 4);
    le(&body, f.rate * f.align, 4);
    le(&body, f.align, 2);
    le(&body, f.bits, 2);
    if (!extra.empty()) {
        tag(&body, "LIST");
        le(&body, uint32_t(extra.size()), 4);
        body.insert(body.end(), extra.begin(), extra.end());
        if (extra.size() % 2)
            body.push_back(0);
    }
    tag(&body, "data");
    le(&body, uint32_t(data.size()), 4);
    body.insert(body.end(), data.begin(), data.end());
    std::vector<uint8_t> out;
    tag(&out, "RIFF");
    le(&out, uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

const std::vector<uint8_t> SOME_DATA(64, 0x80);

TEST(WavReader, RefusesWhatIsNotPlainPcmInASoundShape)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> longRiff = wavFile({1, 1, 22050, 1, 8}, SOME_DATA);
    longRiff[4] += 2;
    std::vector<uint8_t> longData = wavFile({1, 1, 22050, 1, 8}, SOME_DATA);
    longData[40] += 1;
    std::vector<uint8_t> longFmt = wavFile({1, 1, 22050, 1, 8}, SOME_DATA);
    longFmt[16] = 200;
    std::vector<uint8_t> noFmt = wavFile({1, 1, 22050, 1, 8}, SOME_DATA);
    std::memcpy(&noFmt[12], "junk", 4);
    std::vector<uint8_t> rifx = wavFile({1, 1, 22050, 1, 8}, SOME_DATA);
    rifx[3] = 'X';
    const Case cases[] = {
        {"rate 0x7fffffff", wavFile({1, 1, 0x7fffffff, 2, 16}, SOME_DATA)},
        {"rate 0", wavFile({1, 1, 0, 2, 16}, SOME_DATA)},
        {"0 channels", wavFile({1, 0, 22050, 0, 16}, SOME_DATA)},
        {"IMA ADPCM, block align 0", wavFile({0x11, 1, 22050, 0, 4}, SOME_DATA)},
        {"3 channels", wavFile({1, 3, 22050, 6, 16}, SOME_DATA)},
        {"12 bits", wavFile({1, 1, 22050, 2, 12}, SOME_DATA)},
        {"block align against the depth", wavFile({1, 2, 22050, 2, 16}, SOME_DATA)},
        {"float samples", wavFile({3, 1, 22050, 4, 32}, SOME_DATA)},
        {"no samples", wavFile({1, 1, 22050, 1, 8}, {})},
        {"RIFF size past the end", longRiff},
        {"data size past the end", longData},
        {"format chunk past the end", longFmt},
        {"no format chunk", noFmt},
        {"RIFX", rifx},
        {"a minute and more", wavFile({1, 1, 1000, 1, 8}, std::vector<uint8_t>(60001, 0x80))},
    };
    for (const Case& c : cases) {
        WavSound wav;
        const char* why = nullptr;
        EXPECT_FALSE(readWav(c.bytes.data(), int32_t(c.bytes.size()), &wav, &why)) << c.what;
        EXPECT_NE(why, nullptr) << c.what;
    }
}

TEST(WavReader, ConvertsDepthChannelsAndRateInIntegers)
{
    // 8-bit unsigned stereo at half the device rate, behind an odd-sized chunk.
    const std::vector<uint8_t> data = {128, 192, 138, 64, 255, 0};
    const std::vector<uint8_t> bytes = wavFile({1, 2, 22050, 2, 8}, data, "abc");
    WavSound wav;
    const char* why = nullptr;
    ASSERT_TRUE(readWav(bytes.data(), int32_t(bytes.size()), &wav, &why)) << why;
    EXPECT_EQ(wav.frames, 3);
    const std::vector<int16_t> pcm = wavToStereo(&wav, 44100);
    // Every second frame is a file frame; the others lie half way to the next
    // one; the last holds.
    const std::vector<int16_t> expected = {0,     16384,  1280,  0,      2560,  -16384,
                                           17536, -24576, 32512, -32768, 32512, -32768};
    EXPECT_EQ(pcm, expected);

    // 16-bit mono at 48000 Hz: 480 frames become 441, each taken between its two neighbours.
    std::vector<uint8_t> ramp;
    for (int i = 0; i < 480; i++)
        le(&ramp, uint32_t(i * 50), 2);
    const std::vector<uint8_t> fast = wavFile({1, 1, 48000, 2, 16}, ramp);
    ASSERT_TRUE(readWav(fast.data(), int32_t(fast.size()), &wav, &why)) << why;
    const std::vector<int16_t> down = wavToStereo(&wav, 44100);
    ASSERT_EQ(down.size(), 441u * 2);
    for (int i = 0; i < 441; i++) {
        ASSERT_EQ(down[size_t(2 * i)], int16_t(int64_t(i) * 48000 * 50 / 44100)) << i;
        ASSERT_EQ(down[size_t(2 * i)], down[size_t(2 * i + 1)]) << i;
    }
}

}  // namespace
