// The PNG writer's files read back: a small reader here checks the chunk
// layout and every CRC, inflates the image data and compares each pixel.
#include "resources/pngwriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Assembles four bytes most significant first, the byte order PNG uses for chunk lengths, sizes
// and CRCs; for example, bytes 00 00 01 00 give 256.
uint32_t be32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

struct Decoded {
    bool ok = false;
    uint32_t width = 0, height = 0;
    Bytes rgba;
    std::string chunks;  // the chunk types in order
};

// Returns a Decoded with ok still false on any failure. Each chunk is a 4-byte length, a 4-byte
// type, the data and a 4-byte CRC, so it takes 12 + length bytes.
Decoded decode(const Bytes& png)
{
    Decoded d;
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin()))
        return d;
    Bytes packed;
    size_t pos = 8;
    // Stops when fewer than 12 bytes remain. Any such leftover leaves pos short of the end, which
    // fails the pos == size check below.
    while (pos + 12 <= png.size()) {
        const uint32_t length = be32(&png[pos]);
        if (pos + 12 + length > png.size())
            return d;
        const uint8_t* type = &png[pos + 4];
        // zlib's crc32 is seeded with 0 and covers the type and the data together, which is length
        // + 4 bytes.
        if (crc32(0, type, length + 4) != be32(&png[pos + 8 + length]))
            return d;
        const std::string name(reinterpret_cast<const char*>(type), 4);
        d.chunks += name + " ";
        if (name == "IHDR") {
            d.width = be32(type + 4);
            d.height = be32(type + 8);
            // 8-bit RGBA, deflate, standard filters, no interlace.
            if (length != 13 || type[12] != 8 || type[13] != 6 || type[14] || type[15] || type[16])
                return d;
        } else if (name == "IDAT") {
            // The zlib stream may be split over several IDAT chunks, so their data is joined
            // before inflating.
            packed.insert(packed.end(), type + 4, type + 4 + length);
        }
        pos += 12 + length;
    }
    // Each row is one filter byte plus 4 bytes per pixel; a width of 3 gives 13-byte rows.
    const size_t row = size_t(d.width) * 4 + 1;
    Bytes raw(row * d.height);
    uLongf rawSize = uLongf(raw.size());
    // The output must fill exactly width × height rows, so data that inflates short or long is
    // rejected.
    if (pos != png.size() || uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return d;
    for (uint32_t y = 0; y < d.height; y++) {
        if (raw[y * row] != 0)
            return d;  // the writer leaves every row unfiltered
        // Copies the row without its leading filter byte.
        d.rgba.insert(d.rgba.end(), raw.begin() + long(y * row + 1), raw.begin() + long((y + 1) * row));
    }
    d.ok = true;
    return d;
}

TEST(PngWriter, WrittenFilesReadBackPixelForPixel)
{
    // The 256-wide case gets 256 rows, and the byte pattern differs from pixel to pixel, so a
    // misplaced pixel shows.
    for (int w : {1, 3, 16, 256}) {
        const int h = w == 256 ? 256 : 2;
        Bytes rgba(size_t(w * h) * 4);
        for (size_t i = 0; i < rgba.size(); i++)
            rgba[i] = uint8_t(i * 29 + i / 7);
        const Decoded d = decode(encodePNG(rgba.data(), w, h));
        ASSERT_TRUE(d.ok) << w;
        EXPECT_EQ(d.chunks, "IHDR IDAT IEND ");
        EXPECT_EQ(d.width, uint32_t(w));
        EXPECT_EQ(d.height, uint32_t(h));
        EXPECT_EQ(d.rgba, rgba) << w;
    }

    const uint8_t pixel[4] = {1, 2, 3, 4};
    const std::string path = "pngwriter.png";
    ASSERT_EQ(writePNG(path.c_str(), pixel, 1, 1), 0);
    Bytes file;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF)
            file.push_back(uint8_t(c));
        std::fclose(f);
    }
    // The file writePNG leaves must be byte for byte what encodePNG returns for the same pixel.
    EXPECT_EQ(file, encodePNG(pixel, 1, 1));
    std::remove(path.c_str());
}

TEST(PngWriter, SizesOutOfRangeGiveNothing)
{
    const uint8_t pixel[4] = {};
    EXPECT_TRUE(encodePNG(pixel, 0, 1).empty());
    EXPECT_TRUE(encodePNG(pixel, 1, -1).empty());
    EXPECT_TRUE(encodePNG(nullptr, 1, 1).empty());
    EXPECT_TRUE(encodePNG(pixel, 70000, 1).empty());
    EXPECT_EQ(writePNG("no/such/folder/x.png", pixel, 1, 1), -1);
}

}  // namespace
