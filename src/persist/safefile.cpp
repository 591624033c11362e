// Writing a saved file through a temporary file and a rename: a reader finds
// either the old file or the new one, never a half-written one.
#include "persist/safefile.h"

#include "resources/places.h"

#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int TEMP_PATH_SIZE = 1040;

// A failed save says so: the player's file is as it was, the new one is lost.
int saveFailed(const char* path, const char* temp, bool removeTemp)
{
    std::fprintf(stderr, "%s could not be saved (%s); the old file is left as it was\n", path, std::strerror(errno));
    if (removeTemp)
        std::remove(temp);
    return 0;
}

}  // namespace

int replaceFile(const char* path, const void* data, int32_t length)
{
    if (!path || length < 0 || (length > 0 && !data))
        return 0;
    char temp[TEMP_PATH_SIZE];
    int n = std::snprintf(temp, sizeof temp, "%s.tmp", path);
    if (n < 0 || n >= int(sizeof temp)) {
        errno = ENAMETOOLONG;
        return saveFailed(path, temp, false);
    }

    // The first save of an installed game makes its per-user folder.
    char folder[TEMP_PATH_SIZE];
    std::snprintf(folder, sizeof folder, "%s", path);
    char* slash = std::strrchr(folder, '/');
    if (slash && slash != folder) {
        *slash = '\0';
        if (!makeFolders(folder))
            return saveFailed(path, temp, false);
    }
    std::FILE* f = std::fopen(temp, "wb");
    if (!f)
        return saveFailed(path, temp, false);
    bool ok = length == 0 || std::fwrite(data, 1, size_t(length), f) == size_t(length);
    // The bytes must be on the disk before the rename makes them the file.
    ok = ok && std::fflush(f) == 0;
    ok = ok && fsync(fileno(f)) == 0;
    int err = ok ? 0 : errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        errno = err;
        return saveFailed(path, temp, true);
    }
    if (std::rename(temp, path) != 0)
        return saveFailed(path, temp, true);
#ifdef __EMSCRIPTEN__
    // The browser's files are in memory until copied to IndexedDB, which
    // keeps them over a reload; the copy finishes while the game runs on.
    EM_ASM(FS.syncfs(false, function(e) {
        if (e)
            err('saved files could not be kept: ' + e);
    }););
#endif
    return 1;
}
