// Picture sources compile to the pixels they describe, and errors name the
// file, line and column.
#include "datatools/picsource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Plain ints, so pixels read from the byte buffer compare by value; operator!= lets EXPECT_NE take
// pixels.
struct Px {
    int r, g, b;
    bool operator==(const Px& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Px& o) const { return !(*this == o); }
};
// Lets gtest print a mismatched pixel as (r,g,b).
std::ostream& operator<<(std::ostream& os, const Px& p)
{
    return os << "(" << p.r << "," << p.g << "," << p.b << ")";
}

// Matches the palette's "." entry; pixels nothing has drawn on read as this colour.
const Px CLEAR = {255, 0, 255};
const Px RED = {255, 0, 0};
const Px BLUE = {0, 0, 255};
const Px INK = {16, 16, 16};

// Reads one pixel from the row-major RGB buffer, three bytes per pixel, and x and y must lie on
// the canvas. Example: on an 8-wide canvas, (4,3) starts at byte (3*8+4)*3 = 84.
Px at(const Picture& p, int x, int y)
{
    const uint8_t* q = &p.rgb[(size_t(y) * size_t(p.width) + size_t(x)) * 3];
    return {q[0], q[1], q[2]};
}

// Written into each test's directory as palette.pal; the ink key is quoted, while the grids below
// use a bare # for ink pixels.
const char* const PALETTE =
    "# shared palette\n"
    "colour . clear #ff00ff\n"
    "colour R red 255 0 0\n"
    "colour B blue #0000ff\n"
    "colour '#' ink #101010\n";

// Each test gets its own temporary directory holding palette.pal, which sources include relative
// to dirText; pic holds the last build.
class PicSource : public testing::Test {
protected:
    fs::path dir;
    std::string dirText;
    Picture pic;

    void SetUp() override
    {
        // mkdtemp fills in the XXXXXX in place and creates the directory under the current working
        // directory.
        char tmpl[] = "pictest.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = fs::absolute(tmpl);
        dirText = dir.string();
        write("palette.pal", PALETTE);
    }
    // Removes the directory and every file the test wrote into it.
    void TearDown() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the file is complete before any
    // build reads it.
    void write(const char* name, const std::string& text) { std::ofstream(dir / name) << text; }

    // A failing fatal assertion returns only from this helper, so the test goes on and its later
    // checks run against whatever pic then holds.
    void build(const std::string& text)
    {
        ASSERT_EQ(buildPictureText("test.pic", text.c_str(), dirText.c_str(), &pic), 0) << picError;
    }
};

// Cells numbered from 10 on an 8x6 canvas give two columns and two rows, so tile 13 starts at
// (4,3) and its g lands at (7,5).
TEST_F(PicSource, GridsArePlacedByCellAndPosition)
{
    build("size 8 6\n"
          "include palette.pal\n"
          "colour g green #00ff00  # a picture's own entry\n"
          "cells 4 3 first 10\n"
          "tile 13   # the last cell: column 1, row 1\n"
          "RRRR\n"
          "R..R\n"
          "RRRg\n"
          "\n"
          "at 1 1\n"
          "BB\n"
          ".B\n"
          "pattern 4 0 4 3   # a 2x1 grid repeated\n"
          "#.\n");
    EXPECT_EQ(pic.width, 8);
    EXPECT_EQ(pic.height, 6);
    EXPECT_EQ(at(pic, 0, 0), CLEAR);  // the canvas starts transparent
    EXPECT_EQ(at(pic, 4, 3), RED);
    EXPECT_EQ(at(pic, 5, 4), CLEAR);
    EXPECT_EQ(at(pic, 7, 5), Px({0, 255, 0}));
    EXPECT_EQ(at(pic, 1, 1), BLUE);
    EXPECT_EQ(at(pic, 2, 2), BLUE);
    EXPECT_EQ(at(pic, 1, 2), CLEAR);  // a grid's clear pixels leave what is below
    // The pattern's "#." grid repeats every two columns, so even x is ink and odd x is clear.
    for (int x = 4; x < 8; x++)
        EXPECT_EQ(at(pic, x, 1), (x % 2 == 0) ? INK : CLEAR) << x;

    std::string full;
    for (int row = 0; row < 8; row++)
        full += "RRRRRRRR\n";
    // 'B' is character 66, the second cell when numbering starts at 65, so only x 8..15 turn red.
    build("size 24 8\ninclude palette.pal\ncells 8 8 first 65\ntile 'B'\n" + full);
    EXPECT_EQ(at(pic, 0, 0), CLEAR);
    EXPECT_EQ(at(pic, 8, 0), RED);
    EXPECT_EQ(at(pic, 15, 7), RED);
    EXPECT_EQ(at(pic, 16, 0), CLEAR);
}

