// Archives written by the packer read back through the slots; damaged ones
// give nothing and never crash; loose files come before the archive.
#include "resources/archive.h"
#include "resources/kzawriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Deterministic test data from a linear congruential step. Every seventh byte is noise from the
// high byte, and the rest is i / 13, which gives runs of equal bytes, so the data only partly
// compresses.
Bytes pattern(size_t n, uint32_t seed)
{
    Bytes b(n);
    for (size_t i = 0; i < n; i++) {
        seed = seed * 1103515245u + 12345u;
        b[i] = (i % 7 == 0) ? uint8_t(seed >> 24) : uint8_t(i / 13);  // part noise, part runs
    }
    return b;
}

Bytes readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& p, const Bytes& b)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Little-endian: v = 0x01020304 is stored as 04 03 02 01 from `at` onward.
void putLE32(Bytes* b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        (*b)[at + size_t(i)] = uint8_t(v >> (8 * i));
}

uint32_t getLE32(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Position of field `field` (0 name, 32 offset, 36 unpacked, 40 packed) of record i.
size_t rec(int i, size_t field)
{
    // Skips the 4-byte header (three magic bytes and a count byte), then whole records; for
    // example, rec(1, 32) is 4 + KZA_RECORD_SIZE + 32.
    return 4 + size_t(i) * KZA_RECORD_SIZE + field;
}

// Each test gets its own temporary directory, and kzaDirectory points at it, so archives are
// written and read there.
class Archive : public testing::Test {
protected:
    fs::path dir;
    std::string dirText;

    void SetUp() override
    {
        // mkdtemp fills in the XXXXXX in place, relative to the working directory; the result is
        // made absolute before it is stored.
        char tmpl[] = "kzatest.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = fs::absolute(tmpl);
        // kzaDirectory keeps only the c_str pointer, so the string is a member that lives for the
        // whole test.
        dirText = dir.string();
        kzaDirectory = dirText.c_str();
        // Closing first ensures no slot stays open from an earlier test.
        closeArchives();
    }

    void TearDown() override
    {
        closeArchives();
        // Restores the default directory after the temporary one is removed.
        kzaDirectory = "./data";
        fs::remove_all(dir);
    }

    fs::path gfx() const { return dir / "gfx.kza"; }

    // Packs named buffers into data/gfx.kza and returns the file's bytes.
    Bytes pack(const std::vector<std::pair<std::string, Bytes>>& files)
    {
        // KzaInput holds pointers into `files`' strings and buffers, which stay valid only while
        // `files` lives, and that covers this call.
        std::vector<KzaInput> in;
        for (const auto& f : files)
            in.push_back({f.first.c_str(), f.second.data(), int32_t(f.second.size())});
        // writeKZA returns 0 on success; on failure kzaWriteError holds the message, which is
        // printed here.
        EXPECT_EQ(writeKZA(gfx().c_str(), in.data(), int32_t(in.size())), 0) << kzaWriteError;
        return readAll(gfx());
    }

    // Loads base.ext from slot 0 after opening the archives afresh.
    bool load(const char* base, const char* ext, Bytes* out = nullptr)
    {
        // Reopening makes each load read the file as it is now, so an archive rewritten with
        // damage is seen.
        closeArchives();
        openArchives();
        // -7 is a marker: a failed load must leave the size untouched.
        int32_t size = -7;
        uint8_t* data = loadKZAFile(KZA_GFX, base, ext, &size);
        if (!data) {
            EXPECT_EQ(size, -7) << "size touched on failure";
            return false;
        }
        if (out)
            out->assign(data, data + size);
        free(data);
        return true;
    }
};

TEST_F(Archive, WrittenArchiveReadsBack)
{
    // 70000 bytes exceeds 16 bits, and an empty entry is packed between the other two.
    const Bytes big = pattern(70000, 1);
    const Bytes small = pattern(5, 2);
    pack({{"blocks.bmp", big}, {"empty.bin", {}}, {"jump.wav", small}});

    Bytes got;
    ASSERT_TRUE(load("blocks", "bmp", &got));
    EXPECT_EQ(got, big);
    ASSERT_TRUE(load("jump", "wav", &got));
    EXPECT_EQ(got, small);
    ASSERT_TRUE(load("empty", "bin", &got));
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(kza_count[KZA_GFX], 3);

    EXPECT_FALSE(load("blocks", "BMP"));  // exact, case-sensitive
    EXPECT_FALSE(load("jump", "wa"));
    // None of these slots yields blocks.bmp; -1 and KZA_SLOTS lie outside the slot range.
    for (int slot : {int(KZA_MAPS), 4, 5, 6, -1, KZA_SLOTS}) {
        int32_t size = 0;
        EXPECT_EQ(loadKZAFile(slot, "blocks", "bmp", &size), nullptr) << slot;
    }
}

// The count byte stores n - 1, so 1 entry stores 0 and 256 entries store 255. writeKZA refuses 0
// entries and 257 entries.
TEST_F(Archive, CountByteCoversOneTo256Entries)
{
    for (int n : {1, 256}) {
        std::vector<std::pair<std::string, Bytes>> files;
        for (int i = 0; i < n; i++)
            files.push_back({"e" + std::to_string(i) + ".bin", pattern(size_t(i) + 1, uint32_t(i))});
        Bytes file = pack(files);
        EXPECT_EQ(file[3], n - 1);
        Bytes got;
        ASSERT_TRUE(load(("e" + std::to_string(n - 1)).c_str(), "bin", &got)) << n;
        EXPECT_EQ(got, files.back().second);
        EXPECT_EQ(kza_count[KZA_GFX], n);
    }
    std::vector<KzaInput> none;
    EXPECT_NE(writeKZA(gfx().c_str(), none.data(), 0), 0);
    std::vector<Bytes> data(257);
    std::vector<std::string> names(257);
    std::vector<KzaInput> many;
    for (int i = 0; i < 257; i++) {
        // `names` keeps the strings alive, because KzaInput holds only their c_str pointers.
        names[size_t(i)] = std::to_string(i);
        many.push_back({names[size_t(i)].c_str(), nullptr, 0});
    }
    EXPECT_NE(writeKZA(gfx().c_str(), many.data(), 257), 0);
}

TEST_F(Archive, FirstOfTwoEqualNamesWins)
{
    Bytes file = pack({{"a.bin", {1, 1}}, {"b.bin", {2, 2, 2}}});
    // Changes the second record's name from "b.bin" to "a.bin". The lookup returns the first
    // record's two bytes, and "b.bin" is no longer found.
    file[rec(1, 0)] = 'a';
    writeAll(gfx(), file);
    Bytes got;
    ASSERT_TRUE(load("a", "bin", &got));
    EXPECT_EQ(got, Bytes({1, 1}));
    EXPECT_FALSE(load("b", "bin"));

    KzaInput twice[2] = {{"x.bin", nullptr, 0}, {"x.bin", nullptr, 0}};
    // writeKZA refuses duplicate names itself and names the offender in kzaWriteError.
    EXPECT_NE(writeKZA(gfx().c_str(), twice, 2), 0);
    EXPECT_NE(std::string(kzaWriteError).find("x.bin"), std::string::npos);
}

TEST_F(Archive, NamesHoldAtMost31Characters)
{
    const std::string base30(26, 'n');  // + ".bmp" = 30
    const std::string base31(27, 'n');  // + ".bmp" = 31
    Bytes file = pack({{base31 + ".bmp", {7}}, {base30 + ".bmp", {8}}});
    EXPECT_TRUE(load(base31.c_str(), "bmp"));
    EXPECT_FALSE(load((base31 + "n").c_str(), "bmp"));  // 32-character key finds nothing

    // A 32-character name stored without its terminator is cut to 31.
    file[rec(1, 30)] = 'Z';
    // base30.bmp fills indexes 0..29. Writing index 30 and the last name byte (31) removes the
    // terminator, and the reader keeps 31 characters, "...bmpZ".
    file[rec(1, 31)] = 'Q';
    writeAll(gfx(), file);
    Bytes got;
    ASSERT_TRUE(load(base30.c_str(), "bmpZ", &got)) << "cut to 31 characters";
    EXPECT_EQ(got, Bytes({8}));

    // This name is 33 characters, past the 31-character limit, and the empty name below is refused
    // as well.
    KzaInput tooLong = {"0123456789012345678901234567890.x", nullptr, 0};
    EXPECT_NE(writeKZA(gfx().c_str(), &tooLong, 1), 0);
    KzaInput empty = {"", nullptr, 0};
    EXPECT_NE(writeKZA(gfx().c_str(), &empty, 1), 0);
}

TEST_F(Archive, DamagedArchivesGiveNothing)
{
    const Bytes first = pattern(3000, 3);
    const Bytes second = pattern(900, 4);
    const Bytes good = pack({{"one.bin", first}, {"two.bin", second}});
    // These values are passed to the damage functions as arguments, since captureless lambdas that
    // convert to function pointers cannot capture them.
    const uint32_t off1 = getLE32(good, rec(1, 32));
    const uint32_t packed0 = getLE32(good, rec(0, 40));

    struct Damage {
        const char* what;
        void (*apply)(Bytes*, uint32_t off1, uint32_t packed0);
        bool oneLoads, twoLoads, slotEmpty;
    };
    // Each damage is applied to a fresh copy of the good archive. oneLoads and twoLoads say which
    // entries still load intact. slotEmpty means the archive's directory itself was rejected.
    const Damage cases[] = {
        {"magic byte 0", [](Bytes* b, uint32_t, uint32_t) { (*b)[0] = 'k'; }, false, false, true},
        {"magic byte 1", [](Bytes* b, uint32_t, uint32_t) { (*b)[1] = 'S'; }, false, false, true},
        {"magic byte 2", [](Bytes* b, uint32_t, uint32_t) { (*b)[2] = 'B'; }, false, false, true},
        {"count claims 256 entries", [](Bytes* b, uint32_t, uint32_t) { (*b)[3] = 255; }, false, false, true},
        {"count claims one more entry", [](Bytes* b, uint32_t, uint32_t) { (*b)[3] = 2; }, true, true, false},
        {"corrupt zlib stream", [](Bytes* b, uint32_t, uint32_t p0) { (*b)[4 + 2 * KZA_RECORD_SIZE + p0 / 2] ^= 0x55; },
         false, true, false},
        {"bad zlib header", [](Bytes* b, uint32_t off, uint32_t) { (*b)[off] = 0; }, true, false, false},
        {"offset past the end", [](Bytes* b, uint32_t, uint32_t) { putLE32(b, rec(0, 32), uint32_t(b->size())); },
         false, true, false},
        {"offset wraps 32 bits", [](Bytes* b, uint32_t, uint32_t) { putLE32(b, rec(1, 32), 0xFFFFFFF0u); }, true, false,
         false},
        {"packed size past the end", [](Bytes* b, uint32_t, uint32_t) { putLE32(b, rec(1, 40), 0x7FFFFFFFu); }, true,
         false, false},
        {"inflates to fewer bytes", [](Bytes* b, uint32_t, uint32_t) { putLE32(b, rec(0, 36), 3001); }, false, true,
         false},
        {"inflates to more bytes", [](Bytes* b, uint32_t, uint32_t) { putLE32(b, rec(1, 36), 899); }, true, false,
         false},
        {"absurd unpacked size", [](Bytes* b, uint32_t, uint32_t) { putLE32(b, rec(0, 36), 0xFFFFFFFFu); }, false,
         true, false},
        {"zero packed size", [](Bytes* b, uint32_t, uint32_t) { putLE32(b, rec(1, 40), 0); }, true, false, false},
        {"data cut short", [](Bytes* b, uint32_t, uint32_t) { b->resize(b->size() - 1); }, true, false, false},
        {"directory cut short", [](Bytes* b, uint32_t, uint32_t) { b->resize(4 + KZA_RECORD_SIZE + 10); }, false,
         false, true},
        {"header only", [](Bytes* b, uint32_t, uint32_t) { b->resize(4); }, false, false, true},
        {"empty file", [](Bytes* b, uint32_t, uint32_t) { b->clear(); }, false, false, true},
    };
    // load reopens the archives, so each case reads only its own damaged file.
    for (const Damage& d : cases) {
        Bytes damaged = good;
        d.apply(&damaged, off1, packed0);
        writeAll(gfx(), damaged);
        Bytes got;
        EXPECT_EQ(load("one", "bin", &got), d.oneLoads) << d.what;
        if (d.oneLoads) {
            EXPECT_EQ(got, first) << d.what;
        }
        EXPECT_EQ(load("two", "bin", &got), d.twoLoads) << d.what;
        if (d.twoLoads) {
            EXPECT_EQ(got, second) << d.what;
        }
        if (d.slotEmpty) {
            EXPECT_EQ(kza_file[KZA_GFX], nullptr) << d.what;
            EXPECT_EQ(kza_header[KZA_GFX], nullptr) << d.what;
            EXPECT_EQ(kza_count[KZA_GFX], 0) << d.what;
        }
    }
}

TEST_F(Archive, EveryTruncationIsSafe)
{
    const Bytes a = pattern(400, 5);
    const Bytes b = pattern(300, 6);
    const Bytes good = pack({{"a.bin", a}, {"b.bin", b}});
    // endA is where a's packed data ends. a loads exactly when the cut file reaches it, and b
    // never loads because every cut length is shorter than the file.
    const size_t endA = getLE32(good, rec(0, 32)) + getLE32(good, rec(0, 40));
    for (size_t len = 0; len < good.size(); len++) {
        writeAll(gfx(), Bytes(good.begin(), good.begin() + long(len)));
        Bytes got;
        bool aLoads = load("a", "bin", &got);
        EXPECT_EQ(aLoads, len >= endA) << len;
        if (aLoads) {
            EXPECT_EQ(got, a);
        }
        EXPECT_FALSE(load("b", "bin")) << len;
    }
}

TEST_F(Archive, SlotsLoadLateAndReopen)
{
    // Without a file the slot stays empty. A later loadKZAFile opens the archive and reads its
    // directory on demand.
    openArchives();  // no archive yet: the slot stays empty
    EXPECT_EQ(kza_file[KZA_GFX], nullptr);
    pack({{"late.bin", {4, 5, 6}}});
    int32_t size = 0;
    uint8_t* data = loadKZAFile(KZA_GFX, "late", "bin", &size);  // loads the directory now
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 3);
    free(data);

    // Closes the FILE behind the archive's back and clears it; the next load reopens the file.
    fclose(kza_file[KZA_GFX]);
    kza_file[KZA_GFX] = nullptr;
    data = loadKZAFile(KZA_GFX, "late", "bin", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_NE(kza_file[KZA_GFX], nullptr);
    free(data);

    // closeArchives resets every slot's file, directory and count.
    closeArchives();
    for (int slot = 0; slot < KZA_SLOTS; slot++) {
        EXPECT_EQ(kza_file[size_t(slot)], nullptr);
        EXPECT_EQ(kza_header[size_t(slot)], nullptr);
        EXPECT_EQ(kza_count[size_t(slot)], 0);
    }
}

// loadDataFile tries the loose path first. An empty loose file counts as absent and falls back to
// the archive, and with no loose file and slot -1 it gives null.
TEST_F(Archive, LooseFileComesFirst)
{
    pack({{"jump.wav", {1, 2, 3}}});
    const fs::path loose = dir / "jump.wav";
    const std::string loosePath = loose.string();
    openArchives();

    struct Case {
        const char* what;
        bool writeLoose;
        Bytes looseBytes;
        Bytes expect;
    };
    const Case cases[] = {
        {"no loose file", false, {}, {1, 2, 3}},
        {"loose file overrides", true, {9, 9}, {9, 9}},
        {"empty loose file falls back", true, {}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // Removing the file before each case keeps the previous case's loose file from affecting
        // the next one.
        fs::remove(loose);
        if (c.writeLoose)
            writeAll(loose, c.looseBytes);
        int32_t size = -1;
        uint8_t* data = loadDataFile(loosePath.c_str(), KZA_GFX, "jump", "wav", &size);
        ASSERT_NE(data, nullptr) << c.what;
        EXPECT_EQ(Bytes(data, data + size), c.expect) << c.what;
        free(data);
    }
    fs::remove(loose);
    int32_t size = -1;
    EXPECT_EQ(loadDataFile(loosePath.c_str(), -1, "jump", "wav", &size), nullptr);
}

// loadBINFile reads a whole file. An empty file, a missing file or a directory gives null and
// leaves the size as it was.
TEST_F(Archive, WholeLooseFile)
{
    const fs::path p = dir / "level.bin";
    const Bytes content = pattern(1234, 9);
    writeAll(p, content);
    int32_t size = -1;
    uint8_t* data = loadBINFile(p.c_str(), &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Bytes(data, data + size), content);
    free(data);
    data = loadBINFile(p.c_str(), nullptr);  // the size pointer may be null
    EXPECT_NE(data, nullptr);
    free(data);

    writeAll(p, {});
    size = -1;
    EXPECT_EQ(loadBINFile(p.c_str(), &size), nullptr);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(loadBINFile((dir / "missing.bin").c_str(), &size), nullptr);
    EXPECT_EQ(loadBINFile(dir.c_str(), &size), nullptr);  // a directory is no file
    EXPECT_EQ(size, -1);
}

}  // namespace
