// The configuration file grumok.cfg: volumes, pad bindings, the music decoder
// settings and USE UP TO JUMP, one "key=value" per line; and the rule that
// names every saved file of the game.
#pragma once

#include <array>
#include <cstdint>

constexpr int FNAME_BUF_SIZE = 1024;
constexpr int NUM_PARAMS = 8;

extern char fname_buf[FNAME_BUF_SIZE];  // path built by the latest filename() call
extern const char* configFolder;        // folder of grumok.cfg: null for the working folder, "" for none
extern const char* saveFolder;          // folder of hiscores.dat and savegame.dat, the same way
extern const std::array<const char*, NUM_PARAMS> params;  // binding names: jump, pause, start, up, down, left, right, escape

// Builds "./name.ext", or "./folder/name.ext" for a relative folder, or
// "folder/name.ext" for an absolute one, in fname_buf and returns it (the
// next call overwrites it); null for the folder "": no file to read or write.
const char* filename(const char* folder, const char* name, const char* ext);
// Chooses the folders at start-up: the working folder for a portable game,
// the per-user folders of an installed one (resources/places.h), and in a
// browser the folder the page keeps in IndexedDB.
void getConfigFolder();
// Reads grumok.cfg over the current settings; a missing file changes nothing.
void loadConfig();
// Applies the settings found in a configuration text of the given length.
void applyConfig(const uint8_t* text, int32_t length);
// Writes grumok.cfg anew; a failed write leaves the old file as it was.
void dumpConfig();
