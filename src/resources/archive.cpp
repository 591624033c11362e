// Archives (placeholder until the archive reader lands).
#include "resources/archive.h"

const std::array<const char*, KZA_SLOTS> archives = {"gfx", "maps", "music", "sound", nullptr, nullptr, nullptr};
std::array<FILE*, KZA_SLOTS> kza_file{};
std::array<int32_t, KZA_SLOTS> kza_count{};
std::array<KzaEntry*, KZA_SLOTS> kza_header{};
const char* kzaDirectory = "./data";

void openArchives() {}
void closeArchives() {}
uint8_t* loadKZAFile(int, const char*, const char*, int32_t*)
{
    return nullptr;
}
uint8_t* loadBINFile(const char*, int32_t*)
{
    return nullptr;
}
