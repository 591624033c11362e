// The hiscore table and hiscores.dat: 160 bytes, the ten rows in order,
// scrambled with a chained XOR. A table with an impossible row is replaced
// by CHEATER rows; rows without a player's name get default names.
#include "persist/hiscores.h"

#include "gfx/images.h"
#include "gfx/imageset.h"
#include "persist/config.h"
#include "persist/safefile.h"
#include "world/playstate.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::array<HiscoreEntry, NUM_HISCORES> hiscores = {{
    {"", KIND_DEFAULT, {0, 0}, 1000},
    {"", KIND_DEFAULT, {0, 0}, 900},
    {"", KIND_DEFAULT, {0, 0}, 800},
    {"", KIND_DEFAULT, {0, 0}, 700},
    {"", KIND_DEFAULT, {0, 0}, 600},
    {"", KIND_DEFAULT, {0, 0}, 500},
    {"", KIND_DEFAULT, {0, 0}, 400},
    {"", KIND_DEFAULT, {0, 0}, 300},
    {"", KIND_DEFAULT, {0, 0}, 200},
    {"", KIND_DEFAULT, {0, 0}, 100},
}};

const std::array<const char*, NUM_SCORE_NAMES> score_names = {
    "BRONK",  "ZUBBLA", "KRAGGO", "NIBBLUK", "GORBA",  "TUMTUM", "OOGLA",  "FRAZZ",  "DRUMBO",
    "PIKKA",  "GLOBNIK", "SNORRG", "MUGRAK", "BLIMBO", "KOKOZ",  "YABBUK", "TROGMA", "HUMBAZ",
    "SPLONK", "GRIBB",  "ZOPPEL", "RUMBLUK", "PLUNKO", "OGGRA",  "VUDDLE", "KNUBBO", "FLIMMO",
    "BOSK",   "TIKKRA", "GUNDA",  "MEPPRA", "CHOMP3", "DUBBLO", "GRUB42", "WIZZUK", "GLUMPA",
};

namespace {

using TableBytes = std::array<uint8_t, HISCORE_FILE_SIZE>;
using NamesTaken = std::array<bool, NUM_SCORE_NAMES>;

// True once hiscores.dat was found but could not be read: the players' rows
// may still be in it, so this run plays with the table in memory and never
// writes over the file.
bool fileHeldBack = false;

const char* hiscorePath()
{
    return filename(saveFolder, "hiscores", "dat");
}

// The file's byte order, whatever the machine's: the score is little-endian.
void tableToBytes(TableBytes* bytes)
{
    for (int i = 0; i < NUM_HISCORES; i++) {
        const HiscoreEntry* e = &hiscores[size_t(i)];
        uint8_t* b = bytes->data() + i * HISCORE_ENTRY_SIZE;
        std::memcpy(b, e->name, HISCORE_NAME_SIZE);
        b[9] = e->kind;
        b[10] = e->unused[0];
        b[11] = e->unused[1];
        uint32_t s = uint32_t(e->score);
        for (int k = 0; k < 4; k++)
            b[12 + k] = uint8_t(s >> (8 * k));
    }
}

void bytesToTable(const TableBytes* bytes)
{
    for (int i = 0; i < NUM_HISCORES; i++) {
        HiscoreEntry* e = &hiscores[size_t(i)];
        const uint8_t* b = bytes->data() + i * HISCORE_ENTRY_SIZE;
        std::memcpy(e->name, b, HISCORE_NAME_SIZE);
        e->kind = b[9];
        e->unused[0] = b[10];
        e->unused[1] = b[11];
        uint32_t s = 0;
        for (int k = 0; k < 4; k++)
            s |= uint32_t(b[12 + k]) << (8 * k);
        e->score = int32_t(s);
    }
}

void setName(HiscoreEntry* e, const char* name)
{
    std::memset(e->name, 0, HISCORE_NAME_SIZE);
    std::memcpy(e->name, name, strnlen(name, HISCORE_NAME_SIZE - 1));
}

// A random default name not yet given to another row of this table.
void drawDefaultName(HiscoreEntry* e, NamesTaken* taken)
{
    int n = std::rand() % NUM_SCORE_NAMES;
    while ((*taken)[size_t(n)])
        n = (n + 1) % NUM_SCORE_NAMES;
    (*taken)[size_t(n)] = true;
    setName(e, score_names[size_t(n)]);
}

bool isPlausible(const HiscoreEntry* e)
{
    return e->name[HISCORE_NAME_SIZE - 1] == 0 && uint32_t(e->score) <= uint32_t(PLAUSIBLE_SCORE) &&
           e->kind <= KIND_CHEATER;
}

void defaultTable()
{
    NamesTaken taken{};
    for (int i = 0; i < NUM_HISCORES; i++) {
        HiscoreEntry* e = &hiscores[size_t(i)];
        drawDefaultName(e, &taken);
        e->kind = KIND_DEFAULT;
        e->score = 1000 - 100 * i + std::rand() % 100;
    }
}

// The alternative pictures take over; a loaded image set is loaded again
// so they show at once (before start-up has loaded it there is nothing to redo).
void useClassicSet()
{
    gfxSet = 1;
    if (title) {
        freeSurfaces();
        loadSurfaces();
    }
}

// SKIPPY unlocks SKIP LEVEL, CLASSIC switches to the alternative pictures.
void applyNameEffects(const char* name)
{
    if (!std::strcmp(name, "SKIPPY"))
        play.cheatStruct.canSkip = 1;
    if (!std::strcmp(name, "CLASSIC"))
        useClassicSet();
}

}  // namespace

