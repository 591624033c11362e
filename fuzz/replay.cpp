// Fuzz target: a replay file read as -play reads it.
#include "app/replay.h"
#include "fuzzfile.h"

#include <cstddef>
#include <cstdint>

namespace {
Replay readBack;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int32_t line = 0;
    readReplay(fuzzInputFile(data, size, "rpl"), &readBack, &line);
    return 0;
}
