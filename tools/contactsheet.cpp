// contactsheet: one picture for reviewing the art at a glance. The tile sheet
// is drawn three times enlarged, every tile with its number, collision class
// and drawing plane, and every other picture follows with its name.
//
//   contactsheet OUT.bmp BLOCKS.bmp FONT.bmp [PICTURE.bmp ...]
#include "gfx/rgbpicture.h"
#include "resources/bmpwriter.h"
#include "resources/tiles.h"
#include "world/collision.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int ZOOM = 3;                       // tiles drawn three times their size
constexpr int GLYPH = 8;                      // the small font's cell
constexpr int CELL_W = TILE_SIZE * ZOOM + 6;       // a tile and its margin
constexpr int CELL_H = TILE_SIZE * ZOOM + 2 * GLYPH + 8;
constexpr int MARGIN = 8;
constexpr int WIDTH = 2 * MARGIN + TILE_SHEET_COLUMNS * CELL_W;

using Rgb = RgbPixel;
constexpr Rgb PAGE = {40, 36, 52};
constexpr Rgb CHECK_DARK = {92, 88, 104};     // clear pixels show as a chequer
constexpr Rgb CHECK_LIGHT = {120, 116, 132};
constexpr Rgb TEXT = {240, 236, 228};
constexpr Rgb SOLID_TEXT = {250, 200, 100};
constexpr Rgb LETHAL_TEXT = {255, 96, 96};
constexpr Rgb LADDER_TEXT = {120, 220, 120};
constexpr Rgb FRONT_TEXT = {120, 200, 255};

struct Picture : RgbPicture {
    std::string name;
};

bool isClear(Rgb c)
{
    return c.r == 255 && c.g == 0 && c.b == 255;
}

// A picture with its file name (without the folder) for its caption.
bool loadPicture(const char* path, Picture* out)
{
    if (!loadRgbPicture(path, out))
        return false;
    std::string name = path;
    size_t slash = name.rfind('/');
    out->name = slash == std::string::npos ? name : name.substr(slash + 1);
    return true;
}

// The page being drawn; it grows downwards as pictures are added.
struct Page {
    int h = 0;
    std::vector<Rgb> px;

    void growTo(int height)
    {
        if (height > h) {
            px.resize(size_t(WIDTH) * size_t(height), PAGE);
            h = height;
        }
    }
    void set(int x, int y, Rgb c)
    {
        if (x >= 0 && x < WIDTH && y >= 0 && y < h)
            px[size_t(y * WIDTH + x)] = c;
    }
};

// Draws a picture (or a part of it) `zoom` times enlarged, clear pixels as a chequer.
void drawPicture(Page* page, const Picture& pic, int sx, int sy, int w, int h, int x0, int y0, int zoom)
{
    for (int y = 0; y < h * zoom; y++) {
        for (int x = 0; x < w * zoom; x++) {
            Rgb c = pic.px[size_t((sy + y / zoom) * pic.w + sx + x / zoom)];
            if (isClear(c))
                c = ((x / 4 + y / 4) & 1) ? CHECK_LIGHT : CHECK_DARK;
            page->set(x0 + x, y0 + y, c);
        }
    }
}

// Writes text with the small font: its light pixels take `colour`, its shadow stays dark.
void drawText(Page* page, const Picture& font, const std::string& text, int x0, int y0, Rgb colour)
{
    const int perRow = font.w / GLYPH;
    for (size_t k = 0; k < text.size(); k++) {
        int index = static_cast<unsigned char>(text[k]) - 32;
        if (index < 0 || index >= perRow * (font.h / GLYPH))
            continue;
        int gx = (index % perRow) * GLYPH, gy = (index / perRow) * GLYPH;
        for (int y = 0; y < GLYPH; y++) {
            for (int x = 0; x < GLYPH; x++) {
                Rgb c = font.px[size_t((gy + y) * font.w + gx + x)];
                if (isClear(c))
                    continue;
                bool light = c.r + c.g + c.b > 3 * 128;
                page->set(x0 + int(k) * GLYPH + x, y0 + y, light ? colour : Rgb{0, 0, 0});
            }
        }
    }
}

