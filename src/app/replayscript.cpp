// The input script interpreter. It hands the control poll one frame at a
// time; waits and expectations read the same state the state log shows.
#include "app/replayscript.h"

#include "actors/actors.h"
#include "actors/boss.h"
#include "flow/gameloop.h"
#include "gfx/video.h"
#include "input/keyhelper.h"
#include "resources/textfile.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <SDL.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Most commands a script can hold; one more command line fails the load.
constexpr int MAX_LINES = 512;
constexpr int LINE_SIZE = 256;  // bytes of a script line and its end
// Conditions per command; with the command word and a key word this makes the ten words a tapwait
// or holdwait line can have.
constexpr int MAX_CONDITIONS = 8;
// Bytes of a type, shot or play argument, its terminator included, and of the key word copy in
// parseKeys.
constexpr int TEXT_LEN = 128;
constexpr int32_t TAP_PERIOD = 20;     // a tapwait taps once in this many frames
constexpr int32_t WAIT_LIMIT = 20000;  // frames a wait may last before the script fails
constexpr int32_t KEY_ESCAPE_SYM = 27;

// Order matches the command names in parseCommand, which stores the matching index as the kind.
enum Kind { TAPWAIT, WAIT, HOLD, TAP, IDLE, TYPE, EXPECT, SHOT, PLAY, HOLDWAIT };

// The order differs from the operator table in parseCondition, which maps each spelling to these
// codes.
enum Op { EQ, NE, LT, LE, GT, GE };

// One comparison, value op operand, tested against the live state by holds each time a wait or
// expect runs.
struct Condition {
    int32_t value;  // index into VALUE_NAMES
    int32_t op;
    int32_t operand;
};

struct Command {
    // Index into Kind, or -1 when parseCommand finds no such word.
    int32_t kind;
    // Script line, reported by fail and scriptLine.
    int32_t line;
    int32_t keys;   // KEY_* bits; -1 for Escape
    int32_t count;  // frames of hold and idle
    int32_t conditionCount;
    std::array<Condition, MAX_CONDITIONS> conditions;
    // Argument of type, shot and play, always terminated.
    char text[TEXT_LEN];
};

const char* const VALUE_NAMES[] = {"poll", "level", "frameNo", "workflow", "paused", "escape", "lives",
                                   "score", "energy", "air", "x", "y", "active", "death", "madeIt",
                                   "step", "boss", "bossEnergy", "hsRank", "saved"};
constexpr int NUM_VALUES = int(sizeof(VALUE_NAMES) / sizeof(VALUE_NAMES[0]));

// Set on every load, for the messages.
const char* scriptPath = "";
std::array<Command, MAX_LINES> commands;
int32_t commandCount = 0;
// Index of the running command; equals commandCount once all have run.
int32_t pc = 0;
int32_t counter = 0;  // frames spent in the current command
// Index of the poll in progress, read back as the value poll.
int32_t pollIndex = 0;
// Key bits the simulated keyboard holds down, so setKeys sends only the changes.
int32_t heldKeys = 0;
// The replay a play command reads, kept between polls while its frames are handed out.
Replay played;

// Reads the live value a condition names, in VALUE_NAMES order; parseCondition accepts only known
// names, so a parsed script never reaches the default.
int32_t valueOf(int32_t v)
{
    switch (v) {
    case 0: return pollIndex;
    case 1: return play.level;
    case 2: return play.frameNo;
    case 3: return play.workflow;
    case 4: return play.paused;
    case 5: return play.escape;
    case 6: return play.lives;
    case 7: return play.score;
    case 8: return play.energyLeft;
    case 9: return play.airLeft;
    case 10: return hero.x;
    case 11: return hero.y;
    case 12: return hero.active;
    case 13: return hero.deathKind;
    case 14: return hero.madeIt;
    case 15: return camera.step;
    case 16: return actors.boss_state;
    case 17: return actors.bossEnergy;
    case 18: return play.hsRank;
    case 19: return play.saved;
    default: return 0;
    }
}

// An unknown op code compares false.
bool holds(const Condition* c)
{
    const int32_t v = valueOf(c->value);
    switch (c->op) {
    case EQ: return v == c->operand;
    case NE: return v != c->operand;
    case LT: return v < c->operand;
    case LE: return v <= c->operand;
    case GT: return v > c->operand;
    case GE: return v >= c->operand;
    default: return false;
    }
}

