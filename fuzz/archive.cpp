// Fuzz target: an archive's directory and every entry it names, read from
// memory as the game reads an archive file.
#include "resources/archive.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size ? size : 1, "rb");
    if (!f)
        return 0;
    KzaEntry* header = nullptr;
    int32_t count = 0;
    if (size && readKZADirectory(f, &header, &count) == KZA_DIR_OK) {
        for (int32_t i = 0; i < count && i < 64; i++) {
            int32_t length = 0;
            std::free(readKZAEntry(f, &header[i], &length));
        }
    }
    std::free(header);
    std::fclose(f);
    return 0;
}
