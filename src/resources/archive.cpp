// The KZA archives: a 4-byte header, a directory of 44-byte records and one
// zlib stream per entry. Each slot keeps its file open and its directory in
// memory; a damaged archive yields nothing rather than half-read data.
#include "resources/archive.h"

#include "resources/littleendian.h"
#include "resources/places.h"

#include <sys/stat.h>
#include <zlib.h>

#include <climits>
#include <cstdlib>
#include <cstring>

const std::array<const char*, KZA_SLOTS> archives = {"gfx", "maps", "music", "sound", nullptr, nullptr, nullptr};
std::array<FILE*, KZA_SLOTS> kza_file{};
std::array<int32_t, KZA_SLOTS> kza_count{};
std::array<KzaEntry*, KZA_SLOTS> kza_header{};
const char* kzaDirectory = "./data";

namespace {

constexpr int PATH_LEN = 1024;
// Deflate cannot expand one input byte to more than 1032 output bytes, so an
// entry claiming more than that is damaged and its buffer is never allocated.
constexpr uint64_t MAX_INFLATE_RATIO = 1032;

// Length of the file in bytes, or -1; leaves the file position at the end.
int64_t fileLength(FILE* file)
{
    if (fseek(file, 0, SEEK_END) != 0)
        return -1;
    long length = ftell(file);
    return length < 0 ? -1 : int64_t(length);
}

FILE* openSlotFile(int slot)
{
    char path[PATH_LEN];
    int n = snprintf(path, sizeof path, "%s%c%s.kza", kzaDirectory, '/', archives[size_t(slot)]);
    if (n < 0 || n >= PATH_LEN)
        return nullptr;
    return fopen(path, "rb");
}

void emptySlot(int slot)
{
    if (kza_file[size_t(slot)])
        fclose(kza_file[size_t(slot)]);
    kza_file[size_t(slot)] = nullptr;
    free(kza_header[size_t(slot)]);
    kza_header[size_t(slot)] = nullptr;
    kza_count[size_t(slot)] = 0;
}

// Returns 0 once the slot's directory is loaded, 1 otherwise.
int loadDirectory(int slot)
{
    if (!archives[size_t(slot)])
        return 1;
    if (!kza_file[size_t(slot)])
        kza_file[size_t(slot)] = openSlotFile(slot);
    if (!kza_file[size_t(slot)])
        return 1;
    KzaEntry* header = nullptr;
    int32_t count = 0;
    int32_t result = readKZADirectory(kza_file[size_t(slot)], &header, &count);
    if (result == KZA_DIR_BAD) {
        emptySlot(slot);
        return 1;
    }
    if (result == KZA_DIR_NOMEM)
        return 1;  // the file stays open; the next lookup tries again
    kza_header[size_t(slot)] = header;
    kza_count[size_t(slot)] = count;
    return 0;
}

}  // namespace

int32_t readKZADirectory(FILE* file, KzaEntry** header, int32_t* count)
{
    uint8_t head[4];
    if (fseek(file, 0, SEEK_SET) != 0 || fread(head, 1, 4, file) != 4)
        return KZA_DIR_BAD;
    if (head[0] != 'K' || head[1] != 'Z' || head[2] != 'A')
        return KZA_DIR_BAD;
    int32_t n = int32_t(head[3]) + 1;
    int64_t length = fileLength(file);
    if (length < 4 + int64_t(n) * KZA_RECORD_SIZE)
        return KZA_DIR_BAD;

    uint8_t records[KZA_MAX_ENTRIES * KZA_RECORD_SIZE];
    size_t bytes = size_t(n) * KZA_RECORD_SIZE;
    if (fseek(file, 4, SEEK_SET) != 0 || fread(records, 1, bytes, file) != bytes)
        return KZA_DIR_BAD;
    auto* entries = static_cast<KzaEntry*>(calloc(size_t(n), sizeof(KzaEntry)));
    if (!entries)
        return KZA_DIR_NOMEM;
    for (int32_t i = 0; i < n; i++) {
        const uint8_t* r = records + size_t(i) * KZA_RECORD_SIZE;
        KzaEntry* e = &entries[i];
        memcpy(e->name, r, KZA_NAME_LEN);
        e->name[KZA_NAME_LEN - 1] = '\0';
        e->offset = readLE32(r + 32);
        e->unpackedSize = readLE32(r + 36);
        e->packedSize = readLE32(r + 40);
    }
    *header = entries;
    *count = n;
    return KZA_DIR_OK;
}

