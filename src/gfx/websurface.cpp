// The picture functions of SDL 1.2 the game uses, in software, for the
// browser build. The browser's SDL keeps every surface as 32-bit canvas
// pixels, ignores colour keys and cannot convert formats, so the game would
// draw other pictures there; these do what the desktop's SDL does, to the
// bit: 16- and 24-bit surfaces, colour keys, per-surface alpha with SDL's own
// blends, the converter, and the BMP reader for the checked pictures.
#ifdef __EMSCRIPTEN__

#include "resources/littleendian.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

// One allocation for a surface and all it owns; SDL_Surface comes first, so
// the game's pointer is the record's.
struct WebSurface {
    SDL_Surface surface;
    // The record's own format, which newSurface points surface.format at; a surface's format lives
    // and dies with it.
    SDL_PixelFormat format;
    SDL_Palette palette;
    // Backing store for palette.colors, used only by surfaces of 8 bits or fewer.
    SDL_Color colors[256];
    // Kept here rather than in the format; blitPixels compares it against each pixel with the
    // alpha bits masked off, and SDL_SetColorKey resets it to 0 when the key is cleared.
    Uint32 colorkey;
    // Per-surface alpha. newSurface and a cleared SDL_SRCALPHA both leave it at 255, which
    // blitPixels treats as no blending.
    Uint8 alpha;
};

// Valid only for surfaces made by newSurface, whose SDL_Surface is the first member of a
// WebSurface.
WebSurface* recordOf(SDL_Surface* s)
{
    return reinterpret_cast<WebSurface*>(s);
}

// Shift is the count of zero bits below the mask and loss is 8 minus the width of its run of ones.
// For 0x07E0 that is shift 5 and loss 2; a zero mask gives shift 0 and loss 8, so the channel
// reads as 0.
void maskFields(Uint32 mask, Uint8* shift, Uint8* loss)
{
    *shift = 0;
    *loss = 8;
    if (!mask)
        return;
    while (!(mask & 1)) {
        mask >>= 1;
        (*shift)++;
    }
    while (mask & 1) {
        mask >>= 1;
        (*loss)--;
    }
}

// Little-endian, lowest address first: the bytes 0x1F, 0xF8 at 2 bytes read as 0xF81F. Any width
// over 3 reads 4 bytes.
Uint32 readPixel(const Uint8* p, int bytes)
{
    switch (bytes) {
    case 1:
        return p[0];
    case 2:
        return Uint32(p[0]) | Uint32(p[1]) << 8;
    case 3:
        return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
    default:
        return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16 | Uint32(p[3]) << 24;
    }
}

// The inverse of readPixel: the low byte goes first and bytes past the width are left untouched.
void writePixel(Uint8* p, int bytes, Uint32 v)
{
    p[0] = Uint8(v);
    if (bytes > 1)
        p[1] = Uint8(v >> 8);
    if (bytes > 2)
        p[2] = Uint8(v >> 16);
    if (bytes > 3)
        p[3] = Uint8(v >> 24);
}

// A pixel's channels as SDL's blitters take them apart: the kept bits moved
// up, the lost low bits left 0 (SDL_GetRGB fills them, the blitters do not).
void channelsOf(Uint32 v, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b)
{
    if (f->palette) {
        // Only the low byte indexes the palette.
        const SDL_Color& c = f->palette->colors[v & 0xFF];
        *r = c.r;
        *g = c.g;
        *b = c.b;
        return;
    }
    *r = Uint8(((v & f->Rmask) >> f->Rshift) << f->Rloss);
    *g = Uint8(((v & f->Gmask) >> f->Gshift) << f->Gloss);
    *b = Uint8(((v & f->Bmask) >> f->Bshift) << f->Bloss);
}

// The blitters' assembly: the alpha field, where there is one, opaque.
Uint32 assemble(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b)
{
    // Red 255 in 5-6-5 gives 255 >> 3 = 31, shifted by 11 to 0xF800.
    return Uint32(r >> f->Rloss) << f->Rshift | Uint32(g >> f->Gloss) << f->Gshift |
           Uint32(b >> f->Bloss) << f->Bshift | (f->Amask ? Uint32(255 >> f->Aloss) << f->Ashift : 0);
}