// Nine by six with 3x3 cells gives cells 0..2 on top and 3..5 below; the copy and mirror run
// before cell 1 is wiped, so cells 3 and 5 keep its drawing.
TEST_F(PicSource, TilesAreCopiedAndMirroredByCell)
{
    // Cell 1 holds a red column at its left edge and a blue pixel at its top right.
    build("size 9 6\n"
          "include palette.pal\n"
          "cells 3 3\n"
          "tile 1\n"
          "R.B\n"
          "R..\n"
          "R..\n"
          "copy tile 1 to 3\n"
          "mirror tile 1 to 5\n"
          "mirror tile 0 to 1   # a clear cell wipes what it lands on\n");
    EXPECT_EQ(at(pic, 3, 0), CLEAR);
    EXPECT_EQ(at(pic, 5, 0), CLEAR);
    EXPECT_EQ(at(pic, 0, 3), RED);  // cell 3 starts the second row
    EXPECT_EQ(at(pic, 2, 3), BLUE);
    EXPECT_EQ(at(pic, 8, 5), RED);  // cell 5, turned left to right
    EXPECT_EQ(at(pic, 6, 3), BLUE);
    EXPECT_EQ(at(pic, 6, 4), CLEAR);

    Picture p;
    // Columns point at the offending word: in "copy tile 0 to 4" the 4 is character 16, and in the
    // mirror line "into" starts at 15; 2x2 cells on a 4x4 canvas number only 0..3.
    const char* const broken[][2] = {
        {"size 4 4\ninclude palette.pal\ncells 2 2\ncopy tile 0 to 4\n", "test.pic:4:16: cell 4 is not on the canvas"},
        {"size 4 4\ninclude palette.pal\ncells 2 2\nmirror tile 0 into 1\n", "test.pic:4:15: mirror tile FROM to TO"},
        {"size 4 4\ninclude palette.pal\nmirror tile 0 to 1\n", "test.pic:3:1: \"cells W H\" must come before"},
    };
    for (const auto& c : broken) {
        EXPECT_NE(buildPictureText("test.pic", c[0], dirText.c_str(), &p), 0) << c[0];
        EXPECT_NE(std::string(picError).find(c[1]), std::string::npos) << picError;
    }
}

TEST_F(PicSource, ShadesRecolourByBrightnessKeepingClear)
{
    // Bounds are upper luminance limits in rising order; map sends an exact colour to a shade by
    // zero-based index, so 3 is #c0c0c0.
    write("lcd.shades",
          "# dark to light\n"
          "shade #000000 63\n"
          "shade #404040 127\n"
          "shade #808080 191\n"
          "shade #c0c0c0 255\n"
          "map #0000ff 3   # blue stands out against the dark\n");
    Shades shades;
    ASSERT_EQ(readShades((dir / "lcd.shades").c_str(), &shades), 0) << picError;
    build("size 6 1\ninclude palette.pal\n"
          "fill 1 0 1 1 #ffffff\nfill 2 0 1 1 #404040\nfill 3 0 1 1 #ff0000\n"
          "fill 4 0 1 1 #0000ff\nfill 5 0 1 1 #000000\n");
    // Pixel 0 is never filled, so it checks that clear pixels keep their colour.
    shadePicture(&pic, &shades);
    EXPECT_EQ(at(pic, 0, 0), CLEAR);
    EXPECT_EQ(at(pic, 1, 0), Px({192, 192, 192}));  // luminance 255
    EXPECT_EQ(at(pic, 2, 0), Px({64, 64, 64}));     // luminance 64, just past the first bound
    EXPECT_EQ(at(pic, 3, 0), Px({64, 64, 64}));     // red: luminance 76
    EXPECT_EQ(at(pic, 4, 0), Px({192, 192, 192}));  // mapped
    EXPECT_EQ(at(pic, 5, 0), Px({0, 0, 0}));

    // The first case fails at column 15, the bound 90 that does not rise past 100; the third shows
    // one shade leaves only shade 0.
    const char* const broken[][2] = {
        {"shade #000000 100\nshade #ffffff 90\n", "bad.shades:2:15: the bound must run from 101"},
        {"shade #000000 100\n", "the shades must end with one whose bound is 255"},
        {"shade #000000 255\nmap #ffffff 1\n", "names shade 1; there are 1"},
        {"shade black 255\n", "bad.shades:1:7: expected a colour"},
        {"tint #000000 255\n", "bad.shades:1:1: unknown statement"},
    };
    for (const auto& c : broken) {
        write("bad.shades", c[0]);
        std::string path = (dir / "bad.shades").string();
        EXPECT_NE(readShades(path.c_str(), &shades), 0) << c[0];
        EXPECT_NE(std::string(picError).find(c[1]), std::string::npos) << picError;
    }
    EXPECT_NE(readShades((dir / "missing.shades").c_str(), &shades), 0);
}

