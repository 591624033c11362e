// Reading and writing replay files. The reader checks every line and every
// value against the format, so a damaged or hand-edited file is refused with
// the line that failed, never half-read.
#include "app/replayfile.h"

#include "persist/safefile.h"
#include "world/playstate.h"
#include "resources/textfile.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {


// Each line is read into a buffer of this size, and the format's longest line, a run line that
// names all eleven fields, fits in it with room to spare.
constexpr int LINE_LEN = 512;
// Trace hashes on one line: a second's worth, with room to spare.
constexpr int MAX_TRACE_PER_LINE = 100;
// The first line must be this text, one space, then a version from REPLAY_OLDEST_VERSION to
// REPLAY_VERSION.
const char* const MAGIC = "GRUMOK REPLAY";

// The input state before any event: the control state's start values.
constexpr ReplayFrame START_FRAME = {0, 0, 0, 0, 0, -1, -1, 0, 0, 0, 0};

// One row per ReplayFrame field. It ties the field's name in a run line to its member through a
// pointer-to-member, with the range the reader accepts and whether the writer prints it in hex.
struct Field {
    const char* name;
    int32_t ReplayFrame::*member;
    int32_t low, high;
    bool hex;
};

// The reader and the writer both walk this table, so a field added here is read and written at
// once, and MOST_WORDS grows with it. The table's order is the order of the fields on a written
// run line.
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

// Lookup cursor of replayFrameAt.
const Replay* cursorReplay = nullptr;
// Index of the run that holds the last lookup.
int32_t cursorRun = 0;
// Frame index of the first frame of run cursorRun. For runs of 81 and 30, run 1 starts at 81.
int32_t cursorFirst = 0;

// Compares the whole struct byte by byte, so a change in any field, skip and music included,
// starts a new run.
bool sameFrame(const ReplayFrame* a, const ReplayFrame* b)
{
    return std::memcmp(a, b, sizeof(ReplayFrame)) == 0;
}

// Whole-word integer parse with a range; base 0 takes 0x for hex.

// Exactly `digits` lower-case hex digits.
bool parseHex(const char* text, int digits, uint64_t* out)
{
    // Reads exactly `digits` characters and nothing past them. A NUL or an upper-case letter among
    // them gives false, and "1a2b" gives 0x1a2b.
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
        // Each digit adds four bits; sixteen digits fill 64 bits exactly.
        v = (v << 4) | uint64_t(d);
    }
    *out = v;
    return true;
}

bool parseHash(const char* text, uint64_t* out)
{
    // The length test refuses extra characters, since parseHex reads only the first 16.
    return std::strlen(text) == 16 && parseHex(text, 16, out);
}

// "trace F HHHH...": the trace hashes of frames F on, following the last.
ReplayError parseTrace(char** w, int n, Replay* r)
{
    // Trace lines must continue one another: `first` has to equal traceCount. For example, "trace
    // 60 1a2b3c4d" with traceCount 60 gives a length of 8 and a count of 2. It stores 0x1a2b and
    // 0x3c4d for frames 60 and 61 and leaves traceCount at 62. Version 1 files may not hold trace
    // lines.
    int64_t first = 0;
    const size_t len = n == 3 ? std::strlen(w[2]) : 0;
    const int32_t count = int32_t(len / 4);
    if (r->version < 2 || n != 3 || !parseBoundedInt(w[1], 0, r->frames, &first) || first != r->traceCount ||
        len % 4 || count < 1 || count > MAX_TRACE_PER_LINE || first + count > r->frames)
        return REPLAY_BAD_LINE;
    // A replay may hold more frames than the trace array, so this limit is checked apart from the
    // frame count.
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
    // Writes NULs over the blanks, so the words point into `line` itself.
    int n = 0;
    char* p = line;
    while (*p) {
        while (*p == ' ' || *p == '\t')
            *p++ = 0;
        if (!*p)
            break;
        // Returns most + 1 without storing, so the caller can tell a line with too many words from
        // a full one.
        if (n == most)
            return most + 1;
        words[n++] = p;
        while (*p && *p != ' ' && *p != '\t')
            p++;
    }
    return n;
}

