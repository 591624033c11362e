// Renders every module and effect with the game's decoder settings and prints
// length, peak and loudness, so levels and clipping can be checked by ear and
// eye. Usage: bench_audiolevels [DATA_DIR [WAV_OUT_DIR]]; DATA_DIR holds music/
// and sound/ (default "generated"); with WAV_OUT_DIR each module is also
// written there as a stereo WAV for sox.
#include "audio/modplayer.h"
#include "audio/sound.h"

#include <libmodplug/modplug.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Reads the whole file one byte at a time; if the file cannot be opened it returns an empty
// vector, which the module loop below treats as missing.
std::vector<uint8_t> readFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back(uint8_t(c));
    std::fclose(f);
    return bytes;
}

// Converts an amplitude ratio to decibels, for example 0.5 gives about -6.02; zero or below gives
// -999 so that silence prints as a number.
double dB(double x)
{
    return x > 0 ? 20 * std::log10(x) : -999;
}

// Writes a 44-byte PCM header at 44100 Hz and 16 bits, then the samples; the fields go out in host
// byte order, which matches the little-endian WAV layout only on little-endian machines.
void writeWav(const std::string& path, const std::vector<int16_t>& pcm, int channels)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    auto put32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto put16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    // Data size in bytes, two per sample; the RIFF size after it adds the 36 header bytes that
    // follow the size field.
    uint32_t bytes = uint32_t(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(16);
    put16(1);
    put16(uint16_t(channels));
    put32(44100);
    // Byte rate and block align: for stereo, 44100 * 2 * 2 = 176400 bytes a second and 4 bytes a
    // frame.
    put32(44100u * 2 * uint32_t(channels));
    put16(uint16_t(2 * channels));
    put16(16);
    std::fwrite("data", 1, 4, f);
    put32(bytes);
    std::fwrite(pcm.data(), 2, pcm.size(), f);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string dir = argc > 1 ? argv[1] : "generated";
    std::string out = argc > 2 ? argv[2] : "";
    // Set before MP_ApplySettings so the decoder renders 44.1 kHz stereo, which the seconds column
    // and the WAV header assume.
    mpFrequency = 44100;
    mpChannels = 2;
    std::printf("%-22s %8s %9s %9s %7s\n", "module", "seconds", "peak dBFS", "rms dBFS", "clipped");
    for (int i = 0; i < NUM_MUSIX; i++) {
        std::vector<uint8_t> bytes = readFile(dir + "/music/" + musix[size_t(i)] + ".mod");
        // Applied before each load, because libmodplug uses its settings for files loaded after
        // they are set.
        MP_ApplySettings();
        ModPlugFile* m = bytes.empty() ? nullptr : ModPlug_Load(bytes.data(), int(bytes.size()));
        if (!m) {
            std::printf("%-22s missing\n", musix[size_t(i)]);
            continue;
        }
        ModPlug_SetMasterVolume(m, 128);
        std::vector<int16_t> pcm;
        // 2048 samples is 4096 bytes; ModPlug_Read counts in bytes, so n / 2 samples are kept.
        std::vector<int16_t> buffer(2048);
        int n;
        // Stops once 400 seconds of stereo (35,280,000 samples) are held, so a module that loops
        // forever still ends.
        while ((n = ModPlug_Read(m, buffer.data(), 4096)) > 0 && pcm.size() < 44100u * 2 * 400)
            pcm.insert(pcm.end(), buffer.begin(), buffer.begin() + n / 2);
        ModPlug_Unload(m);
        double peak = 0, sum = 0;
        size_t clipped = 0;
        for (int16_t s : pcm) {
            // Scales to [-1, 1): -32768 maps to exactly -1.0.
            double x = s / 32768.0;
            peak = std::max(peak, std::fabs(x));
            sum += x * x;
            // Counts each channel sample sitting at either end of the range.
            clipped += (s == 32767 || s == -32768);
        }
        // The RMS covers both channels together, because the samples are interleaved.
        double rms = pcm.empty() ? 0 : std::sqrt(sum / double(pcm.size()));
        // Seconds are samples / 2 channels / 44100.
        std::printf("%-22s %8.2f %9.2f %9.2f %7zu\n", musix[size_t(i)], double(pcm.size()) / 2 / 44100,
                    dB(peak), dB(rms), clipped);
        if (!out.empty())
            writeWav(out + "/" + musix[size_t(i)] + ".wav", pcm, 2);
    }
    std::printf("\n%-22s %8s %9s %9s\n", "effect", "seconds", "peak dBFS", "rms dBFS");
    for (int i = 0; i < NUM_SFX; i++) {
        std::vector<uint8_t> bytes = readFile(dir + "/sound/" + snd_name[size_t(i)] + ".wav");
        // Anything shorter than a 44-byte header counts as missing.
        if (bytes.size() < 44) {
            std::printf("%-22s missing\n", snd_name[size_t(i)]);
            continue;
        }
        // Assumes 16-bit samples start right after a 44-byte header; an odd trailing byte is
        // dropped.
        size_t count = (bytes.size() - 44) / 2;
        double peak = 0, sum = 0;
        for (size_t k = 0; k < count; k++) {
            // Builds a little-endian sample; for example, bytes 0x00 0x80 give -32768.
            double x = int16_t(bytes[44 + 2 * k] | bytes[45 + 2 * k] << 8) / 32768.0;
            peak = std::max(peak, std::fabs(x));
            sum += x * x;
        }
        // Duration assumes mono at 22050 Hz.
        std::printf("%-22s %8.3f %9.2f %9.2f\n", snd_name[size_t(i)], double(count) / 22050, dB(peak),
                    dB(std::sqrt(sum / double(count))));
    }
    return 0;
}
