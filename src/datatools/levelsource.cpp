// Parsing level sources. The faults a level designer makes most (a stray
// character, a short row, a missing start) are reported at their place.
#include "datatools/levelsource.h"

#include "resources/levelfile.h"
#include "resources/tiles.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {


// Records where the fault is and returns 0, so a parser can report the fault and stop with a
// single return fail(...).
int fail(LevelError* err, int32_t line, int32_t column, const std::string& message)
{
    err->line = line;
    err->column = column;
    err->message = message;
    return 0;
}

// Strips blanks, tabs and carriage returns at both ends; a line holding nothing else becomes
// empty.
std::string trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        // Drops the carriage return of CRLF text, so both line endings parse the same; a final
        // newline adds no empty line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// "C N description": one printable character, a blank, a tile code 0..255,
// and an optional description.
int parseEntry(const std::string& body, int32_t lineNo, int32_t column, Legend* legend, LevelError* err)
{
    // The first character must be printable and not a blank, and the second must be a blank; any
    // extra blanks before the code are skipped.
    if (body.size() < 3 || body[1] != ' ' || body[0] < 33 || body[0] > 126)
        return fail(err, lineNo, column, "expected a character, a blank and a tile code");
    const size_t start = body.find_first_not_of(' ', 1);
    const size_t stop = body.find_first_of(" \t", start);
    const std::string number = body.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
    char* end = nullptr;
    const long code = std::strtol(number.c_str(), &end, 10);
    // The end pointer must reach the end of the string, so "12a" is refused, and "-1" fails the
    // range test. The column points at the code: an entry at column 1 with one blank gives column
    // 3.
    if (number.empty() || *end != 0 || code < 0 || code > 255)
        return fail(err, lineNo, column + int32_t(start), "tile code must be a number from 0 to 255");
    // A later entry for the same character replaces the earlier one, which is how a level's own
    // entries override the shared legend.
    legend->code[uint8_t(body[0])] = int32_t(code);
    return 1;
}

}  // namespace

int parseLegend(const std::string& text, Legend* legend, LevelError* err)
{
    // Every character starts unknown. Only lines with "//" in their first two columns are skipped,
    // and line numbers count every line.
    legend->code.fill(-1);
    const std::vector<std::string> lines = splitLines(text);
    for (size_t i = 0; i < lines.size(); i++) {
        const std::string& line = lines[i];
        if (trim(line).empty() || line.compare(0, 2, "//") == 0)
            continue;
        if (!parseEntry(line, int32_t(i + 1), 1, legend, err))
            return 0;
    }
    return 1;
}

