// Key and pad configuration: the player presses the wanted key (or button)
// for each control in turn. A key taken earlier in the same pass is refused;
// Escape or ten seconds without input abandon the pass and restore the
// bindings it started from. One step runs per title frame.
#pragma once

#include <array>
#include <cstdint>

constexpr int32_t NUM_CONFIG_KEYS = 6;
constexpr int32_t NUM_CONFIG_BUTTONS = 2;

extern int32_t cfgStep;     // control being asked for: keys 0..5 (6 when done), pad 0..1 (2 when done)
extern int32_t cfgUsed;     // 1 when the last key or button offered was refused
extern int32_t key_timeout; // frames left before the pass is abandoned, 600 (500 at 50 Hz) down to 0
extern std::array<int32_t, NUM_CONFIG_KEYS> old_inputs;  // bindings at the start: START LEFT RIGHT DOWN UP JUMP, or the pad's START JUMP

// Frames of the timeout: ten seconds at the pacer's rate.
int32_t fullKeyTimeout();
// The whole seconds left before the pass is abandoned, rounded up.
int32_t timeoutSeconds();
// Starts a pass for the options line cfgIndex (0 keys, 1 pad); the pad pass
// needs an open joystick.
void startConfig();
// One step of the running pass.
void configKeyOrPad();
// Offers the latest key press for one key binding.
void configKey(int32_t* slot);
// Message number of the prompt for the current step.
int32_t configPrompt();
