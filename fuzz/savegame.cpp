// Fuzz target: savegame.dat read as the menu reads it.
#include "fuzzfile.h"
#include "persist/savegame.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzSavedFile(data, size, "savegame.dat");
    loadGame();
    return 0;
}
