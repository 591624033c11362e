// The replay file: what is written reads back equal, runs merge and are
// found again by frame, and every kind of damage gives its error, never a crash.
#include "app/replay.h"
#include "input/keyhelper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Both replays live at file scope and are shared by the tests; tests that fill `written` reset it
// first with clearReplay, and `readBack` is overwritten by each readReplay.
Replay written;
Replay readBack;

// The file lands in the working directory, and only the tag changes between tests, so "roundtrip"
// gives "replay.roundtrip.rpl".
std::string tempPath(const char* name)
{
    return std::string("replay.") + name + ".rpl";
}

// Binary mode writes the bytes unchanged, so the "\r\n" endings and embedded NUL bytes in the
// damaged texts reach the reader exactly. ASSERT_NE in a void helper returns only from this
// helper, not from the calling test.
void writeText(const std::string& path, const std::string& text)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// Starts from an all-zero frame, then sets jbutton, mx and my to -1 and music to 1. The
// hand-written run test expects mx to be -1 for a field a run line leaves out.
ReplayFrame frameWith(int32_t keys, int32_t typed, int32_t sym)
{
    ReplayFrame f = {};
    f.keys = keys;
    f.typed = typed;
    f.sym = sym;
    f.jbutton = -1;
    f.mx = -1;
    f.my = -1;
    f.music = 1;
    return f;
}

// Every field away from its start value, each to a value of its own.
ReplayFrame everyField(int32_t base)
{
    // With bases 0 and 7 the two frames differ in sym, jbutton, mouse, mx and my, so appendFrame
    // keeps them in separate runs.
    ReplayFrame f;
    f.keys = KEY_RIGHT;
    f.typed = KEY_JUMP;
    f.sym = 275 + base;
    f.jbutton = 3 + base;
    f.mouse = 2 + base;
    f.mx = 319 - base;
    f.my = 200 + base;
    f.done = 1;
    f.closed = 1;
    f.music = 0;
    f.skip = 1;
    return f;
}

// Files of version 1, without a trace, still read.
const char* const HEADER = "GRUMOK REPLAY 1\nstart level 3\nseed 77\nrate 60\nframes 5\n";
// The version 2 header is used only by the trace cases, because trace lines are refused under
// version 1. Both headers announce 5 frames, so a body's runs must add up to exactly 5 before
// "end".
const char* const HEADER2 = "GRUMOK REPLAY 2\nstart level 3\nseed 77\nrate 60\nframes 5\n";

}  // namespace

