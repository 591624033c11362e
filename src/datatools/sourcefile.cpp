// Reading a source file into a string, bytes as they are.
#include "datatools/sourcefile.h"

#include <cstdio>

bool readSourceFile(const char* path, std::string* text)
{
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    text->clear();
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text->append(buffer, got);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}
