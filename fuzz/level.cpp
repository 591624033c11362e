// Fuzz target: a level map file loaded as the game loads a level, scanner
// and spawning included. A file whose size does not match its header is a
// fatal error by design, so only those that pass the size check go further.
#include "resources/levelfile.h"
#include "world/levelmap.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 22 || !levelFileColumns(data, int32_t(size)))
        return 0;
    loadLevelBuffer(data, int32_t(size), "fuzz");
    freeLevelMap();
    return 0;
}
