// Reading and writing grumok.cfg. Keys are found at any byte position of the
// text, not only at line starts, and values are read the way atoi reads them;
// out-of-range values are clamped or replaced by their rule.
#include "persist/config.h"

#include "audio/modplayer.h"
#include "audio/volumes.h"
#include "input/controls.h"
#include "persist/safefile.h"
#include "resources/archive.h"
#include "resources/places.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

char fname_buf[FNAME_BUF_SIZE];
const char* configFolder = nullptr;
const char* saveFolder = nullptr;
const std::array<const char*, NUM_PARAMS> params = {"jump", "pause", "start", "up", "down", "left", "right", "escape"};

namespace {

constexpr int PATTERN_SIZE = 16;
constexpr int NOT_FOUND = -1;
// Settings other than bindings are searched only in texts of at least this
// many bytes, and only at positions up to the length minus this.
constexpr int32_t SETTING_MARGIN = 10;
// Binding patterns are searched up to the length minus the pattern minus this.
constexpr int32_t BINDING_MARGIN = 2;
constexpr int CONFIG_TEXT_SIZE = 1024;

enum Rule {
    RULE_VOLUME,  // 0..100 as is, anything else 100
    RULE_FLAG,    // 1 sets the bit in lo; anything else changes nothing
    RULE_MODE,    // lo..hi as is, anything else 1
    RULE_CLAMP,   // clamped to lo..hi
    RULE_BOOL,    // 1 when above 0, else 0
    RULE_KEY,     // a key binding: its first "k_" entry, a letter or a key symbol
    RULE_BUTTON,  // a pad binding: its first "j_" entry
    RULE_KEPT,    // written, never read back (the pause button has no effect on play)
};

struct ConfigKey {
    const char* key;
    int32_t* target;
    int32_t rule;
    int32_t lo, hi;
};

// Every entry of grumok.cfg, in the order the file is written.
const std::array<ConfigKey, 29> configKeys = {{
    {"mus_volume=", &_mus_volume_100_, RULE_VOLUME, 0, 100},
    {"sfx_volume=", &_sfx_volume_100_, RULE_VOLUME, 0, 100},
    {"j_jump=", &JUMP_BUTTON, RULE_BUTTON, 0, 0},
    {"j_pause=", &PAUSE_BUTTON, RULE_KEPT, 0, 0},
    {"j_start=", &START_BUTTON, RULE_BUTTON, 0, 0},
    {"j_up=", &UP_BUTTON, RULE_BUTTON, 0, 0},
    {"j_down=", &DOWN_BUTTON, RULE_BUTTON, 0, 0},
    {"j_left=", &LEFT_BUTTON, RULE_BUTTON, 0, 0},
    {"j_right=", &RIGHT_BUTTON, RULE_BUTTON, 0, 0},
    {"j_escape=", &ESCAPE_BUTTON, RULE_BUTTON, 0, 0},
    {"mpFlagsOVERSAMPLING=", &mpFlags, RULE_FLAG, 1, 0},
    {"mpResamplingMode=", &mpResamplingMode, RULE_MODE, 0, 3},
    {"mpFlagsNOISE_REDUCTION=", &mpFlags, RULE_FLAG, 2, 0},
    {"mpFlagsREVERB=", &mpFlags, RULE_FLAG, 4, 0},
    {"mpReverbDepth=", &mpReverbDepth, RULE_CLAMP, 0, 100},
    {"mpReverbDelay=", &mpReverbDelay, RULE_CLAMP, 40, 200},
    {"mpFlagsMEGABASS=", &mpFlags, RULE_FLAG, 8, 0},
    {"mpBassAmount=", &mpBassAmount, RULE_CLAMP, 0, 100},
    {"mpBassRange=", &mpBassRange, RULE_CLAMP, 10, 100},
    {"mpFlagsSURROUND=", &mpFlags, RULE_FLAG, 16, 0},
    {"mpSurroundDepth=", &mpSurroundDepth, RULE_CLAMP, 0, 100},
    {"mpSurroundDelay=", &mpSurroundDelay, RULE_CLAMP, 5, 40},
    {"up2jump=", &cfgUp2Jump, RULE_BOOL, 0, 0},
    // The keyboard bindings come last, as decimal key symbols, so that keys
    // rebound on the options page survive a restart like the pad buttons do.
    {"k_jump=", &JUMP_KEY, RULE_KEY, 0, 0},
    {"k_start=", &START_KEY, RULE_KEY, 0, 0},
    {"k_up=", &UP_KEY, RULE_KEY, 0, 0},
    {"k_down=", &DOWN_KEY, RULE_KEY, 0, 0},
    {"k_left=", &LEFT_KEY, RULE_KEY, 0, 0},
    {"k_right=", &RIGHT_KEY, RULE_KEY, 0, 0},
}};

bool isBinding(const ConfigKey* k)
{
    return k->rule == RULE_KEY || k->rule == RULE_BUTTON || k->rule == RULE_KEPT;
}

bool isBlank(uint8_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// atoi over text[pos..length): blanks, a sign, digits up to the first
// non-digit; no digits gives 0. The text need not be terminated; values too
// large for 32 bits stop growing at the limit.
int32_t readNumber(const uint8_t* text, int32_t length, int32_t pos)
{
    while (pos < length && isBlank(text[pos]))
        pos++;
    bool negative = false;
    if (pos < length && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        pos++;
    }
    int64_t value = 0;
    while (pos < length && text[pos] >= '0' && text[pos] <= '9') {
        if (value <= INT32_MAX)
            value = value * 10 + (text[pos] - '0');
        pos++;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return int32_t(value);
}

bool matchAt(const uint8_t* text, int32_t length, int32_t pos, const char* pattern, int32_t patternLength)
{
    return pos + patternLength <= length && std::memcmp(text + pos, pattern, size_t(patternLength)) == 0;
}

// A keyboard value: a lower-case letter stands for its own key, anything
// else is a decimal key symbol.
int32_t readKeyValue(const uint8_t* text, int32_t length, int32_t pos)
{
    if (pos < length && text[pos] >= 'a' && text[pos] <= 'z')
        return text[pos];
    return readNumber(text, length, pos);
}

void applySetting(const ConfigKey* s, int32_t v)
{
    switch (s->rule) {
    case RULE_VOLUME:
        *s->target = (v >= s->lo && v <= s->hi) ? v : 100;
        break;
    case RULE_FLAG:
        if (v == 1)
            *s->target |= s->lo;
        break;
    case RULE_MODE:
        *s->target = (v >= s->lo && v <= s->hi) ? v : 1;
        break;
    case RULE_CLAMP:
        *s->target = v < s->lo ? s->lo : (v > s->hi ? s->hi : v);
        break;
    default:
        *s->target = v > 0 ? 1 : 0;
        break;
    }
}

// A binding name's keyboard and pad values. The two patterns are searched
// together; until both are found, a later entry replaces an earlier one.
void findBinding(const uint8_t* text, int32_t length, const char* name, int32_t* keyValue, int32_t* padValue)
{
    char keyPattern[PATTERN_SIZE];
    char padPattern[PATTERN_SIZE];
    std::snprintf(keyPattern, sizeof keyPattern, "k_%s=", name);
    std::snprintf(padPattern, sizeof padPattern, "j_%s=", name);
    int32_t keyLength = int32_t(std::strlen(keyPattern));
    int32_t padLength = int32_t(std::strlen(padPattern));
    *keyValue = NOT_FOUND;
    *padValue = NOT_FOUND;
    for (int32_t pos = 0; pos <= length - keyLength - BINDING_MARGIN; pos++) {
        if (*keyValue != NOT_FOUND && *padValue != NOT_FOUND)
            break;
        if (matchAt(text, length, pos, keyPattern, keyLength))
            *keyValue = readKeyValue(text, length, pos + keyLength);
        else if (matchAt(text, length, pos, padPattern, padLength))
            *padValue = readNumber(text, length, pos + padLength);
    }
}

// The binding the table holds for a prefix ("k_" or "j_") and a name; null
// when the file's entry is not read back.
int32_t* bindingTarget(const char* prefix, const char* name)
{
    char key[PATTERN_SIZE];
    std::snprintf(key, sizeof key, "%s%s=", prefix, name);
    for (const ConfigKey& k : configKeys)
        if (!std::strcmp(k.key, key))
            return k.rule == RULE_KEPT ? nullptr : k.target;
    return nullptr;
}

// What the file holds for a key: flags as 0 or 1, everything else as it is.
int32_t writtenValue(const ConfigKey* k)
{
    if (k->rule == RULE_FLAG)
        return (*k->target & k->lo) ? 1 : 0;
    if (k->rule == RULE_BOOL)
        return *k->target ? 1 : 0;
    return *k->target;
}

}  // namespace

const char* filename(const char* folder, const char* name, const char* ext)
{
    if (!folder)
        std::snprintf(fname_buf, sizeof fname_buf, "%s%s.%s", "./", name, ext);
    else if (!folder[0])
        return nullptr;
    else
        std::snprintf(fname_buf, sizeof fname_buf, "%s%s%c%s.%s", folder[0] == '/' ? "" : "./", folder, '/', name, ext);
    return fname_buf;
}

void getConfigFolder()
{
#ifdef __EMSCRIPTEN__
    // In a browser the files live in the folder the page keeps in IndexedDB.
    configFolder = "saved";
    saveFolder = "saved";
    return;
#endif
    if (!places.installed) {
        configFolder = nullptr;
        saveFolder = nullptr;
        return;
    }
    // An installed game never writes where it runs nor where it is installed.
    configFolder = places.userConfigDir;
    saveFolder = places.userDataDir;
    if (!configFolder[0] || !saveFolder[0])
        std::fprintf(stderr, "no home folder: the settings, hiscores and savegame of this run are not kept\n");
}

void applyConfig(const uint8_t* text, int32_t length)
{
    if (!text || length <= 0)
        return;

    std::array<int32_t, NUM_PARAMS> keyValues;
    std::array<int32_t, NUM_PARAMS> padValues;
    for (int i = 0; i < NUM_PARAMS; i++)
        findBinding(text, length, params[size_t(i)], &keyValues[size_t(i)], &padValues[size_t(i)]);

    // Settings: every entry in the text counts, so the last one wins.
    if (length >= SETTING_MARGIN) {
        for (int32_t pos = 0; pos <= length - SETTING_MARGIN; pos++) {
            for (const ConfigKey& k : configKeys) {
                if (isBinding(&k))
                    continue;
                const int32_t keyLength = int32_t(std::strlen(k.key));
                if (matchAt(text, length, pos, k.key, keyLength))
                    applySetting(&k, readNumber(text, length, pos + keyLength));
            }
        }
    }

    for (int i = 0; i < NUM_PARAMS; i++) {
        int32_t* key = bindingTarget("k_", params[size_t(i)]);
        int32_t* pad = bindingTarget("j_", params[size_t(i)]);
        if (key && keyValues[size_t(i)] >= 0)
            *key = keyID(keyValues[size_t(i)], *key);
        if (pad && padValues[size_t(i)] >= 0)
            *pad = padValues[size_t(i)];
    }
}

void loadConfig()
{
    int32_t length = 0;
    uint8_t* text = loadBINFile(filename(configFolder, "grumok", "cfg"), &length);
    if (!text)
        return;
    applyConfig(text, length);
    std::free(text);
}

void dumpConfig()
{
    char text[CONFIG_TEXT_SIZE];
    int32_t length = 0;
    for (const ConfigKey& k : configKeys) {
        const int n = std::snprintf(text + length, sizeof text - size_t(length), "%s%d\n", k.key,
                                    int(writtenValue(&k)));
        if (n < 0 || length + n >= int32_t(sizeof text))
            return;
        length += n;
    }
    replaceFile(filename(configFolder, "grumok", "cfg"), text, length);
}
