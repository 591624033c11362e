// Tracker scores: what a small score becomes, what each phrase token puts in
// its row, the line a fault names, and a module that passes the game's check.
#include "datatools/modsource.h"
#include "resources/modfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A cell as a score means it: a ProTracker note rather than a period.
struct Note {
    // Sample number, counted from 1; 0 leaves the cell's sample empty.
    int sample;
    int note;  // -1 for none
    // The effect nibble and its parameter byte; effect 0 with parameter 0 means no effect,
    // although !037 writes effect 0 with a parameter.
    int effect, param;
};

// Prints the effect and parameter in hex, then switches the stream back to decimal so that later
// output is unchanged.
std::ostream& operator<<(std::ostream& os, const Note& n)
{
    return os << "{sample " << n.sample << ", note " << n.note << ", " << std::hex << n.effect << ":"
              << n.param << std::dec << "}";
}

// A note of -1 must leave the period at 0, and any other note must give exactly modPeriod's
// period, so both the scale and any transposition are checked.
void expectCell(const ModCell& cell, const Note& want, const std::string& where)
{
    EXPECT_EQ(cell.sample, want.sample) << where << " wants " << want;
    EXPECT_EQ(cell.period, want.note < 0 ? 0 : modPeriod(want.note)) << where << " wants " << want;
    EXPECT_EQ(cell.effect, want.effect) << where << " wants " << want;
    EXPECT_EQ(cell.param, want.param) << where << " wants " << want;
}

// Patterns keep their cells row by row, with MOD_CHANNELS cells to a row.
const ModCell& cellAt(const ModSong& song, int pattern, int row, int channel)
{
    return song.patterns[size_t(pattern)][size_t(row * MOD_CHANNELS + channel)];
}

// lead loops a 32-byte cycle at volume 40, and kick answers to the token k. tune has four rows and
// beat three, and each repeats over its pattern. Pattern a has 8 rows and b the default length,
// and the order expands to a b b a.
const char* const TINY =
    "# a tiny tune\n"
    "title tiny\n"
    "speed 4\n"
    "tempo 140\n"
    "instrument lead square cycle=32 volume=40\n"
    "instrument kick drum as=k length=0.01\n"
    "phrase tune inst=lead\n"
    "    C4 . E4v32 -\n"
    "phrase beat\n"
    "    k . k!C20\n"
    "pattern a rows=8 tune beat - -\n"
    "pattern b tune - - -\n"
    "order a b*2 a\n";

// Checks what TINY becomes: its title, its order, its two samples and every row of pattern a in
// its first three channels.
TEST(ModSource, TinyScoreBecomesItsRowsSamplesAndOrder)
{
    ModSong song;
    std::string error;
    ASSERT_TRUE(parseScore(TINY, "tiny.score", &song, &error)) << error;
    EXPECT_STREQ(song.title, "tiny");
    EXPECT_EQ(song.orders, (std::vector<int32_t>{0, 1, 1, 0}));
    ASSERT_EQ(song.patterns.size(), 2u);

    EXPECT_STREQ(song.samples[0].name, "lead");
    EXPECT_EQ(song.samples[0].volume, 40);
    EXPECT_EQ(song.samples[0].loopLength, 32);  // a sustained tone loops its last cycle
    EXPECT_EQ(song.samples[0].loopStart + 32, int32_t(song.samples[0].data.size()));
    EXPECT_STREQ(song.samples[1].name, "kick");
    // A drum given no volume gets 48.
    EXPECT_EQ(song.samples[1].volume, 48);
    EXPECT_EQ(song.samples[1].loopLength, 0);
    EXPECT_EQ(song.samples[1].data.size(), 166u);  // 0.01 s at twice C-2's rate, even
    // Only two instruments are defined, so the third sample stays empty.
    EXPECT_TRUE(song.samples[2].data.empty());

    // Phrases repeat to fill the pattern; speed and tempo take the first free
    // effect columns of the first row played; the break takes the last row's.
    const Note tune[] = {{1, 12, 0xF, 4}, {0, -1, 0, 0}, {1, 16, 0xC, 32}, {0, -1, 0xC, 0},
                         {1, 12, 0, 0}, {0, -1, 0, 0}, {1, 16, 0xC, 32}, {0, -1, 0xC, 0}};
    // In tune, row 0 carries the speed (F 4), E4v32 becomes volume C 32 and '-' becomes volume C
    // 0, and the phrase's second pass has no speed. In beat, the tempo F 140 goes to channel 1
    // because channel 0's column holds the speed, k!C20 becomes C 0x20, and row 7's break lands in
    // channel 1 because channel 0 there holds C 0.
    const Note beat[] = {{2, 24, 0xF, 140}, {0, -1, 0, 0}, {2, 24, 0xC, 0x20}, {2, 24, 0, 0},
                         {0, -1, 0, 0}, {2, 24, 0xC, 0x20}, {2, 24, 0, 0}, {0, -1, 0xD, 0}};
    for (int row = 0; row < 8; row++) {
        expectCell(cellAt(song, 0, row, 0), tune[row], "a, row " + std::to_string(row) + ", tune");
        expectCell(cellAt(song, 0, row, 1), beat[row], "a, row " + std::to_string(row) + ", beat");
        expectCell(cellAt(song, 0, row, 2), {0, -1, 0, 0}, "a, row " + std::to_string(row) + ", channel 3");
    }
    // Rows past rows=8 stay empty, because the break ends the pattern at row 7.
    expectCell(cellAt(song, 0, 8, 0), {0, -1, 0, 0}, "a, past its rows");
    // b plays after a, so its first row has no speed or tempo.
    expectCell(cellAt(song, 1, 0, 0), {1, 12, 0, 0}, "b, row 0");
    // 64 rows of the four-row phrase end on '-', which is its volume C 0.
    expectCell(cellAt(song, 1, 63, 0), {0, -1, 0xC, 0}, "b, row 63");
}

