// Our copy of the C library generator draws what glibc's draws, for every
// kind of state, through seeding, switching states and the header words the
// snapshots copy; the browser build relies on it to replay the levels.
#include "resources/libcrandom.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// glibc's own generator is put back as it was after each test.
struct GlibcStateKept {
    std::array<int32_t, 64> parking{};
    char* saved;
    GlibcStateKept() { saved = setstate(reinterpret_cast<char*>(parking.data())); }
    ~GlibcStateKept() { setstate(saved); }
};

}  // namespace

TEST(LibcRandom, DrawsAsGlibcForEveryKindAndSeed)
{
    GlibcStateKept kept;
    const size_t sizes[] = {8, 31, 32, 64, 100, 128, 256};
    const uint32_t seeds[] = {0, 1, 5, 12345, 2147483647u, 2147483648u, 4294967295u};
    for (size_t n : sizes)
        for (uint32_t seed : seeds) {
            std::array<int32_t, 64> theirs{}, ours{};
            LibcRandom g{};
            initstate(seed, reinterpret_cast<char*>(theirs.data()), n);
            libcInitstate(&g, seed, reinterpret_cast<char*>(ours.data()), n);
            EXPECT_EQ(0, std::memcmp(theirs.data(), ours.data(), sizeof ours)) << n << " bytes, seed " << seed;
            for (int i = 0; i < 1000; i++)
                ASSERT_EQ(random(), libcRandom(&g)) << n << " bytes, seed " << seed << ", draw " << i;
            // srand on the state in use restarts the same way.
            srand(seed ^ 77);
            libcSrandom(&g, seed ^ 77);
            for (int i = 0; i < 100; i++)
                ASSERT_EQ(rand(), libcRandom(&g)) << n << " bytes, reseeded " << (seed ^ 77);
        }
}

TEST(LibcRandom, SwitchingStatesKeepsPositionsAsGlibcDoes)
{
    GlibcStateKept kept;
    std::array<std::array<int32_t, 32>, 2> theirs{}, ours{};
    LibcRandom g{};
    initstate(9, reinterpret_cast<char*>(theirs[0].data()), 128);
    libcInitstate(&g, 9, reinterpret_cast<char*>(ours[0].data()), 128);
    initstate(10, reinterpret_cast<char*>(theirs[1].data()), 128);
    libcInitstate(&g, 10, reinterpret_cast<char*>(ours[1].data()), 128);
    for (int round = 0; round < 40; round++) {
        const int which = round % 2;
        char* theirOld = setstate(reinterpret_cast<char*>(theirs[size_t(which)].data()));
        char* ourOld = libcSetstate(&g, reinterpret_cast<char*>(ours[size_t(which)].data()));
        EXPECT_EQ(theirOld == reinterpret_cast<char*>(theirs[size_t(1 - which)].data()),
                  ourOld == reinterpret_cast<char*>(ours[size_t(1 - which)].data()));
        for (int i = 0; i < round * 3 + 1; i++)
            ASSERT_EQ(random(), libcRandom(&g)) << "round " << round;
        EXPECT_EQ(0, std::memcmp(theirs.data(), ours.data(), sizeof ours)) << "round " << round;
    }
    // A header of an unknown kind is refused by both.
    std::array<int32_t, 32> bad{};
    bad[0] = -3;
    EXPECT_EQ(nullptr, libcSetstate(&g, reinterpret_cast<char*>(bad.data())));
    EXPECT_EQ(nullptr, setstate(reinterpret_cast<char*>(bad.data())));
}
