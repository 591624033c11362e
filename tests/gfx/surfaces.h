// Test surfaces over memory the test owns, so rows can carry padding and a
// sentinel in it shows any write past a row's pixels.
#pragma once

#include "gfx/video.h"
#include "resources/archive.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <cstdint>
#include <cstring>
#include <vector>

namespace testgfx {

constexpr uint8_t SENTINEL = 0xA5;

struct Masks {
    uint32_t r, g, b;
};

inline Masks masksFor(int bytes)
{
    if (bytes == 2)
        return {0xF800, 0x07E0, 0x001F};
    if (bytes == 3 || bytes == 4)
        return {0xFF0000, 0x00FF00, 0x0000FF};
    return {0, 0, 0};
}

struct TestSurface {
    std::vector<uint8_t> mem;
    SDL_Surface* s = nullptr;
    int padding = 0;

    TestSurface(int w, int h, int bytes, int pad = 0) : TestSurface(w, h, bytes * 8, masksFor(bytes), pad) {}
    // Any format of 8 to 32 bits a pixel (15 is 2 bytes).
    TestSurface(int w, int h, int bits, Masks m, int pad) : padding(pad)
    {
        const int pitch = w * ((bits + 7) / 8) + pad;
        mem.assign(size_t(pitch) * h + 16, SENTINEL);
        s = SDL_CreateRGBSurfaceFrom(mem.data(), w, h, bits, pitch, m.r, m.g, m.b, 0);
    }
    ~TestSurface() { SDL_FreeSurface(s); }
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;

    uint8_t* at(int x, int y) const
    {
        return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    }
    uint32_t get(int x, int y) const
    {
        const uint8_t* p = at(x, y);
        switch (s->format->BytesPerPixel) {
        case 1:
            return p[0];
        case 2: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case 3:
            return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        default: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        }
    }
    void put(int x, int y, uint32_t v)
    {
        uint8_t* p = at(x, y);
        switch (s->format->BytesPerPixel) {
        case 1:
            p[0] = uint8_t(v);
            break;
        case 2: {
            const uint16_t w = uint16_t(v);
            std::memcpy(p, &w, 2);
            break;
        }
        case 3:
            p[0] = uint8_t(v);
            p[1] = uint8_t(v >> 8);
            p[2] = uint8_t(v >> 16);
            break;
        default:
            std::memcpy(p, &v, 4);
        }
    }
    // True when no byte of pixel (x, y) was written.
    bool untouched(int x, int y) const
    {
        const uint8_t* p = at(x, y);
        for (int i = 0; i < s->format->BytesPerPixel; i++)
            if (p[i] != SENTINEL)
                return false;
        return true;
    }
    // True when every padding byte at the end of each row is untouched.
    bool paddingIntact() const
    {
        const int used = s->w * s->format->BytesPerPixel;
        for (int y = 0; y < s->h; y++)
            for (int i = used; i < s->pitch; i++)
                if (mem[size_t(y) * s->pitch + i] != SENTINEL)
                    return false;
        for (size_t i = size_t(s->pitch) * s->h; i < mem.size(); i++)
            if (mem[i] != SENTINEL)
                return false;
        return true;
    }
};

// Reads a pixel of any SDL surface (1 to 4 bytes per pixel).
inline uint32_t pixelAt(SDL_Surface* s, int x, int y)
{
    SDL_LockSurface(s);
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    uint32_t v;
    switch (s->format->BytesPerPixel) {
    case 1:
        v = p[0];
        break;
    case 2: {
        uint16_t w;
        std::memcpy(&w, p, 2);
        v = w;
        break;
    }
    case 3:
        v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        break;
    default:
        std::memcpy(&v, p, 4);
    }
    SDL_UnlockSurface(s);
    return v;
}

inline SDL_Surface* newSurface(int w, int h, int bytes)
{
    const Masks m = masksFor(bytes);
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bytes * 8, m.r, m.g, m.b, 0);
}

// Stands in for the drawing surface (and the colours mapped to it) while a
// test converts or cuts pictures, without opening a display.
struct ScopedScreen {
    SDL_Surface* saved;
    explicit ScopedScreen(int bytes, int w = 320, int h = 240) : saved(screen)
    {
        screen = newSurface(w, h, bytes);
        BLACK = SDL_MapRGB(screen->format, 0, 0, 0);
        PURPLE = SDL_MapRGB(screen->format, 255, 0, 255);
    }
    ~ScopedScreen()
    {
        SDL_FreeSurface(screen);
        screen = saved;
    }
    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;
};

// A folder of its own, entered for the test, for loose files and the
// archives in data/.
class DataFolder : public testing::Test {
protected:
    std::filesystem::path home, dir;
    std::string dataDir;

    void SetUp() override
    {
        home = std::filesystem::current_path();
        char tmpl[] = "gfxdata.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = std::filesystem::absolute(tmpl);
        std::filesystem::current_path(dir);
        std::filesystem::create_directory("data");
        dataDir = (dir / "data").string();
        kzaDirectory = dataDir.c_str();
        closeArchives();
    }
    void TearDown() override
    {
        closeArchives();
        kzaDirectory = "./data";
        std::filesystem::current_path(home);
        std::filesystem::remove_all(dir);
    }
};

}  // namespace testgfx
