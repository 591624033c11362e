// Fuzz target: the module check, and the music library on whatever it
// passes, as the game loads a track.
#include "resources/modfile.h"

#include <libmodplug/modplug.h>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> clean;
    const char* why = nullptr;
    if (size > 1u << 23 || !checkModule(data, int32_t(size), &clean, &why))
        return 0;
    ModPlugFile* m = ModPlug_Load(clean.data(), int(clean.size()));
    if (m) {
        // A little of the song, to reach the pattern and sample data.
        static int16_t buffer[4096];
        ModPlug_Read(m, buffer, sizeof buffer);
        ModPlug_Unload(m);
    }
    return 0;
}
