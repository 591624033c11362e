// The portable and the installed game: which mode a program runs in, where
// it finds its data and keeps the player's files, which loose file wins, and
// that environment paths lead nowhere but where they say.
#include "resources/archive.h"
#include "resources/places.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void writeText(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string loose(const char* relPath)
{
    int32_t size = 0;
    uint8_t* data = loadLooseFile(relPath, &size);
    std::string text = data ? std::string(reinterpret_cast<char*>(data), size_t(size)) : "(none)";
    std::free(data);
    return text;
}

TEST(Places, EnvironmentPathsAreTakenOnlyWhenSafe)
{
    const std::string longPath = "/" + std::string(PLACE_PATH_SIZE, 'x');
    struct Case {
        const char* xdg;
        const char* home;
        const char* want;  // "" when no folder can be had
    } cases[] = {
        {"/xdg/config", "/home/p", "/xdg/config/grumok"},
        {nullptr, "/home/p", "/home/p/.config/grumok"},
        {"", "/home/p", "/home/p/.config/grumok"},
        {"relative/config", "/home/p", "/home/p/.config/grumok"},  // relative XDG values are ignored
        {"/xdg/../etc", "/home/p", "/home/p/.config/grumok"},
        {"/xdg/..", "/home/p", "/home/p/.config/grumok"},
        {"/xdg/..hidden", "/home/p", "/xdg/..hidden/grumok"},      // a name, not a step up
        {"/xdg/a..", "/home/p", "/xdg/a../grumok"},
        {longPath.c_str(), "/home/p", "/home/p/.config/grumok"},
        {nullptr, "/home/p/../../etc", ""},
        {nullptr, "home/p", ""},
        {nullptr, nullptr, ""},
        {"relative", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)").substr(0, 40) + " / " + (c.home ? c.home : "(unset)"));
        char out[PLACE_PATH_SIZE] = "stale";
        EXPECT_EQ(userFolder(c.xdg, c.home, "/.config", out), c.want[0] != '\0');
        EXPECT_STREQ(out, c.want);
    }
}

class PlacesTree : public testing::Test {
protected:
    fs::path root;
    Places saved;

    void SetUp() override
    {
        root = fs::absolute("places-tree");
        fs::remove_all(root);
        saved = places;
    }

    void TearDown() override
    {
        places = saved;
        fs::remove_all(root);
    }

    Places choose(const char* programDir, const char* fixed)
    {
        const std::string home = (root / "home").string();
        const PlaceInputs in = {programDir, home.c_str(), nullptr, "/xdg/data", fixed, "../share/games/grumok"};
        Places p;
        choosePlaces(&in, &p);
        return p;
    }
};

TEST_F(PlacesTree, TheModeFollowsWhereTheDataIs)
{
    const std::string build = (root / "build").string();
    const std::string bin = (root / "usr/games").string();
    const std::string installed = (root / "usr/share/games/grumok").string();
    const std::string fixed = (root / "opt/grumok").string();
    writeText(root / "build/data/gfx.kza", "KZA");
    writeText(root / "opt/grumok/data/gfx.kza", "KZA");
    fs::create_directories(bin);

    // The build folder: the archives beside the program keep it portable.
    Places p = choose(build.c_str(), fixed.c_str());
    EXPECT_EQ(p.installed, 0);
    EXPECT_STREQ(p.archiveDir, "./data");
    EXPECT_STREQ(p.userConfigDir, "");
    EXPECT_STREQ(p.userDataDir, "");

    // Installed, the moved tree not holding data yet: the fixed folder.
    p = choose(bin.c_str(), fixed.c_str());
    EXPECT_EQ(p.installed, 1);
    EXPECT_EQ(p.dataDir, fixed);
    EXPECT_EQ(p.archiveDir, fixed + "/data");
    EXPECT_EQ(p.userConfigDir, (root / "home/.config/grumok").string());
    EXPECT_STREQ(p.userDataDir, "/xdg/data/grumok");

    // The data beside the program's own tree wins over the fixed folder.
    writeText(root / "usr/share/games/grumok/data/gfx.kza", "KZA");
    p = choose(bin.c_str(), fixed.c_str());
    EXPECT_EQ(p.installed, 1);
    EXPECT_EQ(p.dataDir, bin + "/../share/games/grumok");
    EXPECT_TRUE(fs::equivalent(p.dataDir, installed));

    // Without the program's folder only the fixed folder can say "installed".
    EXPECT_EQ(choose(nullptr, fixed.c_str()).installed, 1);
    EXPECT_EQ(choose(nullptr, (root / "nowhere").c_str()).installed, 0);
}

TEST_F(PlacesTree, LooseFilesComeFromTheWorkingFolderThenThePlayerThenTheData)
{
    places = Places{1, "", "", "", ""};
    std::snprintf(places.userDataDir, PLACE_PATH_SIZE, "%s", (root / "user").c_str());
    std::snprintf(places.dataDir, PLACE_PATH_SIZE, "%s", (root / "data").c_str());
    const fs::path rel = "places-loose/sound/jump.wav";
    fs::remove_all("places-loose");
    EXPECT_EQ(loose(rel.c_str()), "(none)");
    writeText(root / "data" / rel, "data");
    EXPECT_EQ(loose(rel.c_str()), "data");
    writeText(root / "user" / rel, "");  // an empty file counts as none
    EXPECT_EQ(loose(rel.c_str()), "data");
    writeText(root / "user" / rel, "user");
    EXPECT_EQ(loose(rel.c_str()), "user");
    writeText(rel, "here");
    EXPECT_EQ(loose(rel.c_str()), "here");
    char found[PLACE_PATH_SIZE];
    ASSERT_TRUE(findLooseFile(rel.c_str(), found, PLACE_PATH_SIZE));
    EXPECT_EQ(fs::path(found), rel);
    fs::remove(rel);
    ASSERT_TRUE(findLooseFile(rel.c_str(), found, PLACE_PATH_SIZE));
    EXPECT_EQ(fs::path(found), root / "user" / rel);

    // A portable game looks in the working folder alone.
    places.installed = 0;
    EXPECT_EQ(loose(rel.c_str()), "(none)");
    EXPECT_FALSE(findLooseFile(rel.c_str(), found, PLACE_PATH_SIZE));
    fs::remove_all("places-loose");
}

TEST_F(PlacesTree, ThePlayersFolderIsMadeOnFirstUse)
{
    char path[PLACE_PATH_SIZE];
    places = Places{0, "./data", "", "", ""};
    ASSERT_TRUE(userFilePath("fuu.xxx", path, PLACE_PATH_SIZE));
    EXPECT_STREQ(path, "fuu.xxx");

    places.installed = 1;
    EXPECT_FALSE(userFilePath("fuu.xxx", path, PLACE_PATH_SIZE));  // no home, no file
    const fs::path user = root / "share/grumok";
    std::snprintf(places.userDataDir, PLACE_PATH_SIZE, "%s", user.c_str());
    ASSERT_TRUE(userFilePath("fuu.xxx", path, PLACE_PATH_SIZE));
    EXPECT_EQ(fs::path(path), user / "fuu.xxx");
    struct stat info;
    ASSERT_EQ(stat(user.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(makeFolders(user.c_str()));  // already there

    // A file where a folder should be.
    writeText(root / "blocked", "x");
    EXPECT_FALSE(makeFolders((root / "blocked/grumok").c_str()));
}

}  // namespace
