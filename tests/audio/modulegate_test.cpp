// Only 4-channel ProTracker modules that add up to their size reach
// libmodplug, and nothing in them that another loader of the library claims.
#include "audio/modplayer.h"
#include "resources/modfile.h"
#include "tinymodule.h"

#include <gtest/gtest.h>
#include <libmodplug/modplug.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// typeOf's result is compared with this value, so a module that another loader of the library
// claims shows up as a different type.
constexpr int MOD_TYPE_MOD = 1;  // libmodplug's type of a ProTracker module

// Copies the text's bytes and pads them with zero bytes up to size; a size below the text's length
// keeps the whole text, so a size of 0 gives the text alone.
std::vector<uint8_t> bytesOf(const std::string& text, size_t size)
{
    std::vector<uint8_t> v(text.begin(), text.end());
    v.resize(std::max(size, v.size()));
    return v;
}

// The module with one sample of 40 bytes, the place of its data known.
std::vector<uint8_t> moduleWithSample(const std::vector<int8_t>& data, size_t* at)
{
    ModSong song = tinySong(8, 2);
    song.samples[0].data = data;
    // The 40 bytes play once, without the 32-byte loop that tinySong gives its sample.
    song.samples[0].loopLength = 0;
    std::vector<uint8_t> bytes;
    // The sample data follows the 1084-byte header and the song's single pattern of 1024 bytes (64
    // rows, 4 channels, 4 bytes a cell), so its offset is 2108.
    buildMod(&song, &bytes);
    *at = 1084 + 1024;
    return bytes;
}

// Copies s without its terminating zero, then pads with zeros or cuts to size; text("ADPCM", 40)
// is five letters followed by 35 zeros.
std::vector<int8_t> text(const char* s, size_t size)
{
    std::vector<int8_t> v(s, s + std::strlen(s));
    v.resize(size, 0);
    return v;
}

// Loads the bytes into libmodplug with the player set to 44100 Hz and two channels, and reports
// the module type; -1 stands for a refusal and matches no type.
int typeOf(const std::vector<uint8_t>& bytes)
{
    mpFrequency = 44100;
    mpChannels = 2;
    MP_ApplySettings();
    ModPlugFile* m = ModPlug_Load(bytes.data(), int(bytes.size()));
    if (!m)
        return -1;
    const int type = ModPlug_GetModuleType(m);
    ModPlug_Unload(m);
    return type;
}

// The accepted copy keeps the module's length and differs only in its text: the 20-byte title and
// the 22-byte name at the start of each 30-byte sample header, counted from offset 20, are zeroed.
TEST(ModuleGate, AWrittenModuleReachesTheLibraryWithItsTextBlanked)
{
    const std::vector<uint8_t> mod = tinyModule(8, 2);
    std::vector<uint8_t> clean;
    const char* why = nullptr;
    ASSERT_TRUE(checkModule(mod.data(), int32_t(mod.size()), &clean, &why)) << why;
    ASSERT_EQ(clean.size(), mod.size());
    std::vector<uint8_t> expected = mod;
    std::memset(expected.data(), 0, 20);
    for (int s = 0; s < MOD_SAMPLES; s++)
        std::memset(expected.data() + 20 + 30 * s, 0, 22);
    EXPECT_EQ(clean, expected);
    EXPECT_EQ(typeOf(clean), MOD_TYPE_MOD);
}

// Titles and first sample names that other loaders of the library take for
// their own signature: none of them is left in what the library is given.
TEST(ModuleGate, ForeignSignaturesInTheTextNeverReachTheLibrary)
{
    struct Case {
        const char* title;
        const char* firstSampleName;
    };
    const Case cases[] = {
        {"K:C", ""},                          // the ABC loader's key line
        {"GF1PATCH110", ""},                  // the patch loader
        {"ziRCONia", ""},                     // the packed-module unpacker
        {"MThd", ""},                         // MIDI
        {"X:1", "!Scream!"},                  // the Scream Tracker 2 loader reads the name
        {"Extended Module: ", ""},            // XM
    };
    for (const Case& c : cases) {
        ModSong song = tinySong(8, 2);
        // snprintf cuts each text to the size of its field and always ends it with a zero.
        std::snprintf(song.title, sizeof song.title, "%s", c.title);
        std::snprintf(song.samples[0].name, sizeof song.samples[0].name, "%s", c.firstSampleName);
        std::vector<uint8_t> mod, clean;
        ASSERT_TRUE(buildMod(&song, &mod));
        const char* why = nullptr;
        ASSERT_TRUE(checkModule(mod.data(), int32_t(mod.size()), &clean, &why)) << c.title << ": " << why;
        // A zero at offset 0 and at offset 20 shows that both the title and the first sample name
        // were blanked before libmodplug sees them.
        EXPECT_EQ(clean[0], 0) << c.title;
        EXPECT_EQ(clean[20], 0) << c.title;
        EXPECT_EQ(typeOf(clean), MOD_TYPE_MOD) << c.title;
    }
}

