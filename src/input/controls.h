// The control state: keyboard, joystick and mouse events become one mask of
// held controls, the control released last, and the per-control flags. Key
// codes are SDL's key symbols, written as numbers so that the game's rules
// and its saved files can use them without SDL.
#pragma once

#include <csignal>
#include <cstdint>

constexpr int32_t KEY_UP = 0x80;
constexpr int32_t KEY_DOWN = 0x40;
constexpr int32_t KEY_RIGHT = 0x20;
constexpr int32_t KEY_LEFT = 0x10;
constexpr int32_t KEY_JUMP = 0x08;
constexpr int32_t KEY_START = 0x02;

constexpr int32_t DEFAULT_UP_KEY = 273;  // SDLK_UP
constexpr int32_t DEFAULT_DOWN_KEY = 274;  // SDLK_DOWN
constexpr int32_t DEFAULT_LEFT_KEY = 276;  // SDLK_LEFT
constexpr int32_t DEFAULT_RIGHT_KEY = 275;  // SDLK_RIGHT
constexpr int32_t DEFAULT_JUMP_KEY = 306;  // SDLK_LCTRL
constexpr int32_t DEFAULT_START_KEY = 13;  // SDLK_RETURN
constexpr int32_t DEFAULT_JUMP_BUTTON = 0;
constexpr int32_t DEFAULT_START_BUTTON = 7;
constexpr int32_t DEFAULT_UP_BUTTON = 1;  // SDL_HAT_UP
constexpr int32_t DEFAULT_DOWN_BUTTON = 4;  // SDL_HAT_DOWN
constexpr int32_t DEFAULT_LEFT_BUTTON = 8;  // SDL_HAT_LEFT
constexpr int32_t DEFAULT_RIGHT_BUTTON = 2;  // SDL_HAT_RIGHT
constexpr int32_t DEFAULT_PAUSE_BUTTON = 6;
// A pad alone must be able to leave every screen: this button does what the
// Escape key does. 6 is Back (or Select) on the usual layouts.
constexpr int32_t DEFAULT_ESCAPE_BUTTON = 6;

// The input state a frame of play reads; snapshots and replays copy it whole.
struct Controls {
    int32_t lastKey = 0;      // held controls, KEY_* bits
    int32_t lastKeyTyped = 0; // the control released in the latest checkInput, 0 none
    int32_t lastKeySym = 0;   // key symbol of the latest key press, 0 after a button press
    int32_t lastJButton = 0;  // latest joystick button pressed, -1 after any key event
    int32_t lastMouse = 0;    // mouse button + 1 of the latest click; screens reset it
    int32_t lastmx = -1;      // latest click on the 320 x 240 surface, -1 once hit-tested
    int32_t lastmy = -1;
    int32_t keyType = 0;      // 2 while a stick or the hat holds a direction
    int32_t done = 0;         // quit request from Escape or closing the window
    // Per-control flags set by the polls, 0 or 1.
    int32_t space = 0, left = 0, right = 0, up = 0, crawl = 0, jump = 0;
};
extern Controls controls;

extern int32_t windowClosed;  // 1 once the window was closed (or the program asked to end)
extern int32_t cfgUp2Jump;    // USE UP TO JUMP option
extern int32_t textEntry;     // 1 while a name is typed: letter keys type letters and drive no control

// Space always jumps as well, unless the player bound it to a control of its own.
constexpr int32_t SECOND_JUMP_KEY = 32;  // SDLK_SPACE

// Ending the program from any screen: the window's close button, SIGTERM and
// SIGINT. The signal handler only raises quitSignal; the control poll turns
// it into quitRequested and calls quitHook, which ends the program.
extern volatile std::sig_atomic_t quitSignal;  // set by the signal handler
extern int32_t quitRequested;                  // 1 once the program was asked to end
extern void (*quitHook)();                     // called by the polls once quitRequested is set
// Alt+Enter switches between window and full screen at the next poll.
extern void (*fullscreenToggleHook)();

// Bindings: key symbols, joystick buttons (-1 none) and hat masks.
extern int32_t UP_KEY, DOWN_KEY, LEFT_KEY, RIGHT_KEY, JUMP_KEY, START_KEY;
extern int32_t JUMP_BUTTON, START_BUTTON, PAUSE_BUTTON, ESCAPE_BUTTON;
extern int32_t UP_BUTTON, DOWN_BUTTON, LEFT_BUTTON, RIGHT_BUTTON;

// Called at the end of every checkInput when set: replays read or overwrite the control state there.
extern void (*inputHook)();

void resetDefaultControls();
void checkInput();
// Sets space, left, right, up, crawl and jump from the held controls.
void setControlFlags();
int isSpace();
void waitKeyUp();
// Looks for a quit request (a signal or a close event) without reading other
// input, and ends the program through quitHook when there is one.
void checkQuitRequest();
int checkMouseLine(int top, int height, int lineHeight);
int keySymIsOk(int32_t symbol);
int32_t keyID(int32_t stored, int32_t current);
