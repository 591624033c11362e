// Start-up without an audio device stops with the mixer's message.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

TEST(AudioStartUp, NoDeviceStopsWithTheMixersMessage)
{
    // Runs the built game with -t from /tmp, under the dummy video driver and a nonexistent audio
    // driver, with stderr discarded. The first stdout line (at most 255 characters, or empty if
    // there is none) must start with one of the two prefixes, and the exit code must be 1.
    std::string command = std::string("cd /tmp && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=nosuchdriver ")
                          + GRUMOK_RUN_PREFIX + GRUMOK_BINARY_DIR + "/grumok -t 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char line[256] = {};
    std::string out = std::fgets(line, sizeof line, p) ? line : "";
    int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(out.rfind("SDL_Init: ", 0) == 0 || out.rfind("Mix_OpenAudio: ", 0) == 0) << out;
}
