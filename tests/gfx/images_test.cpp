// Pictures: the three colour-key rules, decoding and conversion from memory,
// and the two fatal failures with the dump of an undecodable bitmap.
#include "gfx/images.h"
#include "resources/archive.h"
#include "resources/bmpwriter.h"
#include "resources/kzawriter.h"
#include "gfx/surfaces.h"
#include "gfx/video.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using testgfx::newSurface;
using testgfx::pixelAt;
using testgfx::ScopedScreen;

namespace {

// Reads only SDL's colour-key flag, because a surface that is not keyed can still carry an old
// value in format->colorkey.
bool keyed(const SDL_Surface* s)
{
    return (s->flags & SDL_SRCCOLORKEY) != 0;
}

// Fills a 1 x 1 rectangle so that SDL deals with the pixel size and the pitch. The value v must
// already be mapped to the surface's format.
void put(SDL_Surface* s, int x, int y, uint32_t v)
{
    SDL_Rect r = {Sint16(x), Sint16(y), 1, 1};
    SDL_FillRect(s, &r, v);
}

// Gives a 6 x 4 surface at 8 bits whose pixels all hold index 1, so palette entry 0 appears in no
// pixel unless a test puts it there.
SDL_Surface* paletted(const std::vector<SDL_Color>& colours)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 6, 4, 8, 0, 0, 0, 0);
    // The palette is written from entry 0. const_cast is there only because SDL_SetColors takes a
    // non-const pointer.
    SDL_SetColors(s, const_cast<SDL_Color*>(colours.data()), 0, int(colours.size()));
    SDL_FillRect(s, nullptr, 1);
    return s;
}

// If the file cannot be opened, the stream iterator ends at once and the result is an empty
// vector, so a missing dump compares as empty.
std::vector<uint8_t> readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Encodes the surface with SDL_SaveBMP into a file named after the running test, so tests running
// in parallel never share a name. The file is read back and then deleted.
std::vector<uint8_t> bmpBytes(SDL_Surface* s)
{
    const std::string name = std::string("bmp_") + testing::UnitTest::GetInstance()->current_test_info()->name();
    SDL_SaveBMP(s, name.c_str());
    std::vector<uint8_t> bytes = readFile(name.c_str());
    std::remove(name.c_str());
    return bytes;
}

// Runs body in a child that must end through the fatal-error routine, and
// returns what it printed. Tests run in parallel in one folder, so the child
// works in a folder of its own test's name, where a dump also lands.
std::string fatalDir()
{
    return std::string("fatal_") + testing::UnitTest::GetInstance()->current_test_info()->name();
}

std::string runFatal(void (*body)())
{
    // Static, and set again on each call. The child process gets it through the fork EXPECT_EXIT
    // makes.
    static std::string dir;
    dir = fatalDir();
    mkdir(dir.c_str(), 0755);
    // Output and a dump left over from an earlier run are deleted first, so stale files cannot
    // satisfy the checks below.
    std::remove((dir + "/stdout.txt").c_str());
    std::remove((dir + "/fuu.xxx").c_str());
    // If chdir or freopen fails, body never runs and the statement returns normally, which
    // EXPECT_EXIT counts as a failure. The empty pattern accepts any stderr. Only exit code 1
    // passes.
    EXPECT_EXIT(
        {
            if (chdir(dir.c_str()) == 0 && std::freopen("stdout.txt", "w", stdout))
                body();
        },
        testing::ExitedWithCode(1), "");
    // The parent reads what the child printed only after the child has ended.
    const std::vector<uint8_t> out = readFile((dir + "/stdout.txt").c_str());
    return std::string(out.begin(), out.end());
}

// The literal keeps its terminating NUL, so sizeof counts it, and the dump checks compare those
// same bytes including the NUL.
const uint8_t NOT_A_BMP[] = "PK\x03\x04 this is no bitmap";

}  // namespace

