// Recording and playing back runs. The hook at the end of every control poll
// either overwrites the input state with the recorded frame or appends the
// state the poll produced, so the game's own loops run unchanged.
//
// The file is text, one item a line:
//   GRUMOK REPLAY 2
//   start level 1            (or "start program", or "start test 34")
//   seed 1234
//   rate 60
//   frames 2400
//   run 81                   (81 frames like the one before)
//   run 30 keys=0x20 sym=275 (only the fields that changed are written)
//   check 60 0123456789abcdef
//   trace 60 1a2b3c4d...     (frames 60 on: 4 hex digits of frameHash() each)
//   final 0123456789abcdef
//   end
#include "app/replay.h"

#include "actors/anims.h"
#include "actors/boss.h"
#include "actors/monsters.h"
#include "actors/platforms.h"
#include "app/replayattract.h"
#include "app/replayscript.h"
#include "app/startup.h"
#include "audio/modplayer.h"
#include "audio/sound.h"
#include "flow/gameloop.h"
#include "flow/gamestate.h"
#include "flow/snapshot.h"
#include "flow/statehash.h"
#include "gfx/fpshelper.h"
#include "gfx/video.h"
#include "input/controls.h"
#include "persist/hiscores.h"
#include "persist/safefile.h"
#include "resources/bmpwriter.h"
#include "resources/error.h"
#include "resources/textfile.h"
#include "world/levelmap.h"
#include "world/scroll.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

Replay replay;
int32_t replayMode = 0;
int32_t replayFrameIndex = 0;
int32_t replayFirstDrift = -1;
int32_t replayWrongFrame = -1;
ReplayFrame replayFeed = {0, 0, 0, 0, 0, -1, -1, 0, 0, 0, 0};
int32_t startLevelSwitch = -1;

namespace {

constexpr int32_t MAX_FRAMES = 1 << 30;
constexpr int LINE_LEN = 512;
// Trace hashes on one line: a second's worth, with room to spare.
constexpr int MAX_TRACE_PER_LINE = 100;
const char* const MAGIC = "GRUMOK REPLAY";

// The input state before any event: the control state's start values.
constexpr ReplayFrame START_FRAME = {0, 0, 0, 0, 0, -1, -1, 0, 0, 0, 0};

struct Field {
    const char* name;
    int32_t ReplayFrame::*member;
    int32_t low, high;
    bool hex;
};

const Field FIELDS[] = {
    {"keys", &ReplayFrame::keys, 0, 0xFF, true},
    {"typed", &ReplayFrame::typed, 0, 0xFF, true},
    {"sym", &ReplayFrame::sym, 0, 0xFFFF, false},
    {"jbutton", &ReplayFrame::jbutton, -1, 255, false},
    {"mouse", &ReplayFrame::mouse, 0, 256, false},
    {"mx", &ReplayFrame::mx, -1, 0xFFFF, false},
    {"my", &ReplayFrame::my, -1, 0xFFFF, false},
    {"done", &ReplayFrame::done, 0, 1, false},
    {"closed", &ReplayFrame::closed, 0, 1, false},
    {"music", &ReplayFrame::music, 0, 1, false},
    {"skip", &ReplayFrame::skip, 0, 1, false},
};

const char* recordPath = nullptr;
const char* playPath = nullptr;
const char* scriptPath = nullptr;
const char* stateLogPath = nullptr;
FILE* stateLog = nullptr;
// A file a test switch asked for (-record, -statelog, -shot) could not be
// written: the run then ends with status 1, whatever else it proved.
bool testWriteFailed = false;
int32_t seedSwitch = 0;
uint32_t seedValue = 0;
int32_t headlessSwitch = 0;
std::array<int32_t, MAX_SHOTS> shots{};
int32_t shotCount = 0;
int32_t checkCursor = 0;
int32_t lastMatch = -1;
int32_t singleLevelEnd = RUN_ON;
int32_t livesLost = 0;
int32_t singleLevel = 0;
int32_t singleTestMap = 0;

// Lookup cursor of replayFrameAt.
const Replay* cursorReplay = nullptr;
int32_t cursorRun = 0;
int32_t cursorFirst = 0;

bool sameFrame(const ReplayFrame* a, const ReplayFrame* b)
{
    return std::memcmp(a, b, sizeof(ReplayFrame)) == 0;
}

// Whole-word integer parse with a range; base 0 takes 0x for hex.
bool parseInt(const char* text, int64_t low, int64_t high, int64_t* out)
{
    if (!*text)
        return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 0);
    if (errno || *end || v < low || v > high)
        return false;
    *out = v;
    return true;
}

