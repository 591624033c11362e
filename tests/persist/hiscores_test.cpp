// The hiscore table: scrambling, insertion order, the written file reading
// back, and damaged or tampered files giving their documented fallback.
#include "filefolder.h"
#include "gfx/images.h"
#include "persist/hiscores.h"
#include "world/playstate.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Zeroing the whole entry first keeps the name's padding and the unused bytes at zero, so
// plainImage gives a fixed image; strncpy copies at most HISCORE_NAME_SIZE - 1 characters, so the
// last name byte stays the zero from memset.
void setRow(int i, const char* name, uint8_t kind, int32_t score)
{
    HiscoreEntry* e = &hiscores[size_t(i)];
    std::memset(e, 0, sizeof *e);
    std::strncpy(e->name, name, HISCORE_NAME_SIZE - 1);
    e->kind = kind;
    e->score = score;
}

// Players P0..P9 with scores 5000, 4500, ... 500.
void setPlayers()
{
    for (int i = 0; i < NUM_HISCORES; i++)
        setRow(i, ("P" + std::to_string(i)).c_str(), KIND_PLAYER, 5000 - 500 * i);
}

// The plain 160-byte image of the table, as the file holds it unscrambled.
std::vector<uint8_t> plainImage()
{
    // The layout matches the tamper offsets below: the name fills the first HISCORE_NAME_SIZE
    // bytes, byte 9 holds the kind, bytes 10 and 11 the unused pair, and bytes 12 to 15 the score.
    std::vector<uint8_t> b(HISCORE_FILE_SIZE);
    for (int i = 0; i < NUM_HISCORES; i++) {
        const HiscoreEntry& e = hiscores[size_t(i)];
        uint8_t* p = b.data() + i * HISCORE_ENTRY_SIZE;
        std::memcpy(p, e.name, HISCORE_NAME_SIZE);
        p[9] = e.kind;
        p[10] = e.unused[0];
        p[11] = e.unused[1];
        // The score goes low byte first, so 5000 (0x1388) is stored as 0x88, 0x13, 0x00, 0x00.
        for (int k = 0; k < 4; k++)
            p[12 + k] = uint8_t(uint32_t(e.score) >> (8 * k));
    }
    return b;
}

// True only when every row is the fallback row: name CHEATER, kind KIND_CHEATER and score
// PLAUSIBLE_SCORE; strcmp returns nonzero on any name difference.
bool isCheaterTable()
{
    for (const HiscoreEntry& e : hiscores)
        if (std::strcmp(e.name, "CHEATER") || e.kind != KIND_CHEATER || e.score != PLAUSIBLE_SCORE)
            return false;
    return true;
}

}  // namespace

TEST(Hiscores, ChainedXorRestoresAnyBuffer)
{
    // Each output byte is the seed XORed with every plain byte up to and including it, so an
    // all-zero buffer turns into the seed at every position.
    uint8_t zeros[3] = {0, 0, 0};
    codebuf(zeros, 3, 0xA7);
    EXPECT_EQ(zeros[0], 0xA7);
    EXPECT_EQ(zeros[1], 0xA7);
    EXPECT_EQ(zeros[2], 0xA7);

    uint8_t plain[] = {0x10, 0x01, 0xFF, 0x00, 0x80};
    uint8_t buf[sizeof plain];
    std::memcpy(buf, plain, sizeof buf);
    codebuf(buf, int32_t(sizeof buf), 0x5C);
    EXPECT_EQ(buf[0], 0x5C ^ 0x10);
    // The last byte carries the seed and all five plain bytes.
    EXPECT_EQ(buf[4], 0x5C ^ 0x10 ^ 0x01 ^ 0xFF ^ 0x00 ^ 0x80);
    decodebuf(buf, int32_t(sizeof buf), 0x5C);
    EXPECT_EQ(0, std::memcmp(buf, plain, sizeof buf));

    // A zero or negative length leaves the buffer untouched in both directions, so the buffer
    // still equals the plain bytes.
    codebuf(buf, 0, 0x33);
    decodebuf(buf, -4, 0x33);
    EXPECT_EQ(0, std::memcmp(buf, plain, sizeof buf));
}

TEST(Hiscores, DefaultNamesAreThirtySixDifferentWords)
{
    std::set<std::string> seen;
    // Each default name is 3 to 8 capitals or digits and distinct from the others, and none is one
    // of the names that load and entry treat specially.
    for (const char* n : score_names) {
        size_t len = std::strlen(n);
        EXPECT_TRUE(len >= 3 && len <= 8) << n;
        for (size_t i = 0; i < len; i++)
            EXPECT_TRUE((n[i] >= 'A' && n[i] <= 'Z') || (n[i] >= '0' && n[i] <= '9')) << n;
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), size_t(NUM_SCORE_NAMES));
    for (const char* special : {"SKIPPY", "CLASSIC", "CHEATER"})
        EXPECT_EQ(seen.count(special), 0u);
}

