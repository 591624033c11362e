// A missing mandatory resource or a failed initialisation ends the game here.
#include "resources/error.h"

#include <cstdio>
#include <cstdlib>

void error(const char* message, const char* detail)
{
    std::printf("%s: %s\n", message, detail ? detail : "unknown");
    std::fflush(stdout);
    std::exit(1);
}
