// The source of a tune: a text tracker score, read into the 4-channel module
// the music tool writes, its instruments drawn from the parameters given.
//
// One statement a line, '#' at the start of a line or after a blank starts a
// comment (elsewhere, as in F#4, it is a sharp):
//   title TEXT                      song name, at most 20 characters
//   speed N / tempo N               ticks per row (6) and beats per minute (125)
//   bar N                           rows a bar (16), for the tools that read
//                                   the rhythm; the module does not keep it
//   gain X                          level of the instruments that follow,
//                                   above 0, at most 1 (1)
//   instrument NAME WAVE key=value  one sample; WAVE is square, saw, triangle,
//                                   sine (looped tones) or drum (one shot);
//                                   as=X gives it a short name for phrases
//   phrase NAME [inst=NAME] [step=N]
//       TOKENS...                   on the indented lines that follow
//   pattern NAME [rows=N] [fx=PHRASES] CH1 CH2 CH3 CH4
//   pattern NAME = OTHER+N          OTHER with its tones moved N semitones
//                                   (a key change); drums and effects kept
//   order NAME NAME*3 ( NAME NAME )*2 ...
// A phrase token fills one row, or `step` rows: "." nothing, "-" cut the note,
// a pitch (C4, F#3, Bb2) on the phrase's instrument or "C4:name" on another,
// a drum's name for that drum, "vNN" a volume (0..64) and "!XYY" a ProTracker
// effect in hex, as suffixes of any token ("E4v40", ".!A04", "!037").
// "( ... )*N" repeats a group; "|" may mark bars. A channel of a pattern is
// "-" or phrases joined by commas, each with an optional transposition in
// semitones ("bass+5"); they run one after another and repeat to fill the
// pattern. "fx=" lays effect-only phrases ("." and "!XYY") the same way into
// the first free effect column of each row: a swing of alternating speeds, a
// slide over a whole section.
//
// Tone keys: cycle (samples, sets the pitch), duty, attack, decay, sustain,
// soften, amp; drum keys: freq, freq_end, sweep, noise, length, curve,
// noise_curve, highpass, lowpass, amp; both take volume (0..64).
#pragma once

#include "resources/modfile.h"

#include <array>
#include <cstdint>
#include <string>

// What a score says about its music that the module does not keep.
struct ScoreFacts {
    int32_t rowsPerBar = 16;
    std::array<bool, MOD_SAMPLES> drum{};  // the samples that are drums
};

// Reads the score `text` of a source named `name` into *song (and *facts,
// when given); false with "name:line: what" (or "name: what") in *error when
// it is not a valid score.
bool parseScore(const std::string& text, const std::string& name, ModSong* song, std::string* error,
                ScoreFacts* facts = nullptr);
// The same from a file.
bool readScore(const char* path, ModSong* song, std::string* error, ScoreFacts* facts = nullptr);
