// Output scalers: each doubles the drawing surface into the display surface of
// the same pixel format (or enlarges it plainly by a larger whole factor), 2-byte pixels on the fast path and 3-byte pixels byte
// by byte. The 16-bit paths use SSE2 where the machine has it.
#include "gfx/scalers.h"

#include "gfx/video.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define GRUMOK_SSE2 1
#endif

namespace {

// Rows of both surfaces, taken once the pair is locked. The sizes come from
// the source: 320 x 240 for screen, smaller images in the tests.
struct Frame {
    const uint8_t* src;
    int srcPitch;
    uint8_t* dst;
    int dstPitch;
    int w, h;
    const SDL_PixelFormat* format;
};

// Locks the destination and then the source; false when the pair cannot be
// scaled (missing, locked out, or a destination too small or of another
// depth). The picture lands with its top-left corner at (x, y) of dst.
bool begin(SDL_Surface* src, SDL_Surface* dst, int zoom, int x, int y, Frame* f)
{
    if (!src || !dst || src->format->BytesPerPixel != dst->format->BytesPerPixel)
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
    f->format = src->format;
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

uint16_t* dstRow16(const Frame* f, int y)
{
    return reinterpret_cast<uint16_t*>(f->dst + y * f->dstPitch);
}

const uint8_t* srcRow24(const Frame* f, int y)
{
    return f->src + y * f->srcPitch;
}

uint8_t* dstRow24(const Frame* f, int y)
{
    return f->dst + y * f->dstPitch;
}

uint32_t get24(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

// Mask that clears the lowest bit of the red and green fields, so that two
// masked pixels add without one channel carrying into the next; blue keeps
// its lowest bit, which the halving shifts out.
uint16_t averageMask(const SDL_PixelFormat* fmt)
{
    return uint16_t(~((1u << fmt->Gshift) | (1u << fmt->Rshift) | (1u << fmt->Bshift)) | 1u);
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

#if GRUMOK_SSE2
__m128i load(const uint16_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

void store(uint16_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Eight doubled pixels: the pairs (a0 b0 a1 b1 ...) written to p[0..15].
void storePairs(uint16_t* p, __m128i a, __m128i b)
{
    store(p, _mm_unpacklo_epi16(a, b));
    store(p + 8, _mm_unpackhi_epi16(a, b));
}

// avg16 on eight lanes: (x + y) >> 1 as (x >> 1) + (y >> 1) + (x & y & 1),
// which never leaves 16 bits.
__m128i avgVec(__m128i a, __m128i b, __m128i m, __m128i one)
{
    __m128i sa = _mm_srli_epi16(_mm_and_si128(a, m), 1);
    __m128i sb = _mm_srli_epi16(_mm_and_si128(b, m), 1);
    return _mm_add_epi16(_mm_add_epi16(sa, sb), _mm_and_si128(_mm_and_si128(a, b), one));
}

#endif

// ---- Pixel doubling ----

void zoomRow16Words(const uint16_t* s, uint32_t* d0, uint32_t* d1, int w)
{
    int x = 0;
#if GRUMOK_SSE2
    for (; x + 8 <= w; x += 8) {
        __m128i v = load(s + x);
        __m128i lo = _mm_unpacklo_epi16(v, v);
        __m128i hi = _mm_unpackhi_epi16(v, v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d0 + x), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d0 + x + 4), hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d1 + x), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d1 + x + 4), hi);
    }
#endif
    for (; x < w; x++) {
        uint32_t v = uint32_t(s[x]) * 0x10001u;
        d0[x] = v;
        d1[x] = v;
    }
}

void zoom16(const Frame* f)
{
    const bool words = (reinterpret_cast<uintptr_t>(f->dst) % 4) == 0 && f->dstPitch % 4 == 0;
    for (int y = 0; y < f->h; y++) {
        const uint16_t* s = srcRow16(f, y);
        uint16_t* d0 = dstRow16(f, 2 * y);
        uint16_t* d1 = dstRow16(f, 2 * y + 1);
        if (words) {
            zoomRow16Words(s, reinterpret_cast<uint32_t*>(d0), reinterpret_cast<uint32_t*>(d1), f->w);
        } else {
            for (int x = 0; x < f->w; x++) {
                d0[2 * x] = s[x];
                d0[2 * x + 1] = s[x];
            }
            std::memcpy(d1, d0, size_t(4) * f->w);
        }
    }
}

void zoom24(const Frame* f)
{
    for (int y = 0; y < f->h; y++) {
        const uint8_t* s = srcRow24(f, y);
        uint8_t* d0 = dstRow24(f, 2 * y);
        for (int x = 0; x < f->w; x++) {
            std::memcpy(d0 + 6 * x, s + 3 * x, 3);
            std::memcpy(d0 + 6 * x + 3, s + 3 * x, 3);
        }
        std::memcpy(dstRow24(f, 2 * y + 1), d0, size_t(6) * f->w);
    }
}

// ---- Scale2x, and its softened form for the anti-aliased doubling ----
//
// Scale2x copies a neighbour into a corner where two neighbours agree across
// it, turning a staircase into a sharp diagonal. The anti-aliased doubling
// makes the same decision but writes the average of the pixel and that
// neighbour instead, so each step of a diagonal edge gets a half-tone: the
// edge reads smooth without the blur that bilinear puts on every flat area.

template <bool Soft>
void scale2xPixel16(const uint16_t* b, const uint16_t* e, const uint16_t* h, uint16_t* d0, uint16_t* d1, int x, int w,
                    uint16_t m)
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
    d0[2 * x] = e0;
    d0[2 * x + 1] = e1;
    d1[2 * x] = e2;
    d1[2 * x + 1] = e3;
}

#if GRUMOK_SSE2
// Eight pixels x .. x + 7 without a branch, given their left and right
// neighbours D and F.
template <bool Soft>
void scale2xVec16(const uint16_t* b, const uint16_t* e, const uint16_t* h, uint16_t* d0, uint16_t* d1, int x,
                  __m128i D, __m128i F, __m128i m, __m128i one)
{
    const __m128i E = load(e + x), B = load(b + x), H = load(h + x);
    // Lanes where B == H or D == F keep E in all four corners. A corner
    // takes its replacement r as E ^ (mask & (r ^ E)).
    const __m128i keep = _mm_or_si128(_mm_cmpeq_epi16(B, H), _mm_cmpeq_epi16(D, F));
    const __m128i dd = _mm_xor_si128(Soft ? avgVec(D, E, m, one) : D, E);
    const __m128i ff = _mm_xor_si128(Soft ? avgVec(F, E, m, one) : F, E);
    const __m128i e0 = _mm_xor_si128(E, _mm_and_si128(_mm_andnot_si128(keep, _mm_cmpeq_epi16(D, B)), dd));
    const __m128i e1 = _mm_xor_si128(E, _mm_and_si128(_mm_andnot_si128(keep, _mm_cmpeq_epi16(B, F)), ff));
    const __m128i e2 = _mm_xor_si128(E, _mm_and_si128(_mm_andnot_si128(keep, _mm_cmpeq_epi16(D, H)), dd));
    const __m128i e3 = _mm_xor_si128(E, _mm_and_si128(_mm_andnot_si128(keep, _mm_cmpeq_epi16(H, F)), ff));
    storePairs(d0 + 2 * x, e0, e1);
    storePairs(d1 + 2 * x, e2, e3);
}
#endif

template <bool Soft>
void scale2xRow16(const uint16_t* b, const uint16_t* e, const uint16_t* h, uint16_t* d0, uint16_t* d1, int w,
                  uint16_t m)
{
#if GRUMOK_SSE2
    if (w >= 9) {
        const __m128i mv = _mm_set1_epi16(int16_t(m));
        const __m128i one = _mm_set1_epi16(1);
        const __m128i firstLane = _mm_set_epi16(0, 0, 0, 0, 0, 0, 0, -1);
        const __m128i lastLane = _mm_set_epi16(-1, 0, 0, 0, 0, 0, 0, 0);
        // The edge columns are their own missing neighbour: the first group
        // shifts its pixels right by one lane keeping pixel 0, the last
        // shifts left keeping pixel w - 1. The last group may overlap the
        // one before it; all of it stays free of branches.
        const __m128i first = load(e);
        const __m128i firstD = _mm_or_si128(_mm_slli_si128(first, 2), _mm_and_si128(first, firstLane));
        scale2xVec16<Soft>(b, e, h, d0, d1, 0, firstD, load(e + 1), mv, one);
        for (int x = 8; x + 8 < w; x += 8)
            scale2xVec16<Soft>(b, e, h, d0, d1, x, load(e + x - 1), load(e + x + 1), mv, one);
        const __m128i last = load(e + w - 8);
        const __m128i lastF = _mm_or_si128(_mm_srli_si128(last, 2), _mm_and_si128(last, lastLane));
        scale2xVec16<Soft>(b, e, h, d0, d1, w - 8, load(e + w - 9), lastF, mv, one);
        return;
    }
#endif
    for (int x = 0; x < w; x++)
        scale2xPixel16<Soft>(b, e, h, d0, d1, x, w, m);
}

template <bool Soft>
void scale2x16(const Frame* f)
{
    const uint16_t m = averageMask(f->format);
    for (int y = 0; y < f->h; y++) {
        const uint16_t* e = srcRow16(f, y);
        const uint16_t* b = y > 0 ? srcRow16(f, y - 1) : e;
        const uint16_t* h = y < f->h - 1 ? srcRow16(f, y + 1) : e;
        scale2xRow16<Soft>(b, e, h, dstRow16(f, 2 * y), dstRow16(f, 2 * y + 1), f->w, m);
    }
}

// Two 3-byte pixels side by side as one 4-byte and one 2-byte store.
void putPair24(uint8_t* p, uint32_t a, uint32_t b)
{
    const uint32_t first = a | b << 24;
    const uint16_t second = uint16_t(b >> 8);
    std::memcpy(p, &first, 4);
    std::memcpy(p + 4, &second, 2);
}

// The 3-byte form slides D, E and F along the row, reading each pixel of
// the row once.
template <bool Soft>
void scale2x24(const Frame* f)
{
    const int w = f->w;
    for (int y = 0; y < f->h; y++) {
        const uint8_t* e = srcRow24(f, y);
        const uint8_t* b = y > 0 ? srcRow24(f, y - 1) : e;
        const uint8_t* h = y < f->h - 1 ? srcRow24(f, y + 1) : e;
        uint8_t* d0 = dstRow24(f, 2 * y);
        uint8_t* d1 = dstRow24(f, 2 * y + 1);
        uint32_t E = get24(e);
        uint32_t D = E;
        for (int x = 0; x < w; x++) {
            const uint32_t F = x < w - 1 ? get24(e + 3 * x + 3) : E;
            const uint32_t B = get24(b + 3 * x), H = get24(h + 3 * x);
            uint32_t e0 = E, e1 = E, e2 = E, e3 = E;
            if (B != H && D != F) {
                const uint32_t dd = Soft ? avg24(D, E) : D;
                const uint32_t ff = Soft ? avg24(F, E) : F;
                e0 = D == B ? dd : E;
                e1 = B == F ? ff : E;
                e2 = D == H ? dd : E;
                e3 = H == F ? ff : E;
            }
            putPair24(d0 + 6 * x, e0, e1);
            putPair24(d1 + 6 * x, e2, e3);
            D = E;
            E = F;
        }
    }
}

// ---- Scan lines ----

// One row: P twice above, its darkened copy twice below.
void scanlineRow16(const uint16_t* s, uint16_t* d0, uint16_t* d1, int w, uint16_t m)
{
    int x = 0;
#if GRUMOK_SSE2
    const __m128i mv = _mm_set1_epi16(int16_t(m));
    // Darkening the doubled pixels keeps to two shuffles per eight.
    for (; x + 8 <= w; x += 8) {
        const __m128i p = load(s + x);
        const __m128i lo = _mm_unpacklo_epi16(p, p);
        const __m128i hi = _mm_unpackhi_epi16(p, p);
        store(d0 + 2 * x, lo);
        store(d0 + 2 * x + 8, hi);
        store(d1 + 2 * x, _mm_srli_epi16(_mm_and_si128(lo, mv), 2));
        store(d1 + 2 * x + 8, _mm_srli_epi16(_mm_and_si128(hi, mv), 2));
    }
#endif
    for (; x < w; x++) {
        const uint16_t dark = uint16_t((s[x] & m) >> 2);
        d0[2 * x] = d0[2 * x + 1] = s[x];
        d1[2 * x] = d1[2 * x + 1] = dark;
    }
}

void scanline16(const Frame* f)
{
    const SDL_PixelFormat* fmt = f->format;
    // The top bit of each field of a 5-6-5 pixel, moved down two places.
    const uint16_t m = uint16_t((0x20u << fmt->Gshift) | (0x10u << fmt->Rshift) | (0x10u << fmt->Bshift));
    for (int y = 0; y < f->h; y++)
        scanlineRow16(srcRow16(f, y), dstRow16(f, 2 * y), dstRow16(f, 2 * y + 1), f->w, m);
}

void scanline24(const Frame* f)
{
    for (int y = 0; y < f->h; y++) {
        const uint8_t* s = srcRow24(f, y);
        uint8_t* d0 = dstRow24(f, 2 * y);
        uint8_t* d1 = dstRow24(f, 2 * y + 1);
        for (int x = 0; x < f->w; x++) {
            for (int c = 0; c < 3; c++) {
                const uint8_t v = s[3 * x + c];
                const uint8_t dark = uint8_t((v >> 2) & 0x20);
                d0[6 * x + c] = d0[6 * x + 3 + c] = v;
                d1[6 * x + c] = d1[6 * x + 3 + c] = dark;
            }
        }
    }
}

// ---- Bilinear ----

// One source pixel's 2 x 2 block; r, b and br are read only where they exist.
void bilinearPixel16(const uint16_t* e, const uint16_t* h, uint16_t* d0, uint16_t* d1, int x, bool hasR, bool hasB,
                     uint16_t m)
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
    d0[2 * x] = o00;
    d0[2 * x + 1] = o10;
    d1[2 * x] = o01;
    d1[2 * x + 1] = o11;
}

