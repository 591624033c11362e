// The KZA writer: the header, the directory with absolute offsets, then the
// zlib streams in directory order. The file is written in one go and removed
// again if writing fails, so a failed pack never leaves half an archive.
#include "resources/kzawriter.h"

#include "resources/archive.h"
#include "resources/littleendian.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

// Holds the message of the last failure; every writeKZA call clears it first, so it is empty after
// a success.
char kzaWriteError[256] = "";

namespace {

// Formats one string argument into kzaWriteError and returns -1, so callers can return its result
// directly; a call with no detail passes "".
int32_t fail(const char* format, const char* detail)
{
    snprintf(kzaWriteError, sizeof kzaWriteError, format, detail);
    return -1;
}

}  // namespace

int32_t writeKZA(const char* path, const KzaInput* inputs, int32_t count)
{
    kzaWriteError[0] = '\0';
    // All input is checked before anything is compressed or any file is opened, so a rejected call
    // creates nothing.
    if (count < 1 || count > KZA_MAX_ENTRIES)
        return fail("an archive holds 1 to 256 entries%s", "");
    for (int32_t i = 0; i < count; i++) {
        size_t len = strlen(inputs[i].name);
        // A name must be non-empty and shorter than KZA_NAME_LEN so that it fits, zero-padded, in
        // its record's name field; the loop below compares each name with every earlier one to
        // catch duplicates.
        if (len == 0 || len >= size_t(KZA_NAME_LEN))
            return fail("entry name \"%s\" must have 1 to 31 characters", inputs[i].name);
        if (inputs[i].size < 0)
            return fail("entry \"%s\" has a negative size", inputs[i].name);
        for (int32_t j = 0; j < i; j++) {
            if (strcmp(inputs[i].name, inputs[j].name) == 0)
                return fail("two entries are named \"%s\"", inputs[i].name);
        }
    }

    std::vector<std::vector<uint8_t>> packed(static_cast<size_t>(count));
    // The first entry's data starts after the 4-byte header and the whole directory; each entry's
    // compressed length is added to this below.
    uint64_t offset = 4 + uint64_t(count) * KZA_RECORD_SIZE;
    std::vector<uint8_t> head;
    head.push_back('K');
    head.push_back('Z');
    head.push_back('A');
    // The count is stored minus one so that 256 entries fit in a byte: 256 becomes 255, and 1
    // becomes 0.
    head.push_back(uint8_t(count - 1));
    for (int32_t i = 0; i < count; i++) {
        const KzaInput& in = inputs[i];
        // compressBound sizes the buffer for the worst case; compress2 then sets bound to the real
        // compressed length, and the buffer is shrunk to that.
        uLongf bound = compressBound(uLong(in.size));
        packed[size_t(i)].resize(bound);
        // An empty buffer still needs a valid source pointer for zlib.
        static const uint8_t nothing = 0;
        const uint8_t* src = in.size > 0 ? in.data : &nothing;
        if (compress2(packed[size_t(i)].data(), &bound, src, uLong(in.size), Z_BEST_COMPRESSION) != Z_OK)
            return fail("cannot compress entry \"%s\"", in.name);
        packed[size_t(i)].resize(bound);
        // Offsets are 32-bit fields, so the check runs in 64 bits, before any truncating cast.
        if (offset + bound > UINT32_MAX)
            return fail("the archive would pass 4 GB at entry \"%s\"", in.name);

        // Each record is the zero-padded name, then the data offset, the original size and the
        // compressed size as little-endian 32-bit words.
        char name[KZA_NAME_LEN] = {};
        memcpy(name, in.name, strlen(in.name));
        head.insert(head.end(), name, name + KZA_NAME_LEN);
        putLE32(&head, uint32_t(offset));
        putLE32(&head, uint32_t(in.size));
        putLE32(&head, uint32_t(bound));
        offset += bound;
    }

    FILE* file = fopen(path, "wb");
    if (!file)
        return fail("cannot create %s", path);
    // The data streams follow the directory in the same order, so the offsets computed above match
    // their positions in the file.
    bool ok = fwrite(head.data(), 1, head.size(), file) == head.size();
    for (int32_t i = 0; ok && i < count; i++)
        ok = fwrite(packed[size_t(i)].data(), 1, packed[size_t(i)].size(), file) == packed[size_t(i)].size();
    // A failing close also counts as a failed write, because buffered bytes may not have reached
    // the file.
    if (fclose(file) != 0)
        ok = false;
    if (!ok) {
        remove(path);
        return fail("cannot write %s", path);
    }
    return 0;
}
