// Source files come back byte for byte (line ends and all, for the parser to
// judge); what cannot be read as a file is refused.
#include "datatools/sourcefile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

TEST(SourceFile, ReadsEveryByteAndRefusesWhatIsNoFile)
{
    const std::string bytes = std::string("size 4 4\r\n# a NUL \0 stays\n", 26) + std::string(5000, 'x');
    const char* path = "sourcefile_bytes.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    std::string text = "left over";
    EXPECT_TRUE(readSourceFile(path, &text));
    EXPECT_EQ(text, bytes);
    std::remove(path);

    EXPECT_FALSE(readSourceFile("no-such-folder/a.pic", &text));
    EXPECT_FALSE(readSourceFile(".", &text));  // a folder opens, but reads as nothing
}

}  // namespace
