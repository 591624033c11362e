// BMP files: a 14-byte file header, a 40-byte information header and the
// pixel rows from the bottom up in blue, green, red order.
#include "resources/bmpwriter.h"

#include "resources/littleendian.h"

#include <cstdio>

namespace {

constexpr uint32_t HEADERS_SIZE = 14 + 40;
constexpr uint32_t PIXELS_PER_METRE = 2835;  // 72 dots per inch

}  // namespace

std::vector<uint8_t> encodeBMP24(const uint8_t* rgb, int32_t width, int32_t height)
{
    // Each row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to 16.
    const uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * uint32_t(height);
    std::vector<uint8_t> out;
    out.reserve(HEADERS_SIZE + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    putLE32(&out, HEADERS_SIZE + pixelBytes);
    putLE32(&out, 0);
    putLE32(&out, HEADERS_SIZE);
    putLE32(&out, 40);
    putLE32(&out, uint32_t(width));
    putLE32(&out, uint32_t(height));
    putLE16(&out, 1);
    putLE16(&out, 24);
    // Compression 0 is uncompressed RGB, and the next field gives the size of the pixel data.
    putLE32(&out, 0);
    putLE32(&out, pixelBytes);
    putLE32(&out, PIXELS_PER_METRE);
    putLE32(&out, PIXELS_PER_METRE);
    // No palette entries are used or required at 24 bits.
    putLE32(&out, 0);
    putLE32(&out, 0);
    // A positive height means rows are stored bottom up, so the last input row is written first.
    for (int32_t y = height - 1; y >= 0; y--) {
        const uint8_t* row = rgb + size_t(y) * size_t(width) * 3;
        for (int32_t x = 0; x < width; x++) {
            // The input is red, green, blue, and the file wants blue, green, red.
            out.push_back(row[x * 3 + 2]);
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3]);
        }
        for (uint32_t pad = uint32_t(width) * 3; pad < rowBytes; pad++)
            out.push_back(0);
    }
    return out;
}

int32_t writeBMP24(const char* path, const uint8_t* rgb, int32_t width, int32_t height)
{
    std::vector<uint8_t> bytes = encodeBMP24(rgb, width, height);
    FILE* file = fopen(path, "wb");
    if (!file)
        return -1;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (fclose(file) != 0)
        ok = false;
    // A file that was not fully written or closed is removed, and the function returns -1.
    if (!ok)
        remove(path);
    return ok ? 0 : -1;
}
