// The hero on a small map built in the test: globals reset, the controls of
// each frame given as a script, every frame's position, picture and sounds
// recorded. Sounds are heard through the sound module's quiet stand-in, so
// no mixer or sound card is needed.
#pragma once

#include "actors/actors.h"
#include "actors/anims.h"
#include "actors/platforms.h"
#include "audio/sound.h"
#include "figure/figure.h"
#include "figure/movement.h"
#include "world/levelmap.h"
#include "world/playstate.h"
#include "world/scroll.h"
#include "world/testmap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace herotest {

// The level characters of the hero's tiles beyond the shipped legend.
inline const std::map<char, int32_t>& legend()
{
    static const std::map<char, int32_t> codes = {{'E', TILE_GATE_CLOSED}};
    return codes;
}

// The controls of one frame.
struct Controls {
    int32_t left, right, up, jump, crawl;
};

// "R*3 RJ - D": tokens of L R U J D (crawl) or '-' for nothing held, each
// optionally repeated with *n.
inline std::vector<Controls> script(const std::string& text)
{
    std::vector<Controls> frames;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            i++;
            continue;
        }
        Controls c = {0, 0, 0, 0, 0};
        for (; i < text.size() && text[i] != ' ' && text[i] != '*'; i++) {
            switch (text[i]) {
            case 'L': c.left = 1; break;
            case 'R': c.right = 1; break;
            case 'U': c.up = 1; break;
            case 'J': c.jump = 1; break;
            case 'D': c.crawl = 1; break;
            case '-': break;
            default: ADD_FAILURE() << "bad control '" << text[i] << "'"; break;
            }
        }
        int n = 1;
        if (i < text.size() && text[i] == '*') {
            n = std::atoi(text.c_str() + i + 1);
            while (i < text.size() && text[i] != ' ')
                i++;
        }
        for (int k = 0; k < n; k++)
            frames.push_back(c);
    }
    return frames;
}

// n copies of v, for building expected move lists.
inline std::vector<int32_t> times(int32_t v, int n)
{
    return std::vector<int32_t>(size_t(n), v);
}

inline std::vector<int32_t> join(std::initializer_list<std::vector<int32_t>> parts)
{
    std::vector<int32_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct Frame {
    int32_t x, y, sprite, deathKind;
    std::vector<int32_t> sounds;
};

// Hears the effects played since the last call, through the sound module's
// quiet stand-in: no mixer, no sound card.
class SoundBank {
public:
    void open()
    {
        heard().clear();
        sfxStandIn = [](int id) {
            heard().push_back(id);
            return 0;  // "a channel"
        };
        opened_ = true;
    }

    void close()
    {
        sfxStandIn = nullptr;
        opened_ = false;
    }

    bool opened() const { return opened_; }

    // The effects played since the last call, in order.
    std::vector<int32_t> take()
    {
        std::vector<int32_t> ids;
        ids.swap(heard());
        return ids;
    }

private:
    static std::vector<int32_t>& heard()
    {
        static std::vector<int32_t> ids;
        return ids;
    }
    bool opened_ = false;
};

inline SoundBank& sounds()
{
    static SoundBank bank;
    return bank;
}

// 1 when the tile animation table works (it is built alongside the hero).
inline bool animsReady()
{
    for (Anim& a : actors.aos)
        a = Anim{};
    const bool ready = startAnim(0, 0, 8) == 1 && actors.aos[0].active == 1;
    for (Anim& a : actors.aos)
        a = Anim{};
    return ready;
}

class HeroTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sounds().open(); }
    static void TearDownTestSuite() { sounds().close(); }

    void SetUp() override
    {
        ASSERT_TRUE(sounds().opened());
        play.energyLeft = START_ENERGY;
        play.airLeft = START_AIR;
        play.score = 0;
        play.lives = 3;
        play.t2go = 0;
        play.messageString[0] = 0;
        play.pooAction = 0;
        play.cheatStruct = CheatStruct{};
        heading.last_left = 0;
        heading.last_right = 0;
        for (Anim& a : actors.aos)
            a = Anim{};
        actors.pcount = 0;
        setStart(16, 100, 0);
        fig = Figure{};
        sounds().take();
    }

    // Loads the rows (the bottom rows of a map) and places the figure at (x, y)
    // with the view at the map's left end.
    void start(const std::vector<std::string>& rows, int32_t x, int32_t y)
    {
        testmap::load(rows, legend());
        camera.step = 0;
        levelMap.endx = -1;
        placeFigure(&fig, x, y);
    }

    // One game frame as the level loop runs it: the tile animations, then the figure.
    Frame frame(const Controls& c)
    {
        updateAnims();
        walk(&fig, c.left, c.right, c.up, c.jump, c.crawl, camera.step, nullptr, 0);
        return Frame{fig.x, fig.y, fig.sprite, fig.deathKind, sounds().take()};
    }

    Frame frame(const std::string& controls) { return frame(script(controls).at(0)); }

    std::vector<Frame> run(const std::string& controls)
    {
        std::vector<Frame> frames;
        for (const Controls& c : script(controls))
            frames.push_back(frame(c));
        return frames;
    }

    Figure fig{};
};

// The type of the animation running at a cell, 0 none.
inline int32_t animAt(int32_t x, int32_t y)
{
    for (const Anim& a : actors.aos)
        if (a.active && a.x == x && a.y == y)
            return a.type;
    return 0;
}

inline bool heard(const Frame& f, int32_t id)
{
    for (int32_t s : f.sounds)
        if (s == id)
            return true;
    return false;
}

#define REQUIRE_ANIMS()                                          \
    do {                                                         \
        if (!herotest::animsReady())                             \
            GTEST_SKIP() << "the tile animations are not in yet"; \
    } while (0)

}  // namespace herotest
