// Reading tracker scores. Phrases are read into rows of notes first, so that
// a pattern can lay them out, transposed, in any of its channels; a fault is
// reported with the line of the statement it is in.
#include "datatools/modsource.h"
#include "datatools/modsynth.h"
#include "datatools/sourcefile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

namespace {

// Built by readInstrument and drawInstrument, then stored under the instrument's name and under
// its "as" alias, so both map entries carry the same sample number.
struct Instrument {
    int number = 0;     // sample number, 1..31
    bool drum = false;
    int transpose = 0;  // ProTracker note of C4 minus 12, from the cycle length
};

// One row of a phrase before it is laid into a pattern; fillChannel turns note into a period and
// copies sample, effect and param into the ModCell.
struct Cell {
    int note = -1;  // ProTracker note 0..35, -1 none
    int sample = 0;
    int effect = 0, param = 0;
    bool hasEffect = false;
    bool tone = false;  // a pitch, which transpositions move
};

// rows and midi are always pushed together, so they have equal length; layChannel transposes a row
// only where its midi is at least 0.
struct Phrase {
    std::vector<Cell> rows;
    std::vector<int> midi;  // pitch of each row's note, -1 for none or a drum
};

// What the statements read so far have defined.
struct Reader {
    // Set by parseScore before any statement is read; samples, patterns and orders are written
    // into it as statements arrive.
    ModSong* mod;
    // Points at the caller's facts or at a local in parseScore, so it is never null.
    ScoreFacts* facts;
    // placeSpeed writes an Fxx effect only for a value that differs from these defaults.
    int speed = 6, tempo = 125;
    double gain = 1;  // scales every instrument drawn after it
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Phrase> phrases;
    // Index into mod->patterns and into tones, which addPattern keeps in step.
    std::map<std::string, int> patternIndex;
    std::vector<std::vector<bool>> tones;  // per pattern, the cells holding a tone's note
    // Written by fail and by drawTone and drawDrum; parseScore prefixes it with the source name
    // and line.
    std::string what;  // the fault found
};

typedef std::map<std::string, std::string> KeyValues;

// Returns false so that a caller can record the fault and stop in one statement.
bool fail(Reader* r, const std::string& what)
{
    r->what = what;
    return false;
}

bool keyValues(Reader* r, std::istringstream* in, KeyValues* kv)
{
    std::string word;
    while (*in >> word) {
        // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c".
        size_t eq = word.find('=');
        if (eq == std::string::npos)
            return fail(r, "key=value expected, got " + word);
        (*kv)[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return true;
}

// The number under `key`, or `fallback` when there is none.
bool numberOf(Reader* r, const KeyValues& kv, const char* key, double fallback, double* v)
{
    auto it = kv.find(key);
    if (it == kv.end()) {
        *v = fallback;
        return true;
    }
    char* end = nullptr;
    *v = std::strtod(it->second.c_str(), &end);
    // The whole value must be a number: "0.5" passes, "0.5s" fails because strtod stops at 's'.
    if (*end)
        return fail(r, std::string("bad number for ") + key);
    return true;
}

// The tone's keys; *cycle as given, for its pitch.
bool readTone(Reader* r, const std::string& wave, const KeyValues& kv, Tone* tone, double* cycle)
{
    // The reads stop at the first bad value, leaving its fault in r->what.
    if (!numberOf(r, kv, "cycle", 32, cycle) || !numberOf(r, kv, "duty", 0.5, &tone->duty)
        || !numberOf(r, kv, "attack", 0.005, &tone->attack) || !numberOf(r, kv, "decay", 0.3, &tone->decay)
        || !numberOf(r, kv, "sustain", 0.6, &tone->sustain) || !numberOf(r, kv, "amp", 1.0, &tone->amp)
        || !numberOf(r, kv, "soften", 0, &tone->soften))
        return false;
    // The sample gets the cycle truncated to whole samples, while the caller keeps the value as
    // given for toneTranspose.
    tone->cycle = int32_t(*cycle);
    static const char* const waves[] = {"square", "saw", "triangle", "sine"};
    // The index into waves is taken as the ToneWave value, so the array order must match the enum.
    for (int i = 0; i < 4; i++)
        if (wave == waves[i]) {
            tone->wave = ToneWave(i);
            return true;
        }
    return fail(r, "unknown wave " + wave);
}

bool readDrum(Reader* r, const KeyValues& kv, Drum* d)
{
    // && evaluates left to right, so curve is read before noise_curve, whose default is the curve
    // just read.
    return numberOf(r, kv, "freq", 160, &d->freq) && numberOf(r, kv, "freq_end", 50, &d->freqEnd)
           && numberOf(r, kv, "sweep", 0.08, &d->sweep) && numberOf(r, kv, "noise", 0, &d->noise)
           && numberOf(r, kv, "length", 0.2, &d->length) && numberOf(r, kv, "curve", 2, &d->curve)
           && numberOf(r, kv, "noise_curve", d->curve, &d->noiseCurve)
           && numberOf(r, kv, "highpass", 0, &d->highpass) && numberOf(r, kv, "lowpass", 0, &d->lowpass)
           && numberOf(r, kv, "amp", 1.0, &d->amp);
}

// Draws the instrument's sample and notes what phrases need of it.
bool drawInstrument(Reader* r, const std::string& wave, const KeyValues& kv, Instrument* inst)
{
    // readInstrument set number to 1..MOD_SAMPLES, so the index is in range.
    ModSample* s = &r->mod->samples[size_t(inst->number - 1)];
    if (wave == "drum") {
        Drum drum;
        inst->drum = true;
        if (!readDrum(r, kv, &drum))
            return false;
        // Gain scales the amplitude before drawing, so it changes the sample data, not the module
        // volume.
        drum.amp *= r->gain;
        r->facts->drum[size_t(inst->number - 1)] = true;
        // The seed depends only on the sample number, so a drum draws the same noise each time the
        // score is read.
        return drawDrum(&drum, uint32_t(inst->number * 7919 + 1), s, &r->what);
    }
    Tone tone;
    double cycle;
    if (!readTone(r, wave, kv, &tone, &cycle))
        return false;
    tone.amp *= r->gain;
    if (!drawTone(&tone, s, &r->what))
        return false;
    // Only tones get a transposition: toneTranspose rounds 12 times log2(cycle/32), so cycle 64
    // gives 12 and cycle 16 gives -12.
    inst->transpose = toneTranspose(cycle);
    return true;
}

bool readInstrument(Reader* r, std::istringstream* in)
{
    std::string name, wave;
    if (!(*in >> name >> wave))
        return fail(r, "instrument NAME WAVE expected");
    if (r->instruments.count(name))
        return fail(r, "instrument " + name + " defined twice");
    Instrument inst;
    // The next sample number is one above the highest in use; an alias repeats its instrument's
    // number and adds none. With kick (1, also "k") and bass (2), the next is 3.
    inst.number = 1;
    for (const auto& entry : r->instruments)
        inst.number = std::max(inst.number, entry.second.number + 1);
    if (inst.number > MOD_SAMPLES)
        return fail(r, "more than 31 instruments");
    KeyValues kv;
    double volume;
    // Every key goes into kv and each reader looks up only its own keys, so "volume" and "as" pass
    // through the tone and drum readers unread.
    if (!keyValues(r, in, &kv) || !numberOf(r, kv, "volume", 48, &volume))
        return false;
    ModSample* s = &r->mod->samples[size_t(inst.number - 1)];
    // snprintf cuts the name to fit s->name and always ends it with a terminator.
    std::snprintf(s->name, sizeof s->name, "%s", name.c_str());
    // Truncated to an integer before the range check, so 64.9 is taken as 64.
    s->volume = int(volume);
    if (s->volume < 0 || s->volume > 64)
        return fail(r, "volume must be 0..64");
    if (!drawInstrument(r, wave, kv, &inst))
        return false;
    // Stored only after the sample was drawn.
    r->instruments[name] = inst;
    if (kv.count("as")) {  // a short name for phrases, such as "k" for a kick
        // An alias may not equal any name already defined, including this instrument's own.
        if (r->instruments.count(kv["as"]))
            return fail(r, "instrument " + kv["as"] + " defined twice");
        r->instruments[kv["as"]] = inst;
    }
    return true;
}

// MIDI number of a pitch such as C4, F#3 or Bb2, or -1.
int pitchOf(const std::string& text, size_t* used)
{
    // Semitones above C of each letter, indexed by the letter minus 'A'.
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (text.empty() || text[0] < 'A' || text[0] > 'G')
        return -1;
    int semitone = base[text[0] - 'A'];
    size_t i = 1;
    if (i < text.size() && text[i] == '#') {
        semitone++;
        i++;
    } else if (i < text.size() && text[i] == 'b') {
        semitone--;
        i++;
    }
    // Only one octave digit is read, so octaves run 0..9.
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return -1;
    int octave = text[i] - '0';
    *used = i + 1;
    // C4 gives 12*5+0 = 60, A4 gives 69, Bb2 gives 12*3+10 = 46.
    return 12 * (octave + 1) + semitone;
}

const Instrument* findInstrument(const Reader* r, const std::string& name)
{
    auto it = r->instruments.find(name);
    // A pointer into a std::map stays valid while other entries are added.
    return it == r->instruments.end() ? nullptr : &it->second;
}

// The value of a hex digit, or -1.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads "!XYY" at `at` of the token into the cell.
bool readEffect(Reader* r, const std::string& token, size_t at, Cell* cell)
{
    // The caller checked that three characters follow the '!'.
    int digits[3];
    for (int i = 0; i < 3; i++) {
        digits[i] = hexDigit(token[at + 1 + size_t(i)]);
        if (digits[i] < 0)
            return fail(r, std::string("bad hex digit ") + token[at + 1 + size_t(i)]);
    }
    cell->effect = digits[0];
    // "!A04" gives effect 10 and param 0x04; "!F20" gives 15 and 32.
    cell->param = digits[1] * 16 + digits[2];
    cell->hasEffect = true;
    return true;
}

// Reads the suffixes "vNN" and "!XYY" of a token into the cell.
bool readSuffixes(Reader* r, const std::string& token, size_t at, Cell* cell)
{
    // Each suffix replaces the one before, since a cell holds a single effect: "E4v40!A04" keeps
    // only A04.
    while (at < token.size()) {
        if (token[at] == 'v') {
            size_t end = at + 1;
            while (end < token.size() && std::isdigit(static_cast<unsigned char>(token[end])))
                end++;
            int volume = std::atoi(token.substr(at + 1, end - at - 1).c_str());
            // "v" with no digits fails, as does a value above 64; "v040" reads as 40.
            if (end == at + 1 || volume > 64)
                return fail(r, "bad volume in " + token);
            cell->effect = 0xC;
            cell->param = volume;
            cell->hasEffect = true;
            at = end;
        } else if (token[at] == '!' && at + 4 <= token.size()) {
            if (!readEffect(r, token, at, cell))
                return false;
            at += 4;
        } else {
            return fail(r, "cannot read token " + token);
        }
    }
    return true;
}

// A pitch on the phrase's instrument, or after ':' on another one.
bool readPitch(Reader* r, const Instrument* inst, const std::string& token, int midi, size_t* at, Cell* cell)
{
    const Instrument* use = inst;
    if (*at < token.size() && token[*at] == ':') {
        // The instrument name runs from after ':' to the next 'v' or '!', or to the end of the
        // token.
        size_t end = token.find_first_of("v!", *at + 1);
        std::string name = token.substr(*at + 1, end == std::string::npos ? end : end - *at - 1);
        use = findInstrument(r, name);
        if (!use)
            return fail(r, "unknown instrument " + name);
        *at = end == std::string::npos ? token.size() : end;
    }
    // Without ':' the phrase's inst= is used, which is null when the phrase names none.
    if (!use || use->drum)
        return fail(r, "no tone instrument for " + token);
    cell->sample = use->number;
    // C4 (MIDI 60) on a cycle of 32 gives note 12; on a cycle of 64, with transpose 12, it gives
    // 24.
    cell->note = midi - 48 + use->transpose;  // MIDI 48 is C-1 on a 32-sample cycle
    if (cell->note < 0 || cell->note >= MOD_NOTES)
        return fail(r, token + " is out of the instrument's range");
    return true;
}

bool readToken(Reader* r, const Instrument* inst, const std::string& token, Phrase* p)
{
    Cell cell;
    int midi = -1;
    size_t at = 0;
    // The first character picks the kind of row; the token is never empty, since it came from
    // stream extraction.
    if (token[0] == '.') {
        at = 1;
    } else if (token[0] == '-') {
        // "-" is a C00 effect, volume 0, which cuts the sounding note.
        cell.effect = 0xC;
        cell.param = 0;
        cell.hasEffect = true;
        at = 1;
    } else if (token[0] == '!' || token[0] == 'v') {
        at = 0;
    } else if ((midi = pitchOf(token, &at)) >= 0) {
        if (!readPitch(r, inst, token, midi, &at, &cell))
            return false;
        cell.tone = true;
    } else {
        size_t end = token.find_first_of("v!");
        std::string name = token.substr(0, end);
        const Instrument* drum = findInstrument(r, name);
        if (!drum)
            return fail(r, "unknown token " + token);
        cell.sample = drum->number;
        // A tone instrument named on its own plays 12 + transpose, the note readPitch gives for C4
        // (60 - 48 = 12); its midi stays -1 and tone stays false, so transpositions leave it.
        cell.note = drum->drum ? DRUM_NOTE : 12 + drum->transpose;
        at = end == std::string::npos ? token.size() : end;
    }
    if (!readSuffixes(r, token, at, &cell))
        return false;
    p->rows.push_back(cell);
    p->midi.push_back(midi);
    return true;
}

// Expands "( ... )*N" groups from words[*i] on into *out; an inner call ends
// at its closing word.
bool expand(Reader* r, const std::vector<std::string>& words, size_t* i, bool inner, std::vector<std::string>* out)
{
    while (*i < words.size()) {
        // *i advances past each word as it is read, so a nested call hands its caller back the
        // position just after the group.
        const std::string& w = words[(*i)++];
        if (w == "(") {
            std::vector<std::string> group;
            if (!expand(r, words, i, true, &group))
                return false;
            // The inner call returned right after consuming its ")*N" word, so that word is the
            // one before *i.
            const std::string& close = words[*i - 1];
            // The count starts after the two characters ")*" or ")x": ")*3" gives 3, and a missing
            // or non-numeric count reads as 0 and fails.
            int times = std::atoi(close.c_str() + 2);
            if (times < 1)
                return fail(r, "group without a count");
            // "( a b )*2 c" expands to a b a b c.
            for (int t = 0; t < times; t++)
                out->insert(out->end(), group.begin(), group.end());
        } else if (w.size() > 2 && w[0] == ')' && (w[1] == '*' || w[1] == 'x')) {
            if (!inner)
                return fail(r, "unmatched )");
            return true;
        } else if (w != "|") {
            out->push_back(w);
        }
    }
    if (inner)
        return fail(r, "unclosed (");
    return true;
}

bool readPhrase(Reader* r, const std::string& name, const std::string& options, const std::vector<std::string>& words)
{
    // options is the rest of the header line after the phrase name.
    std::istringstream in(options);
    KeyValues kv;
    if (!keyValues(r, &in, &kv))
        return false;
    const Instrument* inst = nullptr;
    if (kv.count("inst") && !(inst = findInstrument(r, kv["inst"])))
        return fail(r, "unknown instrument " + kv["inst"]);
    double steps;
    if (!numberOf(r, kv, "step", 1, &steps))
        return false;
    // Truncated, so step=2.5 acts as 2.
    int step = int(steps);
    if (step < 1)
        return fail(r, "step must be at least 1");
    if (r->phrases.count(name))
        return fail(r, "phrase " + name + " defined twice");
    size_t i = 0;
    std::vector<std::string> tokens;
    if (!expand(r, words, &i, false, &tokens))
        return false;
    if (tokens.empty())
        return fail(r, "empty phrase " + name);
    Phrase p;
    for (const std::string& t : tokens) {
        if (!readToken(r, inst, t, &p))
            return false;
        // Each token is followed by step-1 empty rows: with step=2, "C4 E4" gives C4, empty, E4,
        // empty.
        for (int s = 1; s < step; s++) {
            p.rows.push_back(Cell{});
            p.midi.push_back(-1);
        }
    }
    // Stored only when every token was read.
    r->phrases[name] = p;
    return true;
}

// The rows of "a,b+5,c-12": the phrases one after another, transposed.
bool layChannel(Reader* r, const std::string& layout, std::vector<Cell>* cells)
{
    std::stringstream parts(layout);
    std::string part;
    while (std::getline(parts, part, ',')) {
        // The sign is searched from the second character, so a leading sign stays in the name;
        // "bass+5" splits into "bass" and 5, "c-12" into "c" and -12.
        size_t sign = part.find_first_of("+-", 1);
        std::string name = part.substr(0, sign);
        int shift = sign == std::string::npos ? 0 : std::atoi(part.c_str() + sign);
        auto it = r->phrases.find(name);
        if (it == r->phrases.end())
            return fail(r, "unknown phrase " + name);
        const Phrase& p = it->second;
        for (size_t row = 0; row < p.rows.size(); row++) {
            Cell c = p.rows[row];
            // Only rows with a pitch move; drums, empty rows and instruments named alone keep
            // their note.
            if (shift && p.midi[row] >= 0) {
                c.note += shift;
                if (c.note < 0 || c.note >= MOD_NOTES)
                    return fail(r, part + " leaves the instrument's range");
            }
            cells->push_back(c);
        }
    }
    return true;
}

// Fills one channel of a pattern from "a,b+5,c-12" or "-", repeating the
// phrases to fill its rows, and marks the cells that hold a tone.
bool fillChannel(Reader* r, const std::string& layout, int channel, int rows, ModPattern* pat,
                 std::vector<bool>* tones)
{
    // A "-" channel stays as readPattern value-initialized it: no sample, period 0, no effect.
    if (layout == "-")
        return true;
    std::vector<Cell> cells;
    if (!layChannel(r, layout, &cells))
        return false;
    // The laid rows repeat and are cut where the pattern ends: 24 rows in 64 fill rows 24..47 with
    // their rows 0..23 and 48..63 with 0..15. cells holds rows here, as layChannel reads only
    // defined phrases, which readPhrase never leaves empty.
    for (int row = 0; row < rows; row++) {
        const Cell& c = cells[size_t(row) % cells.size()];
        // Cells are stored row by row, MOD_CHANNELS to a row; tones uses the same index so
        // copyPattern can find the pitched cells.
        ModCell& m = (*pat)[size_t(row * MOD_CHANNELS + channel)];
        m.sample = c.sample;
        // Period 0 stands for no note.
        m.period = c.note >= 0 ? modPeriod(c.note) : 0;
        m.effect = c.hasEffect ? c.effect : 0;
        m.param = c.hasEffect ? c.param : 0;
        (*tones)[size_t(row * MOD_CHANNELS + channel)] = c.tone;
    }
    return true;
}

// Puts an effect on the first channel of the row that has none.
bool placeEffect(Reader* r, ModPattern* pat, int row, int effect, int param, const char* what)
{
    // Channels are tried from the first; a cell counts as free only when effect and param are both
    // 0, so an explicit "!000" counts as free too.
    for (int ch = 0; ch < MOD_CHANNELS; ch++) {
        ModCell& c = (*pat)[size_t(row * MOD_CHANNELS + ch)];
        if (c.effect == 0 && c.param == 0) {
            c.effect = effect;
            c.param = param;
            return true;
        }
    }
    return fail(r, std::string("no free effect column for ") + what);
}

// The effect column "fx=a,b": effect-only phrases whose effects take the first
// free effect column of their rows, repeating to fill the pattern.
bool fillEffects(Reader* r, const std::string& layout, int rows, ModPattern* pat)
{
    std::vector<Cell> cells;
    if (!layChannel(r, layout, &cells))
        return false;
    for (int row = 0; row < rows; row++) {
        const Cell& c = cells[size_t(row) % cells.size()];
        // Any note or sample fails; rows of '.', '-', "vNN" and "!XYY" pass.
        if (c.sample || c.note >= 0)
            return fail(r, "fx=" + layout + " plays a note");
        if (c.hasEffect && !placeEffect(r, pat, row, c.effect, c.param, "fx"))
            return false;
    }
    return true;
}

void addPattern(Reader* r, const std::string& name, const ModPattern& pat, const std::vector<bool>& tones)
{
    // The index is the size before the push, the new pattern's position; tones is pushed alongside
    // so both lists stay indexed alike.
    r->patternIndex[name] = int(r->mod->patterns.size());
    r->mod->patterns.push_back(pat);
    r->tones.push_back(tones);
}

// "pattern NAME = OTHER+N": a copy of OTHER with every tone moved N
// semitones, the drums and effects kept.
bool copyPattern(Reader* r, const std::string& name, std::istringstream* in)
{
    std::string from, extra;
    // Exactly one word must follow "=".
    if (!(*in >> from) || (*in >> extra))
        return fail(r, "pattern NAME = OTHER[+N] expected");
    size_t sign = from.find_first_of("+-", 1);
    const int shift = sign == std::string::npos ? 0 : std::atoi(from.c_str() + sign);
    auto it = r->patternIndex.find(from.substr(0, sign));
    if (it == r->patternIndex.end())
        return fail(r, "unknown pattern " + from.substr(0, sign));
    ModPattern pat = r->mod->patterns[size_t(it->second)];
    const std::vector<bool> tones = r->tones[size_t(it->second)];
    for (size_t i = 0; i < pat.size(); i++) {
        // Only cells marked as tones move; drums, instruments named alone and all effects keep
        // their values.
        if (!tones[i])
            continue;
        int note = 0;
        // The note is recovered by searching for the period that modPeriod gave it when the cell
        // was filled.
        while (note < MOD_NOTES && modPeriod(note) != pat[i].period)
            note++;
        // The range is checked on the note: note 10 shifted by -12 gives -2 and fails.
        if (note + shift < 0 || note + shift >= MOD_NOTES)
            return fail(r, from + " leaves the instrument's range");
        pat[i].period = modPeriod(note + shift);
    }
    // The copy keeps the source's tone marks, so it can itself be copied and moved again.
    addPattern(r, name, pat, tones);
    return true;
}

bool readPattern(Reader* r, std::istringstream* in)
{
    std::string name, word;
    if (!(*in >> name))
        return fail(r, "pattern NAME expected");
    if (r->patternIndex.count(name))
        return fail(r, "pattern " + name + " defined twice");
    std::vector<std::string> channels;
    std::string effects;
    int rows = MOD_ROWS;
    while (*in >> word) {
        // "=" means a copy only before any channel word; rows= and fx= may appear anywhere among
        // the channel words.
        if (word == "=" && channels.empty())
            return copyPattern(r, name, in);
        if (word.rfind("rows=", 0) == 0)
            rows = std::atoi(word.c_str() + 5);
        else if (word.rfind("fx=", 0) == 0)
            effects = word.substr(3);
        else
            channels.push_back(word);
    }
    if (channels.size() != size_t(MOD_CHANNELS))
        return fail(r, "a pattern needs four channels");
    if (rows < 1 || rows > MOD_ROWS)
        return fail(r, "rows must be 1..64");
    // Value-initialized: every cell starts with no sample, period 0 and effect 0.
    ModPattern pat{};
    std::vector<bool> tones(pat.size(), false);
    for (int ch = 0; ch < MOD_CHANNELS; ch++)
        if (!fillChannel(r, channels[size_t(ch)], ch, rows, &pat, &tones))
            return false;
    // Effects are laid after all channels so they take the columns the channels leave free.
    if (!effects.empty() && !fillEffects(r, effects, rows, &pat))
        return false;
    // A pattern shorter than MOD_ROWS ends with a D00 break on its last row, placed last so it
    // takes whatever column is still free; a last row with all four columns used fails.
    if (rows < MOD_ROWS && !placeEffect(r, &pat, rows - 1, 0xD, 0, "the pattern break"))
        return false;
    addPattern(r, name, pat, tones);
    return true;
}

// The order: pattern names, "name*N" and "( ... )*N" groups.
bool readOrder(Reader* r, std::istringstream* in)
{
    std::vector<std::string> words, names;
    std::string word;
    while (*in >> word)
        words.push_back(word);
    size_t i = 0;
    // Groups expand first: "( a b*2 )*2" becomes a b*2 a b*2, then a b b a b b.
    if (!expand(r, words, &i, false, &names))
        return false;
    for (const std::string& w : names) {
        size_t star = w.find('*');
        std::string name = w.substr(0, star);
        // "verse*3" adds the verse's index three times; each order statement appends to the orders
        // already read.
        int times = star == std::string::npos ? 1 : std::atoi(w.c_str() + star + 1);
        auto it = r->patternIndex.find(name);
        if (it == r->patternIndex.end())
            return fail(r, "unknown pattern " + name);
        for (int t = 0; t < times; t++)
            r->mod->orders.push_back(it->second);
    }
    return true;
}

bool readTitle(Reader* r, std::istringstream* in)
{
    std::string rest;
    // Trailing blanks were stripped by scoreLines; only leading spaces are removed here, and the
    // length is measured after.
    std::getline(*in, rest);
    rest.erase(0, rest.find_first_not_of(' '));
    if (rest.size() > 20)
        return fail(r, "title longer than 20 characters");
    std::snprintf(r->mod->title, sizeof r->mod->title, "%s", rest.c_str());
    return true;
}

bool readSpeed(Reader* r, const std::string& key, std::istringstream* in)
{
    int v = 0;
    if (!(*in >> v))
        return fail(r, "number expected");
    // These ranges match ProTracker's Fxx split, where values below 32 set the speed and values
    // from 32 the tempo, so placeSpeed can use effect F for both.
    if (key == "speed" && (v < 1 || v > 31))
        return fail(r, "speed must be 1..31");
    if (key == "tempo" && (v < 32 || v > 255))
        return fail(r, "tempo must be 32..255");
    if (key == "bar" && (v < 1 || v > MOD_ROWS))
        return fail(r, "bar must be 1..64");
    // bar goes into facts only; the module has no place for it.
    if (key == "bar")
        r->facts->rowsPerBar = v;
    else
        (key == "speed" ? r->speed : r->tempo) = v;
    return true;
}

// "gain X": the level of the instruments that follow, so that a whole tune
// can be made louder or softer in one place.
bool readGain(Reader* r, std::istringstream* in)
{
    double g = 0;
    if (!(*in >> g))
        return fail(r, "number expected");
    if (g <= 0 || g > 1)  // louder would clip the samples drawn at full level
        return fail(r, "gain must be above 0, at most 1");
    // Instruments already drawn keep the level they were drawn at.
    r->gain = g;
    return true;
}

// The lines without their comments and line ends. '#' starts a comment at the
// start of a line or after a blank; in a pitch (F#4) it is a sharp.
std::vector<std::string> scoreLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        for (size_t i = 0; i < line.size(); i++)
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line.erase(i);
                break;
            }
        // Strips the '\r' of CRLF line ends along with trailing spaces.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        // Blank lines are kept, so a line's index plus one is its line number in the file.
        lines.push_back(line);
    }
    return lines;
}