TEST(SetColorKey, SixteenBitSurfaceIsKeyedOnlyWhereMagentaOccurs)
{
    // The first setColorKey call sees only green, so the 16-bit surface must stay unkeyed. The key
    // turns on only once a magenta pixel exists.
    SDL_Surface* s = newSurface(7, 5, 2);
    const uint32_t magenta = SDL_MapRGB(s->format, 255, 0, 255);
    const uint32_t green = SDL_MapRGB(s->format, 0, 200, 0);
    SDL_FillRect(s, nullptr, green);
    setColorKey(s, 255, 0, 255);
    EXPECT_FALSE(keyed(s));

    put(s, 3, 2, magenta);
    setColorKey(s, 255, 0, 255);
    ASSERT_TRUE(keyed(s));
    EXPECT_EQ(s->format->colorkey, magenta);

    // Blitted over red, exactly the magenta pixel lets the red through.
    SDL_Surface* under = newSurface(7, 5, 2);
    const uint32_t red = SDL_MapRGB(under->format, 255, 0, 0);
    SDL_FillRect(under, nullptr, red);
    SDL_BlitSurface(s, nullptr, under, nullptr);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 7; x++)
            EXPECT_EQ(pixelAt(under, x, y), (x == 3 && y == 2) ? red : green) << x << "," << y;

    // Losing the magenta pixel switches the key off again.
    put(s, 3, 2, green);
    setColorKey(s, 255, 0, 255);
    EXPECT_FALSE(keyed(s));
    SDL_FreeSurface(under);
    SDL_FreeSurface(s);
}

TEST(SetColorKey, MagentaInTheRowPaddingDoesNotCount)
{
    // The fourth argument gives each 5-pixel row trailing padding, as the padding checks in the
    // scaler tests use it.
    testgfx::TestSurface s(5, 3, 2, 6);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++)
            s.put(x, y, 0x1234);
    const uint16_t magenta = 0xF81F;
    // at(5, y) is just past the last pixel of the row. Magenta is copied into the padding there,
    // never into a pixel.
    for (int y = 0; y < 3; y++)
        std::memcpy(s.at(5, y), &magenta, 2);
    setColorKey(s.s, 255, 0, 255);
    EXPECT_FALSE(keyed(s.s));
    // (4, 2) is the last real pixel, so only now does magenta truly occur.
    s.put(4, 2, magenta);
    setColorKey(s.s, 255, 0, 255);
    EXPECT_TRUE(keyed(s.s));
}

TEST(SetColorKey, PalettedAndThreeByteSurfaces)
{
    // nearly differs from magenta by one in green, so it does not match. Whatever the pixels hold,
    // only palette entries are compared.
    const SDL_Color grey = {90, 90, 90, 0}, magenta = {255, 0, 255, 0}, nearly = {255, 1, 255, 0};
    SDL_Surface* without = paletted({grey, nearly, grey, grey});
    setColorKey(without, 255, 0, 255);
    // A paletted surface is keyed even with no magenta in its palette, and the key falls back to
    // index 0.
    EXPECT_TRUE(keyed(without));
    EXPECT_EQ(without->format->colorkey, 0u);

    SDL_Surface* with = paletted({grey, grey, grey, grey, grey, magenta, grey, grey, grey, magenta});
    setColorKey(with, 255, 0, 255);
    EXPECT_TRUE(keyed(with));
    // Magenta sits at entries 5 and 9, and the first match, 5, becomes the key. Every pixel holds
    // index 1, so the key is chosen from the palette, not the pixels.
    EXPECT_EQ(with->format->colorkey, 5u);

    // Three bytes per pixel: keyed whether or not the colour occurs.
    SDL_Surface* deep = newSurface(4, 4, 3);
    SDL_FillRect(deep, nullptr, 0x102030);
    setColorKey(deep, 255, 0, 255);
    EXPECT_TRUE(keyed(deep));
    // The key is magenta mapped to the 3-byte format, even though the surface is filled with
    // another colour.
    EXPECT_EQ(deep->format->colorkey, 0xFF00FFu);

    SDL_FreeSurface(without);
    SDL_FreeSurface(with);
    SDL_FreeSurface(deep);
}

