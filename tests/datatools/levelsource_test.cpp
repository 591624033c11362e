// The text level format: a good source compiles to the cells the loader
// expects, and every kind of fault is reported at its line and column.
#include "datatools/levelsource.h"
#include "resources/levelfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Each line is a character, its tile code and a description; a line that starts with // is a
// comment.
const char* const LEGEND =
    "// test legend\n"
    ". 0 empty\n"
    "# 20 block\n"
    "A 65 start\n"
    "O 79 end\n"
    ": 58 exit\n"
    "B 66 platform\n"
    "! 33 bat\n";

// A failed parse records a test failure through EXPECT_EQ but still returns the legend.
Legend testLegend()
{
    Legend legend;
    LevelError err;
    EXPECT_EQ(parseLegend(LEGEND, &legend, &err), 1) << err.message;
    return legend;
}

// A source with the given header and 15 rows of `width` cells; the last row is
// ground, the one above holds a start at column 1 and an exit at the end.
std::string source(const std::string& header, int width = 20)
{
    // 13 empty rows, the marker row and the ground row make up the 15 rows; map: is the line right
    // after the header.
    std::string text = header + "map:\n";
    for (int r = 0; r < 13; r++)
        text += std::string(size_t(width), '.') + "\n";
    // A dot, the start, width - 3 dots and the exit make exactly width cells, which puts the exit
    // in the last column.
    text += "." + std::string("A") + std::string(size_t(width - 3), '.') + ":\n";
    text += std::string(size_t(width), '#') + "\n";
    return text;
}

// Replaces line `line` (1-based) of a text.
std::string withLine(const std::string& text, int line, const std::string& replacement)
{
    // Every line, the last one included, comes out ending in a newline. A line number past the end
    // changes nothing, and an empty replacement leaves an empty line.
    std::istringstream in(text);
    std::string out, l;
    for (int n = 1; std::getline(in, l); n++)
        out += (n == line ? replacement : l) + "\n";
    return out;
}

// line and column give the place the fault must be reported at, counted from 1; message is a part
// that the error text must contain.
struct Fault {
    const char* what;
    std::string text;
    int line, column;
    const char* message;
};

}  // namespace

TEST(LevelSource, GoodSourceGivesColumnMajorCells)
{
    LevelSource level;
    LevelError err;
    const std::string text = withLine(source("# a level\nkind: play\nlegend: x 250\n"), 6, "x...................");
    ASSERT_EQ(parseLevelSource(text, testLegend(), &level, &err), 1) << err.message;
    EXPECT_EQ(level.kind, LEVEL_PLAY);
    EXPECT_EQ(level.columns, 20);
    ASSERT_EQ(level.cells.size(), size_t(20 * MAP_ROWS));
    EXPECT_EQ(level.cells[0 * MAP_ROWS + 1], 250);  // row 1 is line 6
    // Row 13 holds the start at column 1 (code 65) and the exit at column 19 (code 58); row 14 is
    // ground (code 20).
    EXPECT_EQ(level.cells[1 * MAP_ROWS + 13], 65);
    EXPECT_EQ(level.cells[19 * MAP_ROWS + 13], 58);
    EXPECT_EQ(level.cells[7 * MAP_ROWS + 14], 20);
    EXPECT_EQ(level.cells[7 * MAP_ROWS + 0], 0);
}

