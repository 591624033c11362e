// The savegame: the masked double copy reads back, and any damage, a single
// flipped bit included, reads as no savegame.
#include "filefolder.h"
#include "persist/savegame.h"
#include "world/playstate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

class SavegameFile : public FileFolderTest {};

TEST_F(SavegameFile, EveryLevelReadsBack)
{
    // The fixed seed makes the masks chosen by saveGame repeat from run to run.
    std::srand(3);
    // Saving at level L stores L - 1 and sets play.saved to it; the loop covers level 2 up to one
    // past LAST_LEVEL.
    for (play.level = 2; play.level <= LAST_LEVEL + 1; play.level++) {
        play.saved = 0;
        saveGame();
        EXPECT_EQ(play.saved, play.level - 1);
        EXPECT_EQ(loadGame(), play.level - 1);
        std::vector<uint8_t> b = readBytes("savegame.dat");
        ASSERT_EQ(b.size(), size_t(SAVEGAME_SIZE));
        // Bytes 0 and 2 hold the mask's high and low bytes; bytes 1 and 3 hold the level XORed
        // with the low and high mask bytes, so mask 0x1234 at level 5 gives 0x12, 0x34 ^ 5, 0x34,
        // 0x12 ^ 5.
        int mask = b[0] * 256 + b[2];
        EXPECT_NE(mask, 0x0000);
        EXPECT_NE(mask, 0xFFFF);
    }
    EXPECT_FALSE(exists("savegame.dat.tmp"));

    play.level = 5;
    saveGame();
    std::vector<uint8_t> first = readBytes("savegame.dat");
    saveGame();
    // Each save draws a new mask, so saving the same level twice gives different bytes that still
    // read back as 4.
    EXPECT_NE(readBytes("savegame.dat"), first);
    EXPECT_EQ(loadGame(), 4);
}

TEST_F(SavegameFile, AnySingleBitFlipReadsAsNone)
{
    std::srand(11);
    play.level = 13;
    saveGame();
    const std::vector<uint8_t> good = readBytes("savegame.dat");
    // Flips each bit of the file in turn and expects loadGame to reject every single flip.
    for (int bit = 0; bit < 8 * SAVEGAME_SIZE; bit++) {
        std::vector<uint8_t> bad = good;
        bad[size_t(bit / 8)] ^= uint8_t(1 << (bit % 8));
        writeBytes("savegame.dat", bad);
        EXPECT_EQ(loadGame(), 0) << "bit " << bit;
    }
}

TEST_F(SavegameFile, DamagedFilesReadAsNone)
{
    struct Damaged {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t expected;
    };
    // A mask of 0x0000 or 0xFFFF, two copies that disagree, level 0 or 35, or a file under four
    // bytes reads as 0, while 34 reads back and bytes past the first four are ignored.
    const Damaged cases[] = {
        {"four zero bytes", {0, 0, 0, 0}, 0},
        {"mask 0xFFFF", {0xFF, 0xFF ^ 3, 0xFF, 0xFF ^ 3}, 0},
        {"level 35", {0x12, 0x34 ^ 35, 0x34, 0x12 ^ 35}, 0},
        {"level 0", {0x12, 0x34, 0x34, 0x12}, 0},
        {"level 34", {0x12, 0x34 ^ 34, 0x34, 0x12 ^ 34}, 34},
        {"copies disagree", {0x12, 0x34 ^ 5, 0x34, 0x12 ^ 6}, 0},
        {"three bytes", {0x12, 0x34 ^ 5, 0x34}, 0},
        // Zero-filled, these would be mask 0x0100 with both copies 1.
        {"two bytes", {0x01, 0x01}, 0},
        {"empty", {}, 0},
        {"longer file, first four bytes count", {0x12, 0x34 ^ 9, 0x34, 0x12 ^ 9, 0xAA}, 9},
    };
    for (const Damaged& d : cases) {
        writeBytes("savegame.dat", d.bytes);
        EXPECT_EQ(loadGame(), d.expected) << d.what;
    }
    // With no file at all, loadGame also returns 0.
    std::remove(path("savegame.dat").c_str());
    EXPECT_EQ(loadGame(), 0);
}