bool indented(const std::string& line)
{
    // An empty line is not indented, so a blank line ends a phrase body.
    return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

// Reads the statement on lines[*n]; a phrase also takes the indented lines
// after it, leaving *n on its last one.
bool readStatement(Reader* r, const std::vector<std::string>& lines, size_t* n)
{
    // A phrase consumes its own indented lines, so one seen here belongs to no phrase.
    if (indented(lines[*n]))
        return fail(r, "indented line outside a phrase");
    std::istringstream in(lines[*n]);
    std::string key;
    in >> key;
    if (key == "title")
        return readTitle(r, &in);
    if (key == "speed" || key == "tempo" || key == "bar")
        return readSpeed(r, key, &in);
    if (key == "gain")
        return readGain(r, &in);
    if (key == "instrument")
        return readInstrument(r, &in);
    if (key == "pattern")
        return readPattern(r, &in);
    if (key == "order")
        return readOrder(r, &in);
    if (key != "phrase")
        return fail(r, "unknown statement " + key);
    std::string name, options;
    in >> name;
    std::getline(in, options);
    std::vector<std::string> words;
    // Each following indented line adds its words to the body; the first line that is not indented
    // ends it, and *n stays on the last body line so the caller's loop resumes after it.
    while (*n + 1 < lines.size() && indented(lines[*n + 1])) {
        std::istringstream body(lines[++*n]);
        std::string w;
        while (body >> w)
            words.push_back(w);
    }
    return readPhrase(r, name, options, words);
}

// Speed and tempo are set on the first row the song plays.
bool placeSpeed(Reader* r)
{
    // An order is required, since speed and tempo go on its first pattern.
    if (r->mod->orders.empty())
        return fail(r, "no order");
    ModPattern* first = &r->mod->patterns[size_t(r->mod->orders[0])];
    // Both effects go on row 0 of the first pattern played; that pattern is shared, so they also
    // apply wherever else the order plays it.
    if (r->speed != 6 && !placeEffect(r, first, 0, 0xF, r->speed, "the speed"))
        return false;
    return r->tempo == 125 || placeEffect(r, first, 0, 0xF, r->tempo, "the tempo");
}

}  // namespace

