// The name entry's editing rules, driven with control values: letters,
// directions with their wrapping, the ninth letter, the last cell and the
// mouse halves.
#include "flow/nameentry.h"
#include "input/keyhelper.h"
#include "persist/hiscores.h"
#include "world/playstate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int32_t ROW_X = 96;  // where eight 16-pixel cells centred on x 160 start

struct Entry {
    NameEntry e;
    Entry()
    {
        startNameEntry(&e);
        e.nameX = ROW_X;
    }
    // One turn with the given held controls and key symbol.
    int32_t turn(int32_t keys, int32_t sym = 0)
    {
        controls.lastKey = keys;
        controls.lastKeySym = sym;
        controls.lastMouse = 0;
        return editName(&e);
    }
    int32_t type(const char* letters)
    {
        int32_t r = 0;
        for (const char* p = letters; *p && !r; p++)
            r = turn(0, *p);
        return r;
    }
    int32_t click(int32_t x, int32_t y, int32_t keys = 0)
    {
        controls.lastKey = keys;
        controls.lastKeySym = 0;
        controls.lastMouse = 1;
        controls.lastmx = x;
        controls.lastmy = y;
        return editName(&e);
    }
    std::string name() const { return e.name; }
    std::string cursor() const { return e.cursor; }
};

}  // namespace

TEST(NameEntry, LettersFillTheCellsAndConfirmCutsAfterTheCursor)
{
    Entry a;
    cutName(&a.e);
    EXPECT_EQ(a.name(), ".");

    Entry b;
    EXPECT_EQ(b.type("bob"), 0);
    EXPECT_EQ(b.name(), "BOB.....");
    EXPECT_EQ(b.cursor(), "   -    ");
    EXPECT_EQ(b.e.inputDelay, NAME_INPUT_DELAY);
    EXPECT_EQ(controls.lastKeySym, 0);
    cutName(&b.e);
    EXPECT_EQ(b.name(), "BOB");

    // Keys that are not letters stay in lastKeySym and change nothing.
    Entry c;
    EXPECT_EQ(c.turn(0, '1'), 0);
    EXPECT_EQ(c.turn(0, DEFAULT_UP_KEY), 0);
    EXPECT_EQ(controls.lastKeySym, DEFAULT_UP_KEY);
    EXPECT_EQ(c.name(), "........");
    EXPECT_EQ(c.e.inputDelay, 0);
}

TEST(NameEntry, EightLettersFillTheRowAndANinthFinishes)
{
    Entry a;
    EXPECT_EQ(a.type("grumokza"), 0);
    EXPECT_EQ(a.name(), "GRUMOKZA");
    EXPECT_EQ(a.cursor(), "       -");
    EXPECT_EQ(a.turn(0, 'q'), 1);
    EXPECT_EQ(a.name(), "GRUMOKZA");

    // LEFT after the eighth letter keeps the cursor row terminated.
    Entry b;
    b.type("abcdefgh");
    EXPECT_EQ(b.turn(KEY_LEFT), 0);
    EXPECT_EQ(b.cursor(), "      - ");
    EXPECT_EQ(b.e.k, 6);
    cutName(&b.e);
    EXPECT_EQ(b.name(), "ABCDEFG");
}

