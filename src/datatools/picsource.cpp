// The picture source compiler. A source is read line by line; statements
// draw on a canvas that starts fully transparent (magenta), in the order they
// are written, so later statements paint over earlier ones.
#include "datatools/picsource.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

// Holds the latest error as "name:line:column: message". fail and the read failures overwrite it,
// and buildFrom and readShades clear it when they start.
char picError[512] = "";

namespace {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
// Magenta stands for transparency. Canvases start filled with it, drawGrid and drawText skip it,
// and outline and shadow treat any other colour as opaque. A pixel meant to be opaque therefore
// cannot be exactly this colour.
constexpr Rgb CLEAR = {255, 0, 255};

struct Token {
    std::string text;
    int32_t col;  // 1-based column of the token's first character
    // Set for text written in quotes. parseInt rejects quoted tokens, takeMask ignores a quoted
    // "over", and parseColour looks a quoted "#rrggbb" up as a name instead of reading it as hex.
    bool quoted;
};

struct Source {
    std::string name;  // as shown in messages
    std::string dir;   // folder that includes and fonts are relative to
    std::vector<std::string> lines;
};

struct Font {
    Picture pic;
    // The glyph cell size and the character code of the sheet's top-left cell, taken from the font
    // source's cells line.
    int32_t cellW, cellH, first;
};

struct Grid {
    int32_t w = 0, h = 0;
    std::vector<Rgb> pix;
};

// One Build is shared by a source and everything it includes, so colours, cells and the size set
// inside an include stay in effect afterwards. A font gets a fresh Build through buildSource, so
// it starts with an empty palette and its own canvas.
struct Build {
    Picture* pic = nullptr;
    bool sized = false;
    // doColour fills both maps with the same colour. chars serves grid rows and names serves
    // colour arguments in statements.
    std::map<char, Rgb> chars;
    std::map<std::string, Rgb> names;
    int32_t cellW = 0, cellH = 0, cellFirst = 0;
    std::map<std::string, std::unique_ptr<Font>>* fonts = nullptr;  // shared by nested builds
    // Counts nested includes and fonts. doInclude and loadFont both check it against
    // PIC_MAX_DEPTH.
    int32_t depth = 0;
    const Source* src = nullptr;
    // src and line tell fail where to point. doInclude restores them after the included file, and
    // the grid readers move line onto the row being read.
    int32_t line = 0;
};

bool fail(const Build* b, int32_t col, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Formats the message, then prefixes the source name, current line and column. Overlong text is
// cut by vsnprintf and snprintf. It always returns false, so callers can write "return fail(...)".
bool fail(const Build* b, int32_t col, const char* format, ...)
{
    char message[400];
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
    snprintf(picError, sizeof picError, "%s:%d:%d: %s", b->src->name.c_str(), b->line, col, message);
    return false;
}

std::string trimRight(const std::string& s)
{
    size_t end = s.size();
    // Drops trailing blanks, including '\r', so files with CRLF line ends read the same as LF
    // files.
    while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\t' || s[end - 1] == '\r'))
        end--;
    return s.substr(0, end);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits a statement line into tokens. A comment starts at a '#' that begins
// the line or stands alone before a blank ("# tile 41"); "#ff00ff" is a colour.
bool tokenize(const Build* b, const std::string& line, std::vector<Token>* out)
{
    // Tokens are separated by blanks; at least one blank is needed between two unquoted tokens.
    out->clear();
    size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            i++;
            continue;
        }
        char c = line[i];
        int32_t col = int32_t(i) + 1;
        // A '#' starts a comment only when it is the first token, the last character of the line,
        // or followed by a blank. So "fill 0 0 4 4 red # edge" stops at '#', while "fill 0 0 4 4
        // #ff0000" keeps the colour.
        if (c == '#' && (out->empty() || i + 1 >= line.size() || isBlank(line[i + 1])))
            break;
        if (c == '"' || c == '\'') {
            // A quote is closed only by the same kind of quote and has no escapes. So "'" can hold
            // an apostrophe, and quoted text may hold blanks and '#'.
            size_t end = line.find(c, i + 1);
            if (end == std::string::npos)
                return fail(b, col, "unterminated %c quote", c);
            out->push_back({line.substr(i + 1, end - i - 1), col, true});
            i = end + 1;
            continue;
        }
        size_t end = i;
        // An unquoted token runs to the next blank, so a quote character in its middle is part of
        // it.
        while (end < line.size() && !isBlank(line[end]))
            end++;
        out->push_back({line.substr(i, end - i), col, false});
        i = end;
    }
    return true;
}

bool readLines(const std::string& path, std::vector<std::string>* lines)
{
    // Binary mode keeps '\r' in the lines; trimRight and isBlank then treat it as a blank.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line))
        lines->push_back(line);
    // getline fails at the end of the file without setting badbit, so only a real read error
    // counts. A last line with no newline is still kept.
    return !in.bad();
}

// Gives the folder part of a path: "pics/a.txt" gives "pics", "a.txt" gives "." and "/a.txt" gives
// "/".
std::string dirOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Paths starting with '/' are kept as they are. Any other path is taken relative to the including
// file's folder.
std::string resolve(const std::string& dir, const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    return dir + "/" + path;
}

bool parseInt(const Build* b, const Token& t, int32_t* out)
{
    const char* s = t.text.c_str();
    char* end = nullptr;
    long v = strtol(s, &end, 10);
    // The whole unquoted token must be a decimal number. The ±1,000,000 bound keeps sums of two
    // such values, such as x + w, well inside int32.
    if (t.quoted || end == s || *end != '\0' || v < -1000000 || v > 1000000)
        return fail(b, t.col, "expected a number, found \"%s\"", s);
    *out = int32_t(v);
    return true;
}

bool parseHexColour(const std::string& s, Rgb* out)
{
    // Requires exactly '#' and six hex digits, checked before strtoul because strtoul would also
    // accept a sign, blanks or "0x". For example, "#ff8000" gives 255, 128, 0.
    if (s.size() != 7 || s[0] != '#')
        return false;
    for (size_t i = 1; i < 7; i++) {
        if (!isxdigit(static_cast<unsigned char>(s[i])))
            return false;
    }
    unsigned long v = strtoul(s.c_str() + 1, nullptr, 16);
    *out = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    return true;
}

bool parseColour(const Build* b, const Token& t, Rgb* out)
{
    // An unquoted #rrggbb is read directly; anything else must be a name from a colour line.
    // doColour forbids names that begin with '#', so the two forms never clash.
    if (!t.quoted && parseHexColour(t.text, out))
        return true;
    auto it = b->names.find(t.text);
    if (it == b->names.end())
        return fail(b, t.col, "unknown colour \"%s\" (name it in a colour line, or write #rrggbb)", t.text.c_str());
    *out = it->second;
    return true;
}

// Checks that the statement has between `least` and `most` tokens after its keyword.
bool arity(const Build* b, const std::vector<Token>& t, size_t least, size_t most, const char* form)
{
    // t.size() - 1 counts the tokens after the keyword; t is never empty here because runSource
    // skips empty lines. When there are too many tokens the column is that of the first extra one,
    // so "size 4 4 9" points at the 9; otherwise it points at the keyword.
    if (t.size() - 1 < least || t.size() - 1 > most) {
        int32_t col = t.size() - 1 > most ? t[most + 1].col : t[0].col;
        return fail(b, col, "%s needs: %s", t[0].text.c_str(), form);
    }
    return true;
}

bool needSize(const Build* b, const Token& t)
{
    if (!b->sized)
        return fail(b, t.col, "\"size W H\" must come before %s", t.text.c_str());
    return true;
}

struct Rect {
    int32_t x, y, w, h;
};

// Reads X Y W H from tokens k..k+3 and checks the area lies on the canvas
// (unless `mayOverhang`: a shape may be cut by the canvas edges).
bool parseRect(const Build* b, const std::vector<Token>& t, size_t k, Rect* r, bool mayOverhang = false)
{
    if (!parseInt(b, t[k], &r->x) || !parseInt(b, t[k + 1], &r->y) || !parseInt(b, t[k + 2], &r->w) ||
        !parseInt(b, t[k + 3], &r->h))
        return false;
    if (r->w < 1 || r->h < 1)
        return fail(b, t[k + 2].col, "width and height must be at least 1");
    // A shape that may overhang is only bounded in size; the caller clips it to the canvas pixel
    // by pixel.
    if (mayOverhang) {
        if (r->w > 4 * PIC_MAX_SIZE || r->h > 4 * PIC_MAX_SIZE)
            return fail(b, t[k + 2].col, "a shape may be at most %d pixels each way", 4 * PIC_MAX_SIZE);
        return true;
    }
    // Without overhang the area must lie wholly on the canvas, because the callers write every
    // pixel of it with no clipping.
    if (r->x < 0 || r->y < 0 || r->x + r->w > b->pic->width || r->y + r->h > b->pic->height)
        return fail(b, t[k].col, "area %d,%d %dx%d is not inside the %dx%d canvas", r->x, r->y, r->w, r->h,
                    b->pic->width, b->pic->height);
    return true;
}

Rgb getPixel(const Picture* p, int32_t x, int32_t y)
{
    // The pixels are three bytes each, row after row. There is no range check, so x and y must
    // already be on the picture.
    const uint8_t* q = &p->rgb[(size_t(y) * size_t(p->width) + size_t(x)) * 3];
    return {q[0], q[1], q[2]};
}

void setPixel(Picture* p, int32_t x, int32_t y, Rgb c)
{
    uint8_t* q = &p->rgb[(size_t(y) * size_t(p->width) + size_t(x)) * 3];
    q[0] = c.r;
    q[1] = c.g;
    q[2] = c.b;
}

// Optional "over COLOUR" at the end of a painting statement: only pixels that
// currently have that colour are painted. Removes the two tokens when found.
bool takeMask(const Build* b, std::vector<Token>* t, bool* masked, Rgb* mask)
{
    *masked = false;
    // "over" must be the second-to-last token and unquoted. Both tokens are removed before arity
    // runs, so "fill 0 0 8 8 red over blue" is checked as a six-token fill.
    if (t->size() >= 3 && !(*t)[t->size() - 2].quoted && (*t)[t->size() - 2].text == "over") {
        if (!parseColour(b, t->back(), mask))
            return false;
        *masked = true;
        t->resize(t->size() - 2);
    }
    return true;
}

void paint(Picture* p, int32_t x, int32_t y, Rgb c, bool masked, Rgb mask)
{
    // With a mask, only pixels that currently have the mask colour change. "over #ff00ff"
    // therefore paints only pixels that are still transparent.
    if (!masked || getPixel(p, x, y) == mask)
        setPixel(p, x, y, c);
}

bool runSource(Build* b, const Source* s);
bool loadFont(Build* b, const Token& t, const Font** font);

// Reads the grid rows that follow line index *at, leaving *at on the last
// row. A row never holds a blank, so the grid ends at an empty line, at a
// statement or comment (which always have one) or at the end of the file.
bool readGrid(Build* b, size_t* at, Grid* g)
{
    const Source* s = b->src;
    const int32_t headerLine = b->line;
    g->w = 0;
    g->h = 0;
    g->pix.clear();
    while (*at + 1 < s->lines.size()) {
        std::string row = trimRight(s->lines[*at + 1]);
        // Trailing blanks are trimmed before the check, so they do not end the grid. A blank
        // inside or before a row does end it, as an indented statement would.
        if (row.empty() || row.find_first_of(" \t") != std::string::npos)
            break;
        (*at)++;
        b->line = int32_t(*at) + 1;
        if (g->h == 0)
            g->w = int32_t(row.size());
        if (int32_t(row.size()) != g->w)
            return fail(b, int32_t(std::min(row.size(), size_t(g->w))) + 1,
                        "grid row is %d characters wide, the first row is %d", int32_t(row.size()), g->w);
        for (size_t i = 0; i < row.size(); i++) {
            auto it = b->chars.find(row[i]);
            if (it == b->chars.end())
                return fail(b, int32_t(i) + 1, "character '%c' is not in the palette", row[i]);
            g->pix.push_back(it->second);
        }
        g->h++;
    }
    // With no rows, line is put back so the message points at the statement that needed them.
    if (g->h == 0) {
        b->line = headerLine;
        return fail(b, 1, "grid rows must follow this line");
    }
    return true;
}

// Draws the grid's opaque pixels with its top-left corner at (x, y); the
// caller has checked that it fits.
void drawGrid(Picture* p, const Grid& g, int32_t x, int32_t y)
{
    // Transparent grid pixels are skipped, so a grid lays only its opaque pixels over what is
    // already drawn.
    for (int32_t j = 0; j < g.h; j++) {
        for (int32_t i = 0; i < g.w; i++) {
            Rgb c = g.pix[size_t(j) * size_t(g.w) + size_t(i)];
            if (!(c == CLEAR))
                setPixel(p, x + i, y + j, c);
        }
    }
}

// The size may be set once per build, including any includes. It makes a fresh canvas filled with
// CLEAR and sets sized, which needSize requires before drawing.
bool doSize(Build* b, const std::vector<Token>& t)
{
    if (!arity(b, t, 2, 2, "size WIDTH HEIGHT"))
        return false;
    if (b->sized)
        return fail(b, t[0].col, "the size is already set");
    int32_t w = 0, h = 0;
    if (!parseInt(b, t[1], &w) || !parseInt(b, t[2], &h))
        return false;
    if (w < 1 || h < 1 || w > PIC_MAX_SIZE || h > PIC_MAX_SIZE)
        return fail(b, t[1].col, "the size must be 1 to %d pixels each way", PIC_MAX_SIZE);
    b->pic->width = w;
    b->pic->height = h;
    b->pic->rgb.assign(size_t(w) * size_t(h) * 3, 0);
    for (int32_t y = 0; y < h; y++) {
        for (int32_t x = 0; x < w; x++)
            setPixel(b->pic, x, y, CLEAR);
    }
    b->sized = true;
    return true;
}

bool doColour(Build* b, const std::vector<Token>& t)
{
    const char* form = "colour CHARACTER NAME #RRGGBB (or R G B)";
    // Four tokens means a hex colour and six means R G B; any other count is refused.
    if (t.size() != 4 && t.size() != 6)
        return fail(b, t[0].col, "%s", form);
    // A grid character must be printable ASCII from 33 to 126. A '#' or a quote has to be written
    // in quotes, or tokenize reads it as a comment or string start.
    if (t[1].text.size() != 1 || isBlank(t[1].text[0]) || static_cast<unsigned char>(t[1].text[0]) < 33 ||
        static_cast<unsigned char>(t[1].text[0]) > 126)
        return fail(b, t[1].col, "the grid character must be one visible character (quote it if it is # or a quote)");
    const std::string& name = t[2].text;
    // A name starting with '#' would be read as hex and "over" would be taken as the mask keyword,
    // so both are refused.
    if (name.empty() || name[0] == '#' || name == "over")
        return fail(b, t[2].col, "\"%s\" cannot name a colour", name.c_str());
    Rgb c;
    if (t.size() == 4) {
        if (!parseHexColour(t[3].text, &c))
            return fail(b, t[3].col, "expected a colour written #rrggbb, found \"%s\"", t[3].text.c_str());
    } else {
        int32_t v[3];
        for (int i = 0; i < 3; i++) {
            if (!parseInt(b, t[size_t(3 + i)], &v[i]))
                return false;
            if (v[i] < 0 || v[i] > 255)
                return fail(b, t[size_t(3 + i)].col, "colour components run from 0 to 255");
        }
        c = {uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2])};
    }
    // Redefining a character or name replaces its colour for later lines only; pixels drawn
    // earlier keep the old colour.
    b->chars[t[1].text[0]] = c;
    b->names[name] = c;
    return true;
}