// Exactly `digits` lower-case hex digits.
bool parseHex(const char* text, int digits, uint64_t* out)
{
    uint64_t v = 0;
    for (int i = 0; i < digits; i++) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return false;
        v = (v << 4) | uint64_t(d);
    }
    *out = v;
    return true;
}

bool parseHash(const char* text, uint64_t* out)
{
    return std::strlen(text) == 16 && parseHex(text, 16, out);
}

// "trace F HHHH...": the trace hashes of frames F on, following the last.
ReplayError parseTrace(char** w, int n, Replay* r)
{
    int64_t first = 0;
    const size_t len = n == 3 ? std::strlen(w[2]) : 0;
    const int32_t count = int32_t(len / 4);
    if (r->version < 2 || n != 3 || !parseInt(w[1], 0, r->frames, &first) || first != r->traceCount ||
        len % 4 || count < 1 || count > MAX_TRACE_PER_LINE || first + count > r->frames)
        return REPLAY_BAD_LINE;
    if (first + count > MAX_REPLAY_TRACE)
        return REPLAY_TOO_LONG;
    for (int32_t i = 0; i < count; i++) {
        uint64_t v = 0;
        if (!parseHex(w[2] + 4 * i, 4, &v))
            return REPLAY_BAD_LINE;
        r->trace[size_t(first + i)] = uint16_t(v);
    }
    r->traceCount += count;
    return REPLAY_OK;
}

// Splits a line into blank-separated words in place; returns their number.
int splitWords(char* line, char** words, int most)
{
    int n = 0;
    char* p = line;
    while (*p) {
        while (*p == ' ' || *p == '\t')
            *p++ = 0;
        if (!*p)
            break;
        if (n == most)
            return most + 1;
        words[n++] = p;
        while (*p && *p != ' ' && *p != '\t')
            p++;
    }
    return n;
}

bool parseRunFields(char** words, int count, ReplayFrame* f)
{
    for (int i = 0; i < count; i++) {
        char* eq = std::strchr(words[i], '=');
        if (!eq)
            return false;
        *eq = 0;
        const Field* field = nullptr;
        for (const Field& candidate : FIELDS)
            if (!std::strcmp(candidate.name, words[i]))
                field = &candidate;
        int64_t v = 0;
        if (!field || !parseInt(eq + 1, field->low, field->high, &v))
            return false;
        f->*(field->member) = int32_t(v);
    }
    return true;
}

ReplayError lineError(TextLineResult got)
{
    switch (got) {
    case TEXT_END: return REPLAY_TRUNCATED;
    case TEXT_TOO_LONG: return REPLAY_LONG_LINE;
    case TEXT_NUL: return REPLAY_NUL_BYTE;
    default: return REPLAY_CANT_OPEN;
    }
}

enum Section { HEADER_START, HEADER_SEED, HEADER_RATE, HEADER_FRAMES, BODY, AFTER_FINAL, FINISHED };

