// The form of a tune as the music checker reads it: the shape of its order,
// the drum voice each drum sample plays and the one-bar drum patterns the
// tune is made of, so that tunes can be compared with one another.
#pragma once

#include "datatools/modsource.h"
#include "resources/modfile.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

enum DrumVoice : int32_t { VOICE_NONE = -1, VOICE_KICK, VOICE_SNARE, VOICE_HAT, VOICE_CYMBAL, VOICE_TOM, VOICE_PERC };

// The voice a drum named `name` plays, from the start of its name: kick;
// snare, clap, rim; hat, shaker; crash, ride, cymbal; tom; conga, bongo,
// block, bell, clave, perc. VOICE_NONE for any other name.
DrumVoice drumVoice(const char* name);
// The rows a pattern plays: up to and with its first break or jump.
int32_t patternRows(const ModPattern* pattern);
// The order with its patterns renumbered by first use: A B A C is 0 1 0 2.
std::vector<int32_t> orderShape(const ModSong* song);
// The distinct patterns the order plays.
int32_t patternsPlayed(const ModSong* song);

// One bar of drums: the (row in the bar, voice) of every drum hit.
typedef std::set<std::pair<int32_t, int32_t>> DrumBar;
// The distinct bars with drums in them that the order plays, bars counted
// from the start of each pattern; false with *what naming a drum sample
// whose name gives no voice.
bool drumBars(const ModSong* song, const ScoreFacts* facts, std::set<DrumBar>* bars, std::string* what);
// Shared bars over all bars of the two sets; 0 when both are empty.
double jaccard(const std::set<DrumBar>& a, const std::set<DrumBar>& b);
