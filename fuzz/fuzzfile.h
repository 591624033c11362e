// Shared by the fuzz targets whose reader takes a file name: the input is
// written to one scratch file per process, in the folder the fuzzer runs in.
#pragma once

#include "persist/config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

// The scratch file's name (in the working directory), holding exactly the input.
inline const char* fuzzInputFile(const uint8_t* data, size_t size, const char* name)
{
    static std::string path;
    path = "fuzz." + std::to_string(getpid()) + "." + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return path.c_str();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path.c_str();
}

// For the saved files, read from configFolder and saveFolder: the input
// becomes the file `name` in a scratch folder of this process, which both
// then name.
inline void fuzzSavedFile(const uint8_t* data, size_t size, const char* name)
{
    static std::string folder;
    if (folder.empty()) {
        folder = "fuzz." + std::to_string(getpid()) + ".saved";
        mkdir(folder.c_str(), 0755);
    }
    configFolder = folder.c_str();
    saveFolder = folder.c_str();
    const std::string path = folder + "/" + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}