bool sameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b)
{
    // Paletted formats never count as the same, so 8-bit copies always go pixel by pixel through
    // SDL_MapRGB.
    return !a->palette && !b->palette && a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask &&
           a->Gmask == b->Gmask && a->Bmask == b->Bmask && a->Amask == b->Amask;
}

bool is565(const SDL_PixelFormat* f)
{
    return f->BytesPerPixel == 2 && f->Rmask == 0xF800 && f->Gmask == 0x07E0 && f->Bmask == 0x001F;
}

// SDL's blends of one pixel at per-surface alpha: its 16-bit 5-6-5 ones
// (an exact half at 128, else alpha in 5 bits) and its general one.
Uint32 blend565(Uint32 s, Uint32 d, Uint8 alpha)
{
    // Masking with 0xF7DE drops each channel's low bit, so the sum cannot carry into its
    // neighbour; s & d & 0x0821 restores the bit where both had it. White over white: 0xF7DE +
    // 0x0821 = 0xFFFF.
    if (alpha == 128)
        return ((((s & 0xF7DE) + (d & 0xF7DE)) >> 1) + (s & d & 0x0821)) & 0xFFFF;
    // For example, alpha 200 becomes 25 of 32.
    const Uint32 a = alpha >> 3;
    // Green moves to the upper half while red and blue stay in the lower, leaving zero bits
    // between the fields so one multiply weights all three.
    s = (s | s << 16) & 0x07E0F81F;
    d = (d | d << 16) & 0x07E0F81F;
    d += (s - d) * a >> 5;
    // Drops the bits that spill out of each field after the multiply.
    d &= 0x07E0F81F;
    // Folds green back beside red and blue.
    return (d | d >> 16) & 0xFFFF;
}

Uint8 blendChannel(int s, int d, int alpha)
{
    // Source 255 over 0 at alpha 128: (32640 + 255) >> 8 = 128.
    return Uint8((((s - d) * alpha + 255) >> 8) + d);
}

// Intersects the rectangle with clip and writes the result back even when it is empty. For
// example, x -5 and w 20 against a clip from 0 to 320 become x 0 and w 15.
bool clipTo(const SDL_Rect* clip, int* x, int* y, int* w, int* h)
{
    int x0 = *x > clip->x ? *x : clip->x;
    int y0 = *y > clip->y ? *y : clip->y;
    int x1 = *x + *w < clip->x + clip->w ? *x + *w : clip->x + clip->w;
    int y1 = *y + *h < clip->y + clip->h ? *y + *h : clip->y + clip->h;
    *x = x0;
    *y = y0;
    *w = x1 - x0;
    *h = y1 - y0;
    return *w > 0 && *h > 0;
}

SDL_Surface* newSurface(int width, int height, int depth, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    // Negative sizes, or sizes over 16384, give null.
    if (width < 0 || height < 0 || width > 16384 || height > 16384)
        return nullptr;
    // calloc leaves flags, the clip origin, the colour key and all shifts at 0.
    auto* w = static_cast<WebSurface*>(std::calloc(1, sizeof(WebSurface)));
    if (!w)
        return nullptr;
    SDL_PixelFormat* f = &w->format;
    f->BitsPerPixel = Uint8(depth);
    f->BytesPerPixel = Uint8((depth + 7) / 8);
    // Paletted surfaces get 2^depth entries, all black until they are set.
    if (depth <= 8) {
        w->palette.ncolors = 1 << depth;
        w->palette.colors = w->colors;
        f->palette = &w->palette;
        f->Rloss = f->Gloss = f->Bloss = f->Aloss = 8;
    } else {
        // With no colour masks given, 16 bits gets 5-5-5 (not 5-6-5) and every other depth gets
        // 8-8-8.
        if (!r && !g && !b) {
            // SDL's defaults for a surface created without masks.
            if (depth == 16) {
                r = 0x7C00;
                g = 0x03E0;
                b = 0x001F;
            } else {
                r = 0xFF0000;
                g = 0x00FF00;
                b = 0x0000FF;
            }
        }
        f->Rmask = r;
        f->Gmask = g;
        f->Bmask = b;
        f->Amask = a;
        maskFields(r, &f->Rshift, &f->Rloss);
        maskFields(g, &f->Gshift, &f->Gloss);
        maskFields(b, &f->Bshift, &f->Bloss);
        maskFields(a, &f->Ashift, &f->Aloss);
    }
    SDL_Surface* s = &w->surface;
    s->format = f;
    s->w = width;
    s->h = height;
    // Rows are padded to 4 bytes: 320 pixels at 3 bytes take 960, and 5 pixels at 3 bytes take 16.
    s->pitch = (width * f->BytesPerPixel + 3) & ~3;
    s->refcount = 1;
    // A height of 0 is allocated as one row.
    s->pixels = std::calloc(size_t(s->pitch) * size_t(height ? height : 1), 1);
    if (!s->pixels) {
        std::free(w);
        return nullptr;
    }
    s->clip_rect.w = width;
    s->clip_rect.h = height;
    // With alpha 255, turning on SDL_SRCALPHA alone changes nothing until an alpha is set.
    w->alpha = 255;
    return s;
}

