// savegame.dat: bytes R high, R low ^ L, R low, R high ^ L, where L is the
// last completed level and R a fresh random mask; the two masked copies of L
// must agree when read back.
#include "persist/savegame.h"

#include "persist/config.h"
#include "persist/safefile.h"
#include "world/playstate.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int MASK_DRAWS = 10;

const char* savegamePath()
{
    return filename(saveFolder, "savegame", "dat");
}

// All-zero and all-one masks would leave the level in plain sight.
uint16_t drawMask()
{
    for (int i = 0; i < MASK_DRAWS; i++) {
        uint16_t r = uint16_t(std::rand() & 0xFFFF);
        if (r != 0x0000 && r != 0xFFFF)
            return r;
    }
    return SAVEGAME_FALLBACK_MASK;
}

}  // namespace

void saveGame()
{
    uint16_t r = drawMask();
    int32_t last = play.level - 1;
    uint8_t hi = uint8_t(r >> 8);
    uint8_t lo = uint8_t(r & 0xFF);
    const uint8_t bytes[SAVEGAME_SIZE] = {hi, uint8_t(lo ^ last), lo, uint8_t(hi ^ last)};
    replaceFile(savegamePath(), bytes, SAVEGAME_SIZE);
    play.saved = last;
}

int32_t loadGame()
{
    const char* path = savegamePath();
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f)
        return 0;
    uint8_t b[SAVEGAME_SIZE] = {};
    size_t got = std::fread(b, 1, SAVEGAME_SIZE, f);
    std::fclose(f);
    // A short file is a damaged one, even where its zero-filled tail would agree.
    if (got < SAVEGAME_SIZE)
        return 0;
    int32_t r = b[0] * 256 + b[2];
    if (r == 0x0000 || r == 0xFFFF)
        return 0;
    int32_t h = b[3] ^ b[0];
    int32_t w = b[1] ^ b[2];
    if (h != w)
        return 0;
    return (w >= 1 && w <= LAST_LEVEL) ? w : 0;
}
