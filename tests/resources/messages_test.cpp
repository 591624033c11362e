// The message table: numbering, formats and the scroller's shape.
#include "resources/messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

TEST(Messages, NumbersAndFormats)
{
    EXPECT_STREQ(msg(0), "WHOOPS!");
    EXPECT_STREQ(msg(18), "CATCH THE CHICKEN!");
    // Only the two ends of each run of equal messages are compared.
    EXPECT_STREQ(msg(21), msg(26));
    EXPECT_STREQ(msg(27), msg(50));
    EXPECT_STREQ(msg(68), "<-- YES    NO -->");
    EXPECT_STREQ(msg(76), " CHEAT TAX");
    EXPECT_STREQ(msg(105), "REVERTING IN %02d SECONDS");
    char buf[64];
    // The %02d in message 13 pads 7 to "07".
    std::snprintf(buf, sizeof buf, msg(13), 7);
    EXPECT_STREQ(buf, "-PAUSE LEVEL 07-");
    std::snprintf(buf, sizeof buf, msg(81), 10);
    EXPECT_STREQ(buf, "TRY LEVEL 10 NEXT");
}

TEST(Messages, ScrollerStartsAndEndsEmpty)
{
    std::string s = msg(106);
    // There are 40 leading spaces and 41 trailing ones, counted back from the last index.
    EXPECT_EQ(s.find_first_not_of(' '), 40u);
    EXPECT_EQ(s.size() - 1 - s.find_last_not_of(' '), 41u);
    EXPECT_GT(s.size(), 1000u);
    // Only capitals, digits, the space and these punctuation marks may appear.
    EXPECT_EQ(s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !'(),-.:?"), std::string::npos);
}