Uint8* pixelAt(SDL_Surface* s, int x, int y)
{
    // Unchecked; callers clip before asking.
    return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
}

// Copies w x h pixels as SDL's blitters do: colour keys skipped, per-surface
// alpha blended, other formats converted channel by channel.
void blitPixels(SDL_Surface* src, int sx, int sy, SDL_Surface* dst, int dx, int dy, int w, int h)
{
    const WebSurface* ws = recordOf(src);
    const SDL_PixelFormat* sf = src->format;
    const SDL_PixelFormat* df = dst->format;
    const int sb = sf->BytesPerPixel;
    const int db = df->BytesPerPixel;
    const bool keyed = (src->flags & SDL_SRCCOLORKEY) != 0;
    // Keys compare only colour bits, so a pixel matches whatever its alpha.
    const Uint32 rgbMask = ~sf->Amask;
    const Uint32 key = ws->colorkey & rgbMask;
    const bool blended = (src->flags & SDL_SRCALPHA) && ws->alpha != 255;
    const bool same = sameFormat(sf, df);
    for (int y = 0; y < h; y++) {
        const Uint8* in = pixelAt(src, sx, sy + y);
        Uint8* out = pixelAt(dst, dx, dy + y);
        // A whole row moves at once only when nothing per pixel applies; memmove allows overlap
        // within one surface.
        if (same && !keyed && !blended) {
            std::memmove(out, in, size_t(w * sb));
            continue;
        }
        for (int x = 0; x < w; x++, in += sb, out += db) {
            const Uint32 v = readPixel(in, sb);
            // Keyed pixels leave the destination as it was; the loop still advances both pointers.
            if (keyed && (v & rgbMask) == key)
                continue;
            if (!blended) {
                Uint32 o = v;
                // Conversion goes through channelsOf, so lost low bits stay 0, as in SDL's
                // blitters.
                if (!same) {
                    Uint8 r, g, b;
                    channelsOf(v, sf, &r, &g, &b);
                    o = df->palette ? SDL_MapRGB(df, r, g, b) : assemble(df, r, g, b);
                }
                writePixel(out, db, o);
            } else if (same && is565(sf) && !keyed) {
                writePixel(out, db, blend565(v, readPixel(out, db), ws->alpha));
            } else {
                // db8 holds blue because db already names the destination's bytes per pixel.
                Uint8 r, g, b, dr, dg, db8;
                channelsOf(v, sf, &r, &g, &b);
                channelsOf(readPixel(out, db), df, &dr, &dg, &db8);
                dr = blendChannel(r, dr, ws->alpha);
                dg = blendChannel(g, dg, ws->alpha);
                db8 = blendChannel(b, db8, ws->alpha);
                writePixel(out, db, df->palette ? SDL_MapRGB(df, dr, dg, db8) : assemble(df, dr, dg, db8));
            }
        }
    }
}

