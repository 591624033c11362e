// Bounded text lines: what a script or replay reader gets, and what it never
// gets (a line cut in two, a line cut short by a NUL, a device read forever).
#include "resources/textfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Read {
    TextLineResult result;
    int32_t line;
    std::string text;
};

// Every result up to the first that is no line, with the line number it gave.
std::vector<Read> readAll(const std::string& bytes)
{
    const char* path = "textfile.test.txt";
    FILE* out = std::fopen(path, "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    TextFile f;
    const char* why = nullptr;
    std::vector<Read> got;
    EXPECT_TRUE(openTextFile(path, &f, &why)) << why;
    char line[8];
    for (;;) {
        const TextLineResult r = readTextLine(&f, line, int32_t(sizeof line));
        got.push_back({r, f.line, r == TEXT_LINE ? line : ""});
        if (r != TEXT_LINE)
            break;
    }
    closeTextFile(&f);
    std::remove(path);
    return got;
}

TEST(TextFile, LinesAreWholeOrRefusedWithTheirNumber)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Read> expected;
    };
    const Case cases[] = {
        {"LF and CR LF ends, no end on the last", "ab\r\n\ncd", {{TEXT_LINE, 1, "ab"}, {TEXT_LINE, 2, ""},
                                                                 {TEXT_LINE, 3, "cd"}, {TEXT_END, 3, ""}}},
        {"seven bytes fit a buffer of eight", "1234567\n", {{TEXT_LINE, 1, "1234567"}, {TEXT_END, 1, ""}}},
        {"eight do not, and nothing of the line is read", "ok\n12345678\nnext\n",
         {{TEXT_LINE, 1, "ok"}, {TEXT_TOO_LONG, 2, ""}}},
        {"a NUL byte", std::string("ok\nab\0cd\n", 9), {{TEXT_LINE, 1, "ok"}, {TEXT_NUL, 2, ""}}},
        {"empty file", "", {{TEXT_END, 0, ""}}},
    };
    for (const Case& c : cases) {
        const std::vector<Read> got = readAll(c.bytes);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_EQ(got[i].result, c.expected[i].result) << c.what << " #" << i;
            EXPECT_EQ(got[i].line, c.expected[i].line) << c.what << " #" << i;
            EXPECT_EQ(got[i].text, c.expected[i].text) << c.what << " #" << i;
        }
    }
}

TEST(TextFile, OnlyRegularFilesOpen)
{
    for (const char* path : {".", "/dev/zero", "/dev/null", "no-such-file.txt"}) {
        TextFile f;
        const char* why = nullptr;
        EXPECT_FALSE(openTextFile(path, &f, &why)) << path;
        EXPECT_NE(why, nullptr) << path;
        EXPECT_EQ(f.file, nullptr) << path;
    }
}

}  // namespace