TEST(LoadGFXFromMemory, ConvertsToTheScreenFormatWithTheRequestedKey)
{
    // A 2-byte screen is in place for the duration of the test, and the loaded pictures are
    // converted to its format (16 bits, same masks).
    ScopedScreen sixteen(2);
    // Saved BMPs of these come back as 24-bit pictures.
    SDL_Surface* art = newSurface(9, 6, 3);
    SDL_FillRect(art, nullptr, 0x3060C0);
    const std::vector<uint8_t> plain = bmpBytes(art);
    // Only the corner (8, 5) becomes magenta, so pixel (0, 0) stays blue in both encodings.
    put(art, 8, 5, 0xFF00FF);
    const std::vector<uint8_t> withMagenta = bmpBytes(art);
    SDL_FreeSurface(art);

    const uint32_t blue = SDL_MapRGB(screen->format, 0x30, 0x60, 0xC0);
    const uint32_t magenta = SDL_MapRGB(screen->format, 255, 0, 255);
    const struct {
        const std::vector<uint8_t>* bytes;
        int keyed;
        bool expectKey;
    } cases[] = {{&withMagenta, 1, true}, {&plain, 1, true}, {&withMagenta, 0, false}};
    for (const auto& c : cases) {
        SDL_Surface* img = loadGFXFromMemory(c.bytes->data(), int32_t(c.bytes->size()), c.keyed, 255, 0, 255);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->format->BitsPerPixel, 16);
        EXPECT_EQ(img->format->Rmask, screen->format->Rmask);
        EXPECT_EQ(img->w, 9);
        EXPECT_EQ(img->h, 6);
        EXPECT_EQ(pixelAt(img, 0, 0), blue);
        EXPECT_EQ(keyed(img), c.expectKey);
        if (c.expectKey) {
            // The expected key is magenta mapped to the 16-bit screen, not the source's 24-bit
            // value.
            EXPECT_EQ(img->format->colorkey, magenta);
        }
        SDL_FreeSurface(img);
    }
}

TEST(LoadGFXFromMemory, PalettedPictureWithoutMagentaLosesEntryZero)
{
    ScopedScreen sixteen(2);
    const SDL_Color first = {0, 128, 0, 0}, second = {200, 200, 200, 0};
    SDL_Surface* art = paletted({first, second});
    // Only (0, 0) holds index 0, and the other 23 pixels hold index 1. With no magenta entry the
    // key falls to entry 0, so after conversion the key is that green in screen format and (0, 0)
    // turns transparent.
    put(art, 0, 0, 0);
    const std::vector<uint8_t> bytes = bmpBytes(art);
    SDL_FreeSurface(art);

    SDL_Surface* img = loadGFXFromMemory(bytes.data(), int32_t(bytes.size()), 1, 255, 0, 255);
    ASSERT_NE(img, nullptr);
    ASSERT_TRUE(keyed(img));
    EXPECT_EQ(img->format->colorkey, SDL_MapRGB(screen->format, 0, 128, 0));
    EXPECT_EQ(pixelAt(img, 0, 0), img->format->colorkey);
    SDL_FreeSurface(img);
}

TEST(LoadGFXFromMemory, UndecodableDataIsDumpedAndFatal)
{
    ScopedScreen sixteen(2);
    const std::string out = runFatal([] { loadGFXFromMemory(NOT_A_BMP, int32_t(sizeof NOT_A_BMP), 1, 255, 0, 255); });
    // rfind at position 0 tests that the output starts with the message. The next line tests that
    // it ends with a newline.
    EXPECT_EQ(out.rfind("Unable to load bitmap: ", 0), 0u) << out;
    EXPECT_EQ(out.back(), '\n');
    // The dump lands in the child's working folder, and it must hold exactly the bytes that were
    // passed in.
    EXPECT_EQ(readFile((fatalDir() + "/fuu.xxx").c_str()), std::vector<uint8_t>(NOT_A_BMP, NOT_A_BMP + sizeof NOT_A_BMP));
}

