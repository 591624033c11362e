// The hero's deaths: the single death entry with its causes, the message or
// picture each leaves, the hazards movement detects, and the death animations.
#pragma once

#include "figure/figure.h"

#include <cstdint>

constexpr int32_t NO_FIGURE = 65535;      // the cause that hides the hero on the title level
constexpr int32_t CAUSE_SPIKED = 0;       // lethal tiles: death kind 3
constexpr int32_t CAUSE_SQUEEZED = 2;     // a platform: death kind 2, "OUCH!"
constexpr int32_t CAUSE_DROWNED = -1;     // out of breath: death kind 4
constexpr int32_t CAUSE_FELL = -2;        // out of the bottom of the map: death kind 1, no message
constexpr int32_t CAUSE_OVEREATEN = -3;   // the 20th food item: death kind 1 with the poo picture

// Starts the death of the given cause; nothing while the figure is already dying.
void killFigure(Figure* fig, int32_t cause);
// The message of a death: negative causes empty it and show the poo picture,
// others copy message number `cause`.
void setDeath(int32_t cause);

// Tile step: death on spikes unless a boost runs.
void lethalStep(Figure* fig);
// Death by a rising platform pressing the figure against a ceiling or spikes.
void squeezeFigure(Figure* fig);
// Tail of a frame while alive: the warning sound and the death of a fall out of the map.
void holeStep(Figure* fig);
// Tail of a frame while dying: one frame of the death animation.
void deathAnimStep(Figure* fig);