// Each word must be name=value. A field that is not named keeps the value in `f`, which the caller
// fills from the previous run. A field named twice takes its last value. Values go through
// parseBoundedInt, so both 0x20 and 32 are read.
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
        if (!field || !parseBoundedInt(eq + 1, field->low, field->high, &v))
            return false;
        f->*(field->member) = int32_t(v);
    }
    return true;
}

// TEXT_END here means the file stopped before its "end" line. Any result not listed, such as a
// read failure, is reported as REPLAY_CANT_OPEN.
ReplayError lineError(TextLineResult got)
{
    switch (got) {
    case TEXT_END: return REPLAY_TRUNCATED;
    case TEXT_TOO_LONG: return REPLAY_LONG_LINE;
    case TEXT_NUL: return REPLAY_NUL_BYTE;
    default: return REPLAY_CANT_OPEN;
    }
}

// The header lines must come once each, in this order. Run lines come next, then checks and
// traces, then final, then end.
enum Section { HEADER_START, HEADER_SEED, HEADER_RATE, HEADER_FRAMES, BODY, AFTER_FINAL, FINISHED };

ReplayError parseLine(char* line, Replay* r, Section* section, ReplayFrame* previous, int64_t* total)
{
    // "run", the count and at most one word per field.
    constexpr int MOST_WORDS = 2 + int(sizeof(FIELDS) / sizeof(FIELDS[0]));
    // splitWords stores at most MOST_WORDS pointers. When a line has more words it only reports
    // the count.
    char* w[MOST_WORDS + 1];
    const int n = splitWords(line, w, MOST_WORDS);
    if (n == 0 || n > MOST_WORDS)
        return REPLAY_BAD_LINE;
    int64_t v = 0;
    switch (*section) {
    case HEADER_START:
        // A level start accepts 1..LAST_LEVEL. A test start accepts -1 or 1..LAST_LEVEL. Level 0
        // is refused for both.
        if (n == 2 && !std::strcmp(w[0], "start") && !std::strcmp(w[1], "program")) {
            r->start = START_PROGRAM;
        } else if (n == 3 && !std::strcmp(w[0], "start") &&
                   (!std::strcmp(w[1], "level") || !std::strcmp(w[1], "test")) &&
                   parseBoundedInt(w[2], -1, LAST_LEVEL, &v)) {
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
        if (n != 2 || std::strcmp(w[0], "seed") || !parseBoundedInt(w[1], 0, UINT32_MAX, &v))
            return REPLAY_BAD_LINE;
        r->seed = uint32_t(v);
        *section = HEADER_RATE;
        return REPLAY_OK;
    case HEADER_RATE:
        // The range test alone would let 51..59 through, so the two rates are named.
        if (n != 2 || std::strcmp(w[0], "rate") || !parseBoundedInt(w[1], 50, 60, &v) || (v != 50 && v != 60))
            return REPLAY_BAD_LINE;
        r->rate = int32_t(v);
        *section = HEADER_FRAMES;
        return REPLAY_OK;
    case HEADER_FRAMES:
        if (n != 2 || std::strcmp(w[0], "frames") || !parseBoundedInt(w[1], 0, MAX_REPLAY_FRAMES, &v))
            return REPLAY_BAD_LINE;
        r->frames = int32_t(v);
        *section = BODY;
        return REPLAY_OK;
    case BODY:
        // Every run line must come before the first check or trace line, the order writeReplay
        // uses.
        if (!std::strcmp(w[0], "run")) {
            if (n < 2 || !parseBoundedInt(w[1], 1, MAX_REPLAY_FRAMES, &v) || r->checkCount || r->traceCount)
                return REPLAY_BAD_LINE;
            // A run starts from the previous run's frame, so only the fields that changed appear
            // on its line. The first run starts from START_FRAME.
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
            if (n != 3 || !parseBoundedInt(w[1], 0, r->frames, &v) || !parseHash(w[2], &h))
                return REPLAY_BAD_LINE;
            // Checks must have strictly rising frame numbers, so that playback can meet them in
            // order.
            if (r->checkCount && v <= r->checks[size_t(r->checkCount - 1)].frame)
                return REPLAY_BAD_LINE;
            if (r->checkCount == MAX_REPLAY_CHECKS)
                return REPLAY_TOO_LONG;
            r->checks[size_t(r->checkCount++)] = ReplayCheck{int32_t(v), h};
            return REPLAY_OK;
        }
        if (!std::strcmp(w[0], "trace"))
            return parseTrace(w, n, r);
        // Only one final line is allowed; after it only "end" is accepted.
        if (!std::strcmp(w[0], "final")) {
            if (n != 2 || !parseHash(w[1], &r->finalHash))
                return REPLAY_BAD_LINE;
            r->hasFinal = 1;
            *section = AFTER_FINAL;
            return REPLAY_OK;
        }
        // A body line that is none of these is tried as "end", so a file may end without a final
        // line.
        [[fallthrough]];
    case AFTER_FINAL:
        if (n == 1 && !std::strcmp(w[0], "end")) {
            *section = FINISHED;
            // For example, "frames 2400" with runs of 81 and 30 sums to 111 and gives
            // REPLAY_BAD_COUNT.
            return *total == r->frames ? REPLAY_OK : REPLAY_BAD_COUNT;
        }
        return REPLAY_BAD_LINE;
    case FINISHED:
        return REPLAY_BAD_LINE;
    }
    return REPLAY_BAD_LINE;
}

// Writes only the fields that differ from `previous`. This mirrors the reader, which starts each
// run from the one before. Hex fields are written with 0x, which parseBoundedInt reads back in
// base 0.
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
    // Sixteen lower-case digits, the only form parseHash accepts.
    std::fprintf(f, "check %d %016" PRIx64 "\n", c->frame, c->hash);
}

}  // namespace