// With no conditions a command holds at once, but parseCommand gives every wait and expect at
// least one.
bool allHold(const Command* c)
{
    for (int32_t i = 0; i < c->conditionCount; i++)
        if (!holds(&c->conditions[size_t(i)]))
            return false;
    return true;
}

// Writes name=value pairs separated by spaces, such as level=1 frameNo=80, and stops once the
// buffer is full.
void describeState(char* out, size_t size)
{
    size_t used = 0;
    for (int v = 0; v < NUM_VALUES && used < size; v++)
        used += size_t(std::snprintf(out + used, size - used, "%s%s=%d", v ? " " : "", VALUE_NAMES[v], valueOf(v)));
}

// Reports the command's line, the reason and every value, then ends the program with status 1.
[[noreturn]] void fail(const Command* c, const char* what)
{
    char state[512];
    describeState(state, sizeof state);
    std::printf("script %s line %d: %s\n  state: %s\n", scriptPath, c->line, what, state);
    replayExit(1);
}

// Splits a word such as score>=100 at its operator; the two-character operators are searched first
// so that score>=100 is not split at its = into the unknown name score>.
bool parseCondition(const char* word, Condition* c)
{
    static const char* const OPS[] = {"!=", "<=", ">=", "=", "<", ">"};
    static const int32_t OP_CODES[] = {NE, LE, GE, EQ, LT, GT};
    for (int i = 0; i < 6; i++) {
        const char* at = std::strstr(word, OPS[i]);
        if (!at)
            continue;
        const size_t nameLen = size_t(at - word);
        // Stays -1 when no name has exactly the text before the operator.
        c->value = -1;
        for (int v = 0; v < NUM_VALUES; v++)
            if (std::strlen(VALUE_NAMES[v]) == nameLen && !std::strncmp(word, VALUE_NAMES[v], nameLen))
                c->value = v;
        const char* number = at + std::strlen(OPS[i]);
        char* end = nullptr;
        errno = 0;
        const long n = std::strtol(number, &end, 10);
        // The operand must be a whole decimal number in -2147483647..2147483647 with nothing after
        // it; an empty operand, as in level=, fails.
        if (c->value < 0 || !*number || *end || errno || n < -2147483647 || n > 2147483647)
            return false;
        c->op = OP_CODES[i];
        c->operand = int32_t(n);
        return true;
    }
    return false;
}

// "start", "right+jump", "none", "escape".
bool parseKeys(const char* word, int32_t* keys)
{
    static const char* const NAMES[] = {"up", "down", "left", "right", "jump", "start"};
    static const int32_t BITS[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_JUMP, KEY_START};
    if (!std::strcmp(word, "escape")) {
        *keys = -1;
        return true;
    }
    *keys = 0;
    if (!std::strcmp(word, "none"))
        return true;
    char copy[TEXT_LEN];
    // strtok writes into its text, so it works on a copy, cut to TEXT_LEN - 1 bytes.
    std::snprintf(copy, sizeof copy, "%s", word);
    for (char* part = std::strtok(copy, "+"); part; part = std::strtok(nullptr, "+")) {
        bool found = false;
        for (int i = 0; i < 6; i++)
            if (!std::strcmp(part, NAMES[i])) {
                *keys |= BITS[i];
                found = true;
            }
        if (!found)
            return false;
    }
    return *keys != 0;
}

// Accepts 1..1000000 written in decimal with no trailing text; zero, negatives, larger numbers and
// empty words fail.
bool parseCount(const char* word, int32_t* n)
{
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(word, &end, 10);
    if (!*word || *end || errno || v < 1 || v > 1000000)
        return false;
    *n = int32_t(v);
    return true;
}