// One phrase on the first channel of a pattern, with a lead (cycle 32), a
// bass an octave lower (cycle 64) and a kick drum to play.
TEST(ModSource, PhraseTokensFillTheirRows)
{
    // lead, bass and kick become samples 1, 2 and 3, in the order they are defined. C4 on lead and
    // C3 on bass both give note 12, and the kick always plays 24.
    const struct {
        // step=2 leaves an empty row after each token, so C4 D4v10 fills four rows.
        const char* options;
        // Sharps and flats move a semitone, so B#3 equals C4. NOTE:inst plays one token on another
        // instrument, a bare lead plays 12, and k or kick plays the drum. vN writes C N, !XYY
        // writes an effect and its parameter in hex, and with both only the effect stays. ( )*N
        // and ( )xN repeat and may nest, | adds no row, and # after a blank starts a comment.
        const char* body;
        // p+N and p-N move the tones but not the drum: C4 becomes 17 in p+5 and 0 in p-12. p,p+2
        // plays the phrases one after the other and then repeats them: 12 14 14 16 12.
        const char* channel;
        // The expected cells from row 0 on; rows past them are not checked.
        std::vector<Note> rows;
    } cases[] = {
        {"inst=lead", "C4 D4 B3 C5", "p", {{1, 12, 0, 0}, {1, 14, 0, 0}, {1, 11, 0, 0}, {1, 24, 0, 0}}},
        {"inst=lead", "F#3 Bb3 Db4 B#3", "p", {{1, 6, 0, 0}, {1, 10, 0, 0}, {1, 13, 0, 0}, {1, 12, 0, 0}}},
        {"inst=bass", "C3 C4:lead Bb2", "p", {{2, 12, 0, 0}, {1, 12, 0, 0}, {2, 10, 0, 0}}},
        {"", "C4:bass k kick lead", "p", {{2, 24, 0, 0}, {3, 24, 0, 0}, {3, 24, 0, 0}, {1, 12, 0, 0}}},
        {"inst=lead", "C4v40 .v0 v64 kv12", "p",
         {{1, 12, 0xC, 40}, {0, -1, 0xC, 0}, {0, -1, 0xC, 64}, {3, 24, 0xC, 12}}},
        {"inst=lead", "C4!A04 .!f0F !037 - C4v20!A01", "p",
         {{1, 12, 0xA, 4}, {0, -1, 0xF, 0x0F}, {0, -1, 0, 0x37}, {0, -1, 0xC, 0}, {1, 12, 0xA, 1}}},
        {"inst=lead", "( C4 . )*2 D4 | E4", "p",
         {{1, 12, 0, 0}, {0, -1, 0, 0}, {1, 12, 0, 0}, {0, -1, 0, 0}, {1, 14, 0, 0}, {1, 16, 0, 0}}},
        {"inst=lead", "( ( C4 )*2 . )x2", "p",
         {{1, 12, 0, 0}, {1, 12, 0, 0}, {0, -1, 0, 0}, {1, 12, 0, 0}, {1, 12, 0, 0}, {0, -1, 0, 0}}},
        {"inst=lead step=2", "C4 D4v10", "p", {{1, 12, 0, 0}, {0, -1, 0, 0}, {1, 14, 0xC, 10}, {0, -1, 0, 0}}},
        {"inst=lead", "C4 k", "p+5", {{1, 17, 0, 0}, {3, 24, 0, 0}}},
        {"inst=lead", "C4 k", "p-12", {{1, 0, 0, 0}, {3, 24, 0, 0}}},
        {"inst=lead", "C4 D4", "p,p+2", {{1, 12, 0, 0}, {1, 14, 0, 0}, {1, 14, 0, 0}, {1, 16, 0, 0}, {1, 12, 0, 0}}},
        {"inst=lead", "C#4 # a comment, not a sharp", "p", {{1, 13, 0, 0}, {1, 13, 0, 0}}},
    };
    // Each case builds a score from the three instruments, phrase p with the case's options and
    // body, and pattern a with the case's channel text on channel 0.
    for (const auto& c : cases) {
        const std::string text = std::string("instrument lead square\n"
                                             "instrument bass saw cycle=64\n"
                                             "instrument kick drum as=k\n"
                                             "phrase p ") +
                                 c.options + "\n    " + c.body + "\npattern a " + c.channel + " - - -\norder a\n";
        ModSong song;
        std::string error;
        ASSERT_TRUE(parseScore(text, "t.score", &song, &error)) << error << "\n" << text;
        for (size_t row = 0; row < c.rows.size(); row++)
            expectCell(cellAt(song, 0, int(row), 0), c.rows[row],
                       std::string(c.body) + " in " + c.channel + ", row " + std::to_string(row));
    }
}