ReplayError parseLine(char* line, Replay* r, Section* section, ReplayFrame* previous, int64_t* total)
{
    // "run", the count and at most one word per field.
    constexpr int MOST_WORDS = 2 + int(sizeof(FIELDS) / sizeof(FIELDS[0]));
    char* w[MOST_WORDS + 1];
    const int n = splitWords(line, w, MOST_WORDS);
    if (n == 0 || n > MOST_WORDS)
        return REPLAY_BAD_LINE;
    int64_t v = 0;
    switch (*section) {
    case HEADER_START:
        if (n == 2 && !std::strcmp(w[0], "start") && !std::strcmp(w[1], "program")) {
            r->start = START_PROGRAM;
        } else if (n == 3 && !std::strcmp(w[0], "start") &&
                   (!std::strcmp(w[1], "level") || !std::strcmp(w[1], "test")) &&
                   parseInt(w[2], -1, LAST_LEVEL, &v)) {
            r->start = !std::strcmp(w[1], "level") ? START_LEVEL : START_TEST;
            r->level = int32_t(v);
            // A test start at -1 is the test mode of -t from program start.
            if (v == 0 || (r->start == START_LEVEL && v < 1))
                return REPLAY_BAD_LINE;
        } else {
            return REPLAY_BAD_LINE;
        }
        *section = HEADER_SEED;
        return REPLAY_OK;
    case HEADER_SEED:
        if (n != 2 || std::strcmp(w[0], "seed") || !parseInt(w[1], 0, UINT32_MAX, &v))
            return REPLAY_BAD_LINE;
        r->seed = uint32_t(v);
        *section = HEADER_RATE;
        return REPLAY_OK;
    case HEADER_RATE:
        if (n != 2 || std::strcmp(w[0], "rate") || !parseInt(w[1], 50, 60, &v) || (v != 50 && v != 60))
            return REPLAY_BAD_LINE;
        r->rate = int32_t(v);
        *section = HEADER_FRAMES;
        return REPLAY_OK;
    case HEADER_FRAMES:
        if (n != 2 || std::strcmp(w[0], "frames") || !parseInt(w[1], 0, MAX_FRAMES, &v))
            return REPLAY_BAD_LINE;
        r->frames = int32_t(v);
        *section = BODY;
        return REPLAY_OK;
    case BODY:
        if (!std::strcmp(w[0], "run")) {
            if (n < 2 || !parseInt(w[1], 1, MAX_FRAMES, &v) || r->checkCount || r->traceCount)
                return REPLAY_BAD_LINE;
            ReplayFrame f = *previous;
            if (!parseRunFields(w + 2, n - 2, &f))
                return REPLAY_BAD_LINE;
            if (r->runCount == MAX_REPLAY_RUNS)
                return REPLAY_TOO_LONG;
            *total += v;
            if (*total > r->frames)
                return REPLAY_BAD_COUNT;
            r->runs[size_t(r->runCount++)] = ReplayRun{int32_t(v), f};
            *previous = f;
            return REPLAY_OK;
        }
        if (!std::strcmp(w[0], "check")) {
            uint64_t h = 0;
            if (n != 3 || !parseInt(w[1], 0, r->frames, &v) || !parseHash(w[2], &h))
                return REPLAY_BAD_LINE;
            if (r->checkCount && v <= r->checks[size_t(r->checkCount - 1)].frame)
                return REPLAY_BAD_LINE;
            if (r->checkCount == MAX_REPLAY_CHECKS)
                return REPLAY_TOO_LONG;
            r->checks[size_t(r->checkCount++)] = ReplayCheck{int32_t(v), h};
            return REPLAY_OK;
        }
        if (!std::strcmp(w[0], "trace"))
            return parseTrace(w, n, r);
        if (!std::strcmp(w[0], "final")) {
            if (n != 2 || !parseHash(w[1], &r->finalHash))
                return REPLAY_BAD_LINE;
            r->hasFinal = 1;
            *section = AFTER_FINAL;
            return REPLAY_OK;
        }
        [[fallthrough]];
    case AFTER_FINAL:
        if (n == 1 && !std::strcmp(w[0], "end")) {
            *section = FINISHED;
            return *total == r->frames ? REPLAY_OK : REPLAY_BAD_COUNT;
        }
        return REPLAY_BAD_LINE;
    case FINISHED:
        return REPLAY_BAD_LINE;
    }
    return REPLAY_BAD_LINE;
}

void writeRun(FILE* f, const ReplayRun* run, const ReplayFrame* previous)
{
    std::fprintf(f, "run %d", run->count);
    for (const Field& field : FIELDS) {
        const int32_t v = run->frame.*(field.member);
        if (v == previous->*(field.member))
            continue;
        if (field.hex)
            std::fprintf(f, " %s=0x%02x", field.name, unsigned(v));
        else
            std::fprintf(f, " %s=%d", field.name, v);
    }
    std::fputc('\n', f);
}

void writeCheck(FILE* f, const ReplayCheck* c)
{
    std::fprintf(f, "check %d %016" PRIx64 "\n", c->frame, c->hash);
}

ReplayFrame currentInput()
{
    ReplayFrame f;
    f.keys = lastKey;
    f.typed = lastKeyTyped;
    f.sym = lastKeySym;
    f.jbutton = lastJButton;
    f.mouse = lastMouse;
    f.mx = lastmx;
    f.my = lastmy;
    f.done = done;
    f.closed = windowClosed;
    f.music = MP_PlayingMusic();
    f.skip = skipFrame;
    return f;
}

// A module that ended in the recording ends here at the same frame, the way
// the player ends it on the audio thread.
void applyMusic(const ReplayFrame* f)
{
    if (f->music || !MP_PlayingMusic())
        return;
    SDL_LockAudio();
    Mix_HookMusic(nullptr, nullptr);
    mp_music = nullptr;
    SDL_UnlockAudio();
}

void applyInput(const ReplayFrame* f)
{
    applyControls(f);
    windowClosed = f->closed;
}