void codebuf(uint8_t* buffer, int32_t length, uint8_t seed)
{
    uint8_t a = seed;
    for (int32_t i = 0; i < length; i++) {
        a ^= buffer[i];
        buffer[i] = a;
    }
}

void decodebuf(uint8_t* buffer, int32_t length, uint8_t seed)
{
    uint8_t p = seed;
    for (int32_t i = 0; i < length; i++) {
        uint8_t c = buffer[i];
        buffer[i] = p ^ c;
        p = c;
    }
}

void saveBuffer()
{
    if (fileHeldBack)
        return;
    // The table in memory stays plain; only the copy written is scrambled.
    TableBytes bytes;
    tableToBytes(&bytes);
    codebuf(bytes.data(), HISCORE_FILE_SIZE, HISCORE_SEED);
    replaceFile(hiscorePath(), bytes.data(), HISCORE_FILE_SIZE);
}

void resetHiscores()
{
    defaultTable();
    saveBuffer();
}

void loadHiscores()
{
    fileHeldBack = false;
    const char* path = hiscorePath();
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f && (!path || errno == ENOENT)) {
        resetHiscores();
        return;
    }
    // A short file replaces only the rows it holds; the rest stay as they were.
    TableBytes bytes;
    tableToBytes(&bytes);
    TableBytes stored;
    int32_t got = f ? int32_t(std::fread(stored.data(), 1, HISCORE_FILE_SIZE, f)) : 0;
    if (!f || std::ferror(f)) {
        const int err = errno;
        if (f)
            std::fclose(f);
        std::fprintf(stderr, "%s cannot be read (%s): the hiscores of this run are not saved, the file is left as it is\n",
                     hiscorePath(), std::strerror(err));
        fileHeldBack = true;
        defaultTable();
        return;
    }
    std::fclose(f);
    decodebuf(stored.data(), got, HISCORE_SEED);
    std::memcpy(bytes.data(), stored.data(), size_t(got));
    bytesToTable(&bytes);

    NamesTaken taken{};
    for (HiscoreEntry& e : hiscores) {
        if (!isPlausible(&e)) {
            for (HiscoreEntry& c : hiscores) {
                std::memset(&c, 0, sizeof c);
                setName(&c, "CHEATER");
                c.kind = KIND_CHEATER;
                c.score = PLAUSIBLE_SCORE;
            }
            saveBuffer();
            return;
        }
        if (e.kind == KIND_DEFAULT || e.name[0] == 0)
            drawDefaultName(&e, &taken);
        applyNameEffects(e.name);
    }
}

int32_t saveHiscores(int32_t newScore, const char* name)
{
    char clean[HISCORE_NAME_SIZE] = {};
    if (name)
        std::memcpy(clean, name, strnlen(name, HISCORE_NAME_SIZE - 1));
    applyNameEffects(clean);

    int row = NUM_HISCORES - 1;
    while (row > 0 && hiscores[size_t(row - 1)].score < newScore) {
        hiscores[size_t(row)] = hiscores[size_t(row - 1)];
        row--;
    }
    HiscoreEntry* e = &hiscores[size_t(row)];
    setName(e, clean);
    e->kind = KIND_PLAYER;
    e->score = newScore;
    saveBuffer();
    return row;
}
