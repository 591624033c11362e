// WAV files, all little-endian RIFF chunks. The reader accepts the plain PCM
// files a sound editor saves and refuses everything else, because a damaged
// effect is fatal and must be reported, never guessed at.
#include "resources/wavfile.h"

#include "resources/littleendian.h"

#include <cstdio>
#include <cstring>

namespace {

// Writes exactly the first four characters of tag, with no terminator, so tag must hold at least
// four.
void putTag(std::vector<uint8_t>* out, const char* tag)
{
    for (int i = 0; i < 4; i++)
        out->push_back(uint8_t(tag[i]));
}

// Returns one sample scaled to the signed 16-bit range. The byte offset is (frame * channels +
// channel) * bytes; frame 3, channel 1 of 16-bit stereo starts at (3*2+1)*2 = 14. An unsigned
// 8-bit sample is centred on 128 and multiplied by 256: 255 gives 32512, 0 gives -32768.
int32_t sampleAt(const WavSound* w, int32_t frame, int32_t channel)
{
    const int32_t bytes = w->bits / 8;
    const uint8_t* p = w->pcm + (int64_t(frame) * w->channels + channel) * bytes;
    if (bytes == 1)
        return (int32_t(p[0]) - 128) * 256;
    return int32_t(int16_t(uint16_t(readLE16(p))));
}

}  // namespace

std::vector<uint8_t> buildWav(const int16_t* samples, int32_t count, int32_t rate)
{
    // Two bytes per mono sample: 1000 samples give 2000 data bytes and a 2044-byte file.
    const uint32_t dataBytes = uint32_t(count) * 2;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(&out, "RIFF");
    // The RIFF size counts everything after its own 8-byte header: "WAVE" (4), the fmt chunk (8 +
    // 16) and the data header (8), hence 36 plus the samples.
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
    // The file is closed even when the write fell short, and a failed close also counts as
    // failure, since buffered bytes are written there.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

bool readWav(const uint8_t* data, int32_t size, WavSound* out, const char** why)
{
    // Twelve bytes hold the RIFF tag, its size and the WAVE form type.
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) || std::memcmp(data + 8, "WAVE", 4)) {
        *why = "not a RIFF/WAVE file";
        return false;
    }
    const uint32_t riffSize = readLE32(data + 4);
    // size is at least 12 here, so uint32_t(size) - 8 cannot wrap. The chunk must hold at least
    // "WAVE", and bytes after it in the buffer are ignored.
    if (riffSize < 4 || riffSize > uint32_t(size) - 8) {
        *why = "the RIFF chunk runs past the end of the file";
        return false;
    }
    // end is the first byte past the RIFF chunk. It is 64-bit, so 8 + riffSize cannot overflow,
    // and every chunk is bounded by it.
    const int64_t end = 8 + int64_t(riffSize);
    const uint8_t* fmt = nullptr;
    int64_t pos = 12;
    while (pos < end) {
        if (end - pos < 8) {
            *why = "a chunk header is cut off";
            return false;
        }
        const uint8_t* chunk = data + pos;
        // The length is widened to 64 bits, so neither the comparison nor the advance of pos can
        // wrap.
        const int64_t length = readLE32(chunk + 4);
        if (length > end - pos - 8) {
            *why = "a chunk runs past the end of the file";
            return false;
        }
        if (!std::memcmp(chunk, "fmt ", 4)) {
            // A format chunk longer than 16 bytes is accepted and its extra bytes are ignored.
            if (fmt || length < 16) {
                *why = fmt ? "two format chunks" : "the format chunk is too short";
                return false;
            }
            fmt = chunk + 8;
            if (readLE16(fmt) != 1) {
                *why = "not plain PCM";
                return false;
            }
            // The offsets inside the format body are: 2 channels, 4 rate, 12 block align, 14 bits.
            // The byte rate at offset 8 is not read.
            const uint32_t channels = readLE16(fmt + 2), rate = readLE32(fmt + 4), align = readLE16(fmt + 12),
                           bits = readLE16(fmt + 14);
            if (channels < 1 || channels > 2) {
                *why = "not 1 or 2 channels";
                return false;
            }
            if (bits != 8 && bits != 16) {
                *why = "not 8 or 16 bits a sample";
                return false;
            }
            if (rate < uint32_t(WAV_MIN_RATE) || rate > uint32_t(WAV_MAX_RATE)) {
                *why = "the sample rate is out of range";
                return false;
            }
            // For example, 16-bit stereo must give an align of 4.
            if (align != channels * bits / 8) {
                *why = "the block align does not match channels and bits";
                return false;
            }
            out->channels = int32_t(channels);
            out->bits = int32_t(bits);
            out->rate = int32_t(rate);
        } else if (!std::memcmp(chunk, "data", 4)) {
            // The frame size comes from the format chunk, so samples cannot be measured without
            // it.
            if (!fmt) {
                *why = "samples before the format chunk";
                return false;
            }
            // A trailing partial frame is dropped: 10 bytes at an align of 4 give 2 frames.
            const int32_t align = out->channels * out->bits / 8;
            out->frames = int32_t(length / align);
            out->pcm = chunk + 8;
            if (out->frames < 1) {
                *why = "no samples";
                return false;
            }
            // At 44100 Hz the limit is 2,646,000 frames.
            if (int64_t(out->frames) > int64_t(out->rate) * WAV_MAX_SECONDS) {
                *why = "longer than an effect may be";
                return false;
            }
            // The first data chunk ends the walk; chunks after it are never looked at.
            return true;
        }
        // An odd length of 5 moves pos by 8 + 5 + 1 = 14. If the pad byte passes end, the loop
        // simply stops.
        pos += 8 + length + (length & 1);  // chunks are padded to an even size
    }
    *why = fmt ? "no data chunk" : "no format chunk";
    return false;
}

std::vector<int16_t> wavToStereo(const WavSound* wav, int32_t rate)
{
    // Output frames scale by the rate ratio, rounded down: 22050 frames at 22050 Hz become 44100
    // frames at 44100 Hz. rate must be above zero, since every step divides by it.
    const int64_t frames = int64_t(wav->frames) * rate / wav->rate;
    std::vector<int16_t> out;
    out.reserve(size_t(frames > 0 ? frames : 1) * 2);
    // A mono sound feeds channel 0 to both sides.
    const int32_t right = wav->channels == 2 ? 1 : 0;
    // Frames past the last are clamped to it, so the final output frames interpolate toward the
    // last frame itself.
    const int32_t last = wav->frames - 1;
    // When the scaled count rounds down to 0 (one frame at 48000 Hz taken to 1000 Hz), a single
    // output frame is still produced.
    for (int64_t i = 0; i < frames || (i == 0 && frames == 0); i++) {
        // Frame i sits at i * wav->rate / rate in the file: a whole part and a
        // remainder out of `rate` that weighs the next frame.
        const int64_t at = i * wav->rate;
        // Example: file at 22050 Hz, output at 44100 Hz, i = 3. Then at = 66150, frame = 1 and
        // weight = 22050, halfway toward frame 2.
        const int32_t frame = int32_t(at / rate);
        const int64_t weight = at % rate;
        const int32_t next = frame < last ? frame + 1 : last;
        for (int32_t c = 0; c <= 1; c++) {
            const int32_t channel = c ? right : 0;
            const int64_t a = sampleAt(wav, frame, channel), b = sampleAt(wav, next, channel);
            // The weight is below rate, so the result lies between a and b and fits in 16 bits.
            // The division truncates toward zero.
            out.push_back(int16_t(a + (b - a) * weight / rate));
        }
    }
    return out;
}
