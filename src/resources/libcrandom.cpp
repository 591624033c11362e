// glibc's additive generator: each number is the sum of two earlier words of
// the state (x[i] = x[i - 3] + x[i - 31] for the usual 128-byte state), the
// lowest bit dropped. Seeding fills the words from a multiplicative
// congruence (16807 modulo 2^31 - 1) and throws away ten rounds of numbers.
#include "resources/libcrandom.h"

namespace {

constexpr int32_t KINDS = 5;
constexpr int32_t DEGREES[KINDS] = {0, 7, 15, 31, 63};
constexpr int32_t SEPARATIONS[KINDS] = {0, 3, 1, 3, 1};
// The smallest state, in bytes, of each kind.
constexpr size_t BREAKS[KINDS] = {8, 32, 64, 128, 256};

// The header word of the state in use: where it stands and its kind.
void writeHeader(LibcRandom* g)
{
    if (g->state)
        g->state[-1] = g->kind == 0 ? 0 : int32_t((g->rear - g->state) * KINDS + g->kind);
}

}  // namespace

void libcSrandom(LibcRandom* g, uint32_t seed)
{
    if (seed == 0)
        seed = 1;
    g->state[0] = int32_t(seed);
    if (g->kind == 0)
        return;
    int32_t word = int32_t(seed);
    for (int32_t i = 1; i < g->degree; i++) {
        // 16807 x word modulo 2^31 - 1, kept inside 31 bits (Schrage).
        const int32_t hi = word / 127773;
        const int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0)
            word += 2147483647;
        g->state[i] = word;
    }
    g->front = g->state + g->separation;
    g->rear = g->state;
    for (int32_t i = 0; i < 10 * g->degree; i++)
        libcRandom(g);
}

int32_t libcRandom(LibcRandom* g)
{
    if (g->kind == 0) {
        const int32_t v = int32_t((uint32_t(g->state[0]) * 1103515245u + 12345u) & 0x7FFFFFFF);
        g->state[0] = v;
        return v;
    }
    const uint32_t v = uint32_t(*g->front) + uint32_t(*g->rear);
    *g->front = int32_t(v);
    ++g->front;
    ++g->rear;
    if (g->front >= g->end)
        g->front = g->state;
    else if (g->rear >= g->end)
        g->rear = g->state;
    return int32_t(v >> 1);
}

char* libcInitstate(LibcRandom* g, uint32_t seed, char* bytes, size_t n)
{
    if (n < BREAKS[0])
        return nullptr;
    int32_t kind = KINDS - 1;
    while (n < BREAKS[kind])
        kind--;
    writeHeader(g);
    char* previous = g->state ? reinterpret_cast<char*>(g->state - 1) : nullptr;
    g->kind = kind;
    g->degree = DEGREES[kind];
    g->separation = SEPARATIONS[kind];
    g->state = reinterpret_cast<int32_t*>(bytes) + 1;
    g->end = g->state + g->degree;
    libcSrandom(g, seed);
    writeHeader(g);
    return previous;
}

char* libcSetstate(LibcRandom* g, char* bytes)
{
    int32_t* next = reinterpret_cast<int32_t*>(bytes) + 1;
    // The position is written back before the new header is judged.
    writeHeader(g);
    const int32_t kind = next[-1] % KINDS;
    if (kind < 0)
        return nullptr;
    char* previous = g->state ? reinterpret_cast<char*>(g->state - 1) : nullptr;
    g->kind = kind;
    g->degree = DEGREES[kind];
    g->separation = SEPARATIONS[kind];
    if (kind != 0) {
        const int32_t rear = next[-1] / KINDS;
        g->rear = next + rear;
        g->front = next + (rear + g->separation) % g->degree;
    }
    g->state = next;
    g->end = next + g->degree;
    return previous;
}

#ifdef __EMSCRIPTEN__
// The browser build's C library has other generators: these take the place
// of its rand(), srand(), random(), srandom(), initstate() and setstate().
#include <cstdlib>

namespace {

int32_t defaultWords[1 + 31];
LibcRandom generator;

// Before any seeding the generator runs as if seeded with 1, as glibc's does.
LibcRandom* ready()
{
    if (!generator.state)
        libcInitstate(&generator, 1, reinterpret_cast<char*>(defaultWords), sizeof defaultWords);
    return &generator;
}

}  // namespace

extern "C" {

int rand()
{
    return libcRandom(ready());
}

void srand(unsigned seed)
{
    libcSrandom(ready(), seed);
}

long random()
{
    return libcRandom(ready());
}

void srandom(unsigned seed)
{
    libcSrandom(ready(), seed);
}

char* initstate(unsigned seed, char* state, size_t n)
{
    ready();
    return libcInitstate(&generator, seed, state, n);
}

char* setstate(char* state)
{
    ready();
    return libcSetstate(&generator, state);
}

}  // extern "C"
#endif  // __EMSCRIPTEN__
