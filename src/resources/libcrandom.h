// The C library's random(), srandom(), initstate() and setstate() (and
// rand() and srand(), which are the same generator) exactly as glibc draws
// them, state layout included. The shipped replays were recorded on glibc;
// a build on another C library (the browser's) uses this one instead of its
// own, so every level draws the same numbers.
#pragma once

#include <cstddef>
#include <cstdint>

// The generator over a caller's state array, whose first word (the header)
// holds the kind and, once switched away from, the position. Kind 0 is a
// plain linear congruence in one word; kinds 1 to 4 add earlier words.
struct LibcRandom {
    int32_t* state;  // the word after the header
    int32_t* front;  // the word that is added to
    int32_t* rear;   // the word added to it
    int32_t* end;    // one past the last word
    int32_t kind, degree, separation;
};

// Restarts the sequence at `seed` (0 counts as 1) on the state in use.
void libcSrandom(LibcRandom* g, uint32_t seed);
// The next number, 0..2^31 - 1.
int32_t libcRandom(LibcRandom* g);
// Starts the sequence at `seed` on the n bytes at `bytes` (8 at least: the
// longer, the richer the kind); returns the previous state's header address,
// null when n is too small.
char* libcInitstate(LibcRandom* g, uint32_t seed, char* bytes, size_t n);
// Continues from the state at `bytes`, whose header says where it stood;
// returns the previous state's header address, null for an unknown kind.
char* libcSetstate(LibcRandom* g, char* bytes);
