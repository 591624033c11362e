// Output scalers: each doubles the drawing surface into the display (or
// enlarges it plainly by another whole factor), writing the display's own
// pixel format so that SDL never converts a frame. From 16 bits into the same
// format or into a 4-byte display the doublings work on eight pixels at once
// in the compiler's vector types, which it turns into SSE2 on x86-64 and NEON
// on ARM; every other pair, and every machine without either, goes through
// plain loops that convert each pixel as they write it.
#include "gfx/scalers.h"

#include "gfx/video.h"

#include <array>
#include <cstdint>
#include <cstring>

// 32-bit ARM has NEON only where the build asks for it (-mfpu=neon).
#if defined(__SSE2__) || defined(__ARM_NEON)
#define GRUMOK_VEC 1
#endif

// The small vector helpers belong inside their loops, where the conversion's
// constants stay in registers; at -O2 the compiler leaves some of them as calls.
#define GRUMOK_INLINE inline __attribute__((always_inline))

namespace {

// One channel on its way from source to destination: the bits of the source
// field that the destination keeps, shifted into the destination's field.
struct ChannelMove {
    uint32_t mask;
    int32_t left, right;  // one of them 0
};

// How a pixel of the source becomes a pixel of the destination. A 16-bit
// source goes through table16, which SDL itself fills, or eight pixels at a
// time through the moves of its channels where they agree with the table; a
// 24-bit source through the moves, as SDL converts it: each channel keeps its
// top bits, and the destination's lower bits stay 0.
struct Conversion {
    int32_t srcBytes;                  // 2 or 3
    int32_t dstBytes;                  // 2, 3 or 4
    int32_t same;                      // 1 when both formats are one: pixels are copied
    int32_t movesAgree;                // 1 when the moves give table16 for every 16-bit pixel
    int32_t highChannel;               // see highChannelOf: 0..2, or -1
    std::array<ChannelMove, 3> moves;  // red, green, blue
    uint32_t opaque;                   // the destination's alpha bits, all set (SDL fills them so)
};

// What a conversion was built for: the formats are compared field by field,
// since a freed format's memory may come back holding another.
struct FormatKey {
    uint32_t bits, bytes, r, g, b, a;
};

Conversion conversion;
FormatKey builtFrom{}, builtTo{};
bool built = false;
std::array<uint32_t, 65536> table16;  // destination pixel of every 16-bit source pixel

// Rows of both surfaces, taken once the pair is locked. The sizes come from
// the source: 320 x 240 for screen, smaller images in the tests.
struct Frame {
    const uint8_t* src;
    int srcPitch;
    uint8_t* dst;
    int dstPitch;
    int w, h;
    int zoom;
    const SDL_PixelFormat* format;  // the source's
    const Conversion* conv;
};

using Path = void (*)(const Frame*);

FormatKey keyOf(const SDL_PixelFormat* f)
{
    return {f->BitsPerPixel, f->BytesPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask};
}

bool sameKey(const FormatKey& a, const FormatKey& b)
{
    return a.bits == b.bits && a.bytes == b.bytes && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// SDL's own conversion of every 16-bit pixel, read back into table16.
bool fillTable16(const SDL_PixelFormat* src, SDL_PixelFormat* dst)
{
    SDL_Surface* all =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, src->BitsPerPixel, src->Rmask, src->Gmask, src->Bmask, 0);
    if (!all)
        return false;
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            const uint16_t v = uint16_t(y * 256 + x);
            std::memcpy(static_cast<uint8_t*>(all->pixels) + y * all->pitch + 2 * x, &v, 2);
        }
    SDL_Surface* done = SDL_ConvertSurface(all, dst, SDL_SWSURFACE);
    SDL_FreeSurface(all);
    if (!done)
        return false;
    const int bytes = dst->BytesPerPixel;
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            uint32_t v = 0;
            // Little-endian: the low bytes of v hold the pixel whatever its size.
            std::memcpy(&v, static_cast<const uint8_t*>(done->pixels) + y * done->pitch + bytes * x, size_t(bytes));
            table16[size_t(y * 256 + x)] = v;
        }
    SDL_FreeSurface(done);
    return true;
}

// The moves of the three channels from src's fields to dst's.
void setMoves(const SDL_PixelFormat* src, const SDL_PixelFormat* dst, Conversion* c)
{
    const uint32_t mask[3] = {src->Rmask, src->Gmask, src->Bmask};
    const int32_t shift[3] = {src->Rshift, src->Gshift, src->Bshift};
    const int32_t loss[3] = {src->Rloss, src->Gloss, src->Bloss};
    const int32_t dstShift[3] = {dst->Rshift, dst->Gshift, dst->Bshift};
    const int32_t dstLoss[3] = {dst->Rloss, dst->Gloss, dst->Bloss};
    for (int i = 0; i < 3; i++) {
        // Source bit shift + j stands for bit j + loss of the 8-bit value,
        // which lands at bit j + loss - dstLoss + dstShift when it is kept.
        const int32_t dropped = dstLoss[i] > loss[i] ? dstLoss[i] - loss[i] : 0;
        const int32_t by = dstShift[i] - dstLoss[i] + loss[i] - shift[i];
        ChannelMove* m = &c->moves[size_t(i)];
        m->mask = mask[i] & (~0u << (shift[i] + dropped));
        m->left = by > 0 ? by : 0;
        m->right = by < 0 ? -by : 0;
    }
    c->opaque = dst->Amask;
}

