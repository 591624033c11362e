// The BMP header check: what the BMP writer writes passes and decodes; a
// header that lies about the bytes behind it never reaches SDL's reader.
#include "resources/bmpcheck.h"
#include "resources/bmpwriter.h"
#include "resources/littleendian.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Writes v as four little-endian bytes over bytes that already exist. at() throws
// std::out_of_range rather than growing the buffer, so a spoil aimed past the end fails the test
// instead of quietly lengthening the file.
void set32(std::vector<uint8_t>* b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b->at(at + size_t(i)) = uint8_t(v >> (8 * i));
}

// Stores only the low 16 bits of v, low byte first; for example, 7 becomes 07 00.
void set16(std::vector<uint8_t>* b, size_t at, uint32_t v)
{
    b->at(at) = uint8_t(v);
    b->at(at + 1) = uint8_t(v >> 8);
}

// A 3 x 2 picture of 8 bits with a palette of `colours` entries.
std::vector<uint8_t> paletted(uint32_t colours)
{
    std::vector<uint8_t> b = {'B', 'M'};
    // The 14-byte file header, the 40-byte info header and 4 bytes per palette entry come before
    // the pixels; with 2 colours that is 54 + 8 = 62.
    const uint32_t offset = 54 + 4 * colours;
    // The file size is the pixel offset plus 8 pixel bytes: each 3-pixel row of 8 bits pads from 3
    // to 4 bytes, and there are 2 rows.
    putLE32(&b, offset + 8);
    putLE32(&b, 0);
    putLE32(&b, offset);
    // The info header holds its size of 40, width 3, a positive height of 2, 1 plane and 8 bits
    // per pixel.
    putLE32(&b, 40);
    putLE32(&b, 3);
    putLE32(&b, 2);
    putLE16(&b, 1);
    putLE16(&b, 8);
    // Four zero words: compression, image size and the two resolution fields.
    for (int i = 0; i < 4; i++)
        putLE32(&b, 0);
    // The colours-used word sits at byte 46, which the spoil cases below rewrite.
    putLE32(&b, colours);
    putLE32(&b, 0);
    for (uint32_t i = 0; i < colours; i++)
        putLE32(&b, i * 0x010101u);
    // The indices alternate 0 and 1, so each stays inside a 2-entry palette; the fourth byte of
    // each row is padding.
    for (int i = 0; i < 8; i++)
        b.push_back(uint8_t(i % 2));
    return b;
}

TEST(BmpCheck, WrittenPicturesPassAndDecode)
{
    const uint8_t rgb[] = {255, 0, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const std::vector<uint8_t> written = encodeBMP24(rgb, 3, 2);
    for (const std::vector<uint8_t>& bytes : {written, paletted(2)}) {
        const char* why = nullptr;
        ASSERT_TRUE(checkBmp(bytes.data(), int32_t(bytes.size()), &why)) << why;
        // The 1 hands the memory stream to SDL to close.
        SDL_Surface* s = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        EXPECT_EQ(s->w, 3);
        EXPECT_EQ(s->h, 2);
        SDL_FreeSurface(s);
    }
}

TEST(BmpCheck, RefusesHeadersThatLie)
{
    const uint8_t rgb[18] = {};
    const std::vector<uint8_t> good = encodeBMP24(rgb, 3, 2);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // b is taken by value, so each case spoils its own copy of good or paletted(2).
    auto spoilt = [&](const char* what, std::vector<uint8_t> b, void (*spoil)(std::vector<uint8_t>*)) {
        spoil(&b);
        cases.push_back({what, b});
    };
    spoilt("not BM", good, [](std::vector<uint8_t>* b) { (*b)[1] = 'A'; });
    spoilt("cut in the header", good, [](std::vector<uint8_t>* b) { b->resize(30); });
    spoilt("cut in the rows", good, [](std::vector<uint8_t>* b) { b->pop_back(); });
    // The header offsets used here are 10 for the pixel offset, 14 for the header size, 18 for
    // width, 22 for height, 26 for planes, 28 for bits and 30 for compression.
    spoilt("width 0", good, [](std::vector<uint8_t>* b) { set32(b, 18, 0); });
    spoilt("negative width", good, [](std::vector<uint8_t>* b) { set32(b, 18, uint32_t(-3)); });
    spoilt("a million rows", good, [](std::vector<uint8_t>* b) { set32(b, 22, 1000000); });
    // A height of 3 needs 3 rows of 12 bytes, 36 in all, but only 24 follow the header.
    spoilt("more rows than bytes", good, [](std::vector<uint8_t>* b) { set32(b, 22, 3); });
    spoilt("two planes", good, [](std::vector<uint8_t>* b) { set16(b, 26, 2); });
    spoilt("7 bits", good, [](std::vector<uint8_t>* b) { set16(b, 28, 7); });
    spoilt("run-length compressed", good, [](std::vector<uint8_t>* b) { set32(b, 30, 1); });
    spoilt("bit fields on 24 bits", good, [](std::vector<uint8_t>* b) { set32(b, 30, 3); });
    spoilt("unknown header size", good, [](std::vector<uint8_t>* b) { set32(b, 14, 64); });
    spoilt("pixels past the end", good, [](std::vector<uint8_t>* b) { set32(b, 10, 0x7fffffff); });
    spoilt("pixels inside the header", good, [](std::vector<uint8_t>* b) { set32(b, 10, 20); });
    spoilt("300 palette entries", paletted(2), [](std::vector<uint8_t>* b) { set32(b, 46, 300); });
    // Three entries end at 54 + 12 = 66, past the pixel offset of 62.
    spoilt("palette over the pixels", paletted(2), [](std::vector<uint8_t>* b) { set32(b, 46, 3); });
    // Zero colours on 8 bits means 256 entries, or 1024 bytes, where only 8 are stored.
    spoilt("256 colours by default, 2 stored", paletted(2), [](std::vector<uint8_t>* b) { set32(b, 46, 0); });
    for (const Case& c : cases) {
        const char* why = nullptr;
        EXPECT_FALSE(checkBmp(c.bytes.data(), int32_t(c.bytes.size()), &why)) << c.what;
        // A refusal must also give a reason.
        EXPECT_NE(why, nullptr) << c.what;
    }
}

}  // namespace
