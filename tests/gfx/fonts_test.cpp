// Fonts: row-major cutting of a sheet, and where each text and number
// operation puts its glyphs. Test glyphs are solid blocks whose 16-bit pixel
// value is their own character code, so a row of pixels reads as text.
#include "gfx/fonts.h"
#include "gfx/surfaces.h"

#include <gtest/gtest.h>

#include <string>

using testgfx::newSurface;
using testgfx::pixelAt;
using testgfx::ScopedScreen;

namespace {

// A font of 96 glyphs (codes 32 to 127), 16 to a row of the sheet.
SDL_Surface** makeFont(int size)
{
    SDL_Surface* sheet = newSurface(16 * size, 6 * size, 2);
    for (int i = 0; i < 96; i++) {
        SDL_Rect r = {Sint16(i % 16 * size), Sint16(i / 16 * size), Uint16(size), Uint16(size)};
        SDL_FillRect(sheet, &r, Uint32(32 + i));
    }
    SDL_Surface** f = cutSpriteFont(sheet, size, size);
    SDL_FreeSurface(sheet);
    return f;
}

class Fonts : public testing::Test {
protected:
    ScopedScreen scr{2};
    SDL_Surface* dst = newSurface(480, 16, 2);
    void SetUp() override
    {
        font = makeFont(8);
        fontbig = makeFont(16);
    }
    void TearDown() override
    {
        destroyFonts();
        EXPECT_EQ(font, nullptr);
        EXPECT_EQ(fontbig, nullptr);
        SDL_FreeSurface(dst);
    }
    // The top pixel row of dst from x 0 to `width` - 1, one character per
    // pixel, '.' where nothing was drawn.
    std::string row(int width = 320)
    {
        std::string s;
        for (int x = 0; x < width; x++) {
            const uint32_t v = pixelAt(dst, x, 0);
            s += v ? char(v) : '.';
        }
        return s;
    }
    // What row() should read: text starting at x (spaces in `text` are gaps
    // that nothing was drawn into), each character `w` pixels wide.
    static std::string expect(int x, const std::string& text, int w, int width = 320)
    {
        std::string s(size_t(width), '.');
        for (size_t i = 0; i < text.size(); i++)
            for (int p = 0; p < w; p++) {
                const int at = x + int(i) * w + p;
                if (at >= 0 && at < width && text[i] != '_')
                    s[size_t(at)] = text[i];
            }
        return s;
    }
    void clear() { SDL_FillRect(dst, nullptr, 0); }
};

}  // namespace

TEST(CutSpriteFont, CutsRowMajorAndKeysOnlyGlyphsWithMagenta)
{
    ScopedScreen scr(2);
    // 44 x 26 holds 5 x 3 whole glyphs of 8 x 8; the odd edges are ignored.
    SDL_Surface* sheet = newSurface(44, 26, 2);
    SDL_FillRect(sheet, nullptr, 0x0101);
    for (int i = 0; i < 15; i++) {
        SDL_Rect r = {Sint16(i % 5 * 8), Sint16(i / 5 * 8), 8, 8};
        SDL_FillRect(sheet, &r, Uint32(100 + i));
    }
    SDL_Rect dot = {Sint16(2 * 8 + 3), Sint16(1 * 8 + 4), 1, 1};  // glyph 7
    SDL_FillRect(sheet, &dot, 0xF81F);

    SDL_Surface** f = cutSpriteFont(sheet, 8, 8);
    for (int i = 0; i < 15; i++) {
        ASSERT_NE(f[i], nullptr);
        EXPECT_EQ(f[i]->w, 8);
        EXPECT_EQ(f[i]->h, 8);
        EXPECT_EQ(pixelAt(f[i], 0, 0), uint32_t(100 + i));
        EXPECT_EQ(pixelAt(f[i], 7, 7), uint32_t(100 + i));
        EXPECT_EQ((f[i]->flags & SDL_SRCCOLORKEY) != 0, i == 7) << i;
    }
    EXPECT_EQ(pixelAt(f[7], 3, 4), 0xF81Fu);
    EXPECT_EQ(f[15], nullptr);
    font = f;
    destroyFonts();
    SDL_FreeSurface(sheet);
}

TEST_F(Fonts, CentredText)
{
    const struct {
        const char* text;
        bool big;
        int x0;
    } cases[] = {{"ABCDEFGH", true, 96}, {"HELLO", false, 140}, {"SEVENTH", true, 104}, {"", true, 160}};
    for (const auto& c : cases) {
        clear();
        const int w = c.big ? 16 : 8;
        EXPECT_EQ(drawTextCenterAt(dst, c.text, 0, c.big ? fontbig : font), c.x0) << c.text;
        EXPECT_EQ(row(), expect(c.x0, c.text, w)) << c.text;
    }
}

TEST_F(Fonts, GlyphsWhollyLeftOfTheEdgeAreSkippedAndTheRestPlaced)
{
    const struct {
        int x;
        const char* text;
    } cases[] = {{-8, "AB"}, {-7, "AB"}, {-20, "XYZW"}, {300, "RIGHT"}, {5, "A\x01" "B\xC8" "C"}};
    for (const auto& c : cases) {
        clear();
        drawTextAt(dst, c.text, c.x, 0, font);
        std::string shown(c.text);
        for (char& ch : shown)
            if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 127)
                ch = '_';  // outside the font: skipped, the pen still moves on
        EXPECT_EQ(row(), expect(c.x, shown, 8)) << c.x << " " << c.text;
    }
}

TEST_F(Fonts, NumbersInAField)
{
    const struct {
        int value, digits, pad, start;
        const char* shown;
    } cases[] = {
        {42, 5, 1, 40, "00042"},        {42, 5, 0, 40, "___42"},  {42, 1, 0, 32, "42"},
        {42, 12, 1, 40, "00000000__42"}, {42, 0, 0, 40, "42"},     {42, -3, 1, 40, "42"},
        {-7, 3, 1, 40, "0-7"},          {123456, 3, 1, 16, "123456"}, {0, 2, 0, 40, "_0"},
    };
    for (const auto& c : cases) {
        clear();
        drawNumberAt(dst, c.value, 40, 0, c.digits, c.pad, font);
        EXPECT_EQ(row(), expect(c.start, c.shown, 8)) << c.value << " in " << c.digits << " pad " << c.pad;
    }
    clear();
    drawNumberAt(dst, 1234, 200, 0, 5, 1, fontbig);
    EXPECT_EQ(row(), expect(200, "01234", 16));
}

TEST_F(Fonts, LimitedLengthText)
{
    const std::string hundred(100, 'M');
    const struct {
        const std::string text;
        int n, drawn;
    } cases[] = {{hundred, 41, 41}, {"TEN LETTER", 41, 10}, {"ABC", 0, 0}, {"ABC", -2, 0}, {"ABC", 2, 2}};
    for (const auto& c : cases) {
        clear();
        drawTextNAt(dst, c.text.c_str(), c.n, 0, 0, font);
        EXPECT_EQ(row(480), expect(0, c.text.substr(0, size_t(c.drawn)), 8, 480)) << c.n;
    }
}