bool parseCommand(char** w, int n, Command* c)
{
    static const char* const NAMES[] = {"tapwait", "wait", "hold", "tap", "idle",
                                        "type", "expect", "shot", "play", "holdwait"};
    // The kind stays -1 for an unknown word, which the default case rejects.
    c->kind = -1;
    for (int i = 0; i < 10; i++)
        if (!std::strcmp(w[0], NAMES[i]))
            c->kind = i;
    c->conditionCount = 0;
    c->keys = 0;
    c->count = 0;
    c->text[0] = 0;
    int first = 1;  // first condition word
    switch (c->kind) {
    case TAPWAIT:
    case HOLDWAIT:
        // Both need keys and at least one condition; holdwait also refuses none and escape, which
        // give 0 and -1.
        if (n < 3 || !parseKeys(w[1], &c->keys) || (c->kind == HOLDWAIT && c->keys <= 0))
            return false;
        first = 2;
        break;
    case WAIT:
    case EXPECT:
        if (n < 2)
            return false;
        break;
    case HOLD:
        // Exactly a key word and a count; none and escape are refused.
        return n == 3 && parseKeys(w[1], &c->keys) && c->keys > 0 && parseCount(w[2], &c->count);
    case TAP:
        // none is refused; escape is kept as -1.
        return n == 2 && parseKeys(w[1], &c->keys) && c->keys != 0;
    case IDLE:
        return n == 2 && parseCount(w[1], &c->count);
    case TYPE:
    case SHOT:
    case PLAY:
        // Text that would not fit with its terminator fails rather than being cut.
        if (n != 2 || std::strlen(w[1]) >= TEXT_LEN)
            return false;
        std::snprintf(c->text, TEXT_LEN, "%s", w[1]);
        return true;
    default:
        return false;
    }
    // Refuses more than MAX_CONDITIONS condition words; a wait that uses all ten words the loader
    // allows has nine conditions and fails here.
    if (n - first > MAX_CONDITIONS)
        return false;
    for (int i = first; i < n; i++)
        if (!parseCondition(w[i], &c->conditions[size_t(c->conditionCount++)]))
            return false;
    return true;
}

// Turns a key bit into the key symbol the control state binds; any value other than one of the six
// bits gives 0.
int32_t symOf(int32_t bit)
{
    switch (bit) {
    case KEY_UP: return UP_KEY;
    case KEY_DOWN: return DOWN_KEY;
    case KEY_LEFT: return LEFT_KEY;
    case KEY_RIGHT: return RIGHT_KEY;
    case KEY_JUMP: return JUMP_KEY;
    case KEY_START: return START_KEY;
    default: return 0;
    }
}

// One key event through the control state's own handler.
void keyEvent(bool down, int32_t sym)
{
    // Zeroing leaves every field the event does not set at 0.
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLKey(sym);
    handleEvent(&e);
}

// The events of a keyboard going from the keys held now to `keys`: releases
// first, then presses.
void setKeys(int32_t keys)
{
    // The same six bits as parseKeys in another order; the order only decides the sequence of
    // events within one frame.
    static const int32_t BITS[] = {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_JUMP, KEY_START};
    for (int32_t bit : BITS)
        if ((heldKeys & bit) && !(keys & bit))
            keyEvent(false, symOf(bit));
    for (int32_t bit : BITS)
        if (!(heldKeys & bit) && (keys & bit))
            keyEvent(true, symOf(bit));
    // Recorded after the events, so the next call compares against this set.
    heldKeys = keys;
}

// Two frames per tap: the press, then the release.
void tapFrame(int32_t keys, int32_t phase)
{
    // Escape has no key bit, so it is sent by symbol after every held key is released: pressed on
    // phase 0, released on phase 1.
    if (keys < 0) {
        setKeys(0);
        keyEvent(phase == 0, KEY_ESCAPE_SYM);
    } else {
        setKeys(phase == 0 ? keys : 0);
    }
}

}  // namespace

// Parses every line before any command runs, so a bad line late in the file stops the load with
// nothing played; pc and counter are reset only on success.
int32_t loadInputScript(const char* path)
{
    scriptPath = path;
    TextFile f;
    const char* why = nullptr;
    if (!openTextFile(path, &f, &why)) {
        std::printf("script %s cannot be opened: %s\n", path, why);
        return 0;
    }
    char line[LINE_SIZE];
    commandCount = 0;
    TextLineResult got;
    while ((got = readTextLine(&f, line, LINE_SIZE)) == TEXT_LINE) {
        const int32_t lineNo = f.line;
        // Everything from # onward is ignored, even in the middle of a word.
        char* hash = std::strchr(line, '#');
        if (hash)
            *hash = 0;
        char* w[MAX_CONDITIONS + 3];
        int n = 0;
        for (char* t = std::strtok(line, " \t\r\n"); t; t = std::strtok(nullptr, " \t\r\n")) {
            // One word more than w holds marks the line too long without writing past the array: n
            // goes one over and the check below rejects the line.
            if (n == MAX_CONDITIONS + 3) {
                n++;
                break;
            }
            w[n++] = t;
        }
        if (n == 0)
            continue;
        Command c;
        c.line = lineNo;
        // Ten words are the most any command takes: tapwait, its keys and MAX_CONDITIONS
        // conditions.
        if (n > MAX_CONDITIONS + 2 || commandCount == MAX_LINES || !parseCommand(w, n, &c)) {
            std::printf("script %s line %d does not read\n", path, lineNo);
            closeTextFile(&f);
            return 0;
        }
        commands[size_t(commandCount++)] = c;
    }
    closeTextFile(&f);
    // A read error or an overlong line also stops the load, not only the end of the file.
    if (got != TEXT_END) {
        std::printf("script %s line %d %s\n", path, f.line, textLineError(got));
        return 0;
    }
    pc = 0;
    counter = 0;
    return 1;
}