TEST_F(PicSource, GeneratorsPaintTheirAreas)
{
    // The horizontal gradient spreads five pixels from 0 to 255 red, rounding to nearest, so x 1
    // gets 64 and x 2 gets 128; the vertical one splits rows 1..4 into two bands of its end
    // colours.
    build("size 10 12\n"
          "include palette.pal\n"
          "fill 0 0 10 12 blue\n"
          "gradient 0 0 5 1 #000000 #ff0000 horizontal\n"
          "gradient 0 1 4 4 #000000 #0000ff vertical bands 2\n"
          "fill 5 0 5 5 red over blue\n"
          "ellipse 0 6 5 5 ink\n"
          "copy 0 0 2 1 to 8 11\n"
          "ellipse -3 9 6 6 red\n");  // an ellipse may hang over the edges
    EXPECT_EQ(at(pic, 0, 0), Px({0, 0, 0}));
    EXPECT_EQ(at(pic, 2, 0), Px({128, 0, 0}));
    EXPECT_EQ(at(pic, 4, 0), Px({255, 0, 0}));
    EXPECT_EQ(at(pic, 0, 2), Px({0, 0, 0}));  // two bands: black rows, then blue rows
    EXPECT_EQ(at(pic, 0, 3), BLUE);
    EXPECT_EQ(at(pic, 6, 2), RED);
    EXPECT_EQ(at(pic, 4, 3), BLUE);
    EXPECT_EQ(at(pic, 2, 8), INK);  // the ellipse's centre, its corners untouched
    EXPECT_EQ(at(pic, 0, 6), BLUE);
    EXPECT_EQ(at(pic, 4, 10), BLUE);
    EXPECT_EQ(at(pic, 8, 11), Px({0, 0, 0}));
    // Pixel (1,0) of the gradient, 64 red, copied with (0,0) to (8,11).
    EXPECT_EQ(at(pic, 9, 11), Px({64, 0, 0}));
    // The last ellipse's box spans x -3..2 and rows 9..14, clipped to the canvas, so row 11 is red
    // up to x 2 and blue from x 3.
    EXPECT_EQ(at(pic, 0, 11), RED);
    EXPECT_EQ(at(pic, 2, 11), RED);
    EXPECT_EQ(at(pic, 3, 11), BLUE);

    // The outline paints the 3x3 border around the red centre; the shadow casts the blue at (4,0)
    // one pixel right and down, inking (5,1).
    build("size 6 5\n"
          "include palette.pal\n"
          "at 1 1\n"
          "R\n"
          "outline 0 0 3 3 ink\n"
          "at 4 0\n"
          "B\n"
          "shadow 3 0 3 2 ink 1 1\n");
    for (int y = 0; y < 3; y++) {
        for (int x = 0; x < 3; x++)
            EXPECT_EQ(at(pic, x, y), (x == 1 && y == 1) ? RED : INK) << x << "," << y;
    }
    // Inside the shadow area but no drawn pixel lands there, so it stays clear.
    EXPECT_EQ(at(pic, 3, 1), CLEAR);
    EXPECT_EQ(at(pic, 5, 1), INK);
    EXPECT_EQ(at(pic, 1, 3), CLEAR);  // the outline stays inside its area

    // Copying an area onto itself leaves it unchanged; the flip then reverses each row, so RB.
    // becomes .BR and ..# becomes #..
    build("size 3 2\n"
          "include palette.pal\n"
          "at 0 0\n"
          "RB.\n"
          "..#\n"
          "copy 0 0 3 2 to 0 0\n"
          "flip 0 0 3 2 horizontal\n");
    EXPECT_EQ(at(pic, 2, 0), RED);
    EXPECT_EQ(at(pic, 1, 0), BLUE);
    EXPECT_EQ(at(pic, 0, 1), INK);
    build("size 1 3\ninclude palette.pal\nat 0 0\nR\nB\n#\nflip 0 0 1 3 vertical\n");
    EXPECT_EQ(at(pic, 0, 0), INK);
    EXPECT_EQ(at(pic, 0, 1), BLUE);
    EXPECT_EQ(at(pic, 0, 2), RED);
}

