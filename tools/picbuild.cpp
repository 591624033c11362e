// picbuild: turns a text picture source (.pic) into a 24-bit BMP. The data
// build runs it on every assets/gfx/*.pic; assets/gfx/README.md describes
// the source format.
#include "resources/bmpwriter.h"
#include "resources/picsource.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "--help") == 0)) {
        puts("usage: picbuild SOURCE.pic OUT.bmp\n"
             "Compiles a text picture source into a 24-bit BMP; see assets/gfx/README.md.");
        return 0;
    }
    if (argc != 3) {
        fputs("usage: picbuild SOURCE.pic OUT.bmp\n", stderr);
        return 2;
    }
    Picture pic;
    if (buildPicture(argv[1], &pic) != 0) {
        fprintf(stderr, "%s\n", picError);
        return 1;
    }
    if (writeBMP24(argv[2], pic.rgb.data(), pic.width, pic.height) != 0) {
        fprintf(stderr, "picbuild: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
