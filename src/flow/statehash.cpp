// The state hash. Only what the game's rules act on goes in; the mixer channel
// a death sound got counts only as "a channel" or "none", because which one
// was free depends on when earlier sounds finished playing, not on the game.
#include "flow/statehash.h"

#include "actors/actors.h"
#include "actors/anims.h"
#include "actors/monsters.h"
#include "actors/platforms.h"
#include "figure/figure.h"
#include "figure/movement.h"
#include "resources/levelfile.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace {

constexpr uint64_t FNV_PRIME = 1099511628211ull;

// The replays' check hash: FNV-1a a byte at a time. Its values are written in
// every replay, so it never changes.
struct FnvFold {
    static uint64_t words(uint64_t h, const int32_t* w, size_t n) { return hashWords(h, w, n); }
    static uint64_t byte(uint64_t h, uint8_t c) { return (h ^ c) * FNV_PRIME; }
    static uint64_t mix(uint64_t h, uint64_t v) { return (h ^ v) * FNV_PRIME; }
};

// The per-frame hash: a word at a time, several times quicker. The rotation
// carries the high bits down so that every bit of every word reaches the
// low bits a short trace keeps, after the final mix.
struct QuickFold {
    static constexpr uint64_t K = 0x517cc1b727220a95ull;
    static uint64_t step(uint64_t h, uint32_t v) { return (((h << 5) | (h >> 59)) ^ v) * K; }
    static uint64_t words(uint64_t h, const int32_t* w, size_t n)
    {
        for (size_t i = 0; i < n; i++)
            h = step(h, uint32_t(w[i]));
        return h;
    }
    static uint64_t byte(uint64_t h, uint8_t c) { return step(h, c); }
    static uint64_t mix(uint64_t h, uint64_t v) { return step(step(h, uint32_t(v)), uint32_t(v >> 32)); }
};

// The first `bytes` of a record, a word at a time: a record's leading fields
// are the part the rules act on.
template <typename Fold, typename Record>
uint64_t foldLeading(uint64_t h, const Record* r, size_t bytes)
{
    static_assert(std::is_standard_layout<Record>::value, "records are plain data");
    int32_t words[sizeof(Record) / sizeof(int32_t)];
    std::memcpy(words, r, bytes);
    return Fold::words(h, words, bytes / sizeof(int32_t));
}

template <typename Fold, typename Record>
uint64_t foldRecord(uint64_t h, const Record* r)
{
    static_assert(sizeof(Record) % sizeof(int32_t) == 0, "records are whole words");
    return foldLeading<Fold>(h, r, sizeof(Record));
}

template <typename Fold>
uint64_t foldValue(uint64_t h, int32_t v)
{
    return Fold::words(h, &v, 1);
}

template <typename Fold>
uint64_t foldMap()
{
    const uint64_t h = foldValue<Fold>(HASH_START, levelMap.mapLength);
    if (!levelMap.mapData)
        return h;
    return Fold::words(h, &levelMap.mapData[0].code, size_t(levelMap.mapLength) * MAP_ROWS * 2);
}

template <typename Fold>
uint64_t foldState()
{
    Figure fig = hero;
    if (fig.deathSoundChannel >= 0)
        fig.deathSoundChannel = 0;
    uint64_t h = foldRecord<Fold>(HASH_START, &fig);
    // Each record's rule fields in turn; the order is what the replays' check
    // values were written with.
    h = foldLeading<Fold>(h, &play, offsetof(PlayState, skipLevel));
    h = foldRecord<Fold>(h, &camera);
    h = foldRecord<Fold>(h, &heading);
    h = foldLeading<Fold>(h, &levelMap, offsetof(LevelMap, endx));
    h = foldLeading<Fold>(h, &actors, offsetof(Actors, monst));
    for (size_t i = 0; i < sizeof(play.messageString) && play.messageString[i]; i++)
        h = Fold::byte(h, uint8_t(play.messageString[i]));
    h = Fold::mix(h, foldMap<Fold>());
    for (size_t i = 0; i < MAX_MONSTERS; i++) {
        if (!actors.monst[i].active)
            continue;
        h = foldValue<Fold>(h, int32_t(i));
        h = foldRecord<Fold>(h, &actors.monst[i]);
    }
    for (int32_t i = 0; i < actors.pcount && i < MAX_PLATFORMS; i++)
        h = foldRecord<Fold>(h, &actors.platforms[size_t(i)]);
    for (size_t i = 0; i < MAX_ANIMS; i++) {
        if (!actors.aos[i].active)
            continue;
        h = foldValue<Fold>(h, int32_t(i));
        h = foldRecord<Fold>(h, &actors.aos[i]);
    }
    return foldRecord<Fold>(h, &actors.bossMonster);
}

}  // namespace

uint64_t hashWords(uint64_t h, const int32_t* words, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        uint32_t w = uint32_t(words[i]);
        for (int b = 0; b < 4; b++) {
            h ^= w & 0xFF;
            h *= FNV_PRIME;
            w >>= 8;
        }
    }
    return h;
}

uint64_t mapHash()
{
    return foldMap<FnvFold>();
}

uint64_t stateHash()
{
    return foldState<FnvFold>();
}

uint64_t frameHash()
{
    // The final mix of MurmurHash3 spreads every bit of h over the low bits.
    uint64_t h = foldState<QuickFold>();
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}