// The draw surface as a 24-bit BMP, through the game's one BMP writer.
bool saveShot(const char* name)
{
    if (SDL_LockSurface(screen) != 0)
        return false;
    const SDL_PixelFormat* format = screen->format;
    const int bytes = format->BytesPerPixel;
    std::vector<uint8_t> rgb(size_t(screen->w) * size_t(screen->h) * 3);
    uint8_t* out = rgb.data();
    for (int y = 0; y < screen->h; y++) {
        const uint8_t* row = static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch;
        for (int x = 0; x < screen->w; x++, out += 3) {
            const uint8_t* p = row + x * bytes;
            Uint32 v = 0;
            if (bytes == 1)
                v = p[0];
            else if (bytes == 2)
                v = *reinterpret_cast<const Uint16*>(p);
            else if (bytes == 3)
                v = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
            else
                v = *reinterpret_cast<const Uint32*>(p);
            SDL_GetRGB(v, screen->format, &out[0], &out[1], &out[2]);
        }
    }
    SDL_UnlockSurface(screen);
    return writeBMP24(name, rgb.data(), screen->w, screen->h) == 0;
}

// The picture left on the draw surface by the frame before `index`.
void takeShots(int32_t index)
{
    for (int32_t i = 0; i < shotCount; i++) {
        if (shots[size_t(i)] != index - 1 || !screen)
            continue;
        char name[32];
        std::snprintf(name, sizeof name, "shot%06d.bmp", index - 1);
        if (!saveShot(name)) {
            std::fprintf(stderr, "replay: could not write %s\n", name);
            testWriteFailed = true;
        }
    }
}

void logState(int32_t index)
{
    if (!stateLog)
        return;
    std::fprintf(stateLog,
                 "frame %d level %d frameNo %d workflow %d paused %d lives %d score %d energy %d air %d "
                 "hero %d %d active %d death %d madeIt %d step %d boss %d %d keys 0x%02x typed 0x%02x skip %d\n",
                 index, level, frameNo, workflow, paused, lives, score, energyLeft, airLeft, hero.x, hero.y,
                 hero.active, hero.deathKind, hero.madeIt, step, boss_state, bossEnergy,
                 unsigned(lastKey), unsigned(lastKeyTyped), skipFrame);
}

// A difference found at frame `index`; exact when every frame before it
// was compared too.
void reportDrift(int32_t index, bool exact)
{
    replayFirstDrift = index;
    if (index == 0) {
        std::printf("replay: drift before frame 0: the starting state differs from the recording\n");
    } else if (exact) {
        replayWrongFrame = index - 1;
        std::printf("replay: drift at frame %d: the state after it differs from the recording, every state "
                    "before it matches\n",
                    index - 1);
    } else {
        std::printf("replay: drift at one of frames %d to %d: the state differs from the recording at frame %d "
                    "(last match at frame %d)\n",
                    lastMatch < 0 ? 0 : lastMatch, index - 1, index, lastMatch);
    }
}

// The state as frame `index` reads its input: recorded each frame into the
// trace and each second into a check, or compared with the recording.
void checkHash(int32_t index)
{
    if (replayMode & REPLAY_RECORD) {
        if (index == replay.traceCount && index < MAX_REPLAY_TRACE)
            replay.trace[size_t(replay.traceCount++)] = uint16_t(frameHash());
        if (index % replay.rate == 0 && replay.checkCount < MAX_REPLAY_CHECKS)
            replay.checks[size_t(replay.checkCount++)] = ReplayCheck{index, stateHash()};
        return;
    }
    if (!(replayMode & REPLAY_PLAY) || replayFirstDrift >= 0)
        return;
    if (index < replay.traceCount && uint16_t(frameHash()) != replay.trace[size_t(index)]) {
        reportDrift(index, true);
        return;
    }
    while (checkCursor < replay.checkCount && replay.checks[size_t(checkCursor)].frame < index)
        checkCursor++;
    if (checkCursor == replay.checkCount || replay.checks[size_t(checkCursor)].frame != index)
        return;
    if (stateHash() == replay.checks[size_t(checkCursor)].hash)
        lastMatch = index;
    else
        reportDrift(index, false);
}

[[noreturn]] void inputEnded()
{
    if (replay.hasFinal) {
        std::printf("replay: input ran out at frame %d before the run ended\n", replayFrameIndex);
        replayExit(1);
    }
    std::printf("replay: input ended at frame %d\n", replayFrameIndex);
    replayExit(0);
}

}  // namespace

