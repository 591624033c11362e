// picbuild: turns a text picture source (.pic) into a 24-bit BMP. The data
// build runs it on every assets/gfx/*.pic, and a second time with a shades
// file for the alternative set; assets/gfx/README.md describes both formats.
#include "datatools/picsource.h"
#include "resources/bmpwriter.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const USAGE = "usage: picbuild [--shades SHADES] SOURCE.pic OUT.bmp\n";

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "--help") == 0)) {
        printf("%s", USAGE);
        puts("Compiles a text picture source into a 24-bit BMP; with --shades, every\n"
             "drawn pixel is recoloured into the shades of the file. See assets/gfx/README.md.");
        return 0;
    }
    const char* shadesPath = nullptr;
    int first = 1;
    if (argc >= 3 && strcmp(argv[1], "--shades") == 0) {
        shadesPath = argv[2];
        first = 3;
    }
    if (argc - first != 2) {
        fputs(USAGE, stderr);
        return 2;
    }
    Shades shades;
    if (shadesPath && readShades(shadesPath, &shades) != 0) {
        fprintf(stderr, "%s\n", picError);
        return 1;
    }
    Picture pic;
    if (buildPicture(argv[first], &pic) != 0) {
        fprintf(stderr, "%s\n", picError);
        return 1;
    }
    if (shadesPath)
        shadePicture(&pic, &shades);
    if (writeBMP24(argv[first + 1], pic.rgb.data(), pic.width, pic.height) != 0) {
        fprintf(stderr, "picbuild: cannot write %s\n", argv[first + 1]);
        return 1;
    }
    return 0;
}
