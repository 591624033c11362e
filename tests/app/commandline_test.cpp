// The command line: exact, case-sensitive switches read left to right.
#include "app/startup.h"
#include "audio/volumes.h"
#include "gfx/fpshelper.h"
#include "gfx/video.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One table row: the switches after the program name, then the fs, ScalingMethod, bpp and testMode
// values expected once they are parsed.
struct Expect {
    std::vector<const char*> args;
    int fs, scaling, bpp, test;
};

// Every global the parser may write is reset first, so no case sees what an earlier one left
// behind; args is taken by value, so putting the program name in front as argv[0] leaves the
// caller's list unchanged.
void parse(std::vector<const char*> args)
{
    fs = 0;
    ScalingMethod = 0;
    bpp = 16;
    testMode = 0;
    set50HZMode = 0;
    args.insert(args.begin(), "grumok");
    parseCommandLine(int(args.size()), const_cast<char**>(args.data()));
}

}  // namespace

TEST(CommandLine, SwitchesEndInTheDocumentedState)
{
    // Order matters: -t clears a -fs or -b24 given before it, but not one after it. -b24 with -aa
    // gives scaling 5. Near misses such as -W, --fs, -w2 or -sl2 change nothing, since matching is
    // exact.
    const Expect cases[] = {
        {{}, 0, 0, 16, 0},
        {{"-fs"}, 1, 1, 16, 0},
        {{"-fs", "-s2x"}, 1, 2, 16, 0},
        {{"-s2x", "-fs"}, 1, 2, 16, 0},
        {{"-t", "-fs"}, 1, 1, 16, 1},
        {{"-fs", "-t"}, 0, 0, 16, 1},
        {{"-b24", "-aa"}, 0, 5, 24, 0},
        {{"-b24", "-t"}, 0, 0, 16, 1},
        {{"-W", "--fs", "-w2", "-X2"}, 0, 0, 16, 0},
        {{"-sl2", "-bl2", "-x1"}, 0, 0, 16, 0},
    };
    for (const Expect& c : cases) {
        parse(c.args);
        std::string label;
        for (const char* a : c.args)
            label += std::string(a) + " ";
        EXPECT_EQ(fs, c.fs) << label;
        EXPECT_EQ(ScalingMethod, c.scaling) << label;
        EXPECT_EQ(bpp, c.bpp) << label;
        EXPECT_EQ(testMode, c.test) << label;
    }
}

TEST(CommandLine, FiftyHertzAndHelp)
{
    parse({"-50HZ"});
    EXPECT_EQ(set50HZMode, 1);
    testing::internal::CaptureStdout();
    int argc = 3;
    const char* argv[] = {"grumok", "-fs", "-h"};
    // -h still returns CMDLINE_HELP after another switch, and the text goes to stdout, captured
    // here.
    EXPECT_EQ(parseCommandLine(argc, const_cast<char**>(argv)), CMDLINE_HELP);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.substr(0, 34), "-w : window mode (not fullscreen)\n");
    // The help runs to twelve lines and never names -t.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 12);
    EXPECT_NE(out.find("-b24 : 24 bits video mode (may be useful if fade in/fade out looks crappy)\n"), std::string::npos);
    EXPECT_EQ(out.find("-t"), std::string::npos);
}

TEST(CommandLine, VolumesConvertToTheMixerScale)
{
    // The volume scale 0..100 maps to 0..128 as v * 128 / 100, truncated: 80 gives 102.4, so 102;
    // 60 gives 76.8, so 76; 5 gives 6.4, so 6.
    EXPECT_EQ(volumeToMixer(80), 102);
    EXPECT_EQ(volumeToMixer(60), 76);
    EXPECT_EQ(volumeToMixer(0), 0);
    EXPECT_EQ(volumeToMixer(100), 128);
    EXPECT_EQ(volumeToMixer(5), 6);
}
