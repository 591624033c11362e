// The data archives: four compressed KZA files in ./data, and the rule every
// loader follows, the loose file first and the archive second.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

constexpr int KZA_SLOTS = 7;
constexpr int KZA_NAME_LEN = 32;
constexpr int KZA_RECORD_SIZE = 44;
constexpr int KZA_MAX_ENTRIES = 256;

enum KzaSlot { KZA_GFX = 0, KZA_MAPS = 1, KZA_MUSIC = 2, KZA_SOUND = 3 };

struct KzaEntry {
    char name[KZA_NAME_LEN];  // NUL-terminated, at most 31 characters
    uint32_t offset;          // absolute position of the zlib stream in the file
    uint32_t unpackedSize;
    uint32_t packedSize;
};

extern const std::array<const char*, KZA_SLOTS> archives;  // slot names, null for unused slots
extern std::array<FILE*, KZA_SLOTS> kza_file;              // open archive of each slot, or null
extern std::array<int32_t, KZA_SLOTS> kza_count;           // entries in the loaded directory, 0 if none
extern std::array<KzaEntry*, KZA_SLOTS> kza_header;        // loaded directory, or null
extern const char* kzaDirectory;                           // folder of the archives, "./data"

void openArchives();
void closeArchives();
// Returns a new buffer (release with free) with the inflated entry base.ext of
// the slot, or null; *size gets its length.
uint8_t* loadKZAFile(int slot, const char* base, const char* ext, int32_t* size);
// Returns a new buffer (release with free) with the whole file, or null when
// it cannot be opened or is empty; *size (if given) gets its length.
uint8_t* loadBINFile(const char* path, int32_t* size);
// The loaders' rule: the loose file at `loosePath` when it exists and is not
// empty, else the entry base.ext of the slot (no archive when slot is -1).
uint8_t* loadDataFile(const char* loosePath, int slot, const char* base, const char* ext, int32_t* size);

// The reader underneath the slots, also used by kzatool on any archive file.
enum KzaDirResult { KZA_DIR_OK = 0, KZA_DIR_BAD = 1, KZA_DIR_NOMEM = 2 };
// Reads the directory of an open archive into a new array (release with free)
// of *count entries. KZA_DIR_BAD: wrong magic, or the directory runs past the
// end of the file; KZA_DIR_NOMEM: no memory for the directory.
int32_t readKZADirectory(FILE* file, KzaEntry** header, int32_t* count);
// The first entry named exactly `key`, or null.
const KzaEntry* findKZAEntry(const KzaEntry* header, int32_t count, const char* key);
// Returns a new buffer (release with free) with the entry inflated to exactly
// its unpackedSize, or null when its data is out of the file, short or damaged.
uint8_t* readKZAEntry(FILE* file, const KzaEntry* entry, int32_t* size);
