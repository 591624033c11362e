// Fuzz target: the configuration file's text, applied as at start-up.
#include "persist/config.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 20)
        return 0;
    applyConfig(data, int32_t(size));
    return 0;
}