// The channel whose field of a 4-byte destination lies in its top 16 bits,
// when the other two lie in its low 16 bits; else -1.
int32_t highChannelOf(const Conversion* c)
{
    int32_t high = -1, count = 0;
    for (int i = 0; i < 3; i++) {
        const ChannelMove& m = c->moves[size_t(i)];
        const uint32_t field = (m.mask << m.left) >> m.right;
        if ((field >> 16) && (field & 0xFFFFu))
            return -1;
        if (field >> 16) {
            high = i;
            count++;
        }
    }
    return c->dstBytes == 4 && count == 1 ? high : -1;
}

uint32_t applyMoves(const Conversion* c, uint32_t p)
{
    uint32_t v = c->opaque;
    for (const ChannelMove& m : c->moves)
        v |= ((p & m.mask) << m.left) >> m.right;
    return v;
}

bool movesAgreeWithTable(const Conversion* c)
{
    for (uint32_t p = 0; p < 65536; p++)
        if (applyMoves(c, p) != table16[p])
            return false;
    return true;
}

// Makes conversion fit the pair; false for pairs no path writes (palettes,
// 1-byte or 4-byte sources, 1-byte destinations).
bool prepare(const SDL_PixelFormat* src, SDL_PixelFormat* dst)
{
    const FormatKey from = keyOf(src), to = keyOf(dst);
    if (built && sameKey(from, builtFrom) && sameKey(to, builtTo))
        return true;
    built = false;
    if (src->palette || dst->palette || src->BytesPerPixel < 2 || src->BytesPerPixel > 3 ||
        dst->BytesPerPixel < 2 || dst->BytesPerPixel > 4)
        return false;
    Conversion c{};
    c.srcBytes = src->BytesPerPixel;
    c.dstBytes = dst->BytesPerPixel;
    c.same = sameKey(from, to) ? 1 : 0;
    setMoves(src, dst, &c);
    c.highChannel = highChannelOf(&c);
    if (!c.same && c.srcBytes == 2) {
        if (!fillTable16(src, dst))
            return false;
        c.movesAgree = movesAgreeWithTable(&c) ? 1 : 0;
    }
    conversion = c;
    builtFrom = from;
    builtTo = to;
    built = true;
    return true;
}

// Locks the destination and then the source; false when the pair cannot be
// scaled (missing, locked out, a destination too small, or formats no path
// writes). The picture lands with its top-left corner at (x, y) of dst.
bool begin(SDL_Surface* src, SDL_Surface* dst, int zoom, int x, int y, Frame* f)
{
    if (!src || !dst || !prepare(src->format, dst->format))
        return false;
    if (x < 0 || y < 0 || dst->w < x + zoom * src->w || dst->h < y + zoom * src->h)
        return false;
    if (SDL_LockSurface(dst) < 0)
        return false;
    if (SDL_LockSurface(src) < 0) {
        SDL_UnlockSurface(dst);
        return false;
    }
    f->src = static_cast<const uint8_t*>(src->pixels);
    f->srcPitch = src->pitch;
    f->dst = static_cast<uint8_t*>(dst->pixels) + y * dst->pitch + x * dst->format->BytesPerPixel;
    f->dstPitch = dst->pitch;
    f->w = src->w;
    f->h = src->h;
    f->zoom = zoom;
    f->format = src->format;
    f->conv = &conversion;
    return true;
}

void end(SDL_Surface* src, SDL_Surface* dst)
{
    SDL_UnlockSurface(src);
    SDL_UnlockSurface(dst);
}

const uint16_t* srcRow16(const Frame* f, int y)
{
    return reinterpret_cast<const uint16_t*>(f->src + y * f->srcPitch);
}

const uint8_t* srcRow(const Frame* f, int y)
{
    return f->src + y * f->srcPitch;
}

uint8_t* dstRow(const Frame* f, int y)
{
    return f->dst + y * f->dstPitch;
}

// What a doubling reads and writes for source row y: the row, the one below
// it (the row itself at the bottom), and the two display rows it makes.
struct Rows {
    const uint8_t* e;
    const uint8_t* below;
    bool hasBelow;
    uint8_t* d0;
    uint8_t* d1;
};

Rows rowsAt(const Frame* f, int y)
{
    const bool hasBelow = y < f->h - 1;
    return {srcRow(f, y), srcRow(f, hasBelow ? y + 1 : y), hasBelow, dstRow(f, 2 * y), dstRow(f, 2 * y + 1)};
}

uint32_t get24(const uint8_t* p)
{
    uint16_t low;
    std::memcpy(&low, p, 2);
    return uint32_t(low) | uint32_t(p[2]) << 16;
}

// Mask that clears the lowest bit of the red and green fields, so that two
// masked pixels add without one channel carrying into the next; blue keeps
// its lowest bit, which the halving shifts out.
uint16_t averageMask(const SDL_PixelFormat* fmt)
{
    return uint16_t(~((1u << fmt->Gshift) | (1u << fmt->Rshift) | (1u << fmt->Bshift)) | 1u);
}

// The top bit of each field of a 5-6-5 pixel, moved down two places, is a
// scan line's darkened copy of it.
uint16_t scanlineMask(const SDL_PixelFormat* fmt)
{
    return uint16_t((0x20u << fmt->Gshift) | (0x10u << fmt->Rshift) | (0x10u << fmt->Bshift));
}

uint16_t avg16(uint16_t a, uint16_t b, uint16_t m)
{
    return uint16_t((uint32_t(a & m) + uint32_t(b & m)) >> 1);
}