void bilinear16(const Frame* f)
{
    const uint16_t m = averageMask(f->format);
    const int w = f->w;
    for (int y = 0; y < f->h; y++) {
        const bool hasB = y < f->h - 1;
        const uint16_t* e = srcRow16(f, y);
        const uint16_t* h = hasB ? srcRow16(f, y + 1) : e;
        uint16_t* d0 = dstRow16(f, 2 * y);
        uint16_t* d1 = dstRow16(f, 2 * y + 1);
        int x = 0;
#if GRUMOK_SSE2
        const __m128i mv = _mm_set1_epi16(int16_t(m));
        const __m128i one = _mm_set1_epi16(1);
        // Eight pixels at a time while each has a right neighbour; the last
        // group overlaps the one before it, the last column goes alone.
        if (w >= 9) {
            for (;; x += 8) {
                if (x + 8 >= w)
                    x = w - 9;
                const __m128i P = load(e + x);
                const __m128i pr = avgVec(P, load(e + x + 1), mv, one);
                if (hasB) {
                    const __m128i B = load(h + x);
                    const __m128i bb = avgVec(B, load(h + x + 1), mv, one);
                    const __m128i four = avgVec(_mm_and_si128(pr, mv), _mm_and_si128(bb, mv), mv, one);
                    storePairs(d0 + 2 * x, P, pr);
                    storePairs(d1 + 2 * x, avgVec(P, B, mv, one), four);
                } else {
                    storePairs(d0 + 2 * x, P, pr);
                    storePairs(d1 + 2 * x, P, pr);
                }
                if (x == w - 9)
                    break;
            }
            x = w - 1;
        }
#endif
        for (; x < w; x++)
            bilinearPixel16(e, h, d0, d1, x, x < w - 1, hasB, m);
    }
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

void bilinear24(const Frame* f)
{
    const int w = f->w;
    for (int y = 0; y < f->h; y++) {
        const bool hasB = y < f->h - 1;
        const uint8_t* e = srcRow24(f, y);
        const uint8_t* h = hasB ? srcRow24(f, y + 1) : e;
        uint8_t* d0 = dstRow24(f, 2 * y);
        uint8_t* d1 = dstRow24(f, 2 * y + 1);
        uint32_t P = get24(e), B = get24(h);
        for (int x = 0; x < w; x++) {
            uint8_t* up = d0 + 6 * x;
            uint8_t* down = d1 + 6 * x;
            if (x < w - 1) {
                const uint32_t R = get24(e + 3 * x + 3), BR = get24(h + 3 * x + 3);
                const uint32_t pr = avg24(P, R);
                putPair24(up, P, pr);
                if (hasB)
                    putPair24(down, avg24(P, B), avg4x24(P, R, B, BR));
                else
                    putPair24(down, P, pr);
                P = R;
                B = BR;
            } else {
                const uint32_t pb = hasB ? avg24(P, B) : P;
                putPair24(up, P, P);
                putPair24(down, pb, pb);
            }
        }
    }
}

// Runs the 2-byte or the 3-byte form of a scaler on a locked pair.
void run(SDL_Surface* src, SDL_Surface* dst, void (*path16)(const Frame*), void (*path24)(const Frame*), int x = 0,
         int y = 0)
{
    Frame f;
    if (!begin(src, dst, 2, x, y, &f))
        return;
    if (src->format->BytesPerPixel == 2)
        path16(&f);
    else
        path24(&f);
    end(src, dst);
}

// ---- Plain enlargement by any whole factor (3x and 4x windows, 1x in a border) ----

void zoomN(const Frame* f, int zoom, int bytes)
{
    const size_t rowBytes = size_t(bytes) * size_t(f->w) * size_t(zoom);
    for (int y = 0; y < f->h; y++) {
        const uint8_t* s = f->src + y * f->srcPitch;
        uint8_t* d0 = f->dst + (zoom * y) * f->dstPitch;
        if (bytes == 2) {
            const uint16_t* s16 = reinterpret_cast<const uint16_t*>(s);
            uint16_t* d16 = reinterpret_cast<uint16_t*>(d0);
            for (int x = 0; x < f->w; x++)
                for (int i = 0; i < zoom; i++)
                    d16[zoom * x + i] = s16[x];
        } else {
            for (int x = 0; x < f->w; x++)
                for (int i = 0; i < zoom; i++)
                    std::memcpy(d0 + bytes * (zoom * x + i), s + bytes * x, size_t(bytes));
        }
        for (int i = 1; i < zoom; i++)
            std::memcpy(d0 + i * f->dstPitch, d0, rowBytes);
    }
}

}  // namespace

