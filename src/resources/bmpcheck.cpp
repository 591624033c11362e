// BMP header check: the file header, an OS/2 (12-byte) or Windows (40 bytes
// and longer) information header, the palette and the pixel rows, each
// checked against the length of the data before anything is decoded.
#include "resources/bmpcheck.h"

#include "resources/littleendian.h"

namespace {

constexpr uint32_t FILE_HEADER = 14;
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;

bool fail(const char** why, const char* text)
{
    *why = text;
    return false;
}

}  // namespace

bool checkBmp(const uint8_t* data, int32_t size, const char** why)
{
    if (!data || size < int32_t(FILE_HEADER) + 12 || data[0] != 'B' || data[1] != 'M')
        return fail(why, "not a BMP file");
    const uint32_t offset = readLE32(data + 10);
    const uint32_t infoSize = readLE32(data + 14);
    if (infoSize != 12 && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124)
        return fail(why, "an unknown information header");
    if (FILE_HEADER + infoSize > uint32_t(size))
        return fail(why, "the information header runs past the end");
    const uint8_t* info = data + FILE_HEADER;
    int64_t width, height;
    uint32_t planes, bits, compression = BI_RGB, colours = 0;
    if (infoSize == 12) {
        width = readLE16(info + 4);
        height = readLE16(info + 6);
        planes = readLE16(info + 8);
        bits = readLE16(info + 10);
    } else {
        width = int32_t(readLE32(info + 4));
        height = int32_t(readLE32(info + 8));
        planes = readLE16(info + 12);
        bits = readLE16(info + 14);
        compression = readLE32(info + 16);
        colours = readLE32(info + 32);
    }
    if (height < 0)
        height = -height;  // rows stored top to bottom
    if (width < 1 || width > BMP_MAX_SIDE || height < 1 || height > BMP_MAX_SIDE)
        return fail(why, "the picture size is out of range");
    if (planes != 1)
        return fail(why, "not one plane");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return fail(why, "an unsupported bit depth");
    // What follows the information header before the pixels: the three masks
    // of a bit-field picture with a 40-byte header, or the palette.
    uint64_t tables = 0;
    if (compression == BI_BITFIELDS) {
        if (bits != 16 && bits != 32)
            return fail(why, "bit fields on a depth that has none");
        tables = infoSize == 40 ? 12 : 0;
    } else if (compression != BI_RGB) {
        return fail(why, "compressed pixels");
    }
    if (bits <= 8) {
        const uint32_t most = 1u << bits;
        if (colours > most)
            return fail(why, "more palette entries than the depth allows");
        tables = uint64_t(colours ? colours : most) * (infoSize == 12 ? 3 : 4);
    }
    if (FILE_HEADER + infoSize + tables > offset)
        return fail(why, "the pixels start inside the headers or the palette");
    const uint64_t rowBytes = (uint64_t(width) * bits + 31) / 32 * 4;
    if (offset > uint32_t(size) || rowBytes * uint64_t(height) > uint64_t(size) - offset)
        return fail(why, "the pixel rows run past the end");
    return true;
}