TEST(LoadGFXFromMemory, TruncatedBitmapsAreFatalNotACrash)
{
    ScopedScreen sixteen(2);
    SDL_Surface* art = newSurface(40, 30, 3);
    SDL_FillRect(art, nullptr, 0x123456);
    const std::vector<uint8_t> bytes = bmpBytes(art);
    SDL_FreeSurface(art);
    // Static because runFatal takes a plain function pointer: the lambdas cannot capture, so they
    // reach the bytes through this variable.
    static std::vector<uint8_t> cut;
    // A header claiming a huge picture must fail before anything that size
    // is allocated (the sanitizer build stops on an absurd allocation).
    // 11803 x 65287 at 24 bits is within SDL's own limits, over 2 GB.
    std::vector<uint8_t> huge = bytes;
    // These eight bytes overwrite the width field and the height field of the info header, at
    // offsets 18 to 25.
    const uint8_t size[8] = {0x1B, 0x2E, 0, 0, 0x07, 0xFF, 0, 0};
    for (size_t i = 0; i < 8; i++)
        huge[18 + i] = size[i];
    std::vector<uint8_t> wide = bytes;
    // Only the low two bytes of the width are raised, and the height keeps its real value.
    wide[18] = 0xFF;
    wide[19] = 0x3F;
    std::vector<uint8_t> offsetPastEnd = bytes;
    // Byte 13 is the top byte of the pixel-data offset (offsets 10 to 13), so the offset points
    // far beyond the buffer.
    offsetPastEnd[13] = 0x40;
    for (const std::vector<uint8_t>* whole : {&huge, &wide, &offsetPastEnd}) {
        cut = *whole;
        const std::string out = runFatal([] {
            loadGFXFromMemory(cut.data(), int32_t(cut.size()), 0, 0, 0, 0);
            // If the load returns instead of failing, exit code 2 fails the ExitedWithCode(1)
            // check. A crash fails it as well.
            std::exit(2);
        });
        EXPECT_EQ(out.rfind("Unable to load bitmap: ", 0), 0u) << out;
    }
    // The cuts run from just the signature, through the middle of the info header and a few pixel
    // bytes, up to one byte short of the whole file.
    for (size_t keep : {size_t(2), size_t(20), size_t(60), bytes.size() / 2, bytes.size() - 1}) {
        cut.assign(bytes.begin(), bytes.begin() + long(keep));
        const std::string out = runFatal([] {
            loadGFXFromMemory(cut.data(), int32_t(cut.size()), 0, 0, 0, 0);
            std::exit(2);
        });
        EXPECT_EQ(out.rfind("Unable to load bitmap: ", 0), 0u) << keep << " bytes: " << out;
    }
}

TEST(LoadGFX, MissingPictureIsFatal)
{
    ScopedScreen sixteen(2);
    const std::string out = runFatal([] { loadGFX("no_such_picture", 1, 255, 0, 255); });
    // A missing name prints this exact line, with the name and a newline, and nothing more.
    EXPECT_EQ(out, "Error loading gfx file: no_such_picture\n");
}

namespace {

class PictureSources : public testgfx::DataFolder {
protected:
    // A member, so a 3-byte screen exists before SetUp runs and stays until after TearDown.
    ScopedScreen deep{3};
    void TearDown() override
    {
        // Later tests must load from the first set, so the set chosen here is put back to 0.
        gfxSet = 0;
        DataFolder::TearDown();
    }
};

std::vector<uint8_t> solidBMP(uint8_t r, uint8_t g, uint8_t b)
{
    // A 2 x 2 picture of one colour, so any pixel shows which source was loaded.
    const uint8_t rgb[] = {r, g, b, r, g, b, r, g, b, r, g, b};
    return encodeBMP24(rgb, 2, 2);
}

void writeLoose(const char* path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path, "wb");
    // On failure, ASSERT_NE returns only from this helper, not from the test.
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Bit flags, so that one case can combine sources. The values in order match the indexes of
// pictures[] and colour[], as mapped at the winner lookup.
enum Source { LOOSE_ALT = 1, ARCHIVE_ALT = 2, ARCHIVE_PLAIN = 4, LOOSE_PLAIN = 8 };

}  // namespace