bool doCells(Build* b, const std::vector<Token>& t)
{
    // Takes three tokens, or five when the fourth is "first".
    if (t.size() != 3 && !(t.size() == 5 && t[3].text == "first"))
        return fail(b, t[0].col, "cells needs: cells WIDTH HEIGHT [first NUMBER]");
    int32_t w = 0, h = 0, first = 0;
    if (!parseInt(b, t[1], &w) || !parseInt(b, t[2], &h) || (t.size() == 5 && !parseInt(b, t[4], &first)))
        return false;
    if (w < 1 || h < 1 || w > PIC_MAX_SIZE || h > PIC_MAX_SIZE)
        return fail(b, t[1].col, "cells must be 1 to %d pixels each way", PIC_MAX_SIZE);
    b->cellW = w;
    b->cellH = h;
    // The number of the top-left cell. After "cells 8 8 first 32", cell 32 is the top-left one,
    // and a quoted 'A' (65) names the 34th cell.
    b->cellFirst = first;
    return true;
}

bool doInclude(Build* b, const std::vector<Token>& t)
{
    if (!arity(b, t, 1, 1, "include FILE"))
        return false;
    // The depth limit also ends a file that includes itself, directly or through others.
    if (b->depth >= PIC_MAX_DEPTH)
        return fail(b, t[1].col, "includes nested more than %d deep", PIC_MAX_DEPTH);
    Source inc;
    // The included file is found relative to the folder of the file that includes it.
    inc.name = resolve(b->src->dir, t[1].text);
    inc.dir = dirOf(inc.name);
    if (!readLines(inc.name, &inc.lines))
        return fail(b, t[1].col, "cannot read %s", inc.name.c_str());
    const Source* outer = b->src;
    int32_t outerLine = b->line;
    b->depth++;
    bool ok = runSource(b, &inc);
    b->depth--;
    // src and line are restored even after a failure, so the statements after the include report
    // their own place. A failure's message was written into picError before this, with the inner
    // file's location.
    b->src = outer;
    b->line = outerLine;
    return ok;
}