TEST_F(PicSource, NoiseRepeatsWithItsSeed)
{
    // Each call rebuilds a 64x64 picture into pic and returns a copy of its pixels, so later calls
    // leave a as it was.
    auto noise = [&](int seed, int percent) {
        build("size 64 64\ninclude palette.pal\nnoise 0 0 64 64 " + std::to_string(seed) + " " +
              std::to_string(percent) + " red blue\n");
        return pic.rgb;
    };
    auto a = noise(7, 30);
    EXPECT_EQ(noise(7, 30), a);
    EXPECT_NE(noise(8, 30), a);
    int reds = 0, blues = 0, clear = 0;
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) {
            Px p = {a[size_t(y * 64 + x) * 3], a[size_t(y * 64 + x) * 3 + 1], a[size_t(y * 64 + x) * 3 + 2]};
            reds += p == RED;
            blues += p == BLUE;
            clear += p == CLEAR;
        }
    }
    // 30 percent of 4096 pixels is 1228; the margin of 150 allows for the random draw, with red
    // and blue taking about equal shares.
    EXPECT_NEAR(reds + blues, 4096 * 30 / 100, 150);
    EXPECT_NEAR(reds, blues, 150);
    EXPECT_EQ(reds + blues + clear, 4096);
    auto none = noise(1, 0);
    auto all = noise(1, 100);
    for (size_t i = 0; i < none.size(); i += 3) {
        EXPECT_EQ(Px({none[i], none[i + 1], none[i + 2]}), CLEAR);
        EXPECT_NE(Px({all[i], all[i + 1], all[i + 2]}), CLEAR);
    }
}

TEST_F(PicSource, TextDrawsGlyphsOfAFontSource)
{
    // The font is itself a picture source: two 3x3 cells numbered from 48, so '0' is cell 0 and
    // '1' is cell 1.
    write("mini.font",
          "size 6 3\ninclude palette.pal\ncells 3 3 first 48\n"
          "tile '0'\n###\n#.#\n###\n\n"
          "tile '1'\n.#.\n.#.\n.#.\n");
    build("size 14 6\ninclude palette.pal\n"
          "text mini.font 0 0 red \"10\"\n"
          "text mini.font 6 0 blue '1' scale 2\n"
          "text mini.font 11 3 own '0'\n");
    // Glyphs advance by the 3-pixel cell width: "10" puts the 1 at x 0..2, inked at x 1, and the 0
    // at x 3..5 with its hole at (4,1).
    EXPECT_EQ(at(pic, 1, 0), RED);
    EXPECT_EQ(at(pic, 0, 0), CLEAR);
    EXPECT_EQ(at(pic, 4, 1), CLEAR);
    EXPECT_EQ(at(pic, 5, 1), RED);
    // Scale 2 makes the 1 six pixels tall from x 6, its stroke covering x 8 and 9 down to row 5.
    EXPECT_EQ(at(pic, 8, 5), BLUE);
    EXPECT_EQ(at(pic, 9, 5), BLUE);
    EXPECT_EQ(at(pic, 7, 5), CLEAR);
    EXPECT_EQ(at(pic, 11, 3), INK);  // the font's own colour
    EXPECT_EQ(at(pic, 12, 4), CLEAR);

    // Each cell's number, cut off at the cell's edge: "10" shows only its 1.
    build("size 8 3\ninclude palette.pal\ncells 4 3 first 10\nnumbers mini.font ink\n");
    // The checks put cell 10's 1 at column 2 and cell 11's at column 6; (4,1) staying clear shows
    // the 0 of "10" is cut at the cell edge rather than spilling into cell 11.
    EXPECT_EQ(at(pic, 2, 1), INK);
    EXPECT_EQ(at(pic, 4, 1), CLEAR);
    EXPECT_EQ(at(pic, 6, 1), INK);
    EXPECT_EQ(at(pic, 6, 2), INK);
}