const char* replayErrorText(ReplayError e)
{
    switch (e) {
    case REPLAY_OK: return "no error";
    case REPLAY_CANT_OPEN: return "cannot be opened or read as a file";
    case REPLAY_NOT_A_REPLAY: return "is not a replay";
    case REPLAY_BAD_VERSION: return "is of another format version";
    case REPLAY_BAD_LINE: return "has a line that does not read";
    case REPLAY_TOO_LONG: return "is longer than a replay may be";
    case REPLAY_LONG_LINE: return "has a line longer than a replay line may be";
    case REPLAY_NUL_BYTE: return "has a NUL byte, which no text file holds";
    case REPLAY_TRUNCATED: return "ends too early";
    case REPLAY_BAD_COUNT: return "does not hold the frames it announces";
    }
    return "unknown";
}

void clearReplay(Replay* r, int32_t start, int32_t lvl, uint32_t seed, int32_t rate)
{
    r->version = REPLAY_VERSION;
    r->start = start;
    r->level = lvl;
    r->seed = seed;
    r->rate = rate;
    r->frames = 0;
    r->runCount = 0;
    r->checkCount = 0;
    r->hasFinal = 0;
    r->finalHash = 0;
    r->traceCount = 0;
    if (cursorReplay == r)
        cursorReplay = nullptr;
}

int32_t appendFrame(Replay* r, const ReplayFrame* f)
{
    if (r->frames >= MAX_FRAMES)
        return 0;
    if (r->runCount > 0) {
        ReplayRun* last = &r->runs[size_t(r->runCount - 1)];
        if (sameFrame(&last->frame, f)) {
            last->count++;
            r->frames++;
            return 1;
        }
    }
    if (r->runCount == MAX_REPLAY_RUNS)
        return 0;
    r->runs[size_t(r->runCount++)] = ReplayRun{1, *f};
    r->frames++;
    return 1;
}

const ReplayFrame* replayFrameAt(const Replay* r, int32_t index)
{
    if (index < 0 || index >= r->frames)
        return nullptr;
    if (cursorReplay != r || index < cursorFirst) {
        cursorReplay = r;
        cursorRun = 0;
        cursorFirst = 0;
    }
    while (cursorRun < r->runCount && index >= cursorFirst + r->runs[size_t(cursorRun)].count) {
        cursorFirst += r->runs[size_t(cursorRun)].count;
        cursorRun++;
    }
    if (cursorRun == r->runCount)
        return nullptr;
    return &r->runs[size_t(cursorRun)].frame;
}

ReplayError readReplay(const char* path, Replay* r, int32_t* errorLine)
{
    *errorLine = 0;
    clearReplay(r, START_PROGRAM, 0, 0, 60);
    TextFile f;
    const char* why = nullptr;
    if (!openTextFile(path, &f, &why))
        return REPLAY_CANT_OPEN;
    char line[LINE_LEN];
    ReplayError result = REPLAY_OK;
    int64_t version = 0;
    const size_t magicLen = std::strlen(MAGIC);
    TextLineResult got = readTextLine(&f, line, LINE_LEN);
    if (got != TEXT_LINE || std::strncmp(line, MAGIC, magicLen) || line[magicLen] != ' ') {
        result = REPLAY_NOT_A_REPLAY;
    } else if (!parseInt(line + magicLen + 1, 1, INT32_MAX, &version) || version < REPLAY_OLDEST_VERSION ||
               version > REPLAY_VERSION) {
        result = REPLAY_BAD_VERSION;
    } else {
        r->version = int32_t(version);
        Section section = HEADER_START;
        ReplayFrame previous = START_FRAME;
        int64_t total = 0;
        while (result == REPLAY_OK && section != FINISHED) {
            got = readTextLine(&f, line, LINE_LEN);
            if (got == TEXT_LINE)
                result = parseLine(line, r, &section, &previous, &total);
            else
                result = lineError(got);
        }
        // Nothing may follow the end line.
        if (result == REPLAY_OK && readTextLine(&f, line, LINE_LEN) != TEXT_END)
            result = REPLAY_BAD_LINE;
    }
    closeTextFile(&f);
    if (result != REPLAY_OK) {
        const bool atLine = result == REPLAY_BAD_LINE || result == REPLAY_TOO_LONG || result == REPLAY_BAD_COUNT ||
                            result == REPLAY_LONG_LINE || result == REPLAY_NUL_BYTE;
        *errorLine = atLine ? f.line : 0;
        clearReplay(r, START_PROGRAM, 0, 0, 60);
    }
    return result;
}