TEST(NameEntry, DirectionsStepLettersAndMoveTheCursor)
{
    Entry a;
    std::string seen;
    for (int i = 0; i < 3; i++) {
        a.turn(KEY_UP);
        seen += a.name()[0];
    }
    EXPECT_EQ(seen, "ABC");
    Entry b;
    b.turn(KEY_UP);
    b.turn(KEY_DOWN);
    EXPECT_EQ(b.name()[0], ' ');
    b.turn(KEY_DOWN);
    EXPECT_EQ(b.name()[0], 'Z');
    b.turn(KEY_UP);
    EXPECT_EQ(b.name()[0], ' ');
    b.turn(KEY_UP);
    EXPECT_EQ(b.name()[0], 'A');
    EXPECT_EQ(b.e.inputDelay, NAME_INPUT_DELAY);

    // DOWN wins over UP, UP over LEFT; LEFT on the first cell does nothing.
    Entry c;
    c.turn(KEY_UP | KEY_DOWN);
    EXPECT_EQ(c.name()[0], 'Z');
    c.turn(KEY_LEFT);
    EXPECT_EQ(c.e.k, 0);
    c.e.inputDelay = 0;
    c.turn(0);
    EXPECT_EQ(c.e.inputDelay, 0);

    // RIGHT marks the next cell, turning a '.' into 'A'; LEFT goes back.
    Entry d;
    d.turn(KEY_RIGHT);
    EXPECT_EQ(d.name(), ".A......");
    EXPECT_EQ(d.cursor(), " -      ");
    d.turn(KEY_DOWN);
    d.turn(KEY_LEFT);
    EXPECT_EQ(d.name(), "A ......");
    EXPECT_EQ(d.cursor(), "-       ");

    // A letter then LEFT: the cursor, already one cell on, goes back two.
    Entry e;
    e.type("ab");
    EXPECT_EQ(e.cursor(), "  -     ");
    e.turn(KEY_LEFT);
    EXPECT_EQ(e.cursor(), "-       ");
    EXPECT_EQ(e.e.typed, 0);
}

TEST(NameEntry, RightOnTheLastCellFinishesWithAllEightCells)
{
    Entry a;
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(a.turn(KEY_RIGHT), 0);
    a.turn(KEY_DOWN);
    EXPECT_EQ(a.turn(KEY_RIGHT), 1);
    EXPECT_EQ(a.name(), ".AAAAAA ");
    EXPECT_EQ(a.cursor(), "        ");
}

TEST(NameEntry, ClicksStepTheMarkedCellOrMoveTheCursor)
{
    // The lower half of the marked cell steps backwards, the upper half forwards.
    Entry a;
    a.click(ROW_X + 3, 150);
    EXPECT_EQ(a.name()[0], 'Z');
    EXPECT_EQ(controls.lastKey & KEY_DOWN, KEY_DOWN);
    a.click(ROW_X + 15, 143);
    EXPECT_EQ(a.name()[0], ' ');
    a.click(ROW_X + 15, 130);
    EXPECT_EQ(a.name()[0], 'A');
    // The upper half steps backwards too while DOWN is held.
    a.click(ROW_X, 130, KEY_DOWN);
    EXPECT_EQ(a.name()[0], ' ');

    // Another cell takes the cursor, and the held controls act there.
    Entry b;
    b.click(ROW_X + 3 * 16 + 8, 140);
    EXPECT_EQ(b.name(), "...A....");
    EXPECT_EQ(b.cursor(), "   -    ");
    EXPECT_EQ(b.e.k, 3);
    EXPECT_EQ(b.e.inputDelay, NAME_INPUT_DELAY);
    b.click(ROW_X + 5 * 16, 140, KEY_UP);
    EXPECT_EQ(b.name(), "...A.B..");
    EXPECT_EQ(b.e.k, 5);

    // Clicks beside the row change nothing; the column truncates towards zero,
    // so up to 15 pixels left of the row still counts as cell 0.
    Entry c;
    c.e.k = 2;
    c.click(ROW_X + 8 * 16, 140);
    c.click(ROW_X - 17, 140);
    EXPECT_EQ(c.name(), "........");
    c.click(ROW_X - 15, 140);
    EXPECT_EQ(c.name(), "A.......");
    EXPECT_EQ(c.e.k, 0);
}

TEST(NameEntry, AScoreThatDoesNotBeatTheLastRowAsksNothing)
{
    for (int i = 0; i < NUM_HISCORES; i++)
        hiscores[size_t(i)].score = 1000 - 100 * i;
    play.score = 100;
    play.hsRank = 5;
    EXPECT_EQ(checkHiscore(nullptr), -1);
    EXPECT_EQ(play.hsRank, -1);
    play.score = 0;
}
