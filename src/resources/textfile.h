// Text files read line by line with firm limits (input scripts, replays):
// regular files only, no line longer than the caller's buffer and no NUL
// byte; a line that breaks a limit is refused whole, with its number.
#pragma once

#include <cstdint>
#include <cstdio>

enum TextLineResult : int32_t {
    TEXT_LINE = 0,      // a line was read, its end removed
    TEXT_END = 1,       // no more lines
    TEXT_TOO_LONG = 2,  // the line does not fit the buffer
    TEXT_NUL = 3,       // the line holds a NUL byte
    TEXT_ERROR = 4,     // the file could not be read
};

struct TextFile {
    std::FILE* file;  // null when closed
    int32_t line;     // number of the line read last, from 1
};

// Opens `path` for reading as text; false (and *why set) when it cannot be
// opened or is no regular file (a folder, a device, a pipe).
bool openTextFile(const char* path, TextFile* text, const char** why);
// Reads the next line into `line` (at most size - 1 bytes and the end of the
// line, LF or CR LF, which is removed).
TextLineResult readTextLine(TextFile* text, char* line, int32_t size);
void closeTextFile(TextFile* text);
// A few words on a result other than TEXT_LINE, for an error message.
const char* textLineError(TextLineResult result);
