// levelc: compiles a text level (assets/maps/*.lvl) into the game's level file.
// The legend is legend.txt beside the level. Faults are reported as
// FILE:LINE:COLUMN: error: TEXT, and the program then exits with status 1.
#include "datatools/levelsource.h"
#include "datatools/sourcefile.h"
#include "resources/levelfile.h"

#include <cstdio>
#include <string>

namespace {

std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int report(const std::string& file, const LevelError& err)
{
    std::fprintf(stderr, "%s:%d:%d: error: %s\n", file.c_str(), err.line, err.column, err.message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: levelc IN.lvl OUT.bin\n");
        return 2;
    }
    const std::string source = argv[1];
    const std::string legendPath = folderOf(source) + "legend.txt";
    std::string legendText, levelText;
    if (!readSourceFile(legendPath.c_str(), &legendText)) {
        std::fprintf(stderr, "%s: error: cannot read the legend\n", legendPath.c_str());
        return 1;
    }
    if (!readSourceFile(source.c_str(), &levelText)) {
        std::fprintf(stderr, "%s: error: cannot read the level\n", source.c_str());
        return 1;
    }
    Legend legend;
    LevelError err;
    if (!parseLegend(legendText, &legend, &err))
        return report(legendPath, err);
    LevelSource level;
    if (!parseLevelSource(levelText, legend, &level, &err))
        return report(source, err);
    if (!writeLevelFile(argv[2], level.cells.data(), level.columns)) {
        std::fprintf(stderr, "%s: error: cannot write the level file\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
