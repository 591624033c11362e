// Every scaler against a plain per-pixel statement of its rule, on both pixel
// sizes, odd sizes, the borders, and rows with padding on both sides; and
// into other display formats, against SDL's conversion of its output.
#include "gfx/scalers.h"
#include "gfx/surfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

using testgfx::TestSurface;

namespace {

// A plain model of a picture as pixel values. bytes, 2 or 3, picks the blending arithmetic the
// rules use.
struct Image {
    int w, h, bytes;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
    // A missing neighbour is the pixel itself: clamp to the image.
    uint32_t clamped(int x, int y) const { return at(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)); }
};

// Mask of a 5-6-5 pixel without the lowest red and green bits.
constexpr uint32_t AVG_MASK_565 = 0xF7DF;

// Applies f to each of the three low bytes on its own, so no carry spreads between channels.
uint32_t perByte(uint32_t a, uint32_t b, int (*f)(int, int))
{
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8)
        out |= uint32_t(f(int((a >> s) & 0xFF), int((b >> s) & 0xFF))) << s;
    return out;
}

uint32_t avg(uint32_t a, uint32_t b, int bytes)
{
    if (bytes == 2)
        return ((a & AVG_MASK_565) + (b & AVG_MASK_565)) >> 1;
    return perByte(a, b, [](int p, int q) { return (p + q) >> 1; });
}

uint32_t avg4(uint32_t p, uint32_t r, uint32_t b, uint32_t br, int bytes)
{
    if (bytes == 2)
        return avg(avg(p, r, 2) & AVG_MASK_565, avg(b, br, 2) & AVG_MASK_565, 2);
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8) {
        // Each channel's sum of four is at most 1020, and shifting it right by 2 brings it back to
        // 255 at most.
        const uint32_t sum = ((p >> s) & 0xFF) + ((r >> s) & 0xFF) + ((b >> s) & 0xFF) + ((br >> s) & 0xFF);
        out |= (sum >> 2) << s;
    }
    return out;
}

using Rule = void (*)(const Image&, int x, int y, uint32_t out[4]);  // out: (0,0) (1,0) (0,1) (1,1)

void zoomRule(const Image& img, int x, int y, uint32_t out[4])
{
    std::fill(out, out + 4, img.at(x, y));
}

template <bool Soft>
void scale2xRule(const Image& img, int x, int y, uint32_t out[4])
{
    // E is the pixel itself; B and H are above and below it, D and F to its left and right.
    // Clamping makes a border neighbour equal to E.
    const uint32_t E = img.at(x, y);
    const uint32_t B = img.clamped(x, y - 1), H = img.clamped(x, y + 1);
    const uint32_t D = img.clamped(x - 1, y), F = img.clamped(x + 1, y);
    const uint32_t dd = Soft ? avg(D, E, img.bytes) : D;
    const uint32_t ff = Soft ? avg(F, E, img.bytes) : F;
    // A corner takes the neighbour only across an edge, where the vertical pair and the horizontal
    // pair differ. The soft variant takes the neighbour's average with E.
    const bool edge = B != H && D != F;
    out[0] = edge && D == B ? dd : E;
    out[1] = edge && B == F ? ff : E;
    out[2] = edge && D == H ? dd : E;
    out[3] = edge && H == F ? ff : E;
}

void scanlineRule(const Image& img, int x, int y, uint32_t out[4])
{
    const uint32_t p = img.at(x, y);
    // In 16 bits, the top bit of each field moves down two places, so white 0xFFFF gives 0x2104
    // (red 4, green 8, blue 4). In 24 bits, each byte becomes 0x20 if its top bit is set and 0
    // otherwise.
    const uint32_t dark = img.bytes == 2 ? (p & 0x8410) >> 2 : perByte(p, 0, [](int v, int) { return (v >> 2) & 0x20; });
    out[0] = out[1] = p;
    out[2] = out[3] = dark;
}