int32_t writeReplay(const char* path, const Replay* r)
{
    // Written whole in memory first, then through the temporary file and
    // rename, so that a failed write leaves an older recording as it was.
    char* text = nullptr;
    size_t length = 0;
    FILE* f = open_memstream(&text, &length);
    if (!f) {
        std::fprintf(stderr, "%s could not be saved (no memory)\n", path);
        return 0;
    }
    std::fprintf(f, "%s %d\n", MAGIC, REPLAY_VERSION);
    if (r->start == START_PROGRAM)
        std::fprintf(f, "start program\n");
    else
        std::fprintf(f, "start %s %d\n", r->start == START_LEVEL ? "level" : "test", r->level);
    std::fprintf(f, "seed %u\nrate %d\nframes %d\n", r->seed, r->rate, r->frames);
    ReplayFrame previous = START_FRAME;
    for (int32_t i = 0; i < r->runCount; i++) {
        writeRun(f, &r->runs[size_t(i)], &previous);
        previous = r->runs[size_t(i)].frame;
    }
    // Each second's check, then the trace of the second that follows it.
    // A recording that filled up holds fewer frames than it traced.
    const int32_t traced = r->traceCount < r->frames ? r->traceCount : r->frames;
    int32_t check = 0;
    for (int32_t first = 0; first < traced; first += r->rate) {
        for (; check < r->checkCount && r->checks[size_t(check)].frame <= first; check++)
            writeCheck(f, &r->checks[size_t(check)]);
        std::fprintf(f, "trace %d ", first);
        for (int32_t i = first; i < first + r->rate && i < traced; i++)
            std::fprintf(f, "%04x", unsigned(r->trace[size_t(i)]));
        std::fputc('\n', f);
    }
    for (; check < r->checkCount; check++)
        writeCheck(f, &r->checks[size_t(check)]);
    if (r->hasFinal)
        std::fprintf(f, "final %016" PRIx64 "\n", r->finalHash);
    std::fprintf(f, "end\n");
    bool ok = !std::ferror(f);
    ok = std::fclose(f) == 0 && ok && length <= size_t(INT32_MAX);
    if (!ok)
        std::fprintf(stderr, "%s could not be saved (no memory)\n", path);
    ok = ok && replaceFile(path, text, int32_t(length));
    std::free(text);
    return ok ? 1 : 0;
}

int32_t parseReplaySwitches(int argc, char** argv)
{
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int64_t v = 0;
        if (!std::strcmp(a, "-headless")) {
            headlessSwitch = 1;
            continue;
        }
        const bool takesValue = !std::strcmp(a, "-record") || !std::strcmp(a, "-play") ||
                                !std::strcmp(a, "-seed") || !std::strcmp(a, "-level") || !std::strcmp(a, "-script") ||
                                !std::strcmp(a, "-shot") || !std::strcmp(a, "-statelog");
        if (!takesValue)
            continue;
        if (!value) {
            std::printf("%s: a value must follow\n", a);
            return 0;
        }
        i++;
        if (!std::strcmp(a, "-record")) {
            recordPath = value;
        } else if (!std::strcmp(a, "-play")) {
            playPath = value;
        } else if (!std::strcmp(a, "-script")) {
            scriptPath = value;
        } else if (!std::strcmp(a, "-statelog")) {
            stateLogPath = value;
        } else if (!std::strcmp(a, "-seed")) {
            if (!parseInt(value, 0, UINT32_MAX, &v)) {
                std::printf("-seed: %s is no seed (0..4294967295)\n", value);
                return 0;
            }
            seedSwitch = 1;
            seedValue = uint32_t(v);
        } else if (!std::strcmp(a, "-level")) {
            if (!parseInt(value, 1, LAST_LEVEL, &v)) {
                std::printf("-level: %s is no level (1..%d)\n", value, LAST_LEVEL);
                return 0;
            }
            startLevelSwitch = int32_t(v);
        } else if (!std::strcmp(a, "-shot")) {
            if (!parseInt(value, 0, MAX_FRAMES, &v) || shotCount == MAX_SHOTS) {
                std::printf("-shot: %s is no frame, or too many shots\n", value);
                return 0;
            }
            shots[size_t(shotCount++)] = int32_t(v);
        }
    }
    if (playPath && (recordPath || scriptPath)) {
        std::printf("-play cannot be used with -record or -script\n");
        return 0;
    }
    if (scriptPath) {
        if (!loadInputScript(scriptPath))
            return 0;
        replayMode |= REPLAY_SCRIPT;
    }
    if (playPath) {
        int32_t line = 0;
        const ReplayError e = readReplay(playPath, &replay, &line);
        if (e != REPLAY_OK) {
            if (line)
                std::printf("replay: %s %s (line %d)\n", playPath, replayErrorText(e), line);
            else
                std::printf("replay: %s %s\n", playPath, replayErrorText(e));
            return 0;
        }
        replayMode |= REPLAY_PLAY;
        // The replay decides where the run starts, the seed and the frame rate.
        set50HZMode = replay.rate == 50 ? 1 : 0;
        testMode = replay.start == START_TEST ? 1 : 0;
        startLevelSwitch = replay.level > 0 ? replay.level : -1;
    }
    if (recordPath) {
        replayMode |= REPLAY_RECORD;
        const int32_t start = testMode ? START_TEST : (startLevelSwitch < 0 ? START_PROGRAM : START_LEVEL);
        const int32_t lvl = startLevelSwitch > 0 ? startLevelSwitch : (testMode ? -1 : 0);
        clearReplay(&replay, start, lvl, startSeed(), set50HZMode ? 50 : 60);
    }
    if (headlessSwitch) {
        // Nothing is shown or heard: the dummy drivers, no scaler, no waits.
        replayMode |= REPLAY_HEADLESS;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs = 0;
        ScalingMethod = 0;
        windowZoom = 1;
    }
    if (stateLogPath) {
        stateLog = std::fopen(stateLogPath, "w");
        if (!stateLog) {
            std::fprintf(stderr, "-statelog: %s cannot be written\n", stateLogPath);
            return 0;
        }
    }
    return 1;
}

