// modwriter IN.score OUT.mod: turns a text tracker score into a 4-channel
// ProTracker module, synthesising its instruments from the parameters in the
// score. The score format is described in datatools/modsource.h.
#include "datatools/modsource.h"
#include "resources/modfile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: modwriter IN.score OUT.mod\n");
        return 1;
    }
    ModSong song;
    std::string error;
    if (!readScore(argv[1], &song, &error)) {
        std::fprintf(stderr, "modwriter: %s\n", error.c_str());
        return 1;
    }
    if (!saveMod(argv[2], &song)) {
        std::fprintf(stderr, "modwriter: %s: cannot write the module (too many patterns or orders?)\n", argv[2]);
        return 1;
    }
    return 0;
}
