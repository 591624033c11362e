// The switches of the replays and the tests, read without acting on them.
#include "app/replayswitches.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Prepends a program name as argv[0], as main would receive it. The vector is a copy, so the
// insert leaves the caller's list alone; const_cast fits the char** parameter.
int32_t read(std::vector<const char*> args, ReplaySwitches* s)
{
    args.insert(args.begin(), "grumok");
    return readReplaySwitches(int(args.size()), const_cast<char**>(args.data()), s);
}

}  // namespace

TEST(ReplaySwitches, ReadsEveryValueAndLeavesOtherSwitches)
{
    ReplaySwitches s;
    // -x2 and -f are not replay switches; they are skipped without failing the read. Repeated
    // -shot values accumulate in order.
    ASSERT_EQ(read({"-x2", "-record", "r.rpl", "-seed", "4294967295", "-level", "34", "-headless", "-shot", "0",
                    "-shot", "90", "-statelog", "s.log", "-f"},
                   &s),
              1);
    EXPECT_STREQ(s.recordPath, "r.rpl");
    EXPECT_EQ(s.playPath, nullptr);
    EXPECT_EQ(s.seedGiven, 1);
    EXPECT_EQ(s.seed, 4294967295u);
    EXPECT_EQ(s.startLevel, 34);
    EXPECT_EQ(s.headless, 1);
    EXPECT_EQ(s.shotCount, 2);
    EXPECT_EQ(s.shots[1], 90);
    EXPECT_STREQ(s.stateLogPath, "s.log");

    // The same `s` is read again with no switches, and the earlier startLevel and seed are reset
    // to -1 and 0 rather than kept.
    ASSERT_EQ(read({}, &s), 1);
    EXPECT_EQ(s.startLevel, -1);
    EXPECT_EQ(s.seedGiven, 0);
}

TEST(ReplaySwitches, RefusesMissingOrOutOfRangeValues)
{
    // Each list must make readReplaySwitches return 0: a missing value, a level outside 1..34, a
    // seed outside uint32_t, a negative shot, or two modes at once.
    const std::vector<std::vector<const char*>> bad = {
        {"-play"},                               // no value
        {"-level", "0"},       {"-level", "35"},  {"-level", "3x"},
        {"-seed", "-1"},       {"-seed", "4294967296"},
        {"-shot", "-5"},
        {"-play", "a.rpl", "-record", "b.rpl"},  // one run cannot be both
        {"-script", "s.txt", "-play", "a.rpl"},
    };
    for (const auto& args : bad) {
        ReplaySwitches s;
        EXPECT_EQ(read(args, &s), 0) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    }
}
