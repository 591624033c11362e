// Writing a saved file so that a crash or a full disk never leaves a torn
// one: the bytes go to a temporary file beside it, which replaces the old
// file only once it is complete and flushed.
#pragma once

#include <cstdint>

// Replaces the file at path by the given bytes; returns 1 when the new file
// is in place, 0 when anything failed, in which case the old file is untouched.
// Missing folders on the way are made first, readable by their owner alone.
int replaceFile(const char* path, const void* data, int32_t length);
