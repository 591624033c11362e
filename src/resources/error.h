// The fatal-error routine: one line on standard output, exit status 1.
#pragma once

// Prints "message: detail" (detail "unknown" when null) and ends the program with status 1.
[[noreturn]] void error(const char* message, const char* detail);
