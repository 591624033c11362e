// Bounded text lines. A script or replay is small, so an over-long line or a
// NUL byte means the file is not what it claims to be: it is refused rather
// than read in pieces, and a device such as /dev/zero is never opened at all.
#include "resources/textfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

bool openTextFile(const char* path, TextFile* text, const char** why)
{
    text->file = nullptr;
    text->line = 0;
    struct stat st;
    // Checked before opening, so that opening a pipe cannot block.
    if (stat(path, &st) != 0) {
        *why = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *why = "not a regular file";
        return false;
    }
    text->file = std::fopen(path, "rb");
    if (!text->file) {
        *why = std::strerror(errno);
        return false;
    }
    // The same file, in case it was swapped between the two looks.
    if (fstat(fileno(text->file), &st) != 0 || !S_ISREG(st.st_mode)) {
        closeTextFile(text);
        *why = "not a regular file";
        return false;
    }
    return true;
}

TextLineResult readTextLine(TextFile* text, char* line, int32_t size)
{
    int32_t n = 0;
    bool nul = false;
    int c = std::getc(text->file);
    if (c == EOF)
        return std::ferror(text->file) ? TEXT_ERROR : TEXT_END;
    text->line++;
    for (; c != EOF && c != '\n'; c = std::getc(text->file)) {
        if (c == 0)
            nul = true;
        if (n == size - 1)
            return TEXT_TOO_LONG;
        line[n++] = char(c);
    }
    if (std::ferror(text->file))
        return TEXT_ERROR;
    if (n > 0 && line[n - 1] == '\r')
        n--;
    line[n] = 0;
    return nul ? TEXT_NUL : TEXT_LINE;
}

void closeTextFile(TextFile* text)
{
    if (text->file)
        std::fclose(text->file);
    text->file = nullptr;
}

const char* textLineError(TextLineResult result)
{
    switch (result) {
    case TEXT_LINE: return "no error";
    case TEXT_END: return "ends early";
    case TEXT_TOO_LONG: return "is too long";
    case TEXT_NUL: return "holds a NUL byte";
    case TEXT_ERROR: return "cannot be read";
    }
    return "cannot be read";
}
