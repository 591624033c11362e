// The module player driven buffer by buffer through its mixer callback, and
// once through the real (dummy) audio device.
#include "audio/modplayer.h"
#include "audio/sound.h"
#include "dummyaudio.h"
#include "tinymodule.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <libmodplug/modplug.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int BUFFER = 4096;  // 1024 stereo 16-bit frames

class Player : public ::testing::Test {
protected:
    // Output format and full volume are set before MP_ApplySettings, and the settings before
    // ModPlug_Load, so the module is loaded with them; mp_delta is zeroed so nothing from an
    // earlier test carries over.
    void SetUp() override
    {
        mpFrequency = 44100;
        mpChannels = 2;
        MP_VolumeMusic(128);
        mp_delta = 0;
        std::vector<uint8_t> bytes = tinyModule(8, 2);  // 320 ms, about 14 buffers
        MP_ApplySettings();
        module = ModPlug_Load(bytes.data(), int(bytes.size()));
        ASSERT_NE(module, nullptr);
    }
    // Reaching the end only unhooks the module; releasing it is left to stopMusic here.
    void TearDown() override { stopMusic(module); }

    // Runs the callback until the music unhooks itself, at most `limit` buffers.
    int buffersUntilEnd(int limit)
    {
        // Counting from 1 makes the result the number of buffers up to and including the one in
        // which the music ended; -1 means it was still playing after `limit`.
        for (int i = 1; i <= limit; i++) {
            hook();
            if (!MP_PlayingMusic())
                return i;
        }
        return -1;
    }
    void hook()
    {
        // Calls the mixer callback directly, as the audio thread would, with the module as its
        // user data.
        MP_HookMusic(module, buffer.data(), BUFFER);
    }

    ModPlugFile* module = nullptr;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(BUFFER);
};

TEST_F(Player, PlaysAsManyTimesAsAsked)
{
    MP_PlayMusic(module, 1);
    EXPECT_EQ(MP_PlayingMusic(), 1);
    EXPECT_EQ(mixerMusicData(), module);
    // once is the number of buffers for a single pass; below, 0 and 1 both play once, n plays
    // exactly n passes, and -1 is still playing after 20.
    int once = buffersUntilEnd(1000);
    ASSERT_GT(once, 5);
    EXPECT_EQ(mixerMusicData(), nullptr);  // unhooked from inside the callback
    // A full read after seeking back shows the module was only unhooked, not freed.
    ModPlug_Seek(module, 0);
    EXPECT_EQ(ModPlug_Read(module, buffer.data(), BUFFER), BUFFER);  // still allocated

    const int cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}};
    for (const auto& c : cases) {
        MP_PlayMusic(module, c[0]);
        EXPECT_EQ(buffersUntilEnd(1000), c[1] * once) << "loops " << c[0];
    }
    MP_PlayMusic(module, -1);
    EXPECT_EQ(buffersUntilEnd(20 * once), -1);
}

TEST_F(Player, FadesInOneStepPerBuffer)
{
    MP_VolumeMusic(102);
    // The fade starts at master volume 1 and rises by one per buffer, so 101 buffers reach the set
    // volume 102, and a further buffer stays there.
    MP_FadeInMusic(module, -1, 300);
    EXPECT_EQ(mp_fade, 1);
    EXPECT_EQ(ModPlug_GetMasterVolume(module), 1u);
    for (int i = 1; i <= 101; i++) {
        hook();
        ASSERT_EQ(mp_fade, 1 + i);
        ASSERT_EQ(ModPlug_GetMasterVolume(module), unsigned(1 + i));
    }
    hook();
    EXPECT_EQ(mp_fade, 102);
    EXPECT_EQ(MP_PlayingMusic(), 1);  // looping for ever through the fade

    // Setting the volume during a fade takes the level straight to the new value in the next
    // buffer, here 64 while the fade stood at 11.
    MP_FadeInMusic(module, -1, 300);
    for (int i = 0; i < 10; i++)
        hook();
    MP_VolumeMusic(64);
    hook();
    EXPECT_EQ(mp_fade, 64);
    EXPECT_EQ(ModPlug_GetMasterVolume(module), 64u);
}

TEST_F(Player, VolumeZeroIsSilent)
{
    MP_PlayMusic(module, -1);
    MP_VolumeMusic(0);
    hook();
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0), BUFFER);
    EXPECT_EQ(MP_PlayingMusic(), 1);
    // Stopping no module leaves the hooked one playing.
    stopMusic(nullptr);
    EXPECT_EQ(MP_PlayingMusic(), 1);  // none changes nothing
    MP_VolumeMusic(32);
    hook();
    // At volume 32 fewer than half of the bytes are zero, so the sound comes back.
    EXPECT_LT(std::count(buffer.begin(), buffer.end(), 0), BUFFER / 2);
}

TEST_F(Player, SilentVolumeStartsNothing)
{
    // With volume 0 a fade-in starts nothing, and null modules are ignored by both calls.
    MP_VolumeMusic(0);
    MP_FadeInMusic(module, -1, 300);
    EXPECT_EQ(MP_PlayingMusic(), 0);
    MP_PlayMusic(nullptr, 1);
    MP_FadeInMusic(nullptr, 1, 300);
    EXPECT_EQ(MP_PlayingMusic(), 0);
}

// The audio thread runs the callback, which unhooks itself at the end.
TEST(PlayerDevice, OncePlayedModuleEndsByItself)
{
    ASSERT_TRUE(openDummyAudio()) << SDL_GetError();
    // Opening the device sets mpFrequency and mpChannels to the format it opened.
    EXPECT_EQ(mpFrequency, 44100);
    EXPECT_EQ(mpChannels, 2);
    MP_VolumeMusic(102);
    std::vector<uint8_t> bytes = tinyModule(4, 2);
    MP_ApplySettings();
    ModPlugFile* module = ModPlug_Load(bytes.data(), int(bytes.size()));
    ASSERT_NE(module, nullptr);
    MP_PlayMusic(module, 1);
    // Polls every 10 ms for at most five seconds, far longer than the four-pattern module lasts.
    for (int waited = 0; waited < 5000 && MP_PlayingMusic(); waited += 10)
        SDL_Delay(10);
    EXPECT_EQ(MP_PlayingMusic(), 0);
    stopMusic(module);
    closeDummyAudio();
}

}  // namespace