TEST(LevelSource, FaultsAreReportedWhereTheyAre)
{
    const std::string good = source("");  // map: is line 1, rows are lines 2..16
    // The map is 30 columns wide, and rows 0 to 12 put B in columns 0 to 4, which gives 13 markers
    // in each of those columns.
    std::string manyPlatforms = "map:\n";
    for (int r = 0; r < 15; r++) {
        std::string row(30, '.');
        if (r < 13)
            for (int c = 0; c < 5; c++)
                row[size_t(c)] = 'B';
        if (r == 13)
            row = "BA" + std::string(27, '.') + ":";  // 14 markers in column 0, 13 in the next: the 65th is column 5, line 13
        manyPlatforms += row + "\n";
    }
    const Fault faults[] = {
        {"unknown character", withLine(good, 5, "....z..............."), 5, 5, "unknown character 'z'"},
        {"short row", withLine(good, 8, "..................."), 8, 20, "row is 19"},
        {"long row", withLine(good, 8, "....................."), 8, 21, "row is 21"},
        {"14 rows", withLine(good, 16, ""), 16, 1, "only 14 rows"},
        {"16 rows", good + "....................\n", 17, 1, "more than 15 rows"},
        {"narrow", source("", 19), 2, 20, "at least 20"},
        {"65 platforms", manyPlatforms, 13, 5, "more than 64 platform markers"},
        {"no start", withLine(good, 15, "...................:"), 1, 1, "no start marker"},
        {"no exit", withLine(good, 15, ".A.................."), 1, 1, "no exit"},
        {"bad kind", "kind: castle\n" + good, 1, 7, "kind must be"},
        {"bad legend line", "legend: xy 3\n" + good, 1, 9, "expected a character"},
        {"bad legend code", "legend: x 300\n" + good, 1, 11, "tile code"},
        {"unknown header", "colour: red\n" + good, 1, 1, "unknown header"},
        {"no map line", "kind: play\n", 1, 1, "no 'map:'"},
    };
    const Legend legend = testLegend();
    for (const Fault& f : faults) {
        LevelSource level;
        LevelError err{};
        // 0 means refused; err then holds the place and the message.
        EXPECT_EQ(parseLevelSource(f.text, legend, &level, &err), 0) << f.what;
        EXPECT_EQ(err.line, f.line) << f.what << ": " << err.message;
        EXPECT_EQ(err.column, f.column) << f.what << ": " << err.message;
        EXPECT_NE(err.message.find(f.message), std::string::npos) << f.what << ": " << err.message;
    }
}

TEST(LevelSource, TitleAndBossLevelsNeedFewerMarkers)
{
    // A title level needs neither start nor exit, and a boss level needs a start but no exit; a
    // boss level without a start is refused.
    const Legend legend = testLegend();
    LevelSource level;
    LevelError err;
    const std::string noMarkers = withLine(source(""), 15, "....................");
    EXPECT_EQ(parseLevelSource("kind: title\n" + noMarkers, legend, &level, &err), 1) << err.message;
    EXPECT_EQ(level.kind, LEVEL_TITLE);
    const std::string startOnly = withLine(source(""), 15, ".A..................");
    EXPECT_EQ(parseLevelSource("kind: boss\n" + startOnly, legend, &level, &err), 1) << err.message;
    EXPECT_EQ(parseLevelSource("kind: boss\n" + noMarkers, legend, &level, &err), 0);
}

TEST(LevelSource, LegendFaults)
{
    Legend legend;
    LevelError err;
    EXPECT_EQ(parseLegend("// fine\n. 0\n\nab 4\n", &legend, &err), 0);
    EXPECT_EQ(err.line, 4);
    EXPECT_EQ(parseLegend("x 256\n", &legend, &err), 0);
    // 256 does not fit a tile code, and the reported column is that of the number.
    EXPECT_EQ(err.column, 3);
    EXPECT_EQ(parseLegend("x 12 a description\n", &legend, &err), 1);
    // Characters the legend leaves out have code -1.
    EXPECT_EQ(legend.code['x'], 12);
    EXPECT_EQ(legend.code['y'], -1);
}

TEST(LevelSource, ProjectLevelsCompile)
{
    // Every level in the project's assets passes the checks the build makes.
    std::ifstream legendFile(std::string(GRUMOK_SOURCE_DIR) + "/assets/maps/legend.txt");
    // The legend must be present in the source tree.
    ASSERT_TRUE(legendFile.good());
    std::stringstream legendText;
    legendText << legendFile.rdbuf();
    Legend legend;
    LevelError err;
    ASSERT_EQ(parseLegend(legendText.str(), &legend, &err), 1) << err.line << ": " << err.message;
    for (const char* name : {"test", "level00", "level01", "level02", "level03"}) {
        std::ifstream in(std::string(GRUMOK_SOURCE_DIR) + "/assets/maps/" + name + ".lvl");
        // A level file that cannot be opened is skipped, so only the levels that are present get
        // checked.
        if (!in.good())
            continue;
        std::stringstream text;
        text << in.rdbuf();
        LevelSource level;
        EXPECT_EQ(parseLevelSource(text.str(), legend, &level, &err), 1)
            << name << ":" << err.line << ":" << err.column << ": " << err.message;
    }
}