// Halves each of the three bytes separately.
uint32_t avg24(uint32_t a, uint32_t b)
{
    return (((a & 0xFEFEFEu) >> 1) + ((b & 0xFEFEFEu) >> 1) + (a & b & 0x010101u)) & 0xFFFFFFu;
}

// Per-byte sums of four 3-byte pixels, divided by four: red and blue travel
// in the two 16-bit halves of one word, green in another, so no byte carries
// into its neighbour.
uint32_t avg4x24(uint32_t p, uint32_t r, uint32_t b, uint32_t br)
{
    const uint32_t rb = (p & 0xFF00FFu) + (r & 0xFF00FFu) + (b & 0xFF00FFu) + (br & 0xFF00FFu);
    const uint32_t g = (p & 0xFF00u) + (r & 0xFF00u) + (b & 0xFF00u) + (br & 0xFF00u);
    return ((rb >> 2) & 0xFF00FFu) | ((g >> 2) & 0xFF00u);
}

// Two 3-byte pixels side by side as one 4-byte and one 2-byte store.
void putPair24(uint8_t* p, uint32_t a, uint32_t b)
{
    const uint32_t first = a | b << 24;
    const uint16_t second = uint16_t(b >> 8);
    std::memcpy(p, &first, 4);
    std::memcpy(p + 4, &second, 2);
}

#if GRUMOK_VEC
// ---- Eight pixels at once ----
//
// The compiler's own vector types: element-wise operators and shuffles that
// it lowers to SSE2 on x86-64 and to NEON on ARM, one source for both.
typedef uint16_t V16 __attribute__((vector_size(16)));  // eight 16-bit pixels
typedef uint32_t V32 __attribute__((vector_size(16)));  // four 32-bit pixels

// Lanes picked from a, then b (indices 8.. or 4.. name b's lanes).
#if defined(__clang__)
#define SHUFFLE16(a, b, ...) __builtin_shufflevector(a, b, __VA_ARGS__)
#define SHUFFLE32(a, b, ...) __builtin_shufflevector(a, b, __VA_ARGS__)
#else
#define SHUFFLE16(a, b, ...) __builtin_shuffle(a, b, V16{__VA_ARGS__})
#define SHUFFLE32(a, b, ...) __builtin_shuffle(a, b, V32{__VA_ARGS__})
#endif

// The same at any address, read and written past the strict aliasing rule as
// the machine's own unaligned loads and stores are.
typedef uint16_t V16Any __attribute__((vector_size(16), aligned(1), may_alias));
typedef uint32_t V32Any __attribute__((vector_size(16), aligned(1), may_alias));

GRUMOK_INLINE V16 load(const uint16_t* p)
{
    return *reinterpret_cast<const V16Any*>(p);
}

GRUMOK_INLINE void store(uint8_t* p, V16 v)
{
    *reinterpret_cast<V16Any*>(p) = v;
}

GRUMOK_INLINE void store(uint8_t* p, V32 v)
{
    *reinterpret_cast<V32Any*>(p) = v;
}

GRUMOK_INLINE V16 splat(uint16_t v)
{
    return V16{} + v;
}

// All ones in the lanes where a and b are equal.
GRUMOK_INLINE V16 equal(V16 a, V16 b)
{
    return V16(a == b);
}

// avg16 on eight lanes: (x + y) >> 1 as (x >> 1) + (y >> 1) + (x & y & 1),
// which never leaves 16 bits.
GRUMOK_INLINE V16 avgVec(V16 a, V16 b, V16 m)
{
    return ((a & m) >> 1) + ((b & m) >> 1) + (a & b & 1);
}

// Lanes 0..3 of a and b interleaved (a0 b0 a1 b1 ...), and lanes 4..7.
GRUMOK_INLINE V16 interleaveLow(V16 a, V16 b)
{
    return SHUFFLE16(a, b, 0, 8, 1, 9, 2, 10, 3, 11);
}

GRUMOK_INLINE V16 interleaveHigh(V16 a, V16 b)
{
    return SHUFFLE16(a, b, 4, 12, 5, 13, 6, 14, 7, 15);
}

// The four pixels of q, each Zoom times, from p on. Stored straight from
// registers: a table of the spread vectors would go through the stack.
template <int Zoom>
GRUMOK_INLINE void spread(uint8_t* p, V32 q)
{
    if constexpr (Zoom == 1) {
        store(p, q);
    } else if constexpr (Zoom == 2) {
        store(p, SHUFFLE32(q, q, 0, 0, 1, 1));
        store(p + 16, SHUFFLE32(q, q, 2, 2, 3, 3));
    } else if constexpr (Zoom == 3) {
        store(p, SHUFFLE32(q, q, 0, 0, 0, 1));
        store(p + 16, SHUFFLE32(q, q, 1, 1, 2, 2));
        store(p + 32, SHUFFLE32(q, q, 2, 3, 3, 3));
    } else {
        store(p, SHUFFLE32(q, q, 0, 0, 0, 0));
        store(p + 16, SHUFFLE32(q, q, 1, 1, 1, 1));
        store(p + 32, SHUFFLE32(q, q, 2, 2, 2, 2));
        store(p + 48, SHUFFLE32(q, q, 3, 3, 3, 3));
    }
}

#endif

// ---- Where the 16-bit paths put their pixels ----
//
// Same16 stores them as they are, into a display of the source's format.
// Wide32 turns them into the pixels of a 4-byte display: one at a time from
// table16, eight at a time by moving each channel into place (checked against
// table16 when the pair was prepared, so both write what SDL would).