TEST(ModuleGate, RefusesEverythingElse)
{
    const std::vector<uint8_t> mod = tinyModule(8, 2);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Each spoilt case is the good module with a single change, made by the given function.
    auto spoilt = [&](const char* what, void (*spoil)(std::vector<uint8_t>*)) {
        std::vector<uint8_t> v = mod;
        spoil(&v);
        cases.push_back({what, v});
    };
    // Zero-padded to 2000 bytes, with byte 29 set and the S3M signature at offset 44.
    std::vector<uint8_t> s3m = bytesOf("song", 2000);
    s3m[29] = 16;
    std::memcpy(&s3m[44], "SCRM", 4);
    cases.push_back({"S3M", s3m});
    cases.push_back({"XM", bytesOf("Extended Module: song", 2000)});
    cases.push_back({"IT", bytesOf("IMPM", 2000)});
    cases.push_back({"MIDI", bytesOf(std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14), 2000)});
    // A size of 0 keeps the tune at its own length, with no padding.
    cases.push_back({"ABC tune", bytesOf("X:1\nT:t\nM:4/4\nL:1/8\nK:C\nCDEF GABc|\n", 0)});
    cases.push_back({"empty", {}});
    // 1083 bytes end inside the four-byte channel tag that takes offsets 1080 to 1083.
    spoilt("cut inside the header", [](std::vector<uint8_t>* v) { v->resize(1083); });
    // The file must add up exactly, so a single byte missing or added is refused.
    spoilt("one byte short", [](std::vector<uint8_t>* v) { v->pop_back(); });
    spoilt("a byte after the last sample", [](std::vector<uint8_t>* v) { v->push_back(0); });
    spoilt("8 channels", [](std::vector<uint8_t>* v) { std::memcpy(v->data() + 1080, "8CHN", 4); });
    spoilt("15-sample module", [](std::vector<uint8_t>* v) { std::memset(v->data() + 1080, 0, 4); });
    spoilt("title not text", [](std::vector<uint8_t>* v) { (*v)[3] = 0x1A; });
    // Sample headers start at 20 and take 30 bytes each: name 0-21, length word 22-23, finetune
    // 24, volume 25, loop start 26-27, loop length 28-29. These offsets therefore touch the first
    // sample.
    spoilt("volume above 64", [](std::vector<uint8_t>* v) { (*v)[20 + 25] = 65; });
    spoilt("finetune byte above 15", [](std::vector<uint8_t>* v) { (*v)[20 + 24] = 'P'; });
    // Loop length counts two-byte words, with its low byte at 29: 17 words are 34 bytes, which
    // runs past the 32-byte sample.
    spoilt("loop past its sample", [](std::vector<uint8_t>* v) { (*v)[20 + 29] = 17; });
    // Offset 950 holds the song length and 952 starts the 128-entry order table; the tiny song has
    // a length of 1.
    spoilt("song length 0", [](std::vector<uint8_t>* v) { (*v)[950] = 0; });
    spoilt("song length 129", [](std::vector<uint8_t>* v) { (*v)[950] = 129; });
    // Entry 100 lies past the song length of 1, yet it names pattern 1, and the file holds no such
    // pattern.
    spoilt("unused order naming pattern 1", [](std::vector<uint8_t>* v) { (*v)[952 + 100] = 1; });
    spoilt("order naming pattern 64", [](std::vector<uint8_t>* v) { (*v)[952 + 1] = 64; });
    // Offset 72 is the high byte of the second sample's length word, so a 1 there claims 256
    // words, which are 512 bytes the file lacks.
    spoilt("sample longer than the file", [](std::vector<uint8_t>* v) { (*v)[20 + 30 + 22] = 1; });
    size_t at = 0;
    // Sample data that begins with ADPCM is read as compressed by the library's loader.
    std::vector<uint8_t> adpcm = moduleWithSample(text("ADPCM", 40), &at);
    cases.push_back({"sample read as compressed", adpcm});
    // A newline followed by K: and a letter inside sample data is the ABC loader's key line; a CR
    // LF also starts a line, and a blank may follow the colon.
    cases.push_back({"a K: line in the samples", moduleWithSample(text("\nK:G", 40), &at)});
    cases.push_back({"a K: line after CR LF", moduleWithSample(text("\r\nK: ", 40), &at)});

    for (const Case& c : cases) {
        std::vector<uint8_t> clean;
        const char* why = nullptr;
        EXPECT_FALSE(checkModule(c.bytes.data(), int32_t(c.bytes.size()), &clean, &why)) << c.what;
        EXPECT_NE(why, nullptr) << c.what;
    }
    // A K: that does not start a line, or is followed by neither letter nor blank, is music.
    for (const char* fine : {"xK:G", "\nK:1", "\nK;G"}) {
        std::vector<uint8_t> clean, bytes = moduleWithSample(text(fine, 40), &at);
        const char* why = nullptr;
        EXPECT_TRUE(checkModule(bytes.data(), int32_t(bytes.size()), &clean, &why)) << why;
    }
}

}  // namespace