// scriptPoll leaves pc on a command until the poll after its last frame, so the final command
// counts as over once its counter has reached its length; for idle 30 that is after the thirtieth
// poll. A final wait, expect or shot never counts here.
int32_t scriptOver()
{
    if (pc >= commandCount)
        return 1;
    if (pc < commandCount - 1)
        return 0;
    // The last command may have had all its frames when the program ended.
    const Command* c = &commands[size_t(pc)];
    switch (c->kind) {
    case TAP: return counter == 2;
    case HOLD:
    case IDLE: return counter == c->count;
    case TYPE: return counter == 2 * int32_t(std::strlen(c->text));
    default: return 0;
    }
}

// 0 once every command has run.
int32_t scriptLine()
{
    return pc < commandCount ? commands[size_t(pc)].line : 0;
}

// Runs commands in order within one poll until one needs a frame. Expect, shot, a wait whose
// conditions already hold and a finished command take no frame, so several of them can pass in one
// poll. counter goes back to 0 each time pc moves on.
const ReplayFrame* scriptPoll(int32_t index)
{
    pollIndex = index;
    for (;;) {
        // Reaching the end exits with status 0, so a script must hold every frame the test needs.
        if (pc == commandCount) {
            std::printf("script %s: done at frame %d\n", scriptPath, index);
            replayExit(0);
        }
        const Command* c = &commands[size_t(pc)];
        bool used = false;
        switch (c->kind) {
        case EXPECT:
            if (!allHold(c))
                fail(c, "expectation not met");
            break;
        case SHOT:
            if (!screen || !saveScreenShot(c->text))
                fail(c, "the picture cannot be written");
            break;
        case WAIT:
        case TAPWAIT:
        case HOLDWAIT:
            if (allHold(c))
                break;
            // Checked only while the conditions still fail, so a wait that is met on its last
            // allowed frame still passes.
            if (counter >= WAIT_LIMIT)
                fail(c, "still waiting");
            // Taps on frames 0 and 1 of every 20: it presses at counter 40, releases at 41, and
            // holds nothing from 42 to 59.
            if (c->kind == TAPWAIT && counter % TAP_PERIOD < 2)
                tapFrame(c->keys, counter % TAP_PERIOD);
            else
                setKeys(c->kind == HOLDWAIT ? c->keys : 0);
            used = true;
            break;
        case HOLD:
        case IDLE:
            // A command is finished after count frames: hold right 60 uses counters 0 to 59.
            if (counter == c->count)
                break;
            setKeys(c->kind == HOLD ? c->keys : 0);
            used = true;
            break;
        case TAP:
            if (counter == 2)
                break;
            tapFrame(c->keys, counter);
            used = true;
            break;
        case TYPE: {
            const int32_t len = int32_t(std::strlen(c->text));
            if (counter == 2 * len)
                break;
            setKeys(0);
            // Each character takes two frames, pressed on even counters and released on odd ones,
            // and is sent as its byte value: ABC presses A at 0, releases it at 1, and ends at 6.
            keyEvent(counter % 2 == 0, int32_t(uint8_t(c->text[counter / 2])));
            used = true;
            break;
        }
        case PLAY: {
            // The file is read only on the first frame; a failed read ends the script through
            // fail.
            if (counter == 0) {
                int32_t line = 0;
                const ReplayError e = readReplay(c->text, &played, &line);
                if (e != REPLAY_OK)
                    fail(c, replayErrorText(e));
            }
            const ReplayFrame* f = replayFrameAt(&played, counter);
            // Past the last recorded frame, the command ends within this same poll.
            if (!f)
                break;
            // Recorded frames are the state a poll left: they replace it whole.
            heldKeys = f->keys;
            counter++;
            return f;
        }
        default:
            break;
        }
        // A command that used a frame stays current; nullptr means the keys were already sent
        // through handleEvent.
        if (used) {
            counter++;
            return nullptr;
        }
        pc++;
        counter = 0;
    }
}
