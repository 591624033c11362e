// Writing a saved file through a temporary file and a rename: a reader finds
// either the old file or the new one, never a half-written one.
#include "persist/safefile.h"

#include <unistd.h>

#include <cstdio>

namespace {

constexpr int TEMP_PATH_SIZE = 1040;

}  // namespace

int replaceFile(const char* path, const void* data, int32_t length)
{
    if (!path || length < 0 || (length > 0 && !data))
        return 0;
    char temp[TEMP_PATH_SIZE];
    int n = std::snprintf(temp, sizeof temp, "%s.tmp", path);
    if (n < 0 || n >= int(sizeof temp))
        return 0;

    std::FILE* f = std::fopen(temp, "wb");
    if (!f)
        return 0;
    bool ok = length == 0 || std::fwrite(data, 1, size_t(length), f) == size_t(length);
    // The bytes must be on the disk before the rename makes them the file.
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(temp, path) == 0)
        return 1;
    std::remove(temp);
    return 0;
}