struct Same16 {
    explicit Same16(const Conversion*) {}
    void one(uint8_t* row, int x, uint16_t v) const { std::memcpy(row + 2 * x, &v, 2); }
#if GRUMOK_VEC
    // Pixels x .. x + 7 from the eight lanes of v.
    GRUMOK_INLINE void eight(uint8_t* row, int x, V16 v) const { store(row + 2 * x, v); }
    // Pixels x .. x + 15: each lane of v twice.
    GRUMOK_INLINE void doubled(uint8_t* row, int x, V16 v) const { doubledTwice(row, row, x, v); }
    // The same in two rows.
    GRUMOK_INLINE void doubledTwice(uint8_t* row0, uint8_t* row1, int x, V16 v) const
    {
        const V16 lo = interleaveLow(v, v), hi = interleaveHigh(v, v);
        eight(row0, x, lo);
        eight(row0, x + 8, hi);
        eight(row1, x, lo);
        eight(row1, x + 8, hi);
    }
#endif
};

struct Wide32 {
    const uint32_t* table;
#if GRUMOK_VEC
    // The moves in 16-bit lanes: channels a and b make the low half of each
    // display pixel, channel c the high half.
    V16 keep[3], opaqueLow, opaqueHigh;
    int32_t left[3], right[3];  // bits, 0..15
#endif
    explicit Wide32(const Conversion* c) : table(table16.data())
    {
#if GRUMOK_VEC
        const int32_t order[3] = {(c->highChannel + 1) % 3, (c->highChannel + 2) % 3, c->highChannel};
        for (int i = 0; i < 3; i++) {
            const ChannelMove& m = c->moves[size_t(order[i])];
            const int32_t by = m.left - m.right - (i == 2 ? 16 : 0);
            keep[i] = splat(uint16_t(m.mask));
            left[i] = by > 0 ? by : 0;
            right[i] = by < 0 ? -by : 0;
        }
        opaqueLow = splat(uint16_t(c->opaque & 0xFFFFu));
        opaqueHigh = splat(uint16_t(c->opaque >> 16));
#else
        (void)c;
#endif
    }
    void one(uint8_t* row, int x, uint16_t v) const { std::memcpy(row + 4 * x, &table[v], 4); }
#if GRUMOK_VEC
    GRUMOK_INLINE V16 move(V16 v, int i) const { return ((v & keep[i]) << left[i]) >> right[i]; }
    // The eight pixels of v: *first gets lanes 0..3, *second lanes 4..7
    // (little-endian: the low half of each pixel comes first).
    GRUMOK_INLINE void convert(V16 v, V32* first, V32* second) const
    {
        const V16 low = move(v, 0) | move(v, 1) | opaqueLow;
        const V16 high = move(v, 2) | opaqueHigh;
        *first = V32(interleaveLow(low, high));
        *second = V32(interleaveHigh(low, high));
    }
    GRUMOK_INLINE void eight(uint8_t* row, int x, V16 v) const
    {
        V32 first, second;
        convert(v, &first, &second);
        store(row + 4 * x, first);
        store(row + 4 * x + 16, second);
    }
    // Each pixel converted once, then doubled.
    GRUMOK_INLINE void doubled(uint8_t* row, int x, V16 v) const { doubledTwice(row, row, x, v); }
    GRUMOK_INLINE void doubledTwice(uint8_t* row0, uint8_t* row1, int x, V16 v) const
    {
        V32 first, second;
        convert(v, &first, &second);
        for (uint8_t* row : {row0, row1}) {
            spread<2>(row + 4 * x, first);
            spread<2>(row + 4 * x + 32, second);
        }
    }
#endif
};

#if GRUMOK_VEC
// Sixteen pixels from x on: the pairs (a0 b0 a1 b1 ...).
template <typename W>
GRUMOK_INLINE void putPairs(const W& out, uint8_t* row, int x, V16 a, V16 b)
{
    out.eight(row, x, interleaveLow(a, b));
    out.eight(row, x + 8, interleaveHigh(a, b));
}
#endif

// ---- Pixel doubling ----

template <typename W>
void zoom16(const Frame* f)
{
    const W out(f->conv);
    const int w = f->w;  // in a register: the stores may alias the frame
    for (int y = 0; y < f->h; y++) {
        const uint16_t* s = srcRow16(f, y);
        uint8_t* d0 = dstRow(f, 2 * y);
        uint8_t* d1 = dstRow(f, 2 * y + 1);
        int x = 0;
#if GRUMOK_VEC
        for (; x + 8 <= w; x += 8)
            out.doubledTwice(d0, d1, 2 * x, load(s + x));
#endif
        for (; x < w; x++)
            for (uint8_t* d : {d0, d1}) {
                out.one(d, 2 * x, s[x]);
                out.one(d, 2 * x + 1, s[x]);
            }
    }
}

// ---- Scale2x, and its softened form for the anti-aliased doubling ----
//
// Scale2x copies a neighbour into a corner where two neighbours agree across
// it, turning a staircase into a sharp diagonal. The anti-aliased doubling
// makes the same decision but writes the average of the pixel and that
// neighbour instead, so each step of a diagonal edge gets a half-tone: the
// edge reads smooth without the blur that bilinear puts on every flat area.