TEST_F(PicSource, ErrorsNameFileLineAndColumn)
{
    // Its colour has five hex digits, reported at column 18 of broken.pal.
    write("broken.pal", "colour x nothing #12345\n");
    struct Case {
        const char* text;
        const char* where;
        const char* says;
    };
    // Both fields are matched as substrings, so an empty where accepts any location; an oversized
    // tile is reported at its last grid row.
    const Case cases[] = {
        {"include palette.pal\n", "test.pic:1:1:", "no \"size W H\""},
        {"fill 0 0 1 1 red\n", "test.pic:1:1:", "size W H\" must come before"},
        {"size 4 4\n  frobnicate 1\n", "test.pic:2:3:", "unknown statement"},
        {"size 0 4\n", "test.pic:1:6:", "1 to 4096"},
        {"size 4 4\nsize 4 4\n", "test.pic:2:1:", "already set"},
        {"size 4 4\ninclude palette.pal\nat 0 0\nRR\nR\n", "test.pic:5:2:", "first row is 2"},
        {"size 4 4\ninclude palette.pal\nat 0 0\nRRR\nRzR\n", "test.pic:5:2:", "'z' is not in the palette"},
        {"size 4 4\ninclude palette.pal\nat 0 0\nRR\nR R\n", "test.pic:5:1:", "unknown statement \"R\""},
        {"size 4 4\ninclude palette.pal\nat 3 0\nRR\n", "test.pic:3:4:", "not inside"},
        {"size 4 4\ninclude palette.pal\nat 0 0\n\nRR\n", "test.pic:3:1:", "grid rows must follow"},
        {"size 4 4\ninclude palette.pal\ncells 2 2\ntile 4\nRR\nRR\n", "test.pic:4:6:", "not on the canvas"},
        {"size 4 4\ninclude palette.pal\ncells 2 2\ntile 0\nRRR\nRRR\n", "test.pic:6:1:", "tile 0 is 3x2"},
        {"size 4 4\ninclude palette.pal\ntile 0\n", "test.pic:3:1:", "cells W H\" must come before tile"},
        {"size 4 4\nfill 0 0 5 1 #000000\n", "test.pic:2:6:", "not inside the 4x4 canvas"},
        {"size 4 4\nfill 0 0 1 1 mauve\n", "test.pic:2:14:", "unknown colour \"mauve\""},
        {"size 4 4\nfill 0 0 x 1 #000000\n", "test.pic:2:10:", "expected a number"},
        {"size 4 4\nfill 0 0 1 1\n", "test.pic:2:1:", "fill X Y W H COLOUR"},
        {"size 4 4\ngradient 0 0 4 4 #000000 #ffffff sideways\n", "test.pic:2:34:", "vertical or horizontal"},
        {"size 4 4\nnoise 0 0 4 4 1 101 #000000\n", "test.pic:2:17:", "0 to 100"},
        {"size 4 4\ntext \"unterminated\n", "test.pic:2:6:", "unterminated"},
        {"size 4 4\ninclude missing.pal\n", "test.pic:2:9:", "cannot read"},
        {"size 4 4\ninclude broken.pal\n", "broken.pal:1:18:", "#rrggbb"},
        {"size 4 4\ninclude test.pic\n", "", "nested more than 8"},
        {"size 4 4\ncolour ## x #000000\n", "test.pic:2:8:", "one visible character"},
        {"size 4 4\ntext palette.pal 0 0 #000000 \"A\"\n", "", "no \"size W H\""},
    };
    // test.pic on disk includes itself, so the case that includes it recurses until the nesting
    // limit of 8 stops it.
    write("test.pic", "include test.pic\n");
    for (const Case& c : cases) {
        Picture p;
        EXPECT_NE(buildPictureText("test.pic", c.text, dirText.c_str(), &p), 0) << c.text;
        std::string message = picError;
        EXPECT_NE(message.find(c.where), std::string::npos) << c.text << "\n -> " << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.text << "\n -> " << message;
    }
}

}  // namespace