class HiscoreFile : public FileFolderTest {
protected:
    void SetUp() override
    {
        FileFolderTest::SetUp();
        // The fixed seed makes the default names and scores drawn by a fresh table repeat;
        // cheatStruct and gfxSet are cleared because loading and saving can set them.
        std::srand(7);
        play.cheatStruct = {};
        gfxSet = 0;
    }

    // Takes its argument by value, so the caller's plain image stays unscrambled for comparison.
    void writeScrambled(std::vector<uint8_t> plain)
    {
        codebuf(plain.data(), int32_t(plain.size()), HISCORE_SEED);
        writeBytes("hiscores.dat", plain);
    }
};

TEST_F(HiscoreFile, NewEntriesGoBelowEqualScores)
{
    struct Insert {
        int32_t score;
        int32_t row;
    };
    // Scores are 5000 - 500 * row; a score equal to a row's goes below it: 3500 ties row 3 and
    // lands at 4, 3501 beats it and lands at 3, 5000 ties row 0 and lands at 1, 1000 ties row 8
    // and lands at 9, 1001 lands at 8, and 501 beats row 9's 500.
    const Insert cases[] = {{3500, 4}, {3501, 3}, {9999, 0}, {5000, 1}, {501, 9}, {1000, 9}, {1001, 8}};
    for (const Insert& c : cases) {
        setPlayers();
        EXPECT_EQ(saveHiscores(c.score, "NEW"), c.row) << c.score;
        EXPECT_STREQ(hiscores[size_t(c.row)].name, "NEW");
        EXPECT_EQ(hiscores[size_t(c.row)].kind, KIND_PLAYER);
        for (int i = 0; i + 1 < NUM_HISCORES; i++)
            EXPECT_GE(hiscores[size_t(i)].score, hiscores[size_t(i + 1)].score);
        // The rows below moved down by one; the old row 9 is gone.
        for (int i = c.row + 1; i < NUM_HISCORES; i++)
            EXPECT_EQ(hiscores[size_t(i)].name, "P" + std::to_string(i - 1));
    }
    setPlayers();
    // 600 beats only row 9, and the name is cut to its first 8 characters.
    saveHiscores(600, "TOOLONGNAME");
    EXPECT_STREQ(hiscores[9].name, "TOOLONGN");
}

TEST_F(HiscoreFile, WrittenTableReadsBackWithFreshDefaultNames)
{
    setPlayers();
    // An empty player name and the default-kind rows, two of them sharing a name, are the rows a
    // load is expected to rename.
    setRow(4, "", KIND_PLAYER, 3000);
    setRow(6, "OLDNAME", KIND_DEFAULT, 2000);
    setRow(7, "SAME", KIND_DEFAULT, 1500);
    setRow(8, "SAME", KIND_DEFAULT, 1000);
    hiscores[2].unused[0] = 0x42;
    saveBuffer();
    std::vector<uint8_t> written = readBytes("hiscores.dat");
    std::vector<uint8_t> plain = plainImage();
    ASSERT_EQ(written.size(), size_t(HISCORE_FILE_SIZE));
    // The file on disk is scrambled, and descrambles to exactly the table in memory.
    EXPECT_NE(written, plain);
    decodebuf(written.data(), HISCORE_FILE_SIZE, HISCORE_SEED);
    EXPECT_EQ(written, plain);
    EXPECT_FALSE(exists("hiscores.dat.tmp"));

    // Filling every byte with 0xEE means any field the load does not set would show up as wrong.
    for (HiscoreEntry& e : hiscores)
        std::memset(&e, 0xEE, sizeof e);
    loadHiscores();
    for (int i : {0, 1, 2, 3, 5, 9})
        EXPECT_STREQ(hiscores[size_t(i)].name, ("P" + std::to_string(i)).c_str());
    EXPECT_EQ(hiscores[2].unused[0], 0x42);
    EXPECT_EQ(hiscores[4].score, 3000);
    EXPECT_EQ(hiscores[4].kind, KIND_PLAYER);
    std::set<std::string> defaults;
    for (int i : {4, 6, 7, 8}) {
        std::string n = hiscores[size_t(i)].name;
        bool isDefault = false;
        for (const char* d : score_names)
            isDefault = isDefault || n == d;
        EXPECT_TRUE(isDefault) << n;
        defaults.insert(n);
    }
    // Four distinct names: the two rows written as SAME do not keep a shared name, and row 4 is
    // renamed yet keeps KIND_PLAYER and its score.
    EXPECT_EQ(defaults.size(), 4u);
    EXPECT_EQ(hiscores[6].kind, KIND_DEFAULT);
    // A successful load does not write the file back.
    std::vector<uint8_t> after = readBytes("hiscores.dat");
    decodebuf(after.data(), HISCORE_FILE_SIZE, HISCORE_SEED);
    EXPECT_EQ(after, plain);
}