void drawTileSheet(Page* page, const Picture& sheet, const Picture& font, int top)
{
    const int rows = sheet.h / TILE_SIZE;
    page->growTo(top + rows * CELL_H);
    for (int k = 0; k < rows * TILE_SHEET_COLUMNS && k < NUM_TILE_CODES; k++) {
        const int x = MARGIN + (k % TILE_SHEET_COLUMNS) * CELL_W, y = top + (k / TILE_SHEET_COLUMNS) * CELL_H;
        drawPicture(page, sheet, (k % TILE_SHEET_COLUMNS) * TILE_SIZE, (k / TILE_SHEET_COLUMNS) * TILE_SIZE, TILE_SIZE, TILE_SIZE, x, y, ZOOM);
        drawText(page, font, std::to_string(k), x, y + TILE_SIZE * ZOOM + 2, TEXT);
        // Above 239 every code counts as solid, whatever the table says.
        const int type = k > 239 ? CLASS_SOLID : block_type[size_t(k)];
        static const char* const classNames[] = {"", "SOLID", "DEADLY", "LADDER"};
        static const Rgb classColours[] = {TEXT, SOLID_TEXT, LETHAL_TEXT, LADDER_TEXT};
        drawText(page, font, classNames[type], x, y + TILE_SIZE * ZOOM + 2 + GLYPH, classColours[type]);
        if (block_plan[size_t(k)])
            drawText(page, font, "F", x + TILE_SIZE * ZOOM - GLYPH, y + TILE_SIZE * ZOOM + 2, FRONT_TEXT);
    }
}

// Lays the other pictures out in rows, small ones doubled, each under its name.
int drawPictures(Page* page, const std::vector<Picture>& pictures, const Picture& font, int top)
{
    int x = MARGIN, y = top, rowH = 0;
    for (const Picture& pic : pictures) {
        const int zoom = pic.w <= 160 && pic.h <= 120 ? 2 : 1;
        const int w = pic.w * zoom, h = pic.h * zoom + GLYPH + 4;
        if (x > MARGIN && x + w > WIDTH - MARGIN) {
            x = MARGIN;
            y += rowH + 12;
            rowH = 0;
        }
        page->growTo(y + h + MARGIN);
        std::string label = pic.name + "  " + std::to_string(pic.w) + "x" + std::to_string(pic.h);
        drawText(page, font, label, x, y, TEXT);
        const int shown = std::min(pic.w, (WIDTH - MARGIN - x) / zoom);
        drawPicture(page, pic, 0, 0, shown, pic.h, x, y + GLYPH + 4, zoom);
        x += std::max(w, int(label.size()) * GLYPH) + 16;
        if (h > rowH)
            rowH = h;
    }
    return y + rowH;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: contactsheet OUT.bmp BLOCKS.bmp FONT.bmp [PICTURE.bmp ...]\n");
        return 2;
    }
    Picture sheet, font;
    if (!loadRgbPicture(argv[2], &sheet) || sheet.w < TILE_SHEET_COLUMNS * TILE_SIZE || sheet.h < TILE_SIZE) {
        std::fprintf(stderr, "%s: error: cannot read the tile sheet\n", argv[2]);
        return 1;
    }
    if (!loadRgbPicture(argv[3], &font) || font.w < 16 * GLYPH || font.h < 6 * GLYPH) {
        std::fprintf(stderr, "%s: error: cannot read the small font\n", argv[3]);
        return 1;
    }
    std::vector<Picture> pictures;
    for (int i = 4; i < argc; i++) {
        Picture p;
        if (!loadPicture(argv[i], &p)) {
            std::fprintf(stderr, "%s: error: cannot read the picture\n", argv[i]);
            return 1;
        }
        pictures.push_back(p);
    }

    Page page;
    page.growTo(MARGIN + 3 * GLYPH);
    drawText(&page, font, "BLOCKS: NUMBER, CLASS (SOLID, DEADLY, LADDER; NONE = PASSABLE), F = DRAWN IN FRONT", MARGIN,
             MARGIN, TEXT);
    int bottom = MARGIN + 3 * GLYPH;
    drawTileSheet(&page, sheet, font, bottom);
    bottom += (sheet.h / TILE_SIZE) * CELL_H + 8;
    if (!pictures.empty())
        bottom = drawPictures(&page, pictures, font, bottom) + MARGIN;
    page.growTo(bottom);

    std::vector<uint8_t> rgb;
    rgb.reserve(page.px.size() * 3);
    for (const Rgb& c : page.px) {
        rgb.push_back(c.r);
        rgb.push_back(c.g);
        rgb.push_back(c.b);
    }
    if (writeBMP24(argv[1], rgb.data(), WIDTH, page.h) != 0) {
        std::fprintf(stderr, "%s: error: cannot write the picture\n", argv[1]);
        return 1;
    }
    return 0;
}