std::string manyInstruments(int count)
{
    std::string text;
    for (int i = 0; i < count; i++)
        text += "instrument i" + std::to_string(i) + " sine\n";
    return text;
}

TEST(ModSource, FaultsNameTheLineOfTheirStatement)
{
    const std::string lead = "instrument lead square\n";
    const std::string play = "pattern a p - - -\norder a\n";
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"title a title longer than twenty\n", "t.score:1: title longer than 20 characters"},
        {"\nspeed fast\n", "t.score:2: number expected"},
        {"speed 32\n", "t.score:1: speed must be 1..31"},
        {"bar 0\n", "t.score:1: bar must be 1..64"},
        {"gain 0\n", "t.score:1: gain must be above 0, at most 1"},
        {"gain 1.5\n", "t.score:1: gain must be above 0, at most 1"},
        {"gain\n", "t.score:1: number expected"},
        {"tempo 31\n", "t.score:1: tempo must be 32..255"},
        {"play loud\n", "t.score:1: unknown statement play"},
        {"    C4\n", "t.score:1: indented line outside a phrase"},
        {"instrument lead\n", "t.score:1: instrument NAME WAVE expected"},
        {"instrument lead organ\n", "t.score:1: unknown wave organ"},
        {lead + "instrument lead saw\n", "t.score:2: instrument lead defined twice"},
        {lead + "instrument kick drum as=lead\n", "t.score:2: instrument lead defined twice"},
        {manyInstruments(32), "t.score:32: more than 31 instruments"},
        {"instrument lead square loud\n", "t.score:1: key=value expected, got loud"},
        {"instrument lead square decay=soon\n", "t.score:1: bad number for decay"},
        {"instrument lead square volume=65\n", "t.score:1: volume must be 0..64"},
        {"instrument lead square cycle=33\n", "t.score:1: cycle must be even, 4..512"},
        {"instrument lead square decay=20\n", "t.score:1: envelope too long for a sample"},
        {"instrument kick drum length=0\n", "t.score:1: drum length out of range"},
        {lead + "phrase p inst=organ\n    C4\n", "t.score:2: unknown instrument organ"},
        {lead + "phrase p\n    C4:organ\n", "t.score:2: unknown instrument organ"},
        {lead + "phrase p\n    C4\n", "t.score:2: no tone instrument for C4"},
        {lead + "phrase p inst=lead\n    C9\n", "t.score:2: C9 is out of the instrument's range"},
        {lead + "phrase p inst=lead\n    Cx4\n", "t.score:2: unknown token Cx4"},
        {lead + "phrase p inst=lead\n    H4\n", "t.score:2: unknown token H4"},
        {lead + "phrase p inst=lead\n    C4v65\n", "t.score:2: bad volume in C4v65"},
        {lead + "phrase p inst=lead\n    C4v\n", "t.score:2: bad volume in C4v"},
        {lead + "phrase p inst=lead\n    C4!G00\n", "t.score:2: bad hex digit G"},
        {lead + "phrase p inst=lead\n    C4!A0\n", "t.score:2: cannot read token C4!A0"},
        {lead + "phrase p inst=lead\n    ( C4\n", "t.score:2: unclosed ("},
        {lead + "phrase p inst=lead\n    C4 )*2\n", "t.score:2: unmatched )"},
        {lead + "phrase p inst=lead\n    ( C4 )*0\n", "t.score:2: group without a count"},
        {lead + "phrase p inst=lead step=0\n    C4\n", "t.score:2: step must be at least 1"},
        {lead + "phrase p inst=lead\n\n    C4\n", "t.score:2: empty phrase p"},
        {lead + "phrase p inst=lead\n    C4\nphrase p\n    C4\n", "t.score:4: phrase p defined twice"},
        {lead + "\nphrase p inst=lead\n    C4 D4\n    E4 Q4\n", "t.score:3: unknown token Q4"},
        {lead + "phrase p inst=lead\n    C4\npattern a p - -\n", "t.score:4: a pattern needs four channels"},
        {lead + "phrase p inst=lead\n    C4\npattern a rows=65 p - - -\n", "t.score:4: rows must be 1..64"},
        {lead + "phrase p inst=lead\n    C4\npattern a q - - -\n", "t.score:4: unknown phrase q"},
        {lead + "phrase p inst=lead\n    C4\npattern a p+40 - - -\n", "t.score:4: p+40 leaves the instrument's range"},
        {lead + "phrase p inst=lead\n    C4\n" + play + "pattern a p - - -\n", "t.score:6: pattern a defined twice"},
        {lead + "phrase p inst=lead\n    C4v9\npattern a rows=1 p p p p\n",
         "t.score:4: no free effect column for the pattern break"},
        {lead + "phrase p inst=lead\n    C4\npattern a p - - -\norder a b*2\n", "t.score:5: unknown pattern b"},
        {lead + "phrase p inst=lead\n    C4\npattern a p - - -\norder ( a\n", "t.score:5: unclosed ("},
        {lead + "phrase p inst=lead\n    C4\npattern a p - - -\npattern b = c+2\n", "t.score:5: unknown pattern c"},
        {lead + "phrase p inst=lead\n    C4\npattern a p - - -\npattern b = a+30\n",
         "t.score:5: a+30 leaves the instrument's range"},
        {lead + "phrase p inst=lead\n    C4\npattern a p - - -\npattern b = a +2\n",
         "t.score:5: pattern NAME = OTHER[+N] expected"},
        {lead + "phrase p inst=lead\n    C4\npattern a p - - -\npattern a = a\n", "t.score:5: pattern a defined twice"},
        {lead + "phrase p inst=lead\n    C4\npattern a fx=p p - - -\n", "t.score:4: fx=p plays a note"},
        {lead + "phrase p inst=lead\n    C4!A01\nphrase f\n    !F03\npattern a rows=1 fx=f p p p p\n",
         "t.score:6: no free effect column for fx"},
        {lead + "phrase p inst=lead\n    C4\npattern a p - - -\n", "t.score: no order"},
        {"speed 3\n" + lead + "phrase p inst=lead\n    C4v9\npattern a p p p p\norder a\n",
         "t.score: no free effect column for the speed"},
    };
    // The no-free-column cases give every channel of a row a volume or effect, which leaves no
    // column for the break, the fx phrase or the speed.
    for (const auto& c : cases) {
        ModSong song;
        std::string error;
        EXPECT_FALSE(parseScore(c.text, "t.score", &song, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    ModSong song;
    std::string error;
    // A file that cannot be opened gives its path and cannot open, with no line.
    EXPECT_FALSE(readScore("no-such-folder/x.score", &song, &error));
    EXPECT_EQ(error, "no-such-folder/x.score: cannot open");
}

// What composing leans on: a bar length and drums the checker reads, a gain
// for the whole tune, an effect column, a pattern copied into another key,
// and groups in the order.
TEST(ModSource, FormStatementsShapeTheSong)
{
    // gain 0.5 comes after lead, so only soft is halved. The order's groups expand to a, then b a
    // a twice, then b.
    const std::string tune = "bar 12\n"
                             "instrument lead square volume=40\n"
                             "gain 0.5\n"
                             "instrument soft square volume=40\n"
                             "instrument kick drum as=k length=0.01\n"
                             "phrase p inst=lead\n"
                             "    C4 k E4:soft!A01 -\n"
                             "phrase swing\n"
                             "    !F07 !F05\n"
                             "pattern a rows=4 fx=swing p - - -\n"
                             "pattern b = a+2\n"
                             "order a ( b a*2 )*2 b\n";
    ModSong song;
    ScoreFacts facts;
    std::string error;
    ASSERT_TRUE(parseScore(tune, "t.score", &song, &error, &facts)) << error;
    EXPECT_EQ(facts.rowsPerBar, 12);
    // drum is indexed from 0 by sample, so lead is 0 and kick is 2.
    EXPECT_EQ(facts.drum[0], false);
    EXPECT_EQ(facts.drum[2], true);
    // The gain halves what follows it: the sustained levels of the two squares.
    EXPECT_EQ(song.samples[0].data.back(), 76);
    EXPECT_EQ(song.samples[1].data.back(), 38);
    EXPECT_EQ(song.orders, (std::vector<int32_t>{0, 1, 0, 0, 1, 0, 0, 1}));

    // The swing takes the free effect columns; the break the last row's next one.
    const Note a[][2] = {{{1, 12, 0xF, 7}, {0, -1, 0, 0}},
                         {{3, 24, 0xF, 5}, {0, -1, 0, 0}},
                         {{2, 16, 0xA, 1}, {0, -1, 0xF, 7}},
                         {{0, -1, 0xC, 0}, {0, -1, 0xF, 5}}};
    // The copy moves the tones two semitones and keeps the drum and effects.
    const Note b[][2] = {{{1, 14, 0xF, 7}, {0, -1, 0, 0}},
                         {{3, 24, 0xF, 5}, {0, -1, 0, 0}},
                         {{2, 18, 0xA, 1}, {0, -1, 0xF, 7}},
                         {{0, -1, 0xC, 0}, {0, -1, 0xF, 5}}};
    // Rows 0 and 1 of channel 0 are free, so F 7 and F 5 go there. On rows 2 and 3 channel 0 holds
    // A 01 and C 0, so the swing moves to channel 1 and row 3's break moves to channel 2. In b, C4
    // and E4 become 14 and 18.
    for (int row = 0; row < 4; row++)
        for (int ch = 0; ch < 2; ch++) {
            expectCell(cellAt(song, 0, row, ch), a[row][ch], "a, row " + std::to_string(row));
            expectCell(cellAt(song, 1, row, ch), b[row][ch], "b, row " + std::to_string(row));
        }
    expectCell(cellAt(song, 0, 3, 2), {0, -1, 0xD, 0}, "a's break");
}

TEST(ModSource, WrittenModulePassesTheGamesCheck)
{
    ModSong song;
    std::string error;
    ASSERT_TRUE(parseScore(TINY, "tiny.score", &song, &error)) << error;
    // saveMod writes to the working directory, and the file is read back and removed before any
    // check of its content.
    const char* path = "modsource_tiny.mod";
    ASSERT_TRUE(saveMod(path, &song));
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes; istreambuf_iterator does not skip whitespace bytes the
    // way >> would.
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::remove(path);

    std::vector<uint8_t> clean;
    const char* why = "";
    // checkModule must accept what saveMod wrote.
    ASSERT_TRUE(checkModule(file.data(), int32_t(file.size()), &clean, &why)) << why;
    const size_t samples = song.samples[0].data.size() + song.samples[1].data.size();
    // The header, two 1024-byte patterns and the two samples' bytes, with nothing after them.
    EXPECT_EQ(file.size(), 1084 + 2 * 1024 + samples);
    EXPECT_EQ(file[950], 4);  // the order's length, then the order
    // The first four order entries, a b b a, written as pattern numbers.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 952, file.begin() + 956), (std::vector<uint8_t>{0, 1, 1, 0}));
    // The first row of the first pattern: lead's C-2 with the speed, the kick with the tempo.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 1084, file.begin() + 1092),
              (std::vector<uint8_t>{0x01, 0xAC, 0x1F, 0x04, 0x00, 0xD6, 0x2F, 0x8C}));
}

}  // namespace