bool parseCell(const Build* b, const Token& t, int32_t* x, int32_t* y);

bool doTile(Build* b, const std::vector<Token>& t, size_t* at)
{
    if (!arity(b, t, 1, 1, "tile NUMBER (or tile 'c')") || !needSize(b, t[0]))
        return false;
    // parseCell divides by the cell size, so cells must be set first.
    if (b->cellW == 0)
        return fail(b, t[0].col, "\"cells W H\" must come before tile");
    int32_t x, y;
    if (!parseCell(b, t[1], &x, &y))
        return false;
    Grid g;
    if (!readGrid(b, at, &g))
        return false;
    // The grid must match the cell exactly. On a mismatch the error points at the grid's last row.
    if (g.w != b->cellW || g.h != b->cellH) {
        b->line = int32_t(*at) + 1;
        return fail(b, 1, "tile %s is %dx%d, cells are %dx%d", t[1].text.c_str(), g.w, g.h, b->cellW, b->cellH);
    }
    drawGrid(b->pic, g, x, y);
    return true;
}

bool doAt(Build* b, const std::vector<Token>& t, size_t* at)
{
    int32_t x, y;
    if (!arity(b, t, 2, 2, "at X Y") || !needSize(b, t[0]) || !parseInt(b, t[1], &x) || !parseInt(b, t[2], &y))
        return false;
    int32_t headerLine = b->line;
    Grid g;
    if (!readGrid(b, at, &g))
        return false;
    // Unlike tile, the grid may go anywhere but must fit wholly. An error is reported on the at
    // line, not on a grid row.
    if (x < 0 || y < 0 || x + g.w > b->pic->width || y + g.h > b->pic->height) {
        b->line = headerLine;
        return fail(b, t[1].col, "the %dx%d grid at %d,%d is not inside the %dx%d canvas", g.w, g.h, x, y,
                    b->pic->width, b->pic->height);
    }
    drawGrid(b->pic, g, x, y);
    return true;
}