void scaleInto(SDL_Surface* src, SDL_Surface* dst, int method, int zoom, int x, int y)
{
    if (zoom == 2) {
        switch (method) {
        case 2:
            run(src, dst, scale2x16<false>, scale2x24<false>, x, y);
            break;
        case 3:
            run(src, dst, scanline16, scanline24, x, y);
            break;
        case 4:
            run(src, dst, bilinear16, bilinear24, x, y);
            break;
        case 5:
            run(src, dst, scale2x16<true>, scale2x24<true>, x, y);
            break;
        default:
            run(src, dst, zoom16, zoom24, x, y);
            break;
        }
        return;
    }
    Frame f;
    if (zoom < 1 || !begin(src, dst, zoom, x, y, &f))
        return;
    zoomN(&f, zoom, src->format->BytesPerPixel);
    end(src, dst);
}

void zoom2()
{
    zoom2_320(screen, fscreen);
}

void zoom2_320(SDL_Surface* src, SDL_Surface* dst)
{
    run(src, dst, zoom16, zoom24);
}

void Scale2X()
{
    Scale2X_320(screen, fscreen);
}

void Scale2X_320(SDL_Surface* src, SDL_Surface* dst)
{
    run(src, dst, scale2x16<false>, scale2x24<false>);
}

void Scanline2x()
{
    Scanline2x_320(screen, fscreen);
}

void Scanline2x_320(SDL_Surface* src, SDL_Surface* dst)
{
    run(src, dst, scanline16, scanline24);
}

void Bilinear2()
{
    Bilinear2_320(screen, fscreen);
}

void Bilinear2_320(SDL_Surface* src, SDL_Surface* dst)
{
    run(src, dst, bilinear16, bilinear24);
}

void antiAlias2()
{
    antiAlias2_320(screen, fscreen);
}

void antiAlias2_320(SDL_Surface* src, SDL_Surface* dst)
{
    run(src, dst, scale2x16<true>, scale2x24<true>);
}