const KzaEntry* findKZAEntry(const KzaEntry* header, int32_t count, const char* key)
{
    for (int32_t i = 0; i < count; i++) {
        if (strcmp(header[i].name, key) == 0)
            return &header[i];
    }
    return nullptr;
}

uint8_t* readKZAEntry(FILE* file, const KzaEntry* entry, int32_t* size)
{
    int64_t length = fileLength(file);
    uint64_t packed = entry->packedSize;
    uint64_t unpacked = entry->unpackedSize;
    if (length < 0 || packed == 0 || uint64_t(entry->offset) + packed > uint64_t(length))
        return nullptr;
    if (unpacked > uint64_t(INT32_MAX) || unpacked > packed * MAX_INFLATE_RATIO)
        return nullptr;
    if (fseek(file, long(entry->offset), SEEK_SET) != 0)
        return nullptr;

    auto* in = static_cast<uint8_t*>(malloc(size_t(packed)));
    // One spare byte so that an empty entry still gets a buffer of its own.
    auto* out = static_cast<uint8_t*>(malloc(size_t(unpacked) + 1));
    if (!in || !out) {
        free(in);
        free(out);
        return nullptr;
    }
    bool ok = fread(in, 1, size_t(packed), file) == size_t(packed);
    if (ok) {
        uLongf produced = uLongf(unpacked);
        ok = uncompress(out, &produced, in, uLong(packed)) == Z_OK && produced == unpacked;
    }
    free(in);
    if (!ok) {
        free(out);
        return nullptr;
    }
    if (size)
        *size = int32_t(unpacked);
    return out;
}

void openArchives()
{
    for (int slot = 0; slot < KZA_SLOTS; slot++) {
        kza_file[size_t(slot)] = nullptr;
        kza_count[size_t(slot)] = 0;
        kza_header[size_t(slot)] = nullptr;
        loadDirectory(slot);
    }
}

void closeArchives()
{
    for (int slot = 0; slot < KZA_SLOTS; slot++)
        emptySlot(slot);
}

uint8_t* loadKZAFile(int slot, const char* base, const char* ext, int32_t* size)
{
    if (slot < 0 || slot >= KZA_SLOTS || !archives[size_t(slot)] || !base || !ext)
        return nullptr;
    char key[KZA_NAME_LEN];
    int n = snprintf(key, sizeof key, "%s.%s", base, ext);
    if (n < 0 || n >= KZA_NAME_LEN)
        return nullptr;  // no stored name is longer than 31 characters
    if (!kza_header[size_t(slot)] && loadDirectory(slot) != 0)
        return nullptr;
    const KzaEntry* entry = findKZAEntry(kza_header[size_t(slot)], kza_count[size_t(slot)], key);
    if (!entry)
        return nullptr;
    if (!kza_file[size_t(slot)])
        kza_file[size_t(slot)] = openSlotFile(slot);
    if (!kza_file[size_t(slot)])
        return nullptr;
    return readKZAEntry(kza_file[size_t(slot)], entry, size);
}

uint8_t* loadBINFile(const char* path, int32_t* size)
{
    FILE* file = path ? fopen(path, "rb") : nullptr;
    if (!file)
        return nullptr;
    // Only a regular file has a length worth allocating: a directory opens
    // too, and may report a huge one.
    struct stat info;
    int64_t length = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) ? fileLength(file) : -1;
    uint8_t* data = nullptr;
    if (length > 0 && length <= INT32_MAX && fseek(file, 0, SEEK_SET) == 0) {
        data = static_cast<uint8_t*>(malloc(size_t(length)));
        if (data && fread(data, 1, size_t(length), file) != size_t(length)) {
            free(data);
            data = nullptr;
        }
    }
    fclose(file);
    if (data && size)
        *size = int32_t(length);
    return data;
}

uint8_t* loadDataFile(const char* loosePath, int slot, const char* base, const char* ext, int32_t* size)
{
    uint8_t* data = loadLooseFile(loosePath, size);
    if (!data)
        data = loadKZAFile(slot, base, ext, size);
    return data;
}