template <bool Soft, typename W>
void scale2xPixel16(const W& out, const uint16_t* b, const uint16_t* e, const uint16_t* h, uint8_t* d0, uint8_t* d1,
                    int x, int w, uint16_t m)
{
    const uint16_t E = e[x], B = b[x], H = h[x];
    const uint16_t D = x > 0 ? e[x - 1] : E;
    const uint16_t F = x < w - 1 ? e[x + 1] : E;
    uint16_t e0 = E, e1 = E, e2 = E, e3 = E;
    if (B != H && D != F) {
        const uint16_t dd = Soft ? avg16(D, E, m) : D;
        const uint16_t ff = Soft ? avg16(F, E, m) : F;
        if (D == B)
            e0 = dd;
        if (B == F)
            e1 = ff;
        if (D == H)
            e2 = dd;
        if (H == F)
            e3 = ff;
    }
    out.one(d0, 2 * x, e0);
    out.one(d0, 2 * x + 1, e1);
    out.one(d1, 2 * x, e2);
    out.one(d1, 2 * x + 1, e3);
}

#if GRUMOK_VEC
// Eight pixels x .. x + 7 without a branch, given their left and right
// neighbours D and F.
template <bool Soft, typename W>
GRUMOK_INLINE void scale2xVec16(const W& out, const uint16_t* b, const uint16_t* e, const uint16_t* h, uint8_t* d0, uint8_t* d1,
                  int x, V16 D, V16 F, V16 m)
{
    const V16 E = load(e + x), B = load(b + x), H = load(h + x);
    // Lanes where B == H or D == F keep E in all four corners. A corner
    // takes its replacement r as E ^ (mask & (r ^ E)).
    const V16 change = ~(equal(B, H) | equal(D, F));
    const V16 dd = (Soft ? avgVec(D, E, m) : D) ^ E;
    const V16 ff = (Soft ? avgVec(F, E, m) : F) ^ E;
    const V16 e0 = E ^ (change & equal(D, B) & dd);
    const V16 e1 = E ^ (change & equal(B, F) & ff);
    const V16 e2 = E ^ (change & equal(D, H) & dd);
    const V16 e3 = E ^ (change & equal(H, F) & ff);
    putPairs(out, d0, 2 * x, e0, e1);
    putPairs(out, d1, 2 * x, e2, e3);
}
#endif

template <bool Soft, typename W>
void scale2xRow16(const W& out, const uint16_t* b, const uint16_t* e, const uint16_t* h, uint8_t* d0, uint8_t* d1,
                  int w, uint16_t m)
{
#if GRUMOK_VEC
    if (w >= 9) {
        const V16 mv = splat(m);
        // The edge columns are their own missing neighbour: the first group
        // shifts its pixels up by one lane keeping pixel 0, the last shifts
        // them down keeping pixel w - 1 (a shift and a mask: SSE2 has no
        // single shuffle for it). The last group may overlap the one before
        // it; all of it stays free of branches.
        const V16 zero{}, firstLane{0xFFFF}, lastLane{0, 0, 0, 0, 0, 0, 0, 0xFFFF};
        const V16 first = load(e);
        const V16 firstD = SHUFFLE16(first, zero, 8, 0, 1, 2, 3, 4, 5, 6) | (first & firstLane);
        scale2xVec16<Soft>(out, b, e, h, d0, d1, 0, firstD, load(e + 1), mv);
        for (int x = 8; x + 8 < w; x += 8)
            scale2xVec16<Soft>(out, b, e, h, d0, d1, x, load(e + x - 1), load(e + x + 1), mv);
        const V16 last = load(e + w - 8);
        const V16 lastF = SHUFFLE16(last, zero, 1, 2, 3, 4, 5, 6, 7, 8) | (last & lastLane);
        scale2xVec16<Soft>(out, b, e, h, d0, d1, w - 8, load(e + w - 9), lastF, mv);
        return;
    }
#endif
    for (int x = 0; x < w; x++)
        scale2xPixel16<Soft>(out, b, e, h, d0, d1, x, w, m);
}

template <typename W, bool Soft>
void scale2x16(const Frame* f)
{
    const W out(f->conv);
    const uint16_t m = averageMask(f->format);
    for (int y = 0; y < f->h; y++) {
        const uint16_t* e = srcRow16(f, y);
        const uint16_t* b = y > 0 ? srcRow16(f, y - 1) : e;
        const uint16_t* h = y < f->h - 1 ? srcRow16(f, y + 1) : e;
        scale2xRow16<Soft>(out, b, e, h, dstRow(f, 2 * y), dstRow(f, 2 * y + 1), f->w, m);
    }
}

// ---- Scan lines ----

// One row: P twice above, its darkened copy twice below.
template <typename W>
void scanlineRow16(const W& out, const uint16_t* s, uint8_t* d0, uint8_t* d1, int w, uint16_t m)
{
    int x = 0;
#if GRUMOK_VEC
    const V16 mv = splat(m);
    for (; x + 8 <= w; x += 8) {
        const V16 p = load(s + x);
        out.doubled(d0, 2 * x, p);
        out.doubled(d1, 2 * x, (p & mv) >> 2);
    }
#endif
    for (; x < w; x++) {
        const uint16_t dark = uint16_t((s[x] & m) >> 2);
        out.one(d0, 2 * x, s[x]);
        out.one(d0, 2 * x + 1, s[x]);
        out.one(d1, 2 * x, dark);
        out.one(d1, 2 * x + 1, dark);
    }
}

template <typename W>
void scanline16(const Frame* f)
{
    const W out(f->conv);
    const uint16_t m = scanlineMask(f->format);
    for (int y = 0; y < f->h; y++)
        scanlineRow16(out, srcRow16(f, y), dstRow(f, 2 * y), dstRow(f, 2 * y + 1), f->w, m);
}

// ---- Bilinear ----

