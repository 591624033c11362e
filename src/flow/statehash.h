// A fingerprint of the game state a replay must reproduce: the hero, the
// resources, the map's cells and every actor. Two runs that agree on it at
// every check have played the same game.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint64_t HASH_START = 14695981039346656037ull;  // FNV-1a offset basis

// Folds n words into h (FNV-1a over their little-endian bytes).
uint64_t hashWords(uint64_t h, const int32_t* words, size_t n);
// The map: its length and the code and variant of every cell.
uint64_t mapHash();
// The whole state: hero record, score, lives, energy, air, map, monsters,
// platforms, tile animations, boss and the level loop's counters.
uint64_t stateHash();
// The same state hashed a word at a time: quick enough for every frame, with
// every bit of the state reaching every bit of the result. Replays keep its
// low 16 bits for each frame to find the first frame of a drift.
uint64_t frameHash();