uint32_t startSeed()
{
    if (replayMode & REPLAY_PLAY)
        return replay.seed;
    if (!seedSwitch) {
        seedSwitch = 1;
        seedValue = uint32_t(std::time(nullptr));
    }
    return seedValue;
}

void replayBegin()
{
    if (replayMode & REPLAY_HEADLESS) {
        fpsNoWait = 1;
        SDL_PauseAudio(1);
    }
    replayFrameIndex = 0;
    replayFirstDrift = -1;
    replayWrongFrame = -1;
    checkCursor = 0;
    lastMatch = -1;
    // The hook always runs: the attract mode watches the title through it.
    inputHook = replayPoll;
    if (!(replayMode & (REPLAY_PLAY | REPLAY_FEED | REPLAY_RECORD)))
        levelFrameHook = attractCheck;
}

int32_t replayStartsAtLevel()
{
    return startLevelSwitch > 0 ? 1 : 0;
}

void startReplayLevel(int32_t lvl, int32_t testMap, uint32_t seed)
{
    // The game start of run(), then the level instead of the title.
    hero = Figure{};
    initVars();
    // A spawned monster keeps the fields its type does not set from the
    // record's last occupant, so every table starts as a fresh program has it.
    monst.fill(Monster{});
    platforms.fill(Platform{});
    aos.fill(Anim{});
    bossMonster = Monster{};
    flagInWater = 0;
    t2go = 0;
    pooAction = 0;
    messageString[0] = 0;
    freeLevelMap();
    saved = 0;
    setStart(16, 100, 0);
    level = lvl;
    // Seeded here so that what start-up and the files found in the working
    // directory drew from the generator does not matter.
    seedRandom(seed);
    startLevel(&hero, testMap);
}

void beginSingleLevel(int32_t lvl, int32_t testMap, uint32_t seed)
{
    musicReload = 1;
    loadHiscores();
    loadSFX();
    singleLevel = lvl;
    singleTestMap = testMap;
    livesLost = 0;
    singleLevelEnd = RUN_ON;
    startReplayLevel(lvl, testMap, seed);
}

void runSingleLevel()
{
    beginSingleLevel(startLevelSwitch, testMode, startSeed());
    for (;;) {
        int32_t end = RUN_ON;
        while ((end = levelFrame(&hero)) == RUN_ON) {
        }
        singleLevelEnd = end;
        if (end != RUN_LIFE_LOST)
            break;
        livesLost++;
        if (lives <= 1) {
            // The game is over: a run of one level ends here, without the
            // game-over screen that would wait for a player.
            lives = 0;
            break;
        }
        if (endRun(end, &hero, singleTestMap) || level != singleLevel)
            break;
        startLevel(&hero, singleTestMap);
    }
    if (music) {
        stopMusic(music);
        music = nullptr;
    }
}