// Pixel rows of a checked BMP into a new surface of SDL's layout for it:
// 8-bit with the palette for 1, 4 and 8 bits, else the file's own masks.
SDL_Surface* decodeBmp(const Uint8* data, long size)
{
    // 26 bytes hold the 14-byte file header and the smallest, 12-byte, info header.
    if (size < 26 || data[0] != 'B' || data[1] != 'M')
        return nullptr;
    // Pixel data starts at the offset stored at byte 10; the info header starts at byte 14 with
    // its own size.
    const Uint32 offset = readLE32(data + 10);
    const Uint32 infoSize = readLE32(data + 14);
    const Uint8* info = data + 14;
    int width, height, bits;
    Uint32 compression = 0, colours = 0;
    // A 12-byte header has 16-bit sizes and neither compression nor a colour count; the longer
    // ones have 32-bit fields.
    if (infoSize == 12) {
        width = int(readLE16(info + 4));
        height = int(readLE16(info + 6));
        bits = int(readLE16(info + 10));
    } else {
        width = int(readLE32(info + 4));
        height = int(readLE32(info + 8));
        bits = int(readLE16(info + 14));
        compression = readLE32(info + 16);
        colours = readLE32(info + 32);
    }
    // A negative height marks rows stored top first.
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    Uint32 r = 0, g = 0, b = 0;
    // Compression 3 is bitfields: the three masks follow the 40-byte header.
    if (compression == 3) {
        const Uint8* masks = info + 40;
        r = readLE32(masks);
        g = readLE32(masks + 4);
        b = readLE32(masks + 8);
    } else if (bits == 16) {
        r = 0x7C00;
        g = 0x03E0;
        b = 0x001F;
    } else if (bits >= 24) {
        r = 0xFF0000;
        g = 0x00FF00;
        b = 0x0000FF;
    }
    // Files of 1, 4 and 8 bits all become 8-bit paletted surfaces.
    SDL_Surface* s = newSurface(width, height, bits <= 8 ? 8 : bits, r, g, b, 0);
    if (!s)
        return nullptr;
    if (bits <= 8) {
        // Palette entries are stored B, G, R, with a fourth spare byte in the longer headers.
        const int entry = infoSize == 12 ? 3 : 4;
        // A count of 0 means the full 2^bits entries.
        const int count = colours ? int(colours) : 1 << bits;
        const Uint8* table = info + infoSize;
        for (int i = 0; i < count; i++) {
            SDL_Color& c = s->format->palette->colors[i];
            c.b = table[i * entry];
            c.g = table[i * entry + 1];
            c.r = table[i * entry + 2];
        }
        s->format->palette->ncolors = count;
    }
    // Rows are padded to 4 bytes: 320 pixels at 24 bits give (7680 + 31) / 32 * 4 = 960.
    const long rowBytes = (long(width) * bits + 31) / 32 * 4;
    for (int y = 0; y < height; y++) {
        // Rows stored bottom first unless topDown, so the file's first row is the picture's last.
        const Uint8* row = data + offset + rowBytes * (topDown ? y : height - 1 - y);
        Uint8* out = pixelAt(s, 0, y);
        if (bits >= 8) {
            // Copied byte for byte, so the file's pixel size must equal the surface's.
            std::memcpy(out, row, size_t(width * s->format->BytesPerPixel));
            continue;
        }
        const int perByte = 8 / bits;
        for (int x = 0; x < width; x++) {
            // Pixels are packed high bits first: at 4 bits an even x shifts by 4 and an odd one by
            // 0; at 1 bit, x 0 shifts by 7.
            const int shift = 8 - bits * (1 + x % perByte);
            out[x] = Uint8((row[x / perByte] >> shift) & ((1 << bits) - 1));
        }
    }
    return s;
}

}  // namespace

extern "C" {

SDL_Surface* SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 Rmask, Uint32 Gmask,
                                  Uint32 Bmask, Uint32 Amask)
{
    (void)flags;  // a key or alpha counts only once it is set
    // Software and hardware surfaces are the same here.
    return newSurface(width, height, depth, Rmask, Gmask, Bmask, Amask);
}

void SDL_FreeSurface(SDL_Surface* surface)
{
    if (!surface)
        return;
    // The pixels are a separate allocation from the record, so both are freed.
    std::free(surface->pixels);
    std::free(recordOf(surface));
}

int SDL_LockSurface(SDL_Surface*)
{
    // Pixels always sit in plain memory, so locking does nothing and succeeds.
    return 0;
}

void SDL_UnlockSurface(SDL_Surface*) {}

