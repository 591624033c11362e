// Fuzz target: hiscores.dat read and checked as at the start of a run (a
// table it rewrites goes to the same scratch folder).
#include "fuzzfile.h"
#include "persist/hiscores.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzSavedFile(data, size, "hiscores.dat");
    loadHiscores();
    return 0;
}