// One source pixel's 2 x 2 block; r, b and br are read only where they exist.
template <typename W>
void bilinearPixel16(const W& out, const uint16_t* e, const uint16_t* h, uint8_t* d0, uint8_t* d1, int x, bool hasR,
                     bool hasB, uint16_t m)
{
    const uint16_t P = e[x];
    uint16_t o00 = P, o10 = P, o01 = P, o11 = P;
    if (hasR && hasB) {
        const uint16_t pr = avg16(P, e[x + 1], m);
        o10 = pr;
        o01 = avg16(P, h[x], m);
        o11 = avg16(pr & m, avg16(h[x], h[x + 1], m) & m, m);
    } else if (hasB) {
        o01 = o11 = avg16(P, h[x], m);
    } else if (hasR) {
        o10 = o11 = avg16(P, e[x + 1], m);
    }
    out.one(d0, 2 * x, o00);
    out.one(d0, 2 * x + 1, o10);
    out.one(d1, 2 * x, o01);
    out.one(d1, 2 * x + 1, o11);
}

template <typename W>
void bilinear16(const Frame* f)
{
    const W out(f->conv);
    const uint16_t m = averageMask(f->format);
    const int w = f->w;
    for (int y = 0; y < f->h; y++) {
        const Rows r = rowsAt(f, y);
        const bool hasB = r.hasBelow;
        const uint16_t* e = reinterpret_cast<const uint16_t*>(r.e);
        const uint16_t* h = reinterpret_cast<const uint16_t*>(r.below);
        uint8_t* d0 = r.d0;
        uint8_t* d1 = r.d1;
        int x = 0;
#if GRUMOK_VEC
        const V16 mv = splat(m);
        // Eight pixels at a time while each has a right neighbour; the last
        // group overlaps the one before it, the last column goes alone.
        if (w >= 9) {
            for (;; x += 8) {
                if (x + 8 >= w)
                    x = w - 9;
                // The upper row is stored first, so that few vectors are
                // live at once (SSE2 has sixteen registers).
                const V16 P = load(e + x);
                const V16 pr = avgVec(P, load(e + x + 1), mv);
                putPairs(out, d0, 2 * x, P, pr);
                if (hasB) {
                    const V16 B = load(h + x);
                    const V16 bb = avgVec(B, load(h + x + 1), mv);
                    putPairs(out, d1, 2 * x, avgVec(P, B, mv), avgVec(pr & mv, bb & mv, mv));
                } else {
                    putPairs(out, d1, 2 * x, P, pr);
                }
                if (x == w - 9)
                    break;
            }
            x = w - 1;
        }
#endif
        for (; x < w; x++)
            bilinearPixel16(out, e, h, d0, d1, x, x < w - 1, hasB, m);
    }
}

// ---- Any other pair of formats: plain loops that convert as they write ----
//
// Each works in the source's format as the same-format paths do (Scale2x
// compares source pixels, the blends average them) and converts only the
// pixel it is about to write, so the output is what SDL's conversion of the
// same-format output would be.

// A 16-bit source: the averaging masks of its format.
struct Src16 {
    uint16_t avgMask;
    uint16_t darkMask;
    explicit Src16(const SDL_PixelFormat* f) : avgMask(averageMask(f)), darkMask(scanlineMask(f)) {}
    static uint32_t get(const uint8_t* row, int x)
    {
        uint16_t v;
        std::memcpy(&v, row + 2 * x, 2);
        return v;
    }
    uint32_t avg(uint32_t a, uint32_t b) const { return avg16(uint16_t(a), uint16_t(b), avgMask); }
    uint32_t avg4(uint32_t p, uint32_t r, uint32_t b, uint32_t br) const
    {
        return avg16(avg16(uint16_t(p), uint16_t(r), avgMask), avg16(uint16_t(b), uint16_t(br), avgMask), avgMask);
    }
    uint32_t dark(uint32_t p) const { return (p & darkMask) >> 2; }
};

// A 24-bit source: every byte a channel.
struct Src24 {
    explicit Src24(const SDL_PixelFormat*) {}
    static uint32_t get(const uint8_t* row, int x) { return get24(row + 3 * x); }
    uint32_t avg(uint32_t a, uint32_t b) const { return avg24(a, b); }
    uint32_t avg4(uint32_t p, uint32_t r, uint32_t b, uint32_t br) const { return avg4x24(p, r, b, br); }
    // An eighth of each channel's top bit: grey 0x20 under full white.
    uint32_t dark(uint32_t p) const { return (p >> 2) & 0x202020u; }
};

struct Copy {
    explicit Copy(const Conversion*) {}
    uint32_t operator()(uint32_t p) const { return p; }
};

struct Table {
    const uint32_t* t;
    explicit Table(const Conversion*) : t(table16.data()) {}
    uint32_t operator()(uint32_t p) const { return t[p]; }
};

struct Shift {
    Conversion c;  // a copy, which the compiler may keep in registers
    explicit Shift(const Conversion* from) : c(*from) {}
    uint32_t operator()(uint32_t p) const { return applyMoves(&c, p); }
};

// Pixels x and x + 1 of a destination row of Out-byte pixels.
template <int Out>
void putPair(uint8_t* row, int x, uint32_t a, uint32_t b)
{
    if constexpr (Out == 4) {
        const uint32_t two[2] = {a, b};
        std::memcpy(row + 4 * x, two, 8);
    } else if constexpr (Out == 3) {
        putPair24(row + 3 * x, a, b);
    } else {
        const uint16_t two[2] = {uint16_t(a), uint16_t(b)};
        std::memcpy(row + 2 * x, two, 4);
    }
}

