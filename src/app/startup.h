// The program's spine: the command line, start-up in its fixed order, the
// intro screens of the screen table, and the orderly shutdown.
#pragma once

#include <array>
#include <cstdint>

// Only pointers to SDL types cross this header, so SDL stays out of its users.
struct SDL_Surface;

// One intro screen: driven frame by frame by runScreens until update returns nonzero.
struct Screen {
    const char* name;
    void (*init)();
    void (*shutdown)();
    int (*update)();
    void (*render)(SDL_Surface* surface);
};

constexpr int NUM_SCREENS = 3;
extern const std::array<Screen, NUM_SCREENS> screens;  // logo splash, credits, terminator

extern int32_t currentScreen;     // index of the screen-table entry being run
extern int32_t gameScreen;        // where test mode starts: the credits page
extern int32_t testMode;          // 1 after -t: the game plays maps/test.bin

// What the command line asked for beyond the display switches.
enum CommandLineResult { CMDLINE_RUN, CMDLINE_HELP };

// Reads the switches into the display globals and testMode; -h prints the help.
CommandLineResult parseCommandLine(int argc, char** argv);
void printHelp();
// Start-up steps 3 to 13: media layer, display, joystick, audio, resources, config.
void startUp();
// Runs the screen table from currentScreen to its end.
void runScreens();
// Waits until every bound control is released, then forgets the release.
void drainInput();
int exitGame();
