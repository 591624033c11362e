// Only data that starts like a tracker module we accept reaches libmodplug.
#include "audio/sound.h"
#include "tinymodule.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> bytesOf(const std::string& text, size_t size)
{
    std::vector<uint8_t> v(text.begin(), text.end());
    v.resize(std::max(size, v.size()));
    return v;
}

// A one-note MIDI file and an ABC tune: libmodplug 0.8.9 loads both when given them.
const uint8_t MIDI[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                        'M', 'T', 'r', 'k', 0, 0, 0, 12, 0, 0x90, 60, 64, 96, 0x80, 60, 64, 0, 0xFF, 0x2F, 0};
const char ABC[] = "X:1\nT:t\nM:4/4\nL:1/8\nK:C\nCDEF GABc|\n";

TEST(ModuleGate, AcceptsTrackerFormatsOnly)
{
    std::vector<uint8_t> mod = tinyModule(8, 2);
    EXPECT_TRUE(isTrackerModule(mod.data(), int32_t(mod.size())));
    EXPECT_FALSE(isTrackerModule(mod.data(), 1083));  // cut inside the header
    EXPECT_FALSE(isTrackerModule(nullptr, 0));

    std::vector<uint8_t> polyglot = mod;  // MOD signature, MIDI header in the title
    std::memcpy(polyglot.data(), "MThd", 4);
    EXPECT_FALSE(isTrackerModule(polyglot.data(), int32_t(polyglot.size())));
    std::vector<uint8_t> badVolume = mod;
    badVolume[20 + 25] = 65;
    EXPECT_FALSE(isTrackerModule(badVolume.data(), int32_t(badVolume.size())));

    std::vector<uint8_t> xm = bytesOf("Extended Module: song", 400);
    std::vector<uint8_t> it = bytesOf("IMPM", 400);
    std::vector<uint8_t> s3m = bytesOf("song", 400);
    s3m[29] = 16;
    std::memcpy(&s3m[44], "SCRM", 4);
    for (const auto* v : {&xm, &it, &s3m})
        EXPECT_TRUE(isTrackerModule(v->data(), int32_t(v->size())));

    EXPECT_FALSE(isTrackerModule(MIDI, int32_t(sizeof MIDI)));
    EXPECT_FALSE(isTrackerModule(reinterpret_cast<const uint8_t*>(ABC), int32_t(sizeof ABC - 1)));
}

}  // namespace