template <int Out>
void put(uint8_t* row, int x, uint32_t v)
{
    std::memcpy(row + Out * x, &v, Out);  // little-endian: the pixel is v's low bytes
}

// Slides D, E and F along the row, reading and converting each pixel once;
// the half-tones of the softened form are made only where a corner takes one.
template <typename S, typename C, int Out, bool Soft>
void scale2xAny(const Frame* f)
{
    const S src(f->format);
    const C conv(f->conv);
    const int w = f->w;
    for (int y = 0; y < f->h; y++) {
        const uint8_t* e = srcRow(f, y);
        const uint8_t* b = y > 0 ? srcRow(f, y - 1) : e;
        const uint8_t* h = y < f->h - 1 ? srcRow(f, y + 1) : e;
        uint8_t* d0 = dstRow(f, 2 * y);
        uint8_t* d1 = dstRow(f, 2 * y + 1);
        uint32_t E = S::get(e, 0), D = E;
        uint32_t cE = conv(E);
        for (int x = 0; x < w; x++) {
            const bool last = x == w - 1;
            const uint32_t F = last ? E : S::get(e, x + 1);
            const uint32_t cF = last ? cE : conv(F);
            const uint32_t B = S::get(b, x), H = S::get(h, x);
            uint32_t e0 = cE, e1 = cE, e2 = cE, e3 = cE;
            if (B != H && D != F) {
                const uint32_t dd = conv(Soft ? src.avg(D, E) : D);
                const uint32_t ff = Soft ? conv(src.avg(F, E)) : cF;
                e0 = D == B ? dd : cE;
                e1 = B == F ? ff : cE;
                e2 = D == H ? dd : cE;
                e3 = H == F ? ff : cE;
            }
            putPair<Out>(d0, 2 * x, e0, e1);
            putPair<Out>(d1, 2 * x, e2, e3);
            D = E;
            E = F;
            cE = cF;
        }
    }
}

template <typename S, typename C, int Out>
void scanlineAny(const Frame* f)
{
    const S src(f->format);
    const C conv(f->conv);
    for (int y = 0; y < f->h; y++) {
        const uint8_t* s = srcRow(f, y);
        uint8_t* d0 = dstRow(f, 2 * y);
        uint8_t* d1 = dstRow(f, 2 * y + 1);
        for (int x = 0; x < f->w; x++) {
            const uint32_t p = S::get(s, x);
            const uint32_t v = conv(p), dark = conv(src.dark(p));
            putPair<Out>(d0, 2 * x, v, v);
            putPair<Out>(d1, 2 * x, dark, dark);
        }
    }
}

// Each source pixel's 2 x 2 block blends it with its right and lower
// neighbours; the last column and the last row have only one of them.
template <typename S, typename C, int Out>
void bilinearAny(const Frame* f)
{
    const S src(f->format);
    const C conv(f->conv);
    const int w = f->w;
    for (int y = 0; y < f->h; y++) {
        const Rows r = rowsAt(f, y);
        const bool hasB = r.hasBelow;
        const uint8_t *e = r.e, *h = r.below;
        uint8_t *d0 = r.d0, *d1 = r.d1;
        uint32_t P = S::get(e, 0), B = S::get(h, 0);
        uint32_t cP = conv(P);
        for (int x = 0; x < w - 1; x++) {
            const uint32_t R = S::get(e, x + 1), BR = S::get(h, x + 1);
            const uint32_t cR = conv(R);
            const uint32_t pr = conv(src.avg(P, R));
            putPair<Out>(d0, 2 * x, cP, pr);
            if (hasB)
                putPair<Out>(d1, 2 * x, conv(src.avg(P, B)), conv(src.avg4(P, R, B, BR)));
            else
                putPair<Out>(d1, 2 * x, cP, pr);
            P = R;
            B = BR;
            cP = cR;
        }
        const uint32_t pb = hasB ? conv(src.avg(P, B)) : cP;
        putPair<Out>(d0, 2 * (w - 1), cP, cP);
        putPair<Out>(d1, 2 * (w - 1), pb, pb);
    }
}

// ---- Plain enlargement by any whole factor (3x and 4x windows, 1x in a border) ----

// Zoom is the factor, or 0 to take it from the frame.
template <typename S, typename C, int Out, int Zoom>
void zoomRows(const Frame* f)
{
    const C conv(f->conv);
    const int zoom = Zoom > 0 ? Zoom : f->zoom;
    const size_t rowBytes = size_t(Out) * size_t(f->w) * size_t(zoom);
    for (int y = 0; y < f->h; y++) {
        const uint8_t* s = srcRow(f, y);
        uint8_t* d = dstRow(f, zoom * y);
        for (int x = 0; x < f->w; x++) {
            const uint32_t v = conv(S::get(s, x));
            int i = 0;
            for (; i + 2 <= zoom; i += 2)
                putPair<Out>(d, zoom * x + i, v, v);
            if (i < zoom)
                put<Out>(d, zoom * x + i, v);
        }
        for (int i = 1; i < zoom; i++)
            std::memcpy(d + i * f->dstPitch, d, rowBytes);
    }
}

// The factors a window has are spelt out, so each inner loop is unrolled.
template <typename S, typename C, int Out>
void zoomNAny(const Frame* f)
{
    constexpr std::array<Path, 5> BY_ZOOM = {zoomRows<S, C, Out, 0>, zoomRows<S, C, Out, 1>, zoomRows<S, C, Out, 2>,
                                             zoomRows<S, C, Out, 3>, zoomRows<S, C, Out, 4>};
    BY_ZOOM[size_t(f->zoom <= 4 ? f->zoom : 0)](f);
}

