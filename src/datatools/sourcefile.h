// Source files read whole: each compiler parses the text in memory, so its
// parser can be tested on a string.
#pragma once

#include <string>

// Reads the file at `path` into *text; false when it cannot be opened or read.
bool readSourceFile(const char* path, std::string* text);