TEST(ReplayFile, WrittenReplayReadsBackEqual)
{
    // The seed 4000000000 is above INT32_MAX, so the round trip also checks that the seed stays
    // unsigned. Rate 50 is the rate the trace layout below depends on.
    clearReplay(&written, START_TEST, 34, 4000000000u, 50);
    // The first two frames are equal and merge into one run, and each later frame differs from the
    // one before it, which gives 5 runs for 6 frames.
    const ReplayFrame frames[] = {
        frameWith(0, 0, 0), frameWith(0, 0, 0), frameWith(KEY_RIGHT | KEY_JUMP, 0, 306),
        frameWith(KEY_RIGHT, KEY_JUMP, 306), everyField(0), everyField(7),
    };
    for (const ReplayFrame& f : frames)
        ASSERT_EQ(appendFrame(&written, &f), 1);
    EXPECT_EQ(written.frames, 6);
    EXPECT_EQ(written.runCount, 5);  // the first two merge
    // The checks are set by hand at frames 0 and 5, with hashes that use all 16 hex digits,
    // including all-ones, so a dropped digit or sign would show.
    written.checks[0] = ReplayCheck{0, 0x0123456789abcdefull};
    written.checks[1] = ReplayCheck{5, 0xffffffffffffffffull};
    written.checkCount = 2;
    written.hasFinal = 1;
    written.finalHash = 0xfedcba9876543210ull;
    // Rate 50: the six frames' trace on two lines, the second after check 5.
    for (uint16_t v : {0x0000, 0xffff, 0x1234, 0xabcd, 0x00f0, 0x0f00})
        written.trace[size_t(written.traceCount++)] = v;
    // One more distinct frame, repeated 49 times (i = 6..54), merges into a single sixth run and
    // brings the frame count to 55. The largest trace value, 54 * 1000 = 54000, still fits in
    // uint16_t.
    const ReplayFrame more = frameWith(KEY_DOWN, 0, 0);
    for (int i = 6; i < 55; i++) {
        ASSERT_EQ(appendFrame(&written, &more), 1);
        written.trace[size_t(written.traceCount++)] = uint16_t(i * 1000);
    }

    const std::string path = tempPath("roundtrip");
    // writeReplay returns 1 on success.
    ASSERT_EQ(writeReplay(path.c_str(), &written), 1);
    // Starting at -1 shows that readReplay sets the line to 0 on success.
    int32_t line = -1;
    ASSERT_EQ(readReplay(path.c_str(), &readBack, &line), REPLAY_OK);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(readBack.start, START_TEST);
    EXPECT_EQ(readBack.level, 34);
    EXPECT_EQ(readBack.seed, 4000000000u);
    EXPECT_EQ(readBack.rate, 50);
    EXPECT_EQ(readBack.frames, 55);
    // Compared with written.runCount (6) rather than a literal, so it checks that the merges
    // survive the write and the read.
    ASSERT_EQ(readBack.runCount, written.runCount);
    // Only the first six frames are compared byte for byte; frames 6..54 are the repeated KEY_DOWN
    // frame.
    for (int i = 0; i < 6; i++) {
        const ReplayFrame* f = replayFrameAt(&readBack, i);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(std::memcmp(f, &frames[i], sizeof(ReplayFrame)), 0) << "frame " << i;
    }
    // 55 is one past the last frame and -1 is negative; both give null rather than a frame.
    EXPECT_EQ(replayFrameAt(&readBack, 55), nullptr);
    EXPECT_EQ(replayFrameAt(&readBack, -1), nullptr);
    // Backwards after forwards finds the right run again.
    EXPECT_EQ(replayFrameAt(&readBack, 1)->keys, 0);
    ASSERT_EQ(readBack.checkCount, 2);
    EXPECT_EQ(readBack.checks[1].frame, 5);
    EXPECT_EQ(readBack.checks[0].hash, 0x0123456789abcdefull);
    EXPECT_EQ(readBack.checks[1].hash, 0xffffffffffffffffull);
    EXPECT_EQ(readBack.hasFinal, 1);
    EXPECT_EQ(readBack.finalHash, 0xfedcba9876543210ull);
    // One trace value per frame, so 55 values spread over several trace lines.
    ASSERT_EQ(readBack.traceCount, 55);
    for (int i = 0; i < 55; i++)
        EXPECT_EQ(readBack.trace[size_t(i)], written.trace[size_t(i)]) << "frame " << i;
    std::remove(path.c_str());
}

TEST(ReplayFile, ProgramStartWithoutChecksOrFinalReadsBack)
{
    // A replay with no frames, checks, final hash or trace must still write a file that reads back
    // as an empty replay.
    clearReplay(&written, START_PROGRAM, 0, 0, 60);
    const std::string path = tempPath("empty");
    ASSERT_EQ(writeReplay(path.c_str(), &written), 1);
    int32_t line = 0;
    ASSERT_EQ(readReplay(path.c_str(), &readBack, &line), REPLAY_OK);
    EXPECT_EQ(readBack.start, START_PROGRAM);
    EXPECT_EQ(readBack.frames, 0);
    EXPECT_EQ(readBack.hasFinal, 0);
    // An empty replay has no frame 0.
    EXPECT_EQ(replayFrameAt(&readBack, 0), nullptr);
    std::remove(path.c_str());
}