bool doPattern(Build* b, const std::vector<Token>& t, size_t* at)
{
    Rect r;
    if (!arity(b, t, 4, 4, "pattern X Y W H") || !needSize(b, t[0]) || !parseRect(b, t, 1, &r))
        return false;
    Grid g;
    if (!readGrid(b, at, &g))
        return false;
    for (int32_t j = 0; j < r.h; j++) {
        for (int32_t i = 0; i < r.w; i++) {
            // The grid repeats from the rectangle's top-left. A 2-wide grid over a 5-wide area
            // uses columns 0 1 0 1 0.
            Rgb c = g.pix[size_t(j % g.h) * size_t(g.w) + size_t(i % g.w)];
            if (!(c == CLEAR))
                setPixel(b->pic, r.x + i, r.y + j, c);
        }
    }
    return true;
}

// Takes the tokens by value because takeMask shortens them. Only an ellipse may overhang; fill
// goes through parseRect without overhang.
bool doFill(Build* b, std::vector<Token> t, bool ellipse)
{
    bool masked;
    Rgb mask, c;
    Rect r;
    if (!needSize(b, t[0]) || !takeMask(b, &t, &masked, &mask) ||
        !arity(b, t, 5, 5, ellipse ? "ellipse X Y W H COLOUR [over COLOUR]" : "fill X Y W H COLOUR [over COLOUR]") ||
        !parseRect(b, t, 1, &r, ellipse) || !parseColour(b, t[5], &c))
        return false;
    const int64_t w = r.w, h = r.h;
    // The start and end of both loops clip an overhanging ellipse to the canvas.
    for (int32_t j = std::max(0, -r.y); j < r.h && r.y + j < b->pic->height; j++) {
        for (int32_t i = std::max(0, -r.x); i < r.w && r.x + i < b->pic->width; i++) {
            // Inside the ellipse inscribed in the area, measured at pixel centres.
            int64_t dx = 2 * i + 1 - w, dy = 2 * j + 1 - h;
            // This is (dx/w)² + (dy/h)² ≤ 1 with both sides multiplied by w²h², so no division is
            // needed. The products are of fourth degree, hence int64.
            if (!ellipse || dx * dx * h * h + dy * dy * w * w <= w * w * h * h)
                paint(b->pic, r.x + i, r.y + j, c, masked, mask);
        }
    }
    return true;
}

// Rounded blend from a at num = 0 to b at num = den; mix(0, 255, 1, 2) = (0 + 255 + 1) / 2 = 128.
// den must not be 0, and doGradient guards that case.
uint8_t mix(uint8_t a, uint8_t b, int32_t num, int32_t den)
{
    return uint8_t((int32_t(a) * (den - num) + int32_t(b) * num + den / 2) / den);
}

bool doGradient(Build* b, std::vector<Token> t)
{
    const char* form = "gradient X Y W H FROM TO vertical|horizontal [bands N] [over COLOUR]";
    bool masked;
    Rgb mask, from, to;
    Rect r;
    if (!needSize(b, t[0]) || !takeMask(b, &t, &masked, &mask) || !arity(b, t, 7, 9, form) ||
        !parseRect(b, t, 1, &r) || !parseColour(b, t[5], &from) || !parseColour(b, t[6], &to))
        return false;
    bool vertical = t[7].text == "vertical";
    if (!vertical && t[7].text != "horizontal")
        return fail(b, t[7].col, "expected vertical or horizontal, found \"%s\"", t[7].text.c_str());
    int32_t bands = 0;
    // Eight tokens gives a smooth gradient and ten adds "bands N". Nine tokens is refused.
    if (t.size() == 10) {
        if (t[8].text != "bands")
            return fail(b, t[8].col, "%s", form);
        if (!parseInt(b, t[9], &bands))
            return false;
        if (bands < 2)
            return fail(b, t[9].col, "a gradient needs at least 2 bands");
    } else if (t.size() != 8) {
        return fail(b, t[8].col, "%s", form);
    }
    int32_t length = vertical ? r.h : r.w;
    for (int32_t j = 0; j < r.h; j++) {
        for (int32_t i = 0; i < r.w; i++) {
            int32_t pos = vertical ? j : i;
            int32_t num, den;
            if (bands > 0) {
                // The length is cut into equal bands of flat colour, stepping from FROM to TO.
                // With length 10 and 3 bands, positions 0–3 give 0, 4–6 give 1 and 7–9 give 2, so
                // the middle band is the halfway colour.
                num = int32_t(int64_t(pos) * bands / length);
                den = bands - 1;
                if (num > den)
                    num = den;
            } else {
                num = pos;
                den = length - 1;
            }
            Rgb c = den == 0 ? from : Rgb{mix(from.r, to.r, num, den), mix(from.g, to.g, num, den), mix(from.b, to.b, num, den)};
            paint(b->pic, r.x + i, r.y + j, c, masked, mask);
        }
    }
    return true;
}