bool parseScore(const std::string& text, const std::string& name, ModSong* song, std::string* error,
                ScoreFacts* facts)
{
    *song = ModSong{};
    // Receives the facts when the caller passes none, so the reader can always write through
    // r.facts.
    ScoreFacts ignored;
    Reader r;
    r.mod = song;
    r.facts = facts ? facts : &ignored;
    *r.facts = ScoreFacts{};
    const std::vector<std::string> lines = scoreLines(text);
    // readStatement may advance n past a phrase's body.
    for (size_t n = 0; n < lines.size(); n++) {
        if (lines[n].find_first_not_of(" \t") == std::string::npos)
            continue;
        // Kept so a fault in a phrase body is reported on the phrase's header line.
        const size_t first = n;
        if (!readStatement(&r, lines, &n)) {
            *error = name + ":" + std::to_string(first + 1) + ": " + r.what;
            return false;
        }
    }
    // Runs after every statement, since the order must be known; its fault carries no line number.
    if (!placeSpeed(&r)) {
        *error = name + ": " + r.what;
        return false;
    }
    return true;
}

bool readScore(const char* path, ModSong* song, std::string* error, ScoreFacts* facts)
{
    std::string text;
    if (!readSourceFile(path, &text)) {
        *error = std::string(path) + ": cannot open";
        return false;
    }
    // The path serves as the name, so faults read "path:line: what".
    return parseScore(text, path, song, error, facts);
}
