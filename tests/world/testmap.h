// Builds a level from rows of characters, the way a level reads on screen.
// The rows are the bottom rows of the map (the last one given is row 14);
// rows above them are empty. Characters mean what the shipped legend
// (assets/maps/legend.txt) says they mean, unless `extra` maps them.
#pragma once

#include "datatools/levelsource.h"
#include "resources/levelfile.h"
#include "world/levelmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace testmap {

// The legend every level is drawn with.
inline const Legend& shippedLegend()
{
    static const Legend legend = [] {
        Legend l;
        LevelError err;
        std::ifstream in(GRUMOK_SOURCE_DIR "/assets/maps/legend.txt");
        std::stringstream text;
        text << in.rdbuf();
        if (!parseLegend(text.str(), &l, &err))
            ADD_FAILURE() << "legend.txt line " << err.line << ": " << err.message;
        return l;
    }();
    return legend;
}

inline int32_t codeOf(char c, const std::map<char, int32_t>& extra)
{
    auto e = extra.find(c);
    if (e != extra.end())
        return e->second;
    const int32_t code = shippedLegend().code[uint8_t(c)];
    if (code < 0)
        ADD_FAILURE() << "no code for '" << c << "'";
    return code < 0 ? 0 : code;
}

// The file image of the rows.
inline std::vector<uint8_t> build(const std::vector<std::string>& rows,
                                  const std::map<char, int32_t>& extra = {})
{
    const int32_t columns = int32_t(rows.empty() ? 0 : rows[0].size());
    std::vector<uint8_t> cells(size_t(columns) * MAP_ROWS, 0);
    const int32_t top = MAP_ROWS - int32_t(rows.size());
    for (size_t r = 0; r < rows.size(); r++)
        for (int32_t c = 0; c < columns; c++)
            cells[size_t(c * MAP_ROWS + top + int32_t(r))] = uint8_t(codeOf(rows[r][size_t(c)], extra));
    std::vector<uint8_t> file(size_t(levelFileSize(columns)));
    encodeLevelFile(cells.data(), columns, file.data());
    return file;
}

// Loads the rows as the current level.
inline void load(const std::vector<std::string>& rows, const std::map<char, int32_t>& extra = {})
{
    std::vector<uint8_t> file = build(rows, extra);
    loadLevelBuffer(file.data(), int32_t(file.size()), "test");
}

inline int32_t cell(int32_t column, int32_t row)
{
    return levelMap.mapData[column * MAP_ROWS + row].code;
}

}  // namespace testmap