TEST_F(PictureSources, SearchOrderWithAndWithoutTheAlternativeSet)
{
    const uint32_t colour[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};  // by source, as above
    const struct {
        // As the cases show, set 0 prefers the loose plain file over the archived one. Set 1 looks
        // at the loose alternative, then the archived alternative, then the archived plain file,
        // then the loose plain file.
        int set, present, winner;
    } cases[] = {
        {0, LOOSE_ALT | ARCHIVE_ALT | ARCHIVE_PLAIN | LOOSE_PLAIN, LOOSE_PLAIN},
        {0, LOOSE_ALT | ARCHIVE_ALT | ARCHIVE_PLAIN, ARCHIVE_PLAIN},
        {1, LOOSE_ALT | ARCHIVE_ALT | ARCHIVE_PLAIN | LOOSE_PLAIN, LOOSE_ALT},
        {1, ARCHIVE_ALT | ARCHIVE_PLAIN | LOOSE_PLAIN, ARCHIVE_ALT},
        {1, ARCHIVE_PLAIN | LOOSE_PLAIN, ARCHIVE_PLAIN},
        {1, LOOSE_PLAIN, LOOSE_PLAIN},
        {2, LOOSE_ALT | LOOSE_PLAIN, LOOSE_PLAIN},  // title_1 is not the second set
    };
    const std::vector<uint8_t> pictures[] = {solidBMP(255, 0, 0), solidBMP(0, 255, 0), solidBMP(0, 0, 255),
                                             solidBMP(255, 255, 255)};
    // Another picture in the archive, so that it exists whatever the case.
    const std::vector<uint8_t> other = solidBMP(9, 9, 9);
    for (const auto& c : cases) {
        // The archive is closed before its file is deleted and rewritten, and reopened after, so
        // each case reads its own contents.
        closeArchives();
        std::remove("title_1.bmp");
        std::remove("title.bmp");
        std::remove("data/gfx.kza");
        std::vector<KzaInput> packed = {{"other.bmp", other.data(), int32_t(other.size())}};
        if (c.present & LOOSE_ALT)
            writeLoose("title_1.bmp", pictures[0]);
        if (c.present & ARCHIVE_ALT)
            packed.push_back({"title_1.bmp", pictures[1].data(), int32_t(pictures[1].size())});
        if (c.present & ARCHIVE_PLAIN)
            packed.push_back({"title.bmp", pictures[2].data(), int32_t(pictures[2].size())});
        if (c.present & LOOSE_PLAIN)
            writeLoose("title.bmp", pictures[3]);
        // kzaWriteError is printed as the message if the archive cannot be written.
        ASSERT_EQ(writeKZA("data/gfx.kza", packed.data(), int32_t(packed.size())), 0) << kzaWriteError;
        openArchives();

        gfxSet = c.set;
        // No keying is asked for, so the pixel at (1, 1) shows the source's own colour.
        SDL_Surface* img = loadGFX("title", 0, 0, 0, 0);
        ASSERT_NE(img, nullptr);
        const int winner = c.winner == LOOSE_ALT ? 0 : c.winner == ARCHIVE_ALT ? 1 : c.winner == ARCHIVE_PLAIN ? 2 : 3;
        EXPECT_EQ(pixelAt(img, 1, 1), colour[winner]) << "set " << c.set << " sources " << c.present;
        SDL_FreeSurface(img);
    }
}

TEST_F(PictureSources, LooseFileThatIsNoBitmapIsDumpedAndFatal)
{
    // The failing load runs in the fatal-test folder, so the file goes there.
    std::filesystem::create_directory(fatalDir());
    writeLoose((fatalDir() + "/broken.bmp").c_str(), std::vector<uint8_t>(NOT_A_BMP, NOT_A_BMP + sizeof NOT_A_BMP));
    const std::string out = runFatal([] { loadGFX("broken", 1, 255, 0, 255); });
    EXPECT_EQ(out.rfind("Unable to load bitmap: ", 0), 0u) << out;
    EXPECT_EQ(readFile((fatalDir() + "/fuu.xxx").c_str()), std::vector<uint8_t>(NOT_A_BMP, NOT_A_BMP + sizeof NOT_A_BMP));
}