Uint32 SDL_MapRGB(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b)
{
    // The whole Amask is ORed in, so mapped colours are opaque; white in 5-6-5 gives 0xFFFF.
    if (!f->palette)
        return Uint32(r >> f->Rloss) << f->Rshift | Uint32(g >> f->Gloss) << f->Gshift |
               Uint32(b >> f->Bloss) << f->Bshift | f->Amask;
    // The nearest entry, as SDL finds it.
    Uint32 best = 0;
    // Strict less-than keeps the first of equally near entries; an exact match ends the search.
    unsigned bestDistance = ~0u;
    for (int i = 0; i < f->palette->ncolors; i++) {
        const SDL_Color& c = f->palette->colors[i];
        const int dr = c.r - r, dg = c.g - g, db = c.b - b;
        const unsigned distance = unsigned(dr * dr + dg * dg + db * db);
        if (distance < bestDistance) {
            best = Uint32(i);
            bestDistance = distance;
            if (!distance)
                break;
        }
    }
    return best;
}

void SDL_GetRGB(Uint32 pixel, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b)
{
    if (f->palette) {
        channelsOf(pixel, f, r, g, b);
        return;
    }
    // The kept bits repeated into the lost ones, so white stays 255.
    const Uint32 vr = (pixel & f->Rmask) >> f->Rshift;
    const Uint32 vg = (pixel & f->Gmask) >> f->Gshift;
    const Uint32 vb = (pixel & f->Bmask) >> f->Bshift;
    *r = Uint8((vr << f->Rloss) + (vr >> (8 - (f->Rloss << 1))));
    *g = Uint8((vg << f->Gloss) + (vg >> (8 - (f->Gloss << 1))));
    *b = Uint8((vb << f->Bloss) + (vb >> (8 - (f->Bloss << 1))));
}

int SDL_SetColorKey(SDL_Surface* surface, int flag, Uint32 key)
{
    // The key is stored as given, in the surface's own pixel format; the call always reports
    // success.
    if (flag & SDL_SRCCOLORKEY) {
        surface->flags |= SDL_SRCCOLORKEY;
        recordOf(surface)->colorkey = key;
    } else {
        surface->flags &= ~Uint32(SDL_SRCCOLORKEY);
        recordOf(surface)->colorkey = 0;
    }
    return 0;
}

int SDL_SetAlpha(SDL_Surface* surface, Uint32 flag, Uint8 alpha)
{
    if (flag & SDL_SRCALPHA) {
        surface->flags |= SDL_SRCALPHA;
        recordOf(surface)->alpha = alpha;
    } else {
        surface->flags &= ~Uint32(SDL_SRCALPHA);
        recordOf(surface)->alpha = 255;
    }
    return 0;
}

int SDL_FillRect(SDL_Surface* dst, const SDL_Rect* rect, Uint32 colour)
{
    // A null rect fills the whole surface, clipped to clip_rect. The colour is written raw, in the
    // surface's own pixel format.
    int x = 0, y = 0, w = dst->w, h = dst->h;
    if (rect) {
        x = rect->x;
        y = rect->y;
        w = rect->w;
        h = rect->h;
    }
    if (!clipTo(&dst->clip_rect, &x, &y, &w, &h))
        return 0;
    const int bytes = dst->format->BytesPerPixel;
    for (int row = 0; row < h; row++) {
        Uint8* p = pixelAt(dst, x, y + row);
        for (int i = 0; i < w; i++, p += bytes)
            writePixel(p, bytes, colour);
    }
    return 0;
}

int SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect)
{
    // Null surfaces are the only failure; a blit clipped to nothing still returns 0.
    if (!src || !dst)
        return -1;
    int dx = dstrect ? dstrect->x : 0;
    int dy = dstrect ? dstrect->y : 0;
    int sx = 0, sy = 0, w = src->w, h = src->h;
    if (srcrect) {
        // The source part clipped to the source, moving the target with it.
        sx = srcrect->x;
        sy = srcrect->y;
        w = srcrect->w;
        h = srcrect->h;
        // A negative source origin trims the part and moves the target right by the same amount.
        if (sx < 0) {
            w += sx;
            dx -= sx;
            sx = 0;
        }
        if (sy < 0) {
            h += sy;
            dy -= sy;
            sy = 0;
        }
        if (w > src->w - sx)
            w = src->w - sx;
        if (h > src->h - sy)
            h = src->h - sy;
    }
    const SDL_Rect& clip = dst->clip_rect;
    // A target left of the clip trims the source too: dx -10 with w 16 against clip x 0 gives sx +
    // 10, dx 0 and w 6.
    if (clip.x - dx > 0) {
        w -= clip.x - dx;
        sx += clip.x - dx;
        dx = clip.x;
    }
    if (dx + w - clip.x - clip.w > 0)
        w -= dx + w - clip.x - clip.w;
    if (clip.y - dy > 0) {
        h -= clip.y - dy;
        sy += clip.y - dy;
        dy = clip.y;
    }
    if (dy + h - clip.y - clip.h > 0)
        h -= dy + h - clip.y - clip.h;
    if (w <= 0 || h <= 0) {
        if (dstrect)
            dstrect->w = dstrect->h = 0;
        return 0;
    }
    // dstrect receives the rectangle actually drawn; its w and h on entry are ignored.
    if (dstrect) {
        dstrect->x = dx;
        dstrect->y = dy;
        dstrect->w = w;
        dstrect->h = h;
    }
    blitPixels(src, sx, sy, dst, dx, dy, w, h);
    return 0;
}

SDL_Surface* SDL_ConvertSurface(SDL_Surface* src, SDL_PixelFormat* fmt, Uint32 flags)
{
    SDL_Surface* out = newSurface(src->w, src->h, fmt->BitsPerPixel, fmt->Rmask, fmt->Gmask, fmt->Bmask, fmt->Amask);
    if (!out)
        return nullptr;
    // A paletted target copies the given palette, so indices keep their colours.
    if (fmt->palette && out->format->palette) {
        std::memcpy(out->format->palette->colors, fmt->palette->colors,
                    sizeof(SDL_Color) * size_t(fmt->palette->ncolors));
        out->format->palette->ncolors = fmt->palette->ncolors;
    }
    // The key is left out of the copy and given to the result in its format.
    const Uint32 keyFlags = src->flags & SDL_SRCCOLORKEY;
    const Uint32 key = recordOf(src)->colorkey;
    const Uint32 alphaFlags = src->flags & SDL_SRCALPHA;
    // The key and alpha flags are dropped for the copy, so every pixel is copied unblended, then
    // restored on src.
    src->flags &= ~Uint32(SDL_SRCCOLORKEY | SDL_SRCALPHA);
    blitPixels(src, 0, 0, out, 0, 0, src->w, src->h);
    src->flags |= keyFlags | alphaFlags;
    // The key carries over only when flags ask for it, remapped through RGB into the new format.
    // The result never gets alpha.
    if (keyFlags && (flags & SDL_SRCCOLORKEY)) {
        Uint8 r, g, b;
        SDL_GetRGB(key, src->format, &r, &g, &b);
        SDL_SetColorKey(out, SDL_SRCCOLORKEY, SDL_MapRGB(out->format, r, g, b));
    }
    return out;
}

SDL_RWops* SDL_RWFromConstMem(const void* mem, int size)
{
    // The memory is wrapped, not copied; it must outlive the stream, and SDL_FreeRW frees only the
    // record.
    if (!mem || size < 0)
        return nullptr;
    auto* rw = static_cast<SDL_RWops*>(std::calloc(1, sizeof(SDL_RWops)));
    if (!rw)
        return nullptr;
    rw->hidden.mem.base = static_cast<Uint8*>(const_cast<void*>(mem));
    rw->hidden.mem.here = rw->hidden.mem.base;
    rw->hidden.mem.stop = rw->hidden.mem.base + size;
    return rw;
}

void SDL_FreeRW(SDL_RWops* rw)
{
    std::free(rw);
}

// Only memory streams reach it (the game checks every BMP first).
SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* rw, int freesrc)
{
    if (!rw)
        return nullptr;
    // Decoding starts at the stream's current position and runs to its end.
    SDL_Surface* s = decodeBmp(rw->hidden.mem.here, long(rw->hidden.mem.stop - rw->hidden.mem.here));
    // The stream is freed on request even when decoding fails.
    if (freesrc)
        SDL_FreeRW(rw);
    return s;
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