int32_t replayFinish()
{
    int32_t status = 0;
    const bool levelRun = startLevelSwitch > 0;
    const uint64_t finalHash = stateHash();
    takeShots(replayFrameIndex);
    if (levelRun) {
        std::printf("replay: level %d %s after %d frames, %d lives lost\n", singleLevel,
                    singleLevelEnd == RUN_LEVEL_COMPLETE ? "finished" : "not finished", replayFrameIndex,
                    livesLost);
    }
    if (replayMode & REPLAY_RECORD) {
        replay.hasFinal = 1;
        replay.finalHash = finalHash;
        if (!writeReplay(recordPath, &replay)) {
            status = 1;  // the writer has said why
        } else {
            std::printf("replay: %d frames recorded to %s, final hash %016" PRIx64 "\n", replay.frames,
                        recordPath, finalHash);
        }
    }
    if (replayMode & REPLAY_PLAY) {
        if (replayFrameIndex != replay.frames) {
            std::printf("replay: the run ended at frame %d but the replay holds %d frames\n", replayFrameIndex,
                        replay.frames);
            status = 1;
        }
        if (replay.hasFinal && finalHash != replay.finalHash) {
            std::printf("replay: final state differs from the recording\n");
            status = 1;
        } else if (replay.hasFinal) {
            std::printf("replay: final state matches the recording\n");
        }
        if (replayFirstDrift >= 0)
            status = 1;
        if (levelRun && singleLevelEnd != RUN_LEVEL_COMPLETE)
            status = 1;
    }
    if ((replayMode & REPLAY_SCRIPT) && !scriptOver()) {
        std::printf("script %s: the program ended at line %d\n", scriptPath, scriptLine());
        status = 1;
    }
    if (stateLog) {
        // Buffered lines that do not reach the disk fail only here.
        const bool written = !std::ferror(stateLog);
        if (std::fclose(stateLog) != 0 || !written) {
            std::fprintf(stderr, "-statelog: %s could not be written whole\n", stateLogPath);
            testWriteFailed = true;
        }
        stateLog = nullptr;
    }
    return testWriteFailed ? 1 : status;
}

void applyControls(const ReplayFrame* f)
{
    lastKey = f->keys;
    lastKeyTyped = f->typed;
    lastKeySym = f->sym;
    lastJButton = f->jbutton;
    lastMouse = f->mouse;
    lastmx = f->mx;
    lastmy = f->my;
    done = f->done;
    skipFrame = f->skip;
}

void replayPoll()
{
    // Without a listener effects never end on time: cut them at every frame
    // so a free channel is always found, as it is when playing for real.
    if (replayMode & REPLAY_HEADLESS)
        Mix_HaltChannel(-1);
    const int32_t index = replayFrameIndex;
    takeShots(index);
    checkHash(index);
    if (replayMode & REPLAY_PLAY) {
        const ReplayFrame* f = replayFrameAt(&replay, index);
        if (!f)
            inputEnded();
        applyInput(f);
        applyMusic(f);
    } else if (replayMode & REPLAY_FEED) {
        applyInput(&replayFeed);
    } else if (replayMode & REPLAY_SCRIPT) {
        const ReplayFrame* f = scriptPoll(index);
        if (f) {
            applyInput(f);
            applyMusic(f);
        }
        if (replayMode & REPLAY_HEADLESS)
            skipFrame = 0;
    } else if (replayMode & REPLAY_HEADLESS) {
        skipFrame = 0;
    }
    if (!(replayMode & (REPLAY_PLAY | REPLAY_FEED | REPLAY_RECORD)))
        attractPoll();
    if (replayMode & REPLAY_RECORD) {
        const ReplayFrame f = currentInput();
        if (!appendFrame(&replay, &f) && index == replay.frames)
            std::printf("replay: the recording is full at frame %d\n", index);
    }
    logState(index);
    replayFrameIndex++;
}

int32_t interruptedStatus()
{
    return (replayMode & (REPLAY_PLAY | REPLAY_RECORD | REPLAY_SCRIPT)) || startLevelSwitch > 0 ? 1 : 0;
}

void quitInterrupted()
{
    if (interruptedStatus())
        std::printf("replay: interrupted at frame %d\n", replayFrameIndex);
    replayExit(interruptedStatus());
}

void replayExit(int32_t status)
{
    std::fflush(stdout);
    const int32_t finish = replayFinish();
    exitGame();
    std::exit(status ? status : finish);
}