TEST_F(HiscoreFile, NoFileGivesAFreshTableOnDisk)
{
    loadHiscores();
    ASSERT_TRUE(exists("hiscores.dat"));
    std::set<std::string> names;
    for (int i = 0; i < NUM_HISCORES; i++) {
        const HiscoreEntry& e = hiscores[size_t(i)];
        EXPECT_EQ(e.kind, KIND_DEFAULT);
        // Without a file, row i is a default row scoring between 1000 - 100 * i and 1099 - 100 *
        // i, so row 0 lies in 1000..1099 and row 9 in 100..199.
        EXPECT_GE(e.score, 1000 - 100 * i);
        EXPECT_LE(e.score, 1099 - 100 * i);
        names.insert(e.name);
    }
    EXPECT_EQ(names.size(), size_t(NUM_HISCORES));
    std::vector<uint8_t> written = readBytes("hiscores.dat");
    decodebuf(written.data(), int32_t(written.size()), HISCORE_SEED);
    EXPECT_EQ(written, plainImage());
}

TEST_F(HiscoreFile, ImplausibleRowsTurnTheTableIntoCheaters)
{
    struct Tamper {
        const char* what;
        int offset;  // byte of the plain image to set
        uint8_t value;
    };
    // Offsets into the 16-byte rows: 5 * 16 + 9 is row 5's kind; byte 8 is row 0's last name byte,
    // leaving no terminator; 9 * 16 + 15 is row 9's top score byte, and 0x80 makes the score
    // negative; 3 * 16 + 14 is row 3's third score byte, and 0x02 adds 131072 to its 3500.
    const Tamper cases[] = {
        {"row 5 kind 3", 5 * 16 + 9, 3},
        {"row 0 name without terminator", 8, 'X'},
        {"row 9 negative score", 9 * 16 + 15, 0x80},
        {"row 3 score above the bound", 3 * 16 + 14, 0x02},
    };
    for (const Tamper& t : cases) {
        setPlayers();
        std::vector<uint8_t> plain = plainImage();
        plain[size_t(t.offset)] = t.value;
        writeScrambled(plain);
        loadHiscores();
        EXPECT_TRUE(isCheaterTable()) << t.what;
        // The fallback table is also written back to disk, scrambled.
        std::vector<uint8_t> rewritten = readBytes("hiscores.dat");
        decodebuf(rewritten.data(), int32_t(rewritten.size()), HISCORE_SEED);
        EXPECT_EQ(rewritten, plainImage()) << t.what;
        // The cheater table itself passes the next load unchanged.
        loadHiscores();
        EXPECT_TRUE(isCheaterTable()) << t.what;
    }
}

TEST_F(HiscoreFile, AScoreAboveTheBoundIsKeptUntilTheNextLoad)
{
    setPlayers();
    // Entry does not check the bound: the score takes row 0 and stays in memory, and only the next
    // load replaces the table with cheaters.
    EXPECT_EQ(saveHiscores(PLAUSIBLE_SCORE + 1, "EDITED"), 0);
    EXPECT_EQ(hiscores[0].score, PLAUSIBLE_SCORE + 1);
    loadHiscores();
    EXPECT_TRUE(isCheaterTable());

    setPlayers();
    // A score equal to PLAUSIBLE_SCORE passes the load.
    saveHiscores(PLAUSIBLE_SCORE, "BEST");
    loadHiscores();
    EXPECT_STREQ(hiscores[0].name, "BEST");
    EXPECT_EQ(hiscores[0].score, PLAUSIBLE_SCORE);
}