bool doNoise(Build* b, std::vector<Token> t)
{
    bool masked;
    Rgb mask;
    Rect r;
    int32_t seed, percent;
    // The arity range allows 1 to 58 colours after SEED and PERCENT.
    if (!needSize(b, t[0]) || !takeMask(b, &t, &masked, &mask) ||
        !arity(b, t, 7, 64, "noise X Y W H SEED PERCENT COLOUR... [over COLOUR]") || !parseRect(b, t, 1, &r) ||
        !parseInt(b, t[5], &seed) || !parseInt(b, t[6], &percent))
        return false;
    if (percent < 0 || percent > 100)
        return fail(b, t[6].col, "the share of pixels is 0 to 100 percent");
    std::vector<Rgb> colours;
    for (size_t k = 7; k < t.size(); k++) {
        Rgb c;
        if (!parseColour(b, t[k], &c))
            return false;
        colours.push_back(c);
    }
    // xorshift32: the same seed gives the same pixels on every machine.
    uint32_t state = uint32_t(seed) * 2654435761u + 0x9E3779B9u;
    if (state == 0)
        state = 1;
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int32_t j = 0; j < r.h; j++) {
        for (int32_t i = 0; i < r.w; i++) {
            // One number is drawn for every pixel in row order, even those left unpainted. So with
            // a given seed and area size, the same pixels are painted whatever the percent.
            uint32_t roll = next();
            // Bits 8 and up decide whether the pixel is painted, with about a PERCENT chance. Bits
            // 20 and up pick the colour, so the two choices use different bits of one draw.
            if (int32_t((roll >> 8) % 100) < percent)
                paint(b->pic, r.x + i, r.y + j, colours[(roll >> 20) % colours.size()], masked, mask);
        }
    }
    return true;
}

// Reads a cell named by number or quoted character and gives its top-left
// corner; the cell must be on the canvas.
bool parseCell(const Build* b, const Token& t, int32_t* x, int32_t* y)
{
    int32_t n = 0;
    if (t.quoted) {
        if (t.text.size() != 1)
            return fail(b, t.col, "a quoted cell is one character");
        n = static_cast<unsigned char>(t.text[0]);
    } else if (!parseInt(b, t, &n)) {
        return false;
    }
    int32_t perRow = b->pic->width / b->cellW;
    int32_t total = perRow * (b->pic->height / b->cellH);
    int32_t index = n - b->cellFirst;
    if (index < 0 || index >= total)
        return fail(b, t.col, "cell %d is not on the canvas (cells %d to %d)", n, b->cellFirst,
                    b->cellFirst + total - 1);
    *x = (index % perRow) * b->cellW;
    *y = (index / perRow) * b->cellH;
    return true;
}

// copy tile N to M, mirror tile N to M: one cell copied whole into another,
// the mirror turned left to right (the same sprite facing the other way).
bool doCopyTile(Build* b, const std::vector<Token>& t, bool mirrored)
{
    const char* form = mirrored ? "mirror tile FROM to TO" : "copy tile FROM to TO";
    if (!arity(b, t, 4, 4, form) || !needSize(b, t[0]))
        return false;
    if (t[3].text != "to")
        return fail(b, t[3].col, "%s", form);
    if (b->cellW == 0)
        return fail(b, t[0].col, "\"cells W H\" must come before %s tile", t[0].text.c_str());
    int32_t sx, sy, dx, dy;
    if (!parseCell(b, t[2], &sx, &sy) || !parseCell(b, t[4], &dx, &dy))
        return false;
    // The source cell is read into a buffer first, so a mirror onto the same cell flips it in
    // place. Every pixel is copied, transparent ones included, so the target cell is replaced
    // whole.
    std::vector<Rgb> cell;
    for (int32_t j = 0; j < b->cellH; j++) {
        for (int32_t i = 0; i < b->cellW; i++)
            cell.push_back(getPixel(b->pic, sx + i, sy + j));
    }
    for (int32_t j = 0; j < b->cellH; j++) {
        for (int32_t i = 0; i < b->cellW; i++) {
            int32_t from = mirrored ? b->cellW - 1 - i : i;
            setPixel(b->pic, dx + i, dy + j, cell[size_t(j) * size_t(b->cellW) + size_t(from)]);
        }
    }
    return true;
}

bool doCopy(Build* b, const std::vector<Token>& t)
{
    Rect r;
    int32_t x, y;
    if (!arity(b, t, 7, 7, "copy X Y W H to X Y") || !needSize(b, t[0]))
        return false;
    if (t[5].text != "to")
        return fail(b, t[5].col, "copy needs: copy X Y W H to X Y");
    if (!parseRect(b, t, 1, &r) || !parseInt(b, t[6], &x) || !parseInt(b, t[7], &y))
        return false;
    if (x < 0 || y < 0 || x + r.w > b->pic->width || y + r.h > b->pic->height)
        return fail(b, t[6].col, "the copy at %d,%d does not fit on the canvas", x, y);
    // Buffering the area makes overlapping copies come out as the source looked before the copy.
    std::vector<Rgb> area;
    for (int32_t j = 0; j < r.h; j++) {
        for (int32_t i = 0; i < r.w; i++)
            area.push_back(getPixel(b->pic, r.x + i, r.y + j));
    }
    for (int32_t j = 0; j < r.h; j++) {
        for (int32_t i = 0; i < r.w; i++)
            setPixel(b->pic, x + i, y + j, area[size_t(j) * size_t(r.w) + size_t(i)]);
    }
    return true;
}

