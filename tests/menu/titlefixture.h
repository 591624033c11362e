// The title level for menu tests: a small map to scroll, the dummy display,
// default bindings and volumes, and a folder of its own for the saved files.
#pragma once

#include "app/startup.h"
#include "audio/volumes.h"
#include "flow/gameloop.h"
#include "gfx/fpshelper.h"
#include "gfx/video.h"
#include "input/keyhelper.h"
#include "menu/keyconfig.h"
#include "menu/mainmenu.h"
#include "menu/options.h"
#include "persist/filefolder.h"
#include "support/dummyscreen.h"
#include "world/playstate.h"
#include "world/testmap.h"

#include <SDL.h>

class TitleTest : public FileFolderTest {
protected:
    static void SetUpTestSuite()
    {
        openDummyScreen();
    }

    void SetUp() override
    {
        FileFolderTest::SetUp();
        initVars();
        resetDefaultControls();
        useTitleMenu();
        cfgUp2Jump = 0;
        _mus_volume_100_ = 80;
        _sfx_volume_100_ = 60;
        testmap::load({
            "........................................",
            "########################################",
        });
        hero = Figure{};
        play.saved = 0;
        controls.done = 0;
        controls.lastKeyTyped = controls.lastKey = controls.lastMouse = controls.lastKeySym = 0;
        controls.lastJButton = -1;
        controls.lastmx = controls.lastmy = -1;
        cfgStatus = cfgCount = cfgChanged = cfgIndex = 0;
        curMusic = 0;
    }

    void TearDown() override
    {
        resetDefaultControls();
        cfgUp2Jump = 0;
        FileFolderTest::TearDown();
    }

    // One title frame with the given control released (and held).
    int32_t frame(int32_t released, int32_t held = 0)
    {
        controls.lastKeyTyped = released;
        controls.lastKey = held;
        return checkMenuKeys(&hero, play.frameNo);
    }

    void click(int32_t x, int32_t y)
    {
        controls.lastMouse = 1;
        controls.lastmx = x;
        controls.lastmy = y;
    }
};