#if GRUMOK_VEC
// The plain enlargement into a 4-byte display: eight source pixels converted
// at once, spread, and stored into every row of their block, so no row is
// read back to be copied.
template <int Zoom>
void zoomWideRows(const Frame* f)
{
    const Wide32 out(f->conv);
    const int w = f->w, pitch = f->dstPitch;
    for (int y = 0; y < f->h; y++) {
        const uint16_t* s = srcRow16(f, y);
        uint8_t* d = dstRow(f, Zoom * y);
        int x = 0;
        for (; x + 8 <= w; x += 8) {
            V32 first, second;
            out.convert(load(s + x), &first, &second);
            for (int r = 0; r < Zoom; r++) {
                spread<Zoom>(d + r * pitch + 4 * Zoom * x, first);
                spread<Zoom>(d + r * pitch + 4 * Zoom * (x + 4), second);
            }
        }
        for (; x < w; x++)
            for (int r = 0; r < Zoom; r++)
                for (int i = 0; i < Zoom; i++)
                    out.one(d + r * pitch, Zoom * x + i, s[x]);
    }
}

void zoomWide(const Frame* f)
{
    constexpr std::array<Path, 5> BY_ZOOM = {zoomNAny<Src16, Table, 4>, zoomWideRows<1>, zoomWideRows<2>,
                                             zoomWideRows<3>, zoomWideRows<4>};
    BY_ZOOM[size_t(f->zoom <= 4 ? f->zoom : 0)](f);
}
#endif

// ---- Choosing the path ----

// The paths for one pair of formats: the five doublings in the order of
// ScalingMethod (1 to 5), then the plain enlargement by other factors.
constexpr int PATHS = 6;
constexpr int PLAIN = 5;
using Paths = std::array<Path, PATHS>;

template <typename S, typename C, int Out>
constexpr Paths pathsFor()
{
    return {zoomNAny<S, C, Out>,     scale2xAny<S, C, Out, false>, scanlineAny<S, C, Out>,
            bilinearAny<S, C, Out>, scale2xAny<S, C, Out, true>,  zoomNAny<S, C, Out>};
}

// The 16-bit doublings writing through W, and the plain enlargement.
template <typename W>
constexpr Paths paths16(Path plain)
{
    return {zoom16<W>, scale2x16<W, false>, scanline16<W>, bilinear16<W>, scale2x16<W, true>, plain};
}

constexpr Paths SAME16 = paths16<Same16>(zoomNAny<Src16, Copy, 2>);
#if GRUMOK_VEC
constexpr Paths WIDE16 = paths16<Wide32>(zoomWide);
#else
constexpr Paths WIDE16 = paths16<Wide32>(zoomNAny<Src16, Table, 4>);
#endif
constexpr Paths SAME24 = pathsFor<Src24, Copy, 3>();
// Indexed by the destination's bytes per pixel less 2.
constexpr std::array<Paths, 3> FROM16 = {pathsFor<Src16, Table, 2>(), pathsFor<Src16, Table, 3>(),
                                         pathsFor<Src16, Table, 4>()};
constexpr std::array<Paths, 3> FROM24 = {pathsFor<Src24, Shift, 2>(), pathsFor<Src24, Shift, 3>(),
                                         pathsFor<Src24, Shift, 4>()};

const Paths& pathsOf(const Conversion* c)
{
    if (c->same)
        return c->srcBytes == 2 ? SAME16 : SAME24;
    if (c->srcBytes == 2 && c->dstBytes == 4 && c->movesAgree && c->highChannel >= 0)
        return WIDE16;
    return (c->srcBytes == 2 ? FROM16 : FROM24)[size_t(c->dstBytes - 2)];
}

// Which path of a pair's six: anything but 2..5 doubles plainly.
int pathIndex(int method, int zoom)
{
    if (zoom != 2)
        return PLAIN;
    return method >= 2 && method <= 5 ? method - 1 : 0;
}

}  // namespace

void prepareScaling(SDL_Surface* src, SDL_Surface* dst)
{
    if (src && dst)
        prepare(src->format, dst->format);
}

void scaleInto(SDL_Surface* src, SDL_Surface* dst, int method, int zoom, int x, int y)
{
    Frame f;
    if (zoom < 1 || !begin(src, dst, zoom, x, y, &f))
        return;
    pathsOf(f.conv)[size_t(pathIndex(method, zoom))](&f);
    end(src, dst);
}

void zoom2()
{
    zoom2_320(screen, fscreen);
}

void zoom2_320(SDL_Surface* src, SDL_Surface* dst)
{
    scaleInto(src, dst, 1, 2, 0, 0);
}

void Scale2X()
{
    Scale2X_320(screen, fscreen);
}

void Scale2X_320(SDL_Surface* src, SDL_Surface* dst)
{
    scaleInto(src, dst, 2, 2, 0, 0);
}

void Scanline2x()
{
    Scanline2x_320(screen, fscreen);
}

void Scanline2x_320(SDL_Surface* src, SDL_Surface* dst)
{
    scaleInto(src, dst, 3, 2, 0, 0);
}

void Bilinear2()
{
    Bilinear2_320(screen, fscreen);
}

void Bilinear2_320(SDL_Surface* src, SDL_Surface* dst)
{
    scaleInto(src, dst, 4, 2, 0, 0);
}

void antiAlias2()
{
    antiAlias2_320(screen, fscreen);
}

void antiAlias2_320(SDL_Surface* src, SDL_Surface* dst)
{
    scaleInto(src, dst, 5, 2, 0, 0);
}