int parseLevelSource(const std::string& text, const Legend& shared, LevelSource* out, LevelError* err)
{
    // Works on a copy, so one level's legend lines never reach the shared legend or other levels.
    Legend legend = shared;
    const std::vector<std::string> lines = splitLines(text);
    out->kind = LEVEL_PLAY;
    size_t i = 0;
    int32_t mapLine = 0;

    // Header: comments, "kind:" and "legend:" lines, then "map:".
    for (; i < lines.size(); i++) {
        const int32_t lineNo = int32_t(i + 1);
        const std::string line = trim(lines[i]);
        if (line.empty() || line[0] == '#')
            continue;
        if (line == "map:") {
            mapLine = lineNo;
            // Leaves i on the first line after map:, where the rows begin.
            i++;
            break;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            return fail(err, lineNo, 1, "expected 'kind:', 'legend:' or 'map:'");
        const std::string key = line.substr(0, colon);
        const std::string value = trim(line.substr(colon + 1));
        // Gives the 1-based column of the value in the untrimmed line. In "  legend: x 5" the
        // colon is at index 8 and the x at index 10, so valueColumn is 11; with no value, it
        // points just past the colon.
        const size_t rawColon = lines[i].find(':');
        const size_t at = lines[i].find_first_not_of(" \t", rawColon + 1);
        const int32_t valueColumn = int32_t(at == std::string::npos ? rawColon + 1 : at) + 1;
        if (key == "kind") {
            if (value == "play")
                out->kind = LEVEL_PLAY;
            else if (value == "title")
                out->kind = LEVEL_TITLE;
            else if (value == "boss")
                out->kind = LEVEL_BOSS;
            else
                return fail(err, lineNo, valueColumn, "kind must be play, title or boss");
        } else if (key == "legend") {
            if (!parseEntry(value, lineNo, valueColumn, &legend, err))
                return 0;
        } else {
            return fail(err, lineNo, 1, "unknown header line '" + key + ":'");
        }
    }
    if (!mapLine)
        return fail(err, int32_t(lines.size()), 1, "no 'map:' line before the rows");

    // The grid: exactly 15 rows; blank lines may follow it.
    std::vector<std::string> rows;
    std::vector<int32_t> rowLines;
    size_t last = lines.size();
    // Trailing blank lines are dropped, but a blank line inside the grid still counts as a row.
    while (last > i && trim(lines[last - 1]).empty())
        last--;
    for (; i < last; i++) {
        if (int32_t(rows.size()) == MAP_ROWS)
            return fail(err, int32_t(i + 1), 1, "more than 15 rows");
        rows.push_back(lines[i]);
        rowLines.push_back(int32_t(i + 1));
    }
    if (int32_t(rows.size()) < MAP_ROWS)
        return fail(err, int32_t(last + 1), 1,
                    "only " + std::to_string(rows.size()) + " rows, a level has 15");

    // Rows are not trimmed, so trailing blanks count toward the width. A mismatch is reported one
    // past the shorter length: if the first row is 30 and this row is 24, the column is 25.
    const size_t width = rows[0].size();
    for (size_t r = 1; r < rows.size(); r++) {
        if (rows[r].size() != width) {
            const size_t column = std::min(rows[r].size(), width) + 1;
            return fail(err, rowLines[r], int32_t(column),
                        "row is " + std::to_string(rows[r].size()) + " characters long, the first row " +
                            std::to_string(width));
        }
    }
    if (int32_t(width) < MIN_LEVEL_COLUMNS)
        return fail(err, rowLines[0], int32_t(width + 1),
                    "rows are " + std::to_string(width) + " characters long, a level needs at least 20");
    if (int64_t(width) > MAX_MAP_COLUMNS)
        return fail(err, rowLines[0], MAX_MAP_COLUMNS + 1, "more than 65536 columns");

    out->columns = int32_t(width);
    // Cells are column-major at c * MAP_ROWS + r, so with 15 rows, column 2, row 3 lands at index
    // 33.
    out->cells.assign(width * MAP_ROWS, 0);
    int32_t platformsSeen = 0;
    bool hasStart = false, hasEnd = false;
    // Column by column, as the loader reads them, so the 65th platform is the one it would drop.
    for (size_t c = 0; c < width; c++) {
        for (size_t r = 0; r < rows.size(); r++) {
            const uint8_t ch = uint8_t(rows[r][c]);
            const int32_t code = legend.code[ch];
            if (code < 0) {
                // Printable bytes are shown as they are, others as \x followed by the decimal byte
                // value, so a tab shows as \x9.
                std::string shown = (ch >= 32 && ch < 127) ? std::string(1, char(ch)) : "\\x" + std::to_string(ch);
                return fail(err, rowLines[r], int32_t(c + 1), "unknown character '" + shown + "'");
            }
            // The parse stops at the first platform beyond MAX_PLATFORMS and reports that cell.
            if (code == TILE_PLATFORM && ++platformsSeen > MAX_PLATFORMS)
                return fail(err, rowLines[r], int32_t(c + 1), "more than 64 platform markers");
            hasStart |= isStartCode(code);
            hasEnd |= code == TILE_LEVEL_END || code == TILE_EXIT;
            out->cells[c * MAP_ROWS + r] = uint8_t(code);
        }
    }
    // Title levels need no markers, boss levels need only a start, and play levels also need an
    // exit or end marker; both faults are placed at the map: line.
    if (out->kind != LEVEL_TITLE && !hasStart)
        return fail(err, mapLine, 1, "no start marker");
    if (out->kind == LEVEL_PLAY && !hasEnd)
        return fail(err, mapLine, 1, "no exit and no end marker");
    return 1;
}