bool parseBoundedInt(const char* text, int64_t low, int64_t high, int64_t* out)
{
    // strtoll would read an empty word as 0, so the empty word is refused first.
    if (!*text)
        return false;
    errno = 0;
    char* end = nullptr;
    // With base 0, "0x20" reads as hex and a leading 0 reads as octal, so "010" is 8.
    const long long v = std::strtoll(text, &end, 0);
    // errno catches an out-of-range number, and *end catches characters after the number.
    if (errno || *end || v < low || v > high)
        return false;
    *out = v;
    return true;
}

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

// Only the counts are reset. The arrays keep their old contents, and the counts alone say how much
// of them is valid.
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
    // The cursor's cached run position would be stale for the emptied replay.
    if (cursorReplay == r)
        cursorReplay = nullptr;
}

// Frames A, A, B give the runs {2, A} and {1, B}. At either limit the frame is dropped, and
// neither the runs nor the frame count change.
int32_t appendFrame(Replay* r, const ReplayFrame* f)
{
    if (r->frames >= MAX_REPLAY_FRAMES)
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

// The cursor is shared by every replay. A lookup in another replay, or an index before the cursor,
// restarts the walk from run 0. For runs of 81 and 30, index 100 moves past run 0 and returns run
// 1's frame.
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
    // On success the header fields that the file names are set by parseLine.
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
    // The magic text must be followed by a space, so a longer first word is refused.
    if (got != TEXT_LINE || std::strncmp(line, MAGIC, magicLen) || line[magicLen] != ' ') {
        result = REPLAY_NOT_A_REPLAY;
    } else if (!parseBoundedInt(line + magicLen + 1, 1, INT32_MAX, &version) || version < REPLAY_OLDEST_VERSION ||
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
        // A failed read leaves an empty program-start replay, never part of the file.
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
    // open_memstream gives a growing buffer that a FILE writes into. `text` and `length` hold
    // valid values only after fclose.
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
    // At rate 60 with checks at 0 and 60, this writes check 0, then the trace of frames 0..59,
    // then check 60, then the trace of frames 60..119. Each trace line holds at most `rate`
    // hashes, within MAX_TRACE_PER_LINE.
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
    // replaceFile takes an int32_t length, hence the bound.
    ok = std::fclose(f) == 0 && ok && length <= size_t(INT32_MAX);
    if (!ok)
        std::fprintf(stderr, "%s could not be saved (no memory)\n", path);
    ok = ok && replaceFile(path, text, int32_t(length));
    // The buffer belongs to the caller after open_memstream's stream is closed, and it is freed
    // whether or not the save worked.
    std::free(text);
    return ok ? 1 : 0;
}
