// A missing mandatory resource or a failed initialisation ends the game here.
#include "resources/error.h"

#include <unistd.h>

#include <cstdio>

void error(const char* message, const char* detail)
{
    std::printf("%s: %s\n", message, detail ? detail : "unknown");
    // Nothing is cleaned up on this path: every stream is flushed and the
    // process ends at once, without running the destructors of globals the
    // mixer's thread may still be reading.
    std::fflush(nullptr);
    _exit(1);
}
