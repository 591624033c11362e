// PNG: the 8-byte signature, then IHDR, one IDAT and IEND, each chunk a
// big-endian length, its type, its data and the CRC-32 of type and data.
#include "resources/pngwriter.h"

#include <zlib.h>

#include <cstdio>

namespace {

constexpr int32_t MAX_SIDE = 65535;
constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t COLOUR_RGBA = 6;

void putBE32(std::vector<uint8_t>* out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out->push_back(uint8_t(v >> shift));
}

void putChunk(std::vector<uint8_t>* out, const char* type, const uint8_t* data, size_t length)
{
    putBE32(out, uint32_t(length));
    const size_t start = out->size();
    out->insert(out->end(), type, type + 4);
    if (length)
        out->insert(out->end(), data, data + length);
    putBE32(out, uint32_t(crc32(0, out->data() + start, uInt(out->size() - start))));
}

}  // namespace

std::vector<uint8_t> encodePNG(const uint8_t* rgba, int32_t width, int32_t height)
{
    std::vector<uint8_t> png;
    if (!rgba || width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        return png;
    // Each row is led by its filter type, 0: the bytes as they are.
    const size_t rowBytes = size_t(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * size_t(height));
    for (int32_t y = 0; y < height; y++) {
        raw.push_back(0);
        raw.insert(raw.end(), rgba + size_t(y) * rowBytes, rgba + size_t(y + 1) * rowBytes);
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        return png;

    png.assign(SIGNATURE, SIGNATURE + sizeof SIGNATURE);
    std::vector<uint8_t> header;
    putBE32(&header, uint32_t(width));
    putBE32(&header, uint32_t(height));
    // 8 bits a sample, RGBA, deflate, the adaptive filter set, no interlace.
    header.insert(header.end(), {8, COLOUR_RGBA, 0, 0, 0});
    putChunk(&png, "IHDR", header.data(), header.size());
    putChunk(&png, "IDAT", packed.data(), packedSize);
    putChunk(&png, "IEND", nullptr, 0);
    return png;
}

int32_t writePNG(const char* path, const uint8_t* rgba, int32_t width, int32_t height)
{
    const std::vector<uint8_t> png = encodePNG(rgba, width, height);
    if (png.empty())
        return -1;
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return -1;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    return (std::fclose(file) == 0 && written) ? 0 : -1;
}