void bilinearRule(const Image& img, int x, int y, uint32_t out[4])
{
    const int n = img.bytes;
    const uint32_t P = img.at(x, y);
    // The last column and the last row have no neighbour beyond them, so on that side the output
    // repeats P.
    const bool hasR = x + 1 < img.w, hasB = y + 1 < img.h;
    if (hasR && hasB) {
        const uint32_t R = img.at(x + 1, y), B = img.at(x, y + 1), BR = img.at(x + 1, y + 1);
        out[0] = P;
        out[1] = avg(P, R, n);
        out[2] = avg(P, B, n);
        out[3] = avg4(P, R, B, BR, n);
    } else if (hasB) {
        out[0] = out[1] = P;
        out[2] = out[3] = avg(P, img.at(x, y + 1), n);
    } else if (hasR) {
        out[0] = out[2] = P;
        out[1] = out[3] = avg(P, img.at(x + 1, y), n);
    } else {
        std::fill(out, out + 4, P);
    }
}

struct Scaler {
    const char* name;
    void (*run)(SDL_Surface*, SDL_Surface*);
    Rule rule;
};

// Each scaler is paired with the rule it must follow. antiAlias2 uses the soft Scale2x rule.
const Scaler SCALERS[] = {
    {"zoom2", zoom2_320, zoomRule},
    {"Scale2X", Scale2X_320, scale2xRule<false>},
    {"Scanline2x", Scanline2x_320, scanlineRule},
    {"Bilinear2", Bilinear2_320, bilinearRule},
    {"antiAlias2", antiAlias2_320, scale2xRule<true>},
};

uint32_t fullMask(int bytes)
{
    return bytes == 2 ? 0xFFFF : 0xFFFFFF;
}

// Few colours make neighbours equal often, which is what Scale2x looks at;
// many colours exercise the arithmetic.
Image makeImage(int w, int h, int bytes, int colours, unsigned seed)
{
    // Seeded, so a failure can be repeated with the same picture.
    std::mt19937 rng(seed);
    std::vector<uint32_t> palette(static_cast<size_t>(colours));
    for (uint32_t& c : palette)
        c = rng() & fullMask(bytes);
    Image img{w, h, bytes, {}};
    img.px.resize(size_t(w) * h);
    for (uint32_t& p : img.px)
        p = palette[rng() % palette.size()];
    return img;
}

void fill(TestSurface* s, const Image& img)
{
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++)
            s->put(x, y, img.px[size_t(y) * img.w + x]);
}

// Runs the scaler on the image and compares every output pixel with the rule;
// returns a description of the first difference, or "".
std::string check(const Scaler& sc, const Image& img, int srcPad, int dstPad)
{
    TestSurface src(img.w, img.h, img.bytes, srcPad);
    // The destination is exactly twice the source in both directions, with its own row padding.
    TestSurface dst(2 * img.w, 2 * img.h, img.bytes, dstPad);
    fill(&src, img);
    sc.run(src.s, dst.s);
    if (!dst.paddingIntact())
        return "wrote into the padding";
    for (int y = 0; y < img.h; y++) {
        for (int x = 0; x < img.w; x++) {
            uint32_t want[4];
            sc.rule(img, x, y, want);
            for (int i = 0; i < 4; i++) {
                // Corner i lands at (i & 1, i >> 1), the order the rules fill out[].
                const uint32_t got = dst.get(2 * x + (i & 1), 2 * y + (i >> 1));
                if (got != want[i]) {
                    char msg[160];
                    std::snprintf(msg, sizeof msg, "source (%d,%d) corner %d: got %06x want %06x", x, y, i,
                                  unsigned(got), unsigned(want[i]));
                    return msg;
                }
            }
        }
    }
    return "";
}

struct Shape {
    int w, h;
};

// Widths below and around the eight-pixel groups, with odd remainders.
const Shape SHAPES[] = {{1, 1}, {2, 3}, {7, 2}, {8, 3}, {9, 3}, {10, 4}, {16, 2}, {17, 5}, {37, 6}};

}  // namespace

TEST(Scalers, MatchTheirRuleOnSmallImages)
{
    for (const Scaler& sc : SCALERS) {
        for (int bytes : {2, 3}) {
            // The 2-byte and 3-byte sources get different paddings. The source gets pad + 2, so
            // its pitch never equals the destination's.
            const int pads[2][3] = {{0, 6, 8}, {0, 5, 12}};
            for (int pad : pads[bytes - 2]) {
                for (const Shape& sh : SHAPES) {
                    for (int colours : {2, 3, 1000}) {
                        // The seed comes from the shape and the colour count, so each combination
                        // always gets the same picture.
                        const Image img = makeImage(sh.w, sh.h, bytes, colours, unsigned(sh.w * 131 + sh.h + colours));
                        EXPECT_EQ(check(sc, img, pad == 0 ? 0 : pad + 2, pad), "")
                            << sc.name << " " << bytes << " bytes, " << sh.w << "x" << sh.h << ", pad " << pad
                            << ", " << colours << " colours";
                    }
                }
            }
        }
    }
}

