// kzatool as modders and the data build run it: pack, list and extract round
// trip, failures exit non-zero, and an entry name can never leave the folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void spit(const fs::path& p, const std::string& s)
{
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it.
    std::ofstream(p, std::ios::binary) << s;
}

class KzaTool : public testing::Test {
protected:
    fs::path dir;
    fs::path tool = fs::path(GRUMOK_BINARY_DIR) / "kzatool";

    void SetUp() override
    {
        if (!fs::exists(tool))
            GTEST_SKIP() << "kzatool not built";
        char tmpl[] = "kzatooltest.XXXXXX";
        // mkdtemp fills in the X's in place and creates the folder relative to the working folder,
        // so it is made absolute for the cd in run.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = fs::absolute(tmpl);
    }

    void TearDown() override
    {
        // dir stays empty when SetUp skipped or failed before mkdtemp, so nothing is removed then.
        if (!dir.empty())
            fs::remove_all(dir);
    }

    // Runs kzatool with `args` inside the temp folder; returns its exit status
    // and leaves standard output and error in out.txt and err.txt.
    int run(const std::string& args)
    {
        // The cd lets relative names in args resolve inside the temp folder; both paths are
        // single-quoted, and GRUMOK_RUN_PREFIX goes just before the tool.
        std::string cmd = "cd '" + dir.string() + "' && " + GRUMOK_RUN_PREFIX + "'" + tool.string() + "' " + args +
                          " >out.txt 2>err.txt";
        int status = std::system(cmd.c_str());
        // A wait status that is not a normal exit, such as death by a signal, maps to -1, which no
        // exit code can equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string out() { return slurp(dir / "out.txt"); }
    std::string err() { return slurp(dir / "err.txt"); }
};

TEST_F(KzaTool, PackListExtractRoundTrip)
{
    std::string big(20000, 'x');
    // Every third byte varies, so the content is not one repeated byte.
    for (size_t i = 0; i < big.size(); i += 3)
        big[i] = char(i * 7);
    fs::create_directory(dir / "src");
    spit(dir / "src" / "blocks.bmp", big);
    spit(dir / "jump.wav", "RIFF");
    // An empty file checks that zero-length entries survive packing and extraction.
    spit(dir / "empty.bin", "");

    ASSERT_EQ(run("pack data.kza src/blocks.bmp jump.wav empty.bin"), 0) << err();
    ASSERT_EQ(run("list data.kza"), 0) << err();
    // The 20000 size must appear with leading spaces, as list pads the column.
    EXPECT_NE(out().find("     20000"), std::string::npos) << out();
    EXPECT_NE(out().find("blocks.bmp"), std::string::npos);
    EXPECT_NE(out().find("3 entries"), std::string::npos);

    ASSERT_EQ(run("extract data.kza -C all"), 0) << err();
    EXPECT_EQ(slurp(dir / "all" / "blocks.bmp"), big);
    EXPECT_EQ(slurp(dir / "all" / "jump.wav"), "RIFF");
    EXPECT_TRUE(fs::exists(dir / "all" / "empty.bin"));

    // Naming one entry extracts only that one.
    ASSERT_EQ(run("extract data.kza jump.wav -C one"), 0) << err();
    EXPECT_TRUE(fs::exists(dir / "one" / "jump.wav"));
    EXPECT_FALSE(fs::exists(dir / "one" / "blocks.bmp"));
}

TEST_F(KzaTool, FailuresSayWhyAndExitNonZero)
{
    spit(dir / "a.bin", "a");
    fs::create_directory(dir / "sub");
    spit(dir / "sub" / "a.bin", "b");
    // The literal builds the string through const char*, which stops at the NUL, so the file holds
    // just "KZB".
    spit(dir / "not.kza", "KZB\x00");
    ASSERT_EQ(run("pack ok.kza a.bin"), 0);

    struct Case {
        const char* args;
        int status;
        const char* says;
    };
    // Status 2 marks usage errors and 1 marks failures while working; says is a piece of text that
    // stderr must contain.
    const Case cases[] = {
        {"", 2, "usage"},
        {"frobnicate", 2, "unknown command"},
        {"pack", 2, "usage"},
        {"pack x.kza missing.bin", 1, "missing.bin"},
        {"pack x.kza a.bin sub/a.bin", 1, "a.bin"},
        {"pack x.kza a_name_that_is_far_too_long_for_it.bin", 1, "31"},
        {"list", 2, "usage"},
        {"list not.kza", 1, "not a KZA archive"},
        {"list nowhere.kza", 1, "nowhere.kza"},
        {"extract ok.kza nope.bin", 1, "nope.bin"},
        {"extract ok.kza -C", 2, "-C"},
    };
    // The long-named file exists before the loop, so that case fails on the name length, not on a
    // missing file.
    spit(dir / "a_name_that_is_far_too_long_for_it.bin", "z");
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), c.status) << c.args;
        EXPECT_NE(err().find(c.says), std::string::npos) << c.args << ": " << err();
    }
    // None of the failed packs may leave x.kza behind.
    EXPECT_FALSE(fs::exists(dir / "x.kza"));
    EXPECT_EQ(run("-h"), 0);
    EXPECT_NE(out().find("kzatool pack"), std::string::npos);
}

TEST_F(KzaTool, EntryNamesNeverLeaveTheFolder)
{
    spit(dir / "aaaaaaa.bin", "evil");
    spit(dir / "b.bin", "fine");
    ASSERT_EQ(run("pack t.kza aaaaaaa.bin b.bin"), 0);
    std::string archive = slurp(dir / "t.kza");
    // "../evil" is as long as "aaaaaaa", so the archive's sizes and offsets still hold.
    archive.replace(4, 7, "../evil");  // first record's name
    spit(dir / "t.kza", archive);
    fs::create_directory(dir / "x");

    EXPECT_EQ(run("extract t.kza -C x"), 1);
    EXPECT_NE(err().find("../evil"), std::string::npos);
    // evil.bin would land beside x if the name had climbed out of it.
    EXPECT_FALSE(fs::exists(dir / "evil.bin"));
    EXPECT_EQ(slurp(dir / "x" / "b.bin"), "fine");  // the rest is still extracted
}

}  // namespace