// The run lines vary in form: a CRLF ending and repeated spaces. The second run gives only
// typed=2, yet its frames keep keys=0x22 and sym=13, because each run starts from the previous
// run's fields.
TEST(ReplayFile, RunsKeepEarlierFieldsAndAcceptHandWrittenForms)
{
    const std::string path = tempPath("hand");
    writeText(path, std::string(HEADER) +
                        "run 2 keys=0x22 sym=13\r\n"
                        "run   3   typed=2\n"
                        "check 0 00000000000000aa\nend\n");
    int32_t line = 0;
    ASSERT_EQ(readReplay(path.c_str(), &readBack, &line), REPLAY_OK);
    // Frames 0-1 come from the first run and 2-4 from the second, so index 4 is the last frame and
    // lies in the second run.
    const ReplayFrame* f = replayFrameAt(&readBack, 4);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->keys, 0x22);
    EXPECT_EQ(f->sym, 13);
    EXPECT_EQ(f->typed, KEY_START);
    EXPECT_EQ(f->mx, -1);
    std::remove(path.c_str());
}

// Each case gives the file text, the expected error and the reported line. Lines count from 1, and
// the five-line header puts the first body line at 6. Errors not tied to one line (no replay, bad
// version, truncation) report 0.
TEST(ReplayFile, DamagedFilesGiveTheirErrors)
{
    struct Case {
        const char* name;
        std::string text;
        ReplayError error;
        int32_t line;
    };
    // Kept as std::string so that "+" with string literals builds each case. Note that too few
    // frames is reported at the "end" line (7), while too many is reported at the run that
    // overshoots (6). The overlong case and the NUL case also rely on exact lengths: the NUL text
    // is given as 21 bytes so the embedded zero is kept.
    const std::string h = HEADER;
    const std::string h2 = HEADER2;
    const Case cases[] = {
        {"empty", "", REPLAY_NOT_A_REPLAY, 0},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), REPLAY_NOT_A_REPLAY, 0},
        {"later version", "GRUMOK REPLAY 3\n", REPLAY_BAD_VERSION, 0},
        {"version 0", "GRUMOK REPLAY 0\n", REPLAY_BAD_VERSION, 0},
        {"version word", "GRUMOK REPLAY one\n", REPLAY_BAD_VERSION, 0},
        {"header only", "GRUMOK REPLAY 1\n", REPLAY_TRUNCATED, 0},
        {"no end", h + "run 5\n", REPLAY_TRUNCATED, 0},
        {"cut mid line", h + "run 5 keys=0x", REPLAY_BAD_LINE, 6},
        {"start level 0", "GRUMOK REPLAY 1\nstart level 0\n", REPLAY_BAD_LINE, 2},
        {"start beyond", "GRUMOK REPLAY 1\nstart level 35\n", REPLAY_BAD_LINE, 2},
        {"headers swapped", "GRUMOK REPLAY 1\nstart level 1\nrate 60\nseed 1\n", REPLAY_BAD_LINE, 3},
        {"negative seed", "GRUMOK REPLAY 1\nstart program\nseed -1\n", REPLAY_BAD_LINE, 3},
        {"odd rate", "GRUMOK REPLAY 1\nstart program\nseed 1\nrate 55\n", REPLAY_BAD_LINE, 4},
        {"zero run", h + "run 0\nend\n", REPLAY_BAD_LINE, 6},
        {"unknown field", h + "run 5 jump=1\nend\n", REPLAY_BAD_LINE, 6},
        {"field out of range", h + "run 5 keys=0x100\nend\n", REPLAY_BAD_LINE, 6},
        {"trailing junk in number", h + "run 5x\nend\n", REPLAY_BAD_LINE, 6},
        {"huge count", h + "run 99999999999999999999\nend\n", REPLAY_BAD_LINE, 6},
        {"more frames than announced", h + "run 6\nend\n", REPLAY_BAD_COUNT, 6},
        {"fewer frames than announced", h + "run 4\nend\n", REPLAY_BAD_COUNT, 7},
        {"short hash", h + "run 5\ncheck 0 abc\nend\n", REPLAY_BAD_LINE, 7},
        {"upper-case hash", h + "run 5\ncheck 0 00000000000000AA\nend\n", REPLAY_BAD_LINE, 7},
        {"check past the end", h + "run 5\ncheck 6 00000000000000aa\nend\n", REPLAY_BAD_LINE, 7},
        {"checks out of order",
         h + "run 5\ncheck 3 00000000000000aa\ncheck 3 00000000000000aa\nend\n", REPLAY_BAD_LINE, 8},
        {"run after a check", h + "run 4\ncheck 0 00000000000000aa\nrun 1\nend\n", REPLAY_BAD_LINE, 8},
        {"line after end", h + "run 5\nend\nrun 1\n", REPLAY_BAD_LINE, 8},
        {"check after final", h + "run 5\nfinal 00000000000000aa\ncheck 1 00000000000000aa\nend\n",
         REPLAY_BAD_LINE, 8},
        {"overlong line", h + "run 5 " + std::string(600, ' ') + "\nend\n", REPLAY_LONG_LINE, 6},
        {"NUL in a line", h + std::string("run 5\0 keys=0x01\nend\n", 21), REPLAY_NUL_BYTE, 6},
        {"trace in version 1", h + "run 5\ntrace 0 0001\nend\n", REPLAY_BAD_LINE, 7},
        {"trace not from 0", h2 + "run 5\ntrace 1 0001\nend\n", REPLAY_BAD_LINE, 7},
        {"trace with a gap", h2 + "run 5\ntrace 0 0001\ntrace 2 0001\nend\n", REPLAY_BAD_LINE, 8},
        {"trace past the end", h2 + "run 5\ntrace 0 000100020003000400050006\nend\n", REPLAY_BAD_LINE, 7},
        {"trace digit short", h2 + "run 5\ntrace 0 00010\nend\n", REPLAY_BAD_LINE, 7},
        {"upper-case trace", h2 + "run 5\ntrace 0 00AB\nend\n", REPLAY_BAD_LINE, 7},
        {"empty trace", h2 + "run 5\ntrace 0\nend\n", REPLAY_BAD_LINE, 7},
        {"run after a trace", h2 + "run 4\ntrace 0 0001\nrun 1\nend\n", REPLAY_BAD_LINE, 8},
        {"blank line", h + "\nrun 5\nend\n", REPLAY_BAD_LINE, 6},
    };
    // Every case reuses one path, and writeText truncates whatever the previous case left.
    for (const Case& c : cases) {
        const std::string path = tempPath("damaged");
        writeText(path, c.text);
        // Starts at -1 so that an expected line of 0 proves readReplay wrote it.
        int32_t line = -1;
        EXPECT_EQ(readReplay(path.c_str(), &readBack, &line), c.error) << c.name;
        EXPECT_EQ(line, c.line) << c.name;
        // A failed read leaves an empty replay, never half a one.
        EXPECT_EQ(readBack.frames, 0) << c.name;
        EXPECT_EQ(readBack.runCount, 0) << c.name;
        std::remove(path.c_str());
    }
    // Only regular files are read: a folder or an endless device never is.
    for (const char* path : {"replay.no-such-file.rpl", ".", "/dev/zero"}) {
        // The line is not checked when opening fails.
        int32_t line = -1;
        EXPECT_EQ(readReplay(path, &readBack, &line), REPLAY_CANT_OPEN) << path;
    }
}