TEST(Scalers, MatchTheirRuleOnAFullFrame)
{
    for (const Scaler& sc : SCALERS)
        for (int bytes : {2, 3})
            for (int colours : {3, 5000})
                EXPECT_EQ(check(sc, makeImage(320, 240, bytes, colours, unsigned(bytes + colours)), 0, 0), "")
                    << sc.name << " " << bytes << " bytes, " << colours << " colours";
}

TEST(Scalers, UniformImageStaysUniform)
{
    for (const Scaler& sc : SCALERS) {
        // Skipped, because Scanline2x darkens every other output row by design.
        if (sc.rule == scanlineRule)
            continue;
        for (int bytes : {2, 3}) {
            // Bilinear's 16-bit average drops the lowest red and green bit, so
            // only a colour without them comes out exactly as it went in.
            const uint32_t colour = bytes == 2 ? 0x73CF : 0x406080;
            TestSurface src(19, 7, bytes), dst(38, 14, bytes);
            for (int y = 0; y < 7; y++)
                for (int x = 0; x < 19; x++)
                    src.put(x, y, colour);
            sc.run(src.s, dst.s);
            for (int y = 0; y < 14; y++)
                for (int x = 0; x < 38; x++)
                    ASSERT_EQ(dst.get(x, y), colour) << sc.name << " at " << x << "," << y;
        }
    }
}

TEST(Scalers, ScanLinesOfWhiteAreAnEighthGrey)
{
    const struct {
        int bytes;
        uint32_t white, line;
    } cases[] = {{2, 0xFFFF, (4u << 11) | (8u << 5) | 4u}, {3, 0xFFFFFF, 0x202020}, {2, 0x7BEF, 0}, {3, 0x7F7F7F, 0}};
    for (const auto& c : cases) {
        TestSurface src(12, 2, c.bytes), dst(24, 4, c.bytes);
        for (int x = 0; x < 12; x++)
            src.put(x, 0, c.white), src.put(x, 1, c.white);
        Scanline2x_320(src.s, dst.s);
        // Even output rows copy the source, while odd rows, such as row 1 and the last row 3, hold
        // the dark line.
        EXPECT_EQ(dst.get(5, 0), c.white);
        EXPECT_EQ(dst.get(5, 1), c.line) << std::hex << c.white;
        EXPECT_EQ(dst.get(23, 3), c.line) << std::hex << c.white;
    }
}

TEST(Scalers, AntiAliasingSoftensADiagonalButKeepsFlatAreas)
{
    // A black-and-white staircase: Scale2x fills the step corners with the
    // neighbour, the anti-aliased doubling with a half-tone.
    TestSurface src(16, 16, 2), sharp(32, 32, 2), soft(32, 32, 2);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            src.put(x, y, x >= y ? 0xFFFF : 0x0000);
    Scale2X_320(src.s, sharp.s);
    antiAlias2_320(src.s, soft.s);
    int halfTones = 0;
    for (int y = 0; y < 32; y++) {
        for (int x = 0; x < 32; x++) {
            const uint32_t v = soft.get(x, y);
            if (v != 0 && v != 0xFFFF) {
                halfTones++;
                // Wherever the soft version has a half-tone, the sharp version must show something
                // else there.
                EXPECT_NE(sharp.get(x, y), v);
            }
        }
    }
    EXPECT_GT(halfTones, 20);
    EXPECT_EQ(soft.get(30, 2), 0xFFFFu);  // inside the white area
    EXPECT_EQ(soft.get(2, 30), 0x0000u);  // inside the black area
}

