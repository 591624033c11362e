// Fuzz target: an input script read as -script reads it.
#include "app/replayscript.h"
#include "fuzzfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Its complaints go to standard output; a fuzzer's output stays readable without them.
    static FILE* quiet = std::freopen("/dev/null", "w", stdout);
    (void)quiet;
    loadInputScript(fuzzInputFile(data, size, "txt"));
    return 0;
}
