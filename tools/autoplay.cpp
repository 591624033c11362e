// autoplay: finds a run that finishes a level and writes it as a replay.
// Every try is simulated by the game's own frame (levelFrame: the tile
// animations, monsters, boss, platforms, the hero's walk, starvation and
// breath, and what a drawn frame settles, without its pixels); a beam search
// over inputs held a few frames at a time keeps the states nearest the exit
// by a distance map computed backwards from the exit over the tiles.
//
//   autoplay -level N -out FILE [-test] [-seed S] [-beam W] [-hold H] [-frames MAX]
//
// Run it where the game runs (data/ beside it; with -test, maps/test.bin
// holds the map, played as level N).
#include "actors/actors.h"
#include "actors/boss.h"
#include "actors/platforms.h"
#include "app/replay.h"
#include "app/startup.h"
#include "figure/figure.h"
#include "figure/movement.h"
#include "flow/drawscreen.h"
#include "flow/gameloop.h"
#include "flow/snapshot.h"
#include "flow/statehash.h"
#include "input/keyhelper.h"
#include "persist/config.h"
#include "resources/levelfile.h"
#include "resources/tiles.h"
#include "world/collision.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <queue>
#include <unordered_set>
#include <vector>

namespace {

constexpr int32_t UNREACHABLE = 1 << 28;
constexpr int32_t WALK_COST = 8;   // frames to walk one cell
constexpr int32_t FALL_COST = 2;   // frames to fall one cell
constexpr int32_t CLIMB_COST = 8;  // frames to climb one cell
constexpr int32_t JUMP_RISE = 3;   // cells a jump rises
constexpr int32_t JUMP_REACH = 4;  // cells a jump crosses at its top

// The inputs the search tries, each held for `hold` frames.
constexpr int32_t ACTIONS[] = {
    0,
    KEY_RIGHT,
    KEY_LEFT,
    KEY_JUMP,
    KEY_RIGHT | KEY_JUMP,
    KEY_LEFT | KEY_JUMP,
    KEY_UP,
    KEY_DOWN,
};
constexpr int32_t NUM_ACTIONS = int32_t(sizeof(ACTIONS) / sizeof(ACTIONS[0]));

struct Options {
    int32_t level = 1;
    int32_t testMap = 0;
    uint32_t seed = 1;
    int32_t beam = 48;
    int32_t hold = 4;
    int32_t maxFrames = 12000;
    const char* out = nullptr;
};

// Cells a figure can be in, what moves it, and the backward distances.
enum CellKind : uint8_t { BLOCKED, AIR, STAND, CLIMB };

int32_t columns = 0;
std::vector<uint8_t> kinds;
std::vector<int32_t> dist;
std::vector<uint8_t> liftColumn;

int32_t cellIndex(int32_t c, int32_t r)
{
    return c * MAP_ROWS + r;
}

int32_t codeAt(int32_t c, int32_t r)
{
    if (c < 0 || c >= columns || r < 0 || r >= MAP_ROWS)
        return 0;
    return levelMap.mapData[cellIndex(c, r)].code;
}

bool blocks(int32_t c, int32_t r)
{
    if (c < 0 || c >= columns)
        return true;
    if (r < 0 || r >= MAP_ROWS)
        return false;
    const int32_t code = codeAt(c, r);
    return isSolidBlock(code, 0) || (code < NUM_TILE_CODES && block_type[size_t(code)] == CLASS_LETHAL);
}

bool isLadder(int32_t c, int32_t r)
{
    const int32_t code = codeAt(c, r);
    return code >= 0 && code < NUM_TILE_CODES && block_type[size_t(code)] == CLASS_LADDER;
}

// Lifts travel their column between the obstacles above and below their start.
void markLifts()
{
    liftColumn.assign(size_t(columns) * MAP_ROWS, 0);
    for (int32_t i = 0; i < actors.pcount; i++) {
        const int32_t c = actors.platforms[size_t(i)].x >> 4;
        const int32_t r0 = actors.platforms[size_t(i)].y >> 4;
        for (int32_t r = r0; r >= 0 && !blocks(c, r); r--)
            liftColumn[size_t(cellIndex(c, r))] = 1;
        for (int32_t r = r0; r < MAP_ROWS && !blocks(c, r); r++)
            liftColumn[size_t(cellIndex(c, r))] = 1;
    }
}

bool onLift(int32_t c, int32_t r)
{
    return c >= 0 && c < columns && r >= 0 && r < MAP_ROWS && liftColumn[size_t(cellIndex(c, r))];
}

void classifyCells()
{
    kinds.assign(size_t(columns) * MAP_ROWS, BLOCKED);
    for (int32_t c = 0; c < columns; c++) {
        for (int32_t r = 0; r < MAP_ROWS; r++) {
            CellKind k = BLOCKED;
            if (!blocks(c, r)) {
                const bool below = r + 1 < MAP_ROWS && (blocks(c, r + 1) || isLadder(c, r + 1));
                if (isLadder(c, r) || onLift(c, r) || onLift(c, r + 1))
                    k = CLIMB;
                else if (below)
                    k = STAND;
                else
                    k = AIR;
            }
            kinds[size_t(cellIndex(c, r))] = uint8_t(k);
        }
    }
}

bool isExit(int32_t c, int32_t r)
{
    return codeAt(c, r) == TILE_EXIT || (levelMap.endx != -1 && c * 16 > levelMap.endx);
}

struct Edge {
    int32_t to;
    int32_t cost;
};

// Forward moves from a cell; the map is searched backwards over them.
void movesFrom(int32_t c, int32_t r, std::vector<Edge>* out)
{
    out->clear();
    const uint8_t k = kinds[size_t(cellIndex(c, r))];
    auto open = [](int32_t cc, int32_t rr) {
        return cc >= 0 && cc < columns && rr >= 0 && rr < MAP_ROWS && kinds[size_t(cellIndex(cc, rr))] != BLOCKED;
    };
    if (k == AIR) {
        for (int32_t dc = -1; dc <= 1; dc++)
            if (r + 1 < MAP_ROWS && open(c + dc, r + 1) && (dc == 0 || open(c + dc, r)))
                out->push_back({cellIndex(c + dc, r + 1), dc == 0 ? FALL_COST : WALK_COST / 2});
        return;
    }
    for (int32_t dc = -1; dc <= 1; dc += 2)
        if (open(c + dc, r))
            out->push_back({cellIndex(c + dc, r), WALK_COST});
    if (k == CLIMB) {
        if (open(c, r - 1))
            out->push_back({cellIndex(c, r - 1), CLIMB_COST});
        if (open(c, r + 1))
            out->push_back({cellIndex(c, r + 1), CLIMB_COST});
    }
    // A jump: straight up as far as the ceiling lets it, then across at every height.
    for (int32_t up = 1; up <= JUMP_RISE && open(c, r - up); up++) {
        const int32_t top = r - up;
        for (int32_t dir = -1; dir <= 1; dir += 2) {
            for (int32_t across = 0; across <= JUMP_REACH; across++) {
                const int32_t cc = c + dir * across;
                if (!open(cc, top))
                    break;
                out->push_back({cellIndex(cc, top), WALK_COST * std::max(up, across)});
            }
        }
    }
}

void buildDistanceMap()
{
    columns = levelMap.mapLength;
    markLifts();
    classifyCells();
    const int32_t n = columns * MAP_ROWS;
    // Reverse the move graph once, then Dijkstra from every exit cell.
    std::vector<std::vector<Edge>> incoming(static_cast<size_t>(n));
    std::vector<Edge> moves;
    for (int32_t c = 0; c < columns; c++)
        for (int32_t r = 0; r < MAP_ROWS; r++) {
            if (kinds[size_t(cellIndex(c, r))] == BLOCKED)
                continue;
            movesFrom(c, r, &moves);
            for (const Edge& e : moves)
                incoming[size_t(e.to)].push_back({cellIndex(c, r), e.cost});
        }
    dist.assign(size_t(n), UNREACHABLE);
    using Item = std::pair<int32_t, int32_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    for (int32_t c = 0; c < columns; c++)
        for (int32_t r = 0; r < MAP_ROWS; r++)
            if (kinds[size_t(cellIndex(c, r))] != BLOCKED && isExit(c, r)) {
                dist[size_t(cellIndex(c, r))] = 0;
                open.push({0, cellIndex(c, r)});
            }
    while (!open.empty()) {
        const auto [d, i] = open.top();
        open.pop();
        if (d > dist[size_t(i)])
            continue;
        for (const Edge& e : incoming[size_t(i)]) {
            const int32_t nd = d + e.cost;
            if (nd < dist[size_t(e.to)]) {
                dist[size_t(e.to)] = nd;
                open.push({nd, e.to});
            }
        }
    }
}

// Frames still to go from the hero's place, by the map; above or below the
// map the nearest row counts.
int32_t distanceOf(const Figure* fig)
{
    const int32_t c = std::clamp((fig->x + 8) >> 4, 0, columns - 1);
    const int32_t r = std::clamp((fig->y + 8) >> 4, 0, MAP_ROWS - 1);
    return dist[size_t(cellIndex(c, r))];
}

// While the boss lives the level ends only by beating it: what counts is its
// energy, then how near the hero is to the place above it where a fall hits.
int32_t bossScore(const Figure* fig)
{
    const int32_t dx = fig->x - (actors.bossMonster.x + 8);
    const int32_t dy = fig->y - (actors.bossMonster.y - 12);
    return actors.bossEnergy * 64 + (std::abs(dx) + std::abs(dy)) / 4;
}

int32_t nodeScore(const Figure* fig)
{
    const int32_t energyLost = (START_ENERGY - play.energyLeft) / 16;
    if (actors.boss_state != BOSS_NONE)
        return bossScore(fig) * 16 + energyLost;
    return distanceOf(fig) * 16 + energyLost;
}

// The input state a keyboard leaves when `keys` follow `previous`.
ReplayFrame keyboardFrame(int32_t keys, int32_t previous, const ReplayFrame* before)
{
    ReplayFrame f = *before;
    f.keys = keys;
    f.typed = 0;
    const int32_t released = previous & ~keys;
    const int32_t pressed = keys & ~previous;
    for (int32_t bit : {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_JUMP})
        if (released & bit)
            f.typed = bit;
    const int32_t syms[][2] = {{KEY_UP, UP_KEY}, {KEY_DOWN, DOWN_KEY}, {KEY_RIGHT, RIGHT_KEY},
                               {KEY_LEFT, LEFT_KEY}, {KEY_JUMP, JUMP_KEY}};
    for (const auto& s : syms)
        if (pressed & s[0])
            f.sym = s[1];
    if (pressed || released)
        f.jbutton = -1;
    f.done = 0;
    f.skip = 0;
    return f;
}

// CPU seconds this process has used: the machine is shared, so the rate
// of the search is given per CPU-second, not per second of the clock.
double cpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

struct Node {
    Snapshot snap;
    int32_t history;  // index into the history of actions
    int32_t score;
};

struct Rank {
    int32_t score;
    int32_t index;  // into the step's new nodes
};

struct Step {
    int32_t parent;  // -1 at the root
    int32_t action;
};

// The map as the search found it. A try changes a few cells at most (food
// eaten, a floor broken, a door opened), so a state's map is told apart by
// the cells that differ from this one: comparing is quick, hashing is not.
std::vector<Cell> rootMap;

uint64_t mixWord(uint64_t h, uint32_t w)
{
    return (h ^ w) * 0x9E3779B97F4A7C15ull;
}

uint64_t fastMapHash()
{
    // Words compared at a time: a long stretch first, then, where it differs,
    // short pieces, and only a differing piece word by word.
    constexpr size_t CHUNK = 256;
    constexpr size_t PIECE = 16;
    uint64_t h = uint64_t(levelMap.mapLength);
    const size_t words = size_t(levelMap.mapLength) * MAP_ROWS * 2;
    const int32_t* w = &levelMap.mapData[0].code;
    const int32_t* r = &rootMap[0].code;
    for (size_t i = 0; i < words; i += CHUNK) {
        const size_t n = std::min(CHUNK, words - i);
        if (!std::memcmp(w + i, r + i, n * sizeof(int32_t)))
            continue;
        for (size_t p = i; p < i + n; p += PIECE) {
            const size_t m = std::min(PIECE, i + n - p);
            if (m == PIECE && !std::memcmp(w + p, r + p, PIECE * sizeof(int32_t)))
                continue;
            for (size_t j = p; j < p + m; j++)
                if (w[j] != r[j])
                    h = mixWord(mixWord(h, uint32_t(j)), uint32_t(w[j]));
        }
    }
    return h ^ (h >> 29);
}

uint64_t stateKey()
{
    const Figure& f = hero;
    // The sequence timer tells the frames of a door visit apart: without it
    // the hero standing in the door looks the same for a whole time bucket,
    // and the visit is pruned before it can end.
    const int32_t words[] = {f.x, f.y, f.vy, f.halfX, f.jumpLatch, f.platformIndex, f.specialState,
                             f.sequenceTimer, f.walkSpeed, f.boostTimer > 0, f.hurtTimer > 0, f.bounce,
                             f.starsEaten, play.energyLeft >> 13, play.airLeft >> 6, camera.step,
                             play.frameNo >> 5, actors.bossEnergy, heading.last_left, heading.last_right};
    uint64_t h = hashWords(HASH_START, words, sizeof(words) / sizeof(words[0]));
    return h ^ (fastMapHash() * 31);
}

bool parseOptions(int argc, char** argv, Options* o)
{
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(a, "-test")) {
            o->testMap = 1;
            continue;
        }
        if (!v)
            return false;
        i++;
        if (!std::strcmp(a, "-level"))
            o->level = std::atoi(v);
        else if (!std::strcmp(a, "-out"))
            o->out = v;
        else if (!std::strcmp(a, "-seed"))
            o->seed = uint32_t(std::strtoul(v, nullptr, 10));
        else if (!std::strcmp(a, "-beam"))
            o->beam = std::atoi(v);
        else if (!std::strcmp(a, "-hold"))
            o->hold = std::atoi(v);
        else if (!std::strcmp(a, "-frames"))
            o->maxFrames = std::atoi(v);
        else
            return false;
    }
    return o->out && o->level >= 1 && o->level <= LAST_LEVEL && o->beam > 0 && o->hold > 0 && o->maxFrames > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options opt;
    if (!parseOptions(argc, argv, &opt)) {
        std::printf("usage: autoplay -level N -out FILE [-test] [-seed S] [-beam W] [-hold H] [-frames MAX]\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    getConfigFolder();
    testMode = opt.testMap;
    replayMode = REPLAY_FEED | REPLAY_HEADLESS;
    startUp();
    replayBegin();
    // No one sees the tries: drawn frames settle their state and make no pixels.
    makePictures = 0;
    beginSingleLevel(opt.level, opt.testMap, opt.seed);
    buildDistanceMap();
    rootMap.assign(levelMap.mapData, levelMap.mapData + size_t(levelMap.mapLength) * MAP_ROWS);
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = cpuSeconds();

    Snapshot root;
    saveSnapshot(&root);
    int64_t simulated = 0;
    ReplayFrame lastFrame = replayFeed;

    // The get-ready phase ignores every key.
    for (int32_t f = 0; f <= GET_READY_FRAMES; f++) {
        replayFeed = keyboardFrame(0, 0, &lastFrame);
        levelFrame(&hero);
        simulated++;
    }
    std::vector<Step> history;
    std::vector<Node> beam(1);
    saveSnapshot(&beam[0].snap);
    beam[0].history = -1;
    beam[0].score = nodeScore(&hero);
    std::unordered_set<uint64_t> seen;
    int64_t kept = 0;
    int32_t winner = -1;
    int32_t frames = GET_READY_FRAMES + 1;

    std::printf("autoplay: level %d%s, %d columns, start score %d, beam %d, hold %d\n", opt.level,
                opt.testMap ? " (test map)" : "", columns, beam[0].score / 16, opt.beam, opt.hold);
    // The step's new nodes live on from step to step, so that a snapshot
    // reuses the map buffer of an earlier one instead of allocating its own.
    std::vector<Node> next;
    size_t used = 0;
    std::vector<Rank> order;
    while (winner < 0 && !beam.empty() && frames < opt.maxFrames) {
        used = 0;
        for (const Node& node : beam) {
            const int32_t previousKeys = node.history < 0 ? 0 : ACTIONS[history[size_t(node.history)].action];
            for (int32_t a = 0; a < NUM_ACTIONS && winner < 0; a++) {
                restoreSnapshot(&node.snap);
                int32_t end = RUN_ON;
                int32_t held = 0;
                int32_t keysBefore = previousKeys;
                for (; held < opt.hold && end == RUN_ON; held++) {
                    replayFeed = keyboardFrame(ACTIONS[a], keysBefore, &replayFeed);
                    keysBefore = ACTIONS[a];
                    end = levelFrame(&hero);
                    simulated++;
                }
                const bool alive = hero.active && hero.deathKind == 0;
                if (end == RUN_LEVEL_COMPLETE || (end == RUN_ON && haveMadeit(&hero))) {
                    history.push_back({node.history, a});
                    winner = int32_t(history.size()) - 1;
                    break;
                }
                if (end != RUN_ON || !alive)
                    continue;
                if (!seen.insert(stateKey()).second)
                    continue;
                if (actors.boss_state == BOSS_NONE && distanceOf(&hero) >= UNREACHABLE)
                    continue;
                history.push_back({node.history, a});
                if (used == next.size())
                    next.emplace_back();
                Node* child = &next[used++];
                child->history = int32_t(history.size()) - 1;
                child->score = nodeScore(&hero);
                saveSnapshot(&child->snap);
                kept++;
            }
            if (winner >= 0)
                break;
        }
        // The ranks are sorted, not the nodes with their snapshots: the same
        // comparisons on the same scores, so ties fall as they always did.
        order.clear();
        for (size_t i = 0; i < used; i++)
            order.push_back({next[i].score, int32_t(i)});
        std::sort(order.begin(), order.end(), [](const Rank& x, const Rank& y) { return x.score < y.score; });
        beam.resize(std::min(order.size(), size_t(opt.beam)));
        for (size_t k = 0; k < beam.size(); k++)
            std::swap(beam[k], next[size_t(order[k].index)]);
        frames += opt.hold;
        if ((frames / opt.hold) % 50 == 0 && !beam.empty()) {
            // Where the best state stands tells a level's author where the search is stuck.
            restoreSnapshot(&beam[0].snap);
            std::printf("  frame %d: best score %d at column %d row %d%s, %zu states, %" PRId64
                        " frames simulated\n",
                        frames, beam[0].score / 16, (hero.x + 8) >> 4, (hero.y + 8) >> 4,
                        hero.specialState == SPECIAL_DOOR ? " (in a door)" : "", beam.size(), simulated);
        }
    }
    const double searchSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double searchCpu = cpuSeconds() - cpu0;
    std::printf("autoplay: search rate %.0f frames per CPU-second (%" PRId64 " frames in %.2f CPU-s)\n",
                searchCpu > 0 ? double(simulated) / searchCpu : 0.0, simulated, searchCpu);
    if (winner < 0) {
        std::printf("autoplay: no run found (%" PRId64 " frames simulated, %" PRId64 " states kept, %.1f s)\n",
                    simulated, kept, searchSeconds);
        return 1;
    }

    // The winning inputs, from the root.
    std::vector<int32_t> actions;
    for (int32_t i = winner; i >= 0; i = history[size_t(i)].parent)
        actions.push_back(history[size_t(i)].action);
    std::reverse(actions.begin(), actions.end());

    // Played once more from the level start, recorded as the replay.
    restoreSnapshot(&root);
    clearReplay(&replay, opt.testMap ? START_TEST : START_LEVEL, opt.level, opt.seed, 60);
    replayMode = REPLAY_FEED | REPLAY_HEADLESS | REPLAY_RECORD;
    replayFrameIndex = 0;
    replayFeed = lastFrame;
    int32_t end = RUN_ON;
    int32_t keysBefore = 0;
    // The lowest the energy falls along the run: how fair the level's food is.
    int32_t energyFloor = play.energyLeft;
    for (int32_t f = 0; f <= GET_READY_FRAMES && end == RUN_ON; f++) {
        replayFeed = keyboardFrame(0, keysBefore, &replayFeed);
        end = levelFrame(&hero);
    }
    for (size_t i = 0; i < actions.size() && end == RUN_ON; i++) {
        for (int32_t h = 0; h < opt.hold && end == RUN_ON; h++) {
            replayFeed = keyboardFrame(ACTIONS[actions[i]], keysBefore, &replayFeed);
            keysBefore = ACTIONS[actions[i]];
            end = levelFrame(&hero);
            energyFloor = std::min(energyFloor, play.energyLeft);
        }
    }
    // The frame that sees the exit reached ends the run.
    while (end == RUN_ON && replayFrameIndex < opt.maxFrames + 10) {
        replayFeed = keyboardFrame(keysBefore, keysBefore, &replayFeed);
        end = levelFrame(&hero);
        energyFloor = std::min(energyFloor, play.energyLeft);
    }
    if (end != RUN_LEVEL_COMPLETE) {
        std::printf("autoplay: the run found does not finish when played again (end %d)\n", end);
        return 1;
    }
    const int32_t exitEnergy = play.energyLeft;
    replay.hasFinal = 1;
    replay.finalHash = stateHash();
    if (!writeReplay(opt.out, &replay)) {
        std::printf("autoplay: %s cannot be written\n", opt.out);
        return 1;
    }
    const double totalSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("autoplay: level %d finished in %d frames; %" PRId64 " frames simulated, %" PRId64
                " states kept, %zu seen, search %.1f s, total %.1f s; energy at the exit %d of %d, lowest %d%%;"
                " written to %s\n",
                opt.level, replay.frames, simulated, kept, seen.size(), searchSeconds, totalSeconds, exitEnergy,
                START_ENERGY, energyFloor * 100 / START_ENERGY, opt.out);
    return 0;
}