TEST_F(HiscoreFile, ShortOrGarbageFilesNeverLoseTheTable)
{
    // A short file replaces only the rows it holds.
    setPlayers();
    std::vector<uint8_t> plain = plainImage();
    // 3 * HISCORE_ENTRY_SIZE bytes hold rows 0 to 2 only, so rows 3 to 9 keep the scores set just
    // below.
    plain.resize(3 * HISCORE_ENTRY_SIZE);
    writeScrambled(plain);
    for (int i = 0; i < NUM_HISCORES; i++)
        setRow(i, "", KIND_DEFAULT, 1000 - 100 * i);
    loadHiscores();
    EXPECT_STREQ(hiscores[2].name, "P2");
    EXPECT_EQ(hiscores[2].score, 4000);
    for (int i = 3; i < NUM_HISCORES; i++) {
        EXPECT_EQ(hiscores[size_t(i)].score, 1000 - 100 * i);
        // These rows were default rows with empty names, so the load has given them names.
        EXPECT_NE(hiscores[size_t(i)].name[0], 0);
    }

    // An empty file changes no row.
    writeBytes("hiscores.dat", {});
    setPlayers();
    loadHiscores();
    EXPECT_STREQ(hiscores[9].name, "P9");

    std::vector<uint8_t> garbage(HISCORE_FILE_SIZE);
    for (size_t i = 0; i < garbage.size(); i++)
        garbage[i] = uint8_t(i * 37 + 11);
    // Written unscrambled, these bytes fail a row check once descrambled, so the whole table
    // becomes cheaters.
    writeBytes("hiscores.dat", garbage);
    loadHiscores();
    EXPECT_TRUE(isCheaterTable());

    // Longer than a table: the first 160 bytes count.
    setPlayers();
    plain = plainImage();
    // The 240 bytes past the table are ignored.
    plain.resize(400, 0xFF);
    writeScrambled(plain);
    loadHiscores();
    EXPECT_STREQ(hiscores[9].name, "P9");
}

// Only a table that does not exist is created. One that is there but cannot
// be read may hold every player's row: the run plays with a table in memory
// and never writes over the file, whatever it saves.
TEST_F(HiscoreFile, AnUnreadableTableIsNeverWrittenOver)
{
    // A folder in the way cannot be read by anyone, root included.
    ASSERT_EQ(mkdir(path("hiscores.dat").c_str(), 0755), 0);
    // A folder where the file should be gives the default table in memory.
    loadHiscores();
    EXPECT_EQ(hiscores[0].kind, KIND_DEFAULT);
    // Entry still ranks 50000 at the top of the table in memory.
    EXPECT_EQ(saveHiscores(50000, "ME"), 0);
    EXPECT_STREQ(hiscores[0].name, "ME");
    resetHiscores();
    struct stat st;
    // The folder is still there and no temporary file was left beside it.
    ASSERT_EQ(stat(path("hiscores.dat").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_FALSE(exists("hiscores.dat.tmp"));
    // Gone, the table is made afresh and written again.
    rmdir(path("hiscores.dat").c_str());
    loadHiscores();
    EXPECT_EQ(readBytes("hiscores.dat").size(), size_t(HISCORE_FILE_SIZE));

    if (geteuid() == 0)
        return;  // root reads a file whatever its permissions
    setPlayers();
    writeScrambled(plainImage());
    const std::vector<uint8_t> before = readBytes("hiscores.dat");
    // With no read permission the load fails, and the save that follows must not replace the file;
    // the bytes are compared after permission is restored.
    chmod(path("hiscores.dat").c_str(), 0);
    loadHiscores();
    saveHiscores(60000, "ME");
    resetHiscores();
    chmod(path("hiscores.dat").c_str(), 0644);
    EXPECT_EQ(readBytes("hiscores.dat"), before);
    // Readable again, the next load finds the players where they were.
    loadHiscores();
    EXPECT_STREQ(hiscores[9].name, "P9");
}

TEST_F(HiscoreFile, SkippyAndClassicTakeEffectOnLoadAndEntry)
{
    setPlayers();
    // A SKIPPY player row found on load sets canSkip but leaves gfxSet alone.
    setRow(6, "SKIPPY", KIND_PLAYER, 2000);
    saveBuffer();
    loadHiscores();
    EXPECT_EQ(play.cheatStruct.canSkip, 1);
    EXPECT_EQ(gfxSet, 0);

    play.cheatStruct.canSkip = 0;
    setPlayers();
    // Entering SKIPPY sets canSkip, and entering CLASSIC sets gfxSet to 1; the table written by
    // that entry sets it again on the next load.
    saveHiscores(700, "SKIPPY");
    EXPECT_EQ(play.cheatStruct.canSkip, 1);

    setPlayers();
    saveHiscores(900, "CLASSIC");
    EXPECT_EQ(gfxSet, 1);
    gfxSet = 0;
    loadHiscores();
    EXPECT_EQ(gfxSet, 1);

    // A default-named row is renamed before the check, so it never triggers.
    gfxSet = 0;
    setPlayers();
    // A default-kind row is renamed on load before the names are checked, so CLASSIC in it leaves
    // gfxSet at 0.
    setRow(1, "CLASSIC", KIND_DEFAULT, 4500);
    saveBuffer();
    loadHiscores();
    EXPECT_EQ(gfxSet, 0);
}
