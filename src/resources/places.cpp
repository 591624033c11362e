// The portable and the installed game: which folders hold the data, the
// settings and the scores. Environment values are outside input: only an
// absolute path without ".." is built on, and no shell ever sees one.
#include "resources/places.h"

#include "resources/archive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef GRUMOK_FIXED_DATADIR
#define GRUMOK_FIXED_DATADIR "/usr/local/share/games/grumok"
#endif
#ifndef GRUMOK_DATADIR_FROM_PROGRAM
#define GRUMOK_DATADIR_FROM_PROGRAM "../share/games/grumok"
#endif

Places places = {0, "./data", "", "", ""};

namespace {

constexpr const char* GAME_FOLDER = "grumok";
constexpr const char* MARKER_ARCHIVE = "data/gfx.kza";

bool isRegularFile(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// out = folder/rest, false when it does not fit.
bool join(const char* folder, const char* rest, char* out, int32_t outSize)
{
    const int n = std::snprintf(out, size_t(outSize), "%s/%s", folder, rest);
    return n >= 0 && n < outSize;
}

// The folder holds the game's data: the archives under data/.
bool holdsData(const char* folder)
{
    char path[PLACE_PATH_SIZE];
    return folder && join(folder, MARKER_ARCHIVE, path, PLACE_PATH_SIZE) && isRegularFile(path);
}

void copyPath(char* out, const char* path)
{
    std::snprintf(out, PLACE_PATH_SIZE, "%s", path);
}

bool isFolder(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool usableEnvPath(const char* path)
{
    if (!path || path[0] != '/' || std::strlen(path) >= size_t(PLACE_PATH_SIZE - PLACE_NAME_ROOM))
        return false;
    for (const char* p = path; *p; p++)
        if (p[0] == '/' && p[1] == '.' && p[2] == '.' && (p[3] == '/' || p[3] == '\0'))
            return false;
    return true;
}

bool userFolder(const char* xdgValue, const char* home, const char* homeDefault, char* out)
{
    // A relative or empty XDG value is ignored, as the base directory rules
    // say; home is checked the same way before anything is built on it.
    int n = -1;
    if (usableEnvPath(xdgValue))
        n = std::snprintf(out, PLACE_PATH_SIZE, "%s/%s", xdgValue, GAME_FOLDER);
    else if (usableEnvPath(home))
        n = std::snprintf(out, PLACE_PATH_SIZE, "%s%s/%s", home, homeDefault, GAME_FOLDER);
    if (n < 0 || n >= PLACE_PATH_SIZE - PLACE_NAME_ROOM) {
        out[0] = '\0';
        return false;
    }
    return true;
}

void choosePlaces(const PlaceInputs* in, Places* out)
{
    *out = Places{0, "./data", "", "", ""};
    // A program with the archives beside it runs portable, as it always has;
    // one whose folder is unknown is installed only if the fixed data folder
    // holds the data.
    if (in->programDir ? holdsData(in->programDir) : !holdsData(in->fixedDataDir))
        return;
    out->installed = 1;
    char moved[PLACE_PATH_SIZE];
    if (in->programDir && join(in->programDir, in->dataDirFromProgram, moved, PLACE_PATH_SIZE) && holdsData(moved))
        copyPath(out->dataDir, moved);
    else
        copyPath(out->dataDir, in->fixedDataDir);
    if (!join(out->dataDir, "data", out->archiveDir, PLACE_PATH_SIZE))
        out->archiveDir[0] = '\0';
    userFolder(in->configHome, in->home, "/.config", out->userConfigDir);
    userFolder(in->dataHome, in->home, "/.local/share", out->userDataDir);
}

void findPlaces()
{
    char program[PLACE_PATH_SIZE];
    const ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
    const char* programDir = nullptr;
    if (n > 0) {
        program[n] = '\0';
        if (char* slash = std::strrchr(program, '/')) {
            *slash = '\0';
            programDir = program[0] ? program : "/";
        }
    }
    const PlaceInputs in = {programDir,           std::getenv("HOME"),  std::getenv("XDG_CONFIG_HOME"),
                            std::getenv("XDG_DATA_HOME"), GRUMOK_FIXED_DATADIR, GRUMOK_DATADIR_FROM_PROGRAM};
    choosePlaces(&in, &places);
    kzaDirectory = places.archiveDir;
    if (places.installed && !holdsData(places.dataDir))
        std::fprintf(stderr, "no game data in %s\n", places.dataDir);
}

bool makeFolders(const char* path)
{
    char part[PLACE_PATH_SIZE];
    const int n = std::snprintf(part, sizeof part, "%s", path);
    if (n <= 0 || n >= int(sizeof part))
        return false;
    // Each folder on the way, the last one included; those that exist stay as they are.
    for (int i = 1; i <= n; i++) {
        if (part[i] != '/' && part[i] != '\0')
            continue;
        const char kept = part[i];
        part[i] = '\0';
        // A folder that is already there may still refuse mkdir with another
        // error than EEXIST ("." in a browser's file system, say).
        if (mkdir(part, 0700) != 0 && errno != EEXIST && !isFolder(part))
            return false;
        part[i] = kept;
    }
    return isFolder(path);
}

uint8_t* loadLooseFile(const char* relPath, int32_t* size)
{
    uint8_t* data = loadBINFile(relPath, size);
    if (data || !places.installed)
        return data;
    char path[PLACE_PATH_SIZE];
    for (const char* folder : {places.userDataDir, places.dataDir}) {
        if (folder[0] && join(folder, relPath, path, PLACE_PATH_SIZE) && (data = loadBINFile(path, size)))
            return data;
    }
    return nullptr;
}

bool findLooseFile(const char* relPath, char* out, int32_t outSize)
{
    const int n = std::snprintf(out, size_t(outSize), "%s", relPath);
    if (n >= 0 && n < outSize && isRegularFile(out))
        return true;
    if (!places.installed)
        return false;
    for (const char* folder : {places.userDataDir, places.dataDir}) {
        if (folder[0] && join(folder, relPath, out, outSize) && isRegularFile(out))
            return true;
    }
    return false;
}

bool userFilePath(const char* name, char* out, int32_t outSize)
{
    if (!places.installed) {
        const int n = std::snprintf(out, size_t(outSize), "%s", name);
        return n >= 0 && n < outSize;
    }
    return places.userDataDir[0] && makeFolders(places.userDataDir) &&
           join(places.userDataDir, name, out, outSize);
}
