// Where the game's files are. A portable game (the build folder, or any
// folder whose program has the data archives beside it) keeps everything in
// the working folder. An installed game reads its data from the installed
// data folder and keeps the player's files in the per-user XDG folders.
#pragma once

#include <cstdint>

constexpr int PLACE_PATH_SIZE = 1024;
// Room left in a folder's path for the game's own subfolder and file names.
constexpr int PLACE_NAME_ROOM = 64;

struct Places {
    int32_t installed;                    // 0 portable, 1 installed
    char archiveDir[PLACE_PATH_SIZE];     // folder of the *.kza archives; "./data" when portable
    char dataDir[PLACE_PATH_SIZE];        // installed data folder (data/, replays/); "" when portable
    char userConfigDir[PLACE_PATH_SIZE];  // $XDG_CONFIG_HOME/grumok; "" when portable or no home is known
    char userDataDir[PLACE_PATH_SIZE];    // $XDG_DATA_HOME/grumok; "" when portable or no home is known
};

// What the choice is made from: the program's folder and the environment.
struct PlaceInputs {
    const char* programDir;       // absolute folder of the running program, or null when unknown
    const char* home;             // $HOME, or null
    const char* configHome;       // $XDG_CONFIG_HOME, or null
    const char* dataHome;         // $XDG_DATA_HOME, or null
    const char* fixedDataDir;     // the installed data folder fixed when the build was configured
    const char* dataDirFromProgram;  // the same, relative to the program's folder (a moved install)
};

extern Places places;  // portable until findPlaces runs

// Decides the mode and the folders; pure apart from looking for the archives.
void choosePlaces(const PlaceInputs* in, Places* out);
// choosePlaces on the running program and its environment, into places; the
// archives are then looked for in places.archiveDir.
void findPlaces();
// True for an environment path the game may build on: absolute, short enough
// for the game's names, and with no ".." component that could lead elsewhere.
bool usableEnvPath(const char* path);
// The per-user folder of the game under an XDG base folder: xdgValue when it
// is usable, else home followed by homeDefault ("/.config"); then "/grumok".
// False when neither gives a usable path.
bool userFolder(const char* xdgValue, const char* home, const char* homeDefault, char* out);
// Creates the folder and any missing folder above it, each readable by its
// owner alone; true once the folder exists.
bool makeFolders(const char* path);
// A loose data file: the working folder first, then, when installed, the
// per-user data folder and the installed data folder. Returns a new buffer
// (release with free) or null, as loadBINFile does for each place.
uint8_t* loadLooseFile(const char* relPath, int32_t* size);
// The path of the first regular file found the same way, in out; false when none.
bool findLooseFile(const char* relPath, char* out, int32_t outSize);
// Where the game writes a file of its own that is no saved setting or score
// (the dump of an undecodable picture): the working folder when portable,
// the per-user data folder, created if need be, when installed. False when
// there is no such folder.
bool userFilePath(const char* name, char* out, int32_t outSize);
