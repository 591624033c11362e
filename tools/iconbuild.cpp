// iconbuild: turns a square text picture (.pic) into a PNG icon of a given
// size, each source pixel enlarged to a whole square; clear (magenta)
// pixels become transparent. The build makes every desktop icon size with it.
#include "datatools/picsource.h"
#include "resources/pngwriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char* const USAGE = "usage: iconbuild SOURCE.pic SIZE OUT.png\n";

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "--help") == 0)) {
        printf("%s", USAGE);
        puts("Enlarges a square text picture by a whole factor to SIZE x SIZE pixels and\n"
             "writes it as an RGBA PNG, magenta transparent.");
        return 0;
    }
    if (argc != 4) {
        fputs(USAGE, stderr);
        return 2;
    }
    Picture pic;
    if (buildPicture(argv[1], &pic) != 0) {
        fprintf(stderr, "%s\n", picError);
        return 1;
    }
    const int32_t size = int32_t(atoi(argv[2]));
    if (pic.width != pic.height || size < pic.width || size > 4096 || size % pic.width != 0) {
        fprintf(stderr, "iconbuild: a %dx%d picture does not enlarge to %d by a whole factor\n", int(pic.width),
                int(pic.height), int(size));
        return 1;
    }
    const int32_t factor = size / pic.width;
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
    for (int32_t y = 0; y < size; y++) {
        for (int32_t x = 0; x < size; x++) {
            const uint8_t* from = &pic.rgb[(size_t(y / factor) * size_t(pic.width) + size_t(x / factor)) * 3];
            uint8_t* to = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            const bool clear = from[0] == 255 && from[1] == 0 && from[2] == 255;
            to[0] = clear ? 0 : from[0];
            to[1] = clear ? 0 : from[1];
            to[2] = clear ? 0 : from[2];
            to[3] = clear ? 0 : 255;
        }
    }
    if (writePNG(argv[3], rgba.data(), size, size) != 0) {
        fprintf(stderr, "iconbuild: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