// Mirrors an area in place, left to right or top to bottom (sprites facing
// the other way).
bool doFlip(Build* b, const std::vector<Token>& t)
{
    Rect r;
    if (!arity(b, t, 5, 5, "flip X Y W H horizontal|vertical") || !needSize(b, t[0]) || !parseRect(b, t, 1, &r))
        return false;
    bool horizontal = t[5].text == "horizontal";
    if (!horizontal && t[5].text != "vertical")
        return fail(b, t[5].col, "expected horizontal or vertical, found \"%s\"", t[5].text.c_str());
    // Each pair is swapped once by covering half the area. With an odd width or height, the middle
    // column or row stays as it is.
    for (int32_t j = 0; j < (horizontal ? r.h : r.h / 2); j++) {
        for (int32_t i = 0; i < (horizontal ? r.w / 2 : r.w); i++) {
            int32_t x2 = horizontal ? r.w - 1 - i : i, y2 = horizontal ? j : r.h - 1 - j;
            Rgb a = getPixel(b->pic, r.x + i, r.y + j);
            setPixel(b->pic, r.x + i, r.y + j, getPixel(b->pic, r.x + x2, r.y + y2));
            setPixel(b->pic, r.x + x2, r.y + y2, a);
        }
    }
    return true;
}

// outline: transparent pixels touching (8 ways) an opaque one take the colour.
// shadow: each opaque pixel casts the colour onto the transparent pixel DX, DY
// away. Both look only inside the area, so neighbouring cells do not bleed.
bool doEdge(Build* b, const std::vector<Token>& t, bool shadow)
{
    Rect r;
    Rgb c;
    int32_t dx = 0, dy = 0;
    if (shadow) {
        if (!arity(b, t, 7, 7, "shadow X Y W H COLOUR DX DY") || !needSize(b, t[0]) || !parseRect(b, t, 1, &r) ||
            !parseColour(b, t[5], &c) || !parseInt(b, t[6], &dx) || !parseInt(b, t[7], &dy))
            return false;
    } else if (!arity(b, t, 5, 5, "outline X Y W H COLOUR") || !needSize(b, t[0]) || !parseRect(b, t, 1, &r) ||
               !parseColour(b, t[5], &c)) {
        return false;
    }
    // The snapshot is taken before painting, so pixels coloured by this pass do not count as
    // opaque and the outline grows only one pixel.
    std::vector<uint8_t> solid(size_t(r.w) * size_t(r.h));
    for (int32_t j = 0; j < r.h; j++) {
        for (int32_t i = 0; i < r.w; i++)
            solid[size_t(j) * size_t(r.w) + size_t(i)] = !(getPixel(b->pic, r.x + i, r.y + j) == CLEAR);
    }
    auto isSolid = [&](int32_t i, int32_t j) {
        return i >= 0 && j >= 0 && i < r.w && j < r.h && solid[size_t(j) * size_t(r.w) + size_t(i)];
    };
    for (int32_t j = 0; j < r.h; j++) {
        for (int32_t i = 0; i < r.w; i++) {
            if (isSolid(i, j))
                continue;
            bool hit = false;
            if (shadow) {
                // The pixel takes the colour when the pixel DX, DY behind it is opaque. With DX =
                // 1 and DY = 1, each opaque pixel casts onto the pixel below and to its right, but
                // only where that pixel is transparent.
                hit = isSolid(i - dx, j - dy);
            } else {
                for (int32_t v = -1; v <= 1 && !hit; v++) {
                    for (int32_t u = -1; u <= 1 && !hit; u++)
                        hit = isSolid(i + u, j + v);
                }
            }
            if (hit)
                setPixel(b->pic, r.x + i, r.y + j, c);
        }
    }
    return true;
}

// Draws `text` with the font's glyph cells at (x, y), each glyph pixel scaled
// to a square of `scale`, in colour *c or, when c is null, in the glyph's own
// colours; returns false with a message naming `at`.
bool drawText(Build* b, const Font* f, const Token& at, const std::string& text, int32_t x, int32_t y, const Rgb* c,
              int32_t scale, int32_t clipW, int32_t clipH)
{
    // The glyph for a character is cell (code - first) of the font sheet, counted as in parseCell.
    int32_t perRow = f->pic.width / f->cellW;
    int32_t glyphs = perRow * (f->pic.height / f->cellH);
    for (size_t k = 0; k < text.size(); k++) {
        int32_t index = static_cast<unsigned char>(text[k]) - f->first;
        if (index < 0 || index >= glyphs)
            return fail(b, at.col, "the font has no glyph for '%c'", text[k]);
        int32_t gx = (index % perRow) * f->cellW, gy = (index / perRow) * f->cellH;
        for (int32_t j = 0; j < f->cellH * scale && j < clipH; j++) {
            for (int32_t i = 0; i < f->cellW * scale; i++) {
                // px counts from the start of the text, so the clip applies to the whole string.
                // With 4-pixel cells at scale 2, the third character starts at px 16.
                int32_t px = int32_t(k) * f->cellW * scale + i;
                if (px >= clipW)
                    break;
                // Dividing by scale makes each glyph pixel a scale × scale square.
                Rgb g = getPixel(&f->pic, gx + i / scale, gy + j / scale);
                if (!(g == CLEAR))
                    setPixel(b->pic, x + px, y + j, c ? *c : g);
            }
        }
    }
    return true;
}