TEST(Scalers, LeaveTooSmallOrPalettedDestinationsAlone)
{
    // small is less than twice the source's width, smallDeeper less than twice its height, and
    // paletted has 1-byte pixels. Every byte must keep the sentinel fill.
    TestSurface src(8, 8, 2), small(15, 16, 2), smallDeeper(16, 15, 4), paletted(16, 16, 1);
    for (const Scaler& sc : SCALERS) {
        sc.run(src.s, small.s);
        sc.run(src.s, smallDeeper.s);
        sc.run(src.s, paletted.s);
    }
    for (const TestSurface* t : {&small, &smallDeeper, &paletted})
        for (uint8_t b : t->mem)
            ASSERT_EQ(b, testgfx::SENTINEL);
}

namespace {

// Pixel formats of sources and displays.
struct Format {
    const char* name;
    int bits;
    testgfx::Masks masks;
};

constexpr Format RGB565 = {"5-6-5", 16, {0xF800, 0x07E0, 0x001F}};
constexpr Format RGB555 = {"5-5-5", 15, {0x7C00, 0x03E0, 0x001F}};
constexpr Format RGB888 = {"8-8-8", 24, {0xFF0000, 0x00FF00, 0x0000FF}};
constexpr Format XRGB = {"x-8-8-8", 32, {0xFF0000, 0x00FF00, 0x0000FF}};
constexpr Format XBGR = {"x-8-8-8 blue first", 32, {0x0000FF, 0x00FF00, 0xFF0000}};

// Scales img from one format into another, at (3, 1) of a display wider and
// taller than the picture whose rows carry padding, and compares each pixel
// with the same scaling into the source's format converted by SDL. Returns
// a description of the first difference, or "".
std::string checkConverted(const Format& from, const Format& to, int method, int zoom, const Image& img)
{
    constexpr int X = 3, Y = 1;
    const int w = zoom * img.w, h = zoom * img.h;
    TestSurface src(img.w, img.h, from.bits, from.masks, 4), same(w, h, from.bits, from.masks, 0);
    TestSurface dst(w + X + 2, h + Y + 2, to.bits, to.masks, 12);
    fill(&src, img);
    // same is the plain scaling at the origin in the source's format. SDL's conversion of it is
    // the expected picture.
    scaleInto(src.s, same.s, method, zoom, 0, 0);
    SDL_Surface* want = SDL_ConvertSurface(same.s, dst.s->format, SDL_SWSURFACE);
    scaleInto(src.s, dst.s, method, zoom, X, Y);
    std::string fault;
    if (!dst.paddingIntact())
        fault = "wrote into the padding";
    for (int y = 0; y < dst.s->h && fault.empty(); y++) {
        for (int x = 0; x < dst.s->w && fault.empty(); x++) {
            char msg[160] = "";
            const bool inside = x >= X && x < X + w && y >= Y && y < Y + h;
            // Pixels outside the placed picture must be untouched. Pixels inside must match the
            // converted reference at the same place in the picture.
            if (!inside && !dst.untouched(x, y))
                std::snprintf(msg, sizeof msg, "wrote outside the picture at (%d,%d)", x, y);
            else if (inside && dst.get(x, y) != testgfx::pixelAt(want, x - X, y - Y))
                std::snprintf(msg, sizeof msg, "picture (%d,%d): got %08x want %08x", x - X, y - Y,
                              unsigned(dst.get(x, y)), unsigned(testgfx::pixelAt(want, x - X, y - Y)));
            // An empty msg leaves fault empty, so the loops go on. The first message ends them.
            fault = msg;
        }
    }
    SDL_FreeSurface(want);
    return fault;
}

}  // namespace

TEST(Scalers, WriteTheDisplaysFormatAsSDLWouldConvertTheirOutput)
{
    const Format sources[] = {RGB565, RGB888};
    const Format displays[] = {RGB565, RGB555, RGB888, XRGB, XBGR};
    const struct {
        int method, zoom;
    } scalings[] = {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {0, 1}, {0, 3}, {0, 4}};
    for (const Format& from : sources) {
        const int bytes = from.bits == 16 ? 2 : 3;
        // Few colours for Scale2x's comparisons, many for the blends.
        const Image images[] = {makeImage(20, 12, bytes, 3, 7u), makeImage(20, 12, bytes, 1000, 8u)};
        for (const Format& to : displays)
            for (const auto& sc : scalings)
                for (const Image& img : images)
                    EXPECT_EQ(checkConverted(from, to, sc.method, sc.zoom, img), "")
                        << from.name << " to " << to.name << ", method " << sc.method << " at zoom " << sc.zoom;
    }
}
