// Packing named buffers into a KZA archive: the data build's kzatool and the
// tests write archives through this module only.
#pragma once

#include <cstdint>

// One file to pack: its entry name (1 to 31 characters) and its bytes.
struct KzaInput {
    const char* name;
    const uint8_t* data;
    int32_t size;
};

extern char kzaWriteError[256];  // why the last writeKZA failed, "" after a success

// Writes the `count` inputs (1 to 256, names unique) to `path` as an archive,
// each deflated at the best level, directory in input order. Returns 0, or -1
// with kzaWriteError set and no file left behind.
int32_t writeKZA(const char* path, const KzaInput* inputs, int32_t count);