bool doText(Build* b, const std::vector<Token>& t)
{
    const char* form = "text FONT X Y COLOUR|own \"TEXT\" [scale N]";
    const Font* f;
    int32_t x = 0, y = 0, scale = 1;
    Rgb c;
    if (!needSize(b, t[0]) || !arity(b, t, 5, 7, form))
        return false;
    // Takes six tokens, or eight with "scale N"; seven is refused.
    if (t.size() == 8 && t[6].text != "scale")
        return fail(b, t[6].col, "%s", form);
    if (t.size() == 7)
        return fail(b, t[6].col, "%s", form);
    // An unquoted "own" keeps the glyph's own colours; a quoted "own" is read as a colour name.
    bool own = !t[4].quoted && t[4].text == "own";
    if (!loadFont(b, t[1], &f) || !parseInt(b, t[2], &x) || !parseInt(b, t[3], &y) ||
        (!own && !parseColour(b, t[4], &c)) || (t.size() == 8 && !parseInt(b, t[7], &scale)))
        return false;
    // The scale can be out of range only when it was given, so t[7] exists here.
    if (scale < 1 || scale > 16)
        return fail(b, t[7].col, "the scale runs from 1 to 16");
    int32_t w = int32_t(t[5].text.size()) * f->cellW * scale, h = f->cellH * scale;
    // The whole text must fit on the canvas, and the clip passed below equals its full size.
    if (x < 0 || y < 0 || x + w > b->pic->width || y + h > b->pic->height)
        return fail(b, t[2].col, "the text (%dx%d at %d,%d) is not inside the %dx%d canvas", w, h, x, y,
                    b->pic->width, b->pic->height);
    return drawText(b, f, t[5], t[5].text, x, y, own ? nullptr : &c, scale, w, h);
}

// Writes each cell's number into its top-left corner (placeholder and
// reference sheets), cut off at the cell's edges.
bool doNumbers(Build* b, const std::vector<Token>& t)
{
    const Font* f;
    Rgb c;
    if (!arity(b, t, 2, 2, "numbers FONT COLOUR") || !needSize(b, t[0]))
        return false;
    if (b->cellW == 0)
        return fail(b, t[0].col, "\"cells W H\" must come before numbers");
    if (!loadFont(b, t[1], &f) || !parseColour(b, t[2], &c))
        return false;
    int32_t perRow = b->pic->width / b->cellW;
    int32_t total = perRow * (b->pic->height / b->cellH);
    for (int32_t n = 0; n < total; n++) {
        // Each number starts one pixel inside its cell and is clipped one pixel short of the
        // cell's right and bottom edges, so a number too long for the cell is cut off rather than
        // running into the next.
        int32_t x = (n % perRow) * b->cellW + 1, y = (n / perRow) * b->cellH + 1;
        std::string digits = std::to_string(n + b->cellFirst);
        if (!drawText(b, f, t[1], digits, x, y, &c, 1, b->cellW - 1, b->cellH - 1))
            return false;
    }
    return true;
}

bool runSource(Build* b, const Source* s)
{
    std::vector<Token> t;
    for (size_t at = 0; at < s->lines.size(); at++) {
        // Set before every statement so any error names this source and this line. Grid statements
        // move `at` past their rows, and the loop goes on after them.
        b->src = s;
        b->line = int32_t(at) + 1;
        if (!tokenize(b, s->lines[at], &t))
            return false;
        if (t.empty())
            continue;
        const std::string& k = t[0].text;
        bool ok;
        if (k == "size")
            ok = doSize(b, t);
        else if (k == "colour" || k == "color")
            ok = doColour(b, t);
        else if (k == "cells")
            ok = doCells(b, t);
        else if (k == "include")
            ok = doInclude(b, t);
        else if (k == "tile")
            ok = doTile(b, t, &at);
        else if (k == "at")
            ok = doAt(b, t, &at);
        else if (k == "pattern")
            ok = doPattern(b, t, &at);
        else if (k == "fill")
            ok = doFill(b, t, false);
        else if (k == "ellipse")
            ok = doFill(b, t, true);
        else if (k == "gradient")
            ok = doGradient(b, t);
        else if (k == "noise")
            ok = doNoise(b, t);
        else if (k == "copy" && t.size() > 1 && !t[1].quoted && t[1].text == "tile")
            ok = doCopyTile(b, t, false);
        else if (k == "mirror" && t.size() > 1 && !t[1].quoted && t[1].text == "tile")
            ok = doCopyTile(b, t, true);
        else if (k == "copy")
            ok = doCopy(b, t);
        else if (k == "flip")
            ok = doFlip(b, t);
        else if (k == "outline")
            ok = doEdge(b, t, false);
        else if (k == "shadow")
            ok = doEdge(b, t, true);
        else if (k == "text")
            ok = doText(b, t);
        else if (k == "numbers")
            ok = doNumbers(b, t);
        else
            ok = fail(b, t[0].col, "unknown statement \"%s\"", k.c_str());
        if (!ok)
            return false;
    }
    return true;
}

// Clears the picture and runs the source. The Build is left with the caller so loadFont can read
// its cells line. Returns 0, or -1 with picError set.
int32_t buildSource(const Source* s, Picture* out, std::map<std::string, std::unique_ptr<Font>>* fonts,
                    int32_t depth, Build* result)
{
    Build& b = *result;
    b.pic = out;
    b.fonts = fonts;
    b.depth = depth;
    b.src = s;
    out->width = 0;
    out->height = 0;
    out->rgb.clear();
    if (!runSource(&b, s))
        return -1;
    if (!b.sized) {
        b.src = s;
        b.line = 1;
        fail(&b, 1, "the picture has no \"size W H\" line");
        return -1;
    }
    return 0;
}

// Builds (once per top-level build) the picture source used as a font; its
// "cells" line gives the glyph size and the character of the first cell.
bool loadFont(Build* b, const Token& t, const Font** font)
{
    // The cache is keyed by resolved path and shared by the whole top-level build, so a font named
    // twice is built once.
    std::string path = resolve(b->src->dir, t.text);
    auto it = b->fonts->find(path);
    if (it != b->fonts->end()) {
        // An empty entry means this font is still being built. Reaching it means the font needs
        // itself, directly or through other fonts.
        if (!it->second)
            return fail(b, t.col, "font %s uses itself", path.c_str());
        *font = it->second.get();
        return true;
    }
    if (b->depth >= PIC_MAX_DEPTH)
        return fail(b, t.col, "fonts nested more than %d deep", PIC_MAX_DEPTH);
    Source s;
    s.name = path;
    s.dir = dirOf(path);
    if (!readLines(path, &s.lines))
        return fail(b, t.col, "cannot read font %s", path.c_str());
    (*b->fonts)[path] = nullptr;  // marks the font as being built
    auto f = std::make_unique<Font>();
    Build inner;
    // The font is built as a picture of its own, one level deeper, with a fresh palette.
    if (buildSource(&s, &f->pic, b->fonts, b->depth + 1, &inner) != 0)
        return false;  // picError names the line inside the font
    if (inner.cellW == 0)
        return fail(b, t.col, "font %s has no \"cells W H\" line", path.c_str());
    f->cellW = inner.cellW;
    f->cellH = inner.cellH;
    f->first = inner.cellFirst;
    *font = f.get();
    (*b->fonts)[path] = std::move(f);
    return true;
}