TEST(ReplayFile, AFullReplayRefusesMoreRuns)
{
    // Alternating KEY_RIGHT and KEY_LEFT keeps neighbours from merging, so the loop fills exactly
    // MAX_REPLAY_RUNS runs.
    clearReplay(&written, START_LEVEL, 1, 1, 60);
    for (int32_t i = 0; i < MAX_REPLAY_RUNS; i++) {
        const ReplayFrame f = frameWith(i & 1 ? KEY_LEFT : KEY_RIGHT, 0, 0);
        ASSERT_EQ(appendFrame(&written, &f), 1);
    }
    // The last run holds KEY_LEFT when MAX_REPLAY_RUNS - 1 is odd. A matching frame then needs no
    // new run and is accepted even though the run table is full.
    const ReplayFrame same = frameWith(KEY_LEFT, 0, 0);
    EXPECT_EQ(appendFrame(&written, &same), 1);  // merges into the last run
    const ReplayFrame other = frameWith(KEY_UP, 0, 0);
    // A differing frame would need a new run, so appendFrame returns 0 and the frame count stays
    // at MAX_REPLAY_RUNS + 1.
    EXPECT_EQ(appendFrame(&written, &other), 0);
    EXPECT_EQ(written.frames, MAX_REPLAY_RUNS + 1);
}