int32_t buildFrom(Source* s, Picture* out)
{
    picError[0] = '\0';
    // A fresh font cache for each top-level build, so font files are read again on each build.
    std::map<std::string, std::unique_ptr<Font>> fonts;
    Build b;
    return buildSource(s, out, &fonts, 0, &b);
}

}  // namespace

int32_t buildPicture(const char* path, Picture* out)
{
    Source s;
    s.name = path;
    s.dir = dirOf(path);
    if (!readLines(path, &s.lines)) {
        snprintf(picError, sizeof picError, "%s: cannot read the file", path);
        return -1;
    }
    return buildFrom(&s, out);
}

// Reads the source from memory. name is used in messages, and dir is the folder that includes and
// fonts are resolved against.
int32_t buildPictureText(const char* name, const char* text, const char* dir, Picture* out)
{
    Source s;
    s.name = name;
    s.dir = dir;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        s.lines.push_back(line);
    return buildFrom(&s, out);
}

int32_t readShades(const char* path, Shades* out)
{
    picError[0] = '\0';
    Source s;
    s.name = path;
    s.dir = dirOf(path);
    if (!readLines(path, &s.lines)) {
        snprintf(picError, sizeof picError, "%s: cannot read the file", path);
        return -1;
    }
    // The empty picture and bare Build exist only so fail can name the file and line. There is no
    // palette, so colours must be written as unquoted #rrggbb.
    Picture none{0, 0, {}};
    Build b;
    b.pic = &none;
    b.src = &s;
    out->count = 0;
    out->mapFrom.clear();
    out->mapTo.clear();
    std::vector<Token> t;
    for (size_t at = 0; at < s.lines.size(); at++) {
        b.line = int32_t(at) + 1;
        if (!tokenize(&b, s.lines[at], &t))
            return -1;
        if (t.empty())
            continue;
        bool shade = t[0].text == "shade";
        if (!shade && t[0].text != "map") {
            fail(&b, t[0].col, "unknown statement \"%s\" (shade or map)", t[0].text.c_str());
            return -1;
        }
        if (!arity(&b, t, 2, 2, shade ? "shade #RRGGBB UPTO" : "map #RRGGBB INDEX"))
            return -1;
        Rgb c;
        int32_t n;
        if (t[1].quoted || !parseHexColour(t[1].text, &c)) {
            fail(&b, t[1].col, "expected a colour written #rrggbb, found \"%s\"", t[1].text.c_str());
            return -1;
        }
        if (!parseInt(&b, t[2], &n))
            return -1;
        int32_t packed = int32_t(c.r) << 16 | int32_t(c.g) << 8 | int32_t(c.b);
        if (shade) {
            if (out->count >= PIC_MAX_SHADES) {
                fail(&b, t[0].col, "at most %d shades", PIC_MAX_SHADES);
                return -1;
            }
            // Bounds must rise strictly. After "shade #000000 63", the next shade's bound must be
            // 64 to 255.
            int32_t least = out->count == 0 ? 0 : out->upTo[out->count - 1] + 1;
            if (n < least || n > 255) {
                fail(&b, t[2].col, "the bound must run from %d to 255, above the shade before", least);
                return -1;
            }
            out->rgb[out->count] = packed;
            out->upTo[out->count] = n;
            out->count++;
        } else {
            if (n < 0 || n >= PIC_MAX_SHADES) {
                fail(&b, t[2].col, "a shade index runs from 0 to %d", PIC_MAX_SHADES - 1);
                return -1;
            }
            out->mapFrom.push_back(packed);
            out->mapTo.push_back(n);
        }
    }
    // Both final checks point at the last line. Ending at 255 ensures every brightness from 0 to
    // 255 falls into some shade.
    b.line = int32_t(s.lines.size());
    if (out->count == 0 || out->upTo[out->count - 1] != 255) {
        fail(&b, 1, "the shades must end with one whose bound is 255");
        return -1;
    }
    // Map indices are checked only after all lines, because map lines may come before the shade
    // lines they name.
    for (size_t k = 0; k < out->mapTo.size(); k++) {
        if (out->mapTo[k] >= out->count) {
            fail(&b, 1, "a map line names shade %d; there are %d", out->mapTo[k], out->count);
            return -1;
        }
    }
    return 0;
}

// Recolours every opaque pixel with one of the shade colours; transparent pixels stay magenta. An
// exact map entry wins, the first match first. Otherwise the pixel's brightness picks the first
// shade whose bound is at least that brightness.
void shadePicture(Picture* pic, const Shades* shades)
{
    for (int32_t y = 0; y < pic->height; y++) {
        for (int32_t x = 0; x < pic->width; x++) {
            Rgb c = getPixel(pic, x, y);
            if (c == CLEAR)
                continue;
            int32_t packed = int32_t(c.r) << 16 | int32_t(c.g) << 8 | int32_t(c.b);
            int32_t shade = -1;
            for (size_t k = 0; k < shades->mapFrom.size() && shade < 0; k++) {
                if (shades->mapFrom[k] == packed)
                    shade = shades->mapTo[k];
            }
            if (shade < 0) {
                // Perceived brightness, weighted as for television (0 to 255).
                int32_t luma = (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
                shade = 0;
                // The loop stops at the last shade, so the index stays below count.
                while (shade < shades->count - 1 && luma > shades->upTo[shade])
                    shade++;
            }
            int32_t v = shades->rgb[shade];
            setPixel(pic, x, y, Rgb{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
        }
    }
}
