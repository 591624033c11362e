// modwriter IN.score OUT.mod: turns a text tracker score into a 4-channel
// ProTracker module, synthesising its instruments from the parameters in the
// score.
//
// Score format, one statement a line, '#' after a blank starts a comment:
//   title TEXT                      song name, at most 20 characters
//   speed N / tempo N               ticks per row (6) and beats per minute (125)
//   instrument NAME WAVE key=value  one sample; WAVE is square, saw, triangle,
//                                   sine (looped tones) or drum (one shot);
//                                   as=X gives it a short name for phrases
//   phrase NAME [inst=NAME] [step=N]
//       TOKENS...                   on the indented lines that follow
//   pattern NAME [rows=N] CH1 CH2 CH3 CH4
//   order NAME NAME*3 ...
// A phrase token fills one row, or `step` rows: "." nothing, "-" cut the note,
// a pitch (C4, F#3, Bb2) on the phrase's instrument or "C4:name" on another,
// a drum's name for that drum, "vNN" a volume (0..64) and "!XYY" a ProTracker
// effect in hex, as suffixes of any token ("E4v40", ".!A04", "!037").
// "( ... )*N" repeats a group. A channel of a pattern is "-" or phrases joined
// by commas, each with an optional transposition in semitones ("bass+5"); they
// run one after another and repeat to fill the pattern.
//
// Tone instruments are whole cycles of `cycle` samples, so their pitch follows
// from the cycle: with 32 samples ProTracker's C-2 sounds as C4. Their
// envelope (attack, decay, sustain level) is drawn into the sample; a sustained
// one ends in a looped cycle at the sustain level.
#include "resources/modfile.h"
#include "xorshift.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double C2_RATE = 8363.0;  // sample rate at which ProTracker plays C-2
constexpr double DRUM_RATE = 2 * C2_RATE;  // drums are drawn for C-3
constexpr int DRUM_NOTE = 24;              // C-3

std::string where;  // the statement being read, for messages

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "modwriter: %s: %s\n", where.c_str(), what.c_str());
    std::exit(1);
}

struct Instrument {
    std::string name;
    int number = 0;  // sample number, 1..31
    bool drum = false;
    int transpose = 0;  // ProTracker note of C4 minus 12, from the cycle length
};

struct Cell {
    int note = -1;  // ProTracker note 0..35, -1 none
    int sample = 0;
    int effect = 0, param = 0;
    bool hasEffect = false;
};

struct Phrase {
    std::vector<Cell> rows;
    std::vector<int> midi;  // pitch of each row's note, -1 for none or a drum
};

struct Song {
    ModSong mod{};
    int speed = 6, tempo = 125;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Phrase> phrases;
    std::map<std::string, int> patternIndex;
    std::vector<int> patternRows;
};

std::map<std::string, std::string> keyValues(std::istringstream* in)
{
    std::map<std::string, std::string> kv;
    std::string word;
    while (*in >> word) {
        size_t eq = word.find('=');
        if (eq == std::string::npos)
            fail("key=value expected, got " + word);
        kv[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return kv;
}

double numberOf(const std::map<std::string, std::string>& kv, const char* key, double fallback)
{
    auto it = kv.find(key);
    if (it == kv.end())
        return fallback;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    if (*end)
        fail(std::string("bad number for ") + key);
    return v;
}

int8_t toSample(double x)
{
    return int8_t(std::lround(std::clamp(x, -1.0, 1.0) * 127));
}

// A looped tone: attack, decay to the sustain level, and one looped cycle.
void makeTone(const std::string& wave, const std::map<std::string, std::string>& kv, ModSample* s)
{
    const double pi = std::acos(-1.0);
    int cycle = int(numberOf(kv, "cycle", 32));
    double duty = numberOf(kv, "duty", 0.5);
    double attack = numberOf(kv, "attack", 0.005);
    double decay = numberOf(kv, "decay", 0.3);
    double sustain = numberOf(kv, "sustain", 0.6);
    double amp = numberOf(kv, "amp", 1.0);
    double soften = numberOf(kv, "soften", 0);  // one-pole smoothing of square edges, 0..0.9
    if (cycle < 4 || cycle > 512 || cycle % 2)
        fail("cycle must be even, 4..512");
    std::vector<double> one(static_cast<size_t>(cycle));
    for (int i = 0; i < cycle; i++) {
        double f = (i + 0.5) / cycle;
        double x;
        if (wave == "square")
            x = f < duty ? 1 : -1;
        else if (wave == "saw")
            x = 1 - 2 * f;
        else if (wave == "triangle")
            x = 4 * std::fabs(f - 0.5) - 1;
        else if (wave == "sine")
            x = std::sin(2 * pi * f);
        else
            fail("unknown wave " + wave);
        one[size_t(i)] = x;
    }
    if (soften > 0) {  // run the filter over two cycles so it starts settled
        double y = 0;
        for (int pass = 0; pass < 2; pass++)
            for (int i = 0; i < cycle; i++) {
                y += (1 - soften) * (one[size_t(i)] - y);
                if (pass)
                    one[size_t(i)] = y;
            }
        double peak = 0;
        for (double x : one)
            peak = std::max(peak, std::fabs(x));
        for (double& x : one)
            x /= peak;
    }
    int total = int((attack + decay) * C2_RATE);
    int cycles = std::max(1, (total + cycle - 1) / cycle);
    if (sustain > 0)
        cycles++;  // the looped one
    if (cycles * cycle > MOD_MAX_SAMPLE_BYTES)
        fail("envelope too long for a sample");
    for (int c = 0; c < cycles; c++)
        for (int i = 0; i < cycle; i++) {
            double t = double(c * cycle + i) / C2_RATE;
            double env;
            if (t < attack)
                env = t / attack;
            else if (t < attack + decay)
                env = sustain + (1 - sustain) * std::pow(1 - (t - attack) / decay, 2);
            else
                env = sustain;
            if (sustain > 0 && c == cycles - 1)
                env = sustain;
            s->data.push_back(toSample(one[size_t(i)] * env * amp));
        }
    if (sustain > 0) {
        s->loopStart = (cycles - 1) * cycle;
        s->loopLength = cycle;
    }
}

// A one-shot drum drawn at DRUM_RATE: a swept sine and filtered noise.
void makeDrum(const std::map<std::string, std::string>& kv, uint32_t seed, ModSample* s)
{
    const double pi = std::acos(-1.0);
    double freq = numberOf(kv, "freq", 160), freqEnd = numberOf(kv, "freq_end", 50);
    double sweep = numberOf(kv, "sweep", 0.08);
    double noise = numberOf(kv, "noise", 0), length = numberOf(kv, "length", 0.2);
    double curve = numberOf(kv, "curve", 2), noiseCurve = numberOf(kv, "noise_curve", curve);
    double highpass = numberOf(kv, "highpass", 0), lowpass = numberOf(kv, "lowpass", 0);
    double amp = numberOf(kv, "amp", 1.0);
    int count = int(length * DRUM_RATE) & ~1;
    if (count < 2 || count > MOD_MAX_SAMPLE_BYTES)
        fail("drum length out of range");
    Random rnd{seed};
    double phase = 0, low = 0, high = 0;
    for (int i = 0; i < count; i++) {
        double t = i / DRUM_RATE, u = double(i) / count;
        double f = freq * std::pow(freqEnd / freq, std::min(t / sweep, 1.0));
        phase += f / DRUM_RATE;
        double tone = std::sin(2 * pi * phase) * std::pow(1 - u, curve);
        double n = rnd.next();
        if (lowpass > 0) {
            low += (1 - std::exp(-2 * pi * lowpass / DRUM_RATE)) * (n - low);
            n = low;
        }
        if (highpass > 0) {
            high += (1 - std::exp(-2 * pi * highpass / DRUM_RATE)) * (n - high);
            n -= high;
        }
        double x = (1 - noise) * tone + noise * n * std::pow(1 - u, noiseCurve);
        s->data.push_back(toSample(x * amp));
    }
}

void readInstrument(Song* song, std::istringstream* in)
{
    std::string name, wave;
    if (!(*in >> name >> wave))
        fail("instrument NAME WAVE expected");
    if (song->instruments.count(name))
        fail("instrument " + name + " defined twice");
    int number = 1;
    for (const auto& entry : song->instruments)
        number = std::max(number, entry.second.number + 1);
    if (number > MOD_SAMPLES)
        fail("more than 31 instruments");
    auto kv = keyValues(in);
    ModSample* s = &song->mod.samples[size_t(number - 1)];
    std::snprintf(s->name, sizeof s->name, "%s", name.c_str());
    s->volume = int(numberOf(kv, "volume", 48));
    if (s->volume < 0 || s->volume > 64)
        fail("volume must be 0..64");
    Instrument inst;
    inst.name = name;
    inst.number = number;
    if (wave == "drum") {
        inst.drum = true;
        makeDrum(kv, uint32_t(number * 7919 + 1), s);
    } else {
        makeTone(wave, kv, s);
        double octaves = std::log2(numberOf(kv, "cycle", 32) / 32.0);
        inst.transpose = int(std::lround(12 * octaves));
    }
    song->instruments[name] = inst;
    if (kv.count("as")) {  // a short name for phrases, such as "k" for a kick
        if (song->instruments.count(kv["as"]))
            fail("instrument " + kv["as"] + " defined twice");
        song->instruments[kv["as"]] = inst;
    }
}

// MIDI number of a pitch such as C4, F#3 or Bb2, or -1.
int pitchOf(const std::string& text, size_t* used)
{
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
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return -1;
    int octave = text[i] - '0';
    *used = i + 1;
    return 12 * (octave + 1) + semitone;
}

const Instrument* findInstrument(const Song* song, const std::string& name)
{
    auto it = song->instruments.find(name);
    return it == song->instruments.end() ? nullptr : &it->second;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    fail(std::string("bad hex digit ") + c);
}

// Reads the suffixes "vNN" and "!XYY" of a token into the cell.
void readSuffixes(const std::string& token, size_t at, Cell* cell)
{
    while (at < token.size()) {
        if (token[at] == 'v') {
            size_t end = at + 1;
            while (end < token.size() && std::isdigit(static_cast<unsigned char>(token[end])))
                end++;
            int volume = std::atoi(token.substr(at + 1, end - at - 1).c_str());
            if (end == at + 1 || volume > 64)
                fail("bad volume in " + token);
            cell->effect = 0xC;
            cell->param = volume;
            cell->hasEffect = true;
            at = end;
        } else if (token[at] == '!' && at + 4 <= token.size()) {
            cell->effect = hexDigit(token[at + 1]);
            cell->param = hexDigit(token[at + 2]) * 16 + hexDigit(token[at + 3]);
            cell->hasEffect = true;
            at += 4;
        } else {
            fail("cannot read token " + token);
        }
    }
}

void readToken(const Song* song, const Instrument* inst, const std::string& token, Phrase* p)
{
    Cell cell;
    int midi = -1;
    size_t at = 0;
    if (token[0] == '.') {
        at = 1;
    } else if (token[0] == '-') {
        cell.effect = 0xC;
        cell.param = 0;
        cell.hasEffect = true;
        at = 1;
    } else if (token[0] == '!' || token[0] == 'v') {
        at = 0;
    } else if ((midi = pitchOf(token, &at)) >= 0) {
        const Instrument* use = inst;
        if (at < token.size() && token[at] == ':') {
            size_t end = token.find_first_of("v!", at + 1);
            std::string name = token.substr(at + 1, end == std::string::npos ? end : end - at - 1);
            use = findInstrument(song, name);
            if (!use)
                fail("unknown instrument " + name);
            at = end == std::string::npos ? token.size() : end;
        }
        if (!use || use->drum)
            fail("no tone instrument for " + token);
        cell.sample = use->number;
        cell.note = midi - 48 + use->transpose;  // MIDI 48 is C-1 on a 32-sample cycle
        if (cell.note < 0 || cell.note >= MOD_NOTES)
            fail(token + " is out of the instrument's range");
    } else {
        size_t end = token.find_first_of("v!");
        std::string name = token.substr(0, end);
        const Instrument* drum = findInstrument(song, name);
        if (!drum)
            fail("unknown token " + token);
        cell.sample = drum->number;
        cell.note = drum->drum ? DRUM_NOTE : 12 + drum->transpose;
        at = end == std::string::npos ? token.size() : end;
    }
    readSuffixes(token, at, &cell);
    p->rows.push_back(cell);
    p->midi.push_back(midi);
}

// Expands "( ... )*N" groups.
std::vector<std::string> expand(const std::vector<std::string>& words, size_t* i, bool inner)
{
    std::vector<std::string> out;
    while (*i < words.size()) {
        const std::string& w = words[(*i)++];
        if (w == "(") {
            std::vector<std::string> group = expand(words, i, true);
            const std::string& close = words[*i - 1];
            int times = std::atoi(close.c_str() + 2);
            if (times < 1)
                fail("group without a count");
            for (int t = 0; t < times; t++)
                out.insert(out.end(), group.begin(), group.end());
        } else if (w.size() > 2 && w[0] == ')' && (w[1] == '*' || w[1] == 'x')) {
            if (!inner)
                fail("unmatched )");
            return out;
        } else if (w != "|") {
            out.push_back(w);
        }
    }
    if (inner)
        fail("unclosed (");
    return out;
}

void readPhrase(Song* song, const std::string& name, const std::string& options,
                const std::vector<std::string>& words)
{
    std::istringstream in(options);
    auto kv = keyValues(&in);
    const Instrument* inst = nullptr;
    if (kv.count("inst") && !(inst = findInstrument(song, kv["inst"])))
        fail("unknown instrument " + kv["inst"]);
    int step = int(numberOf(kv, "step", 1));
    if (step < 1)
        fail("step must be at least 1");
    if (song->phrases.count(name))
        fail("phrase " + name + " defined twice");
    size_t i = 0;
    std::vector<std::string> tokens = expand(words, &i, false);
    if (tokens.empty())
        fail("empty phrase " + name);
    Phrase p;
    for (const std::string& t : tokens) {
        readToken(song, inst, t, &p);
        for (int s = 1; s < step; s++) {
            p.rows.push_back(Cell{});
            p.midi.push_back(-1);
        }
    }
    song->phrases[name] = p;
}

// Fills one channel of a pattern from "a,b+5,c-12" or "-".
void fillChannel(const Song* song, const std::string& layout, int channel, int rows, ModPattern* pat)
{
    if (layout == "-")
        return;
    std::vector<Cell> cells;
    std::stringstream parts(layout);
    std::string part;
    while (std::getline(parts, part, ',')) {
        size_t sign = part.find_first_of("+-", 1);
        std::string name = part.substr(0, sign);
        int shift = sign == std::string::npos ? 0 : std::atoi(part.c_str() + sign);
        auto it = song->phrases.find(name);
        if (it == song->phrases.end())
            fail("unknown phrase " + name);
        const Phrase& p = it->second;
        for (size_t r = 0; r < p.rows.size(); r++) {
            Cell c = p.rows[r];
            if (shift && p.midi[r] >= 0) {
                c.note += shift;
                if (c.note < 0 || c.note >= MOD_NOTES)
                    fail(part + " leaves the instrument's range");
            }
            cells.push_back(c);
        }
    }
    for (int r = 0; r < rows; r++) {
        const Cell& c = cells[size_t(r) % cells.size()];
        ModCell& m = (*pat)[size_t(r * MOD_CHANNELS + channel)];
        m.sample = c.sample;
        m.period = c.note >= 0 ? modPeriod(c.note) : 0;
        m.effect = c.hasEffect ? c.effect : 0;
        m.param = c.hasEffect ? c.param : 0;
    }
}

bool cellFree(const ModCell& c)
{
    return c.effect == 0 && c.param == 0;
}

// Puts an effect on the first channel of the row that has none.
void placeEffect(ModPattern* pat, int row, int effect, int param, const char* what)
{
    for (int ch = 0; ch < MOD_CHANNELS; ch++) {
        ModCell& c = (*pat)[size_t(row * MOD_CHANNELS + ch)];
        if (cellFree(c)) {
            c.effect = effect;
            c.param = param;
            return;
        }
    }
    fail(std::string("no free effect column for ") + what);
}

void readPattern(Song* song, std::istringstream* in)
{
    std::string name, word;
    if (!(*in >> name))
        fail("pattern NAME expected");
    std::vector<std::string> channels;
    int rows = MOD_ROWS;
    while (*in >> word) {
        if (word.rfind("rows=", 0) == 0)
            rows = std::atoi(word.c_str() + 5);
        else
            channels.push_back(word);
    }
    if (channels.size() != size_t(MOD_CHANNELS))
        fail("a pattern needs four channels");
    if (rows < 1 || rows > MOD_ROWS)
        fail("rows must be 1..64");
    if (song->patternIndex.count(name))
        fail("pattern " + name + " defined twice");
    ModPattern pat{};
    for (int ch = 0; ch < MOD_CHANNELS; ch++)
        fillChannel(song, channels[size_t(ch)], ch, rows, &pat);
    if (rows < MOD_ROWS)
        placeEffect(&pat, rows - 1, 0xD, 0, "the pattern break");
    song->patternIndex[name] = int(song->mod.patterns.size());
    song->patternRows.push_back(rows);
    song->mod.patterns.push_back(pat);
}

void readOrder(Song* song, std::istringstream* in)
{
    std::string word;
    while (*in >> word) {
        size_t star = word.find('*');
        std::string name = word.substr(0, star);
        int times = star == std::string::npos ? 1 : std::atoi(word.c_str() + star + 1);
        auto it = song->patternIndex.find(name);
        if (it == song->patternIndex.end())
            fail("unknown pattern " + name);
        for (int t = 0; t < times; t++)
            song->mod.orders.push_back(it->second);
    }
}

Song readScore(const char* path)
{
    FILE* f = std::fopen(path, "r");
    where = path;
    if (!f)
        fail("cannot open");
    std::vector<std::string> lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, f)) {
        std::string line = buffer;
        // '#' starts a comment at the start of a line or after a blank; in
        // a pitch (F#4) it is a sharp.
        for (size_t i = 0; i < line.size(); i++)
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line.erase(i);
                break;
            }
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        lines.push_back(line);
    }
    std::fclose(f);

    Song song;
    for (size_t n = 0; n < lines.size(); n++) {
        const std::string& line = lines[n];
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        where = std::string(path) + ":" + std::to_string(n + 1);
        if (line[0] == ' ' || line[0] == '\t')
            fail("indented line outside a phrase");
        std::istringstream in(line);
        std::string key;
        in >> key;
        if (key == "title") {
            std::string rest;
            std::getline(in, rest);
            rest.erase(0, rest.find_first_not_of(' '));
            if (rest.size() > 20)
                fail("title longer than 20 characters");
            std::snprintf(song.mod.title, sizeof song.mod.title, "%s", rest.c_str());
        } else if (key == "speed" || key == "tempo") {
            int v = 0;
            if (!(in >> v))
                fail("number expected");
            if (key == "speed" && (v < 1 || v > 31))
                fail("speed must be 1..31");
            if (key == "tempo" && (v < 32 || v > 255))
                fail("tempo must be 32..255");
            (key == "speed" ? song.speed : song.tempo) = v;
        } else if (key == "instrument") {
            readInstrument(&song, &in);
        } else if (key == "phrase") {
            std::string name, options;
            in >> name;
            std::getline(in, options);
            std::vector<std::string> words;
            while (n + 1 < lines.size() && !lines[n + 1].empty()
                   && (lines[n + 1][0] == ' ' || lines[n + 1][0] == '\t')) {
                std::istringstream body(lines[++n]);
                std::string w;
                while (body >> w)
                    words.push_back(w);
            }
            readPhrase(&song, name, options, words);
        } else if (key == "pattern") {
            readPattern(&song, &in);
        } else if (key == "order") {
            readOrder(&song, &in);
        } else {
            fail("unknown statement " + key);
        }
    }
    where = path;
    if (song.mod.orders.empty())
        fail("no order");
    // Speed and tempo are set on the first row the song plays.
    ModPattern* first = &song.mod.patterns[size_t(song.mod.orders[0])];
    if (song.speed != 6)
        placeEffect(first, 0, 0xF, song.speed, "the speed");
    if (song.tempo != 125)
        placeEffect(first, 0, 0xF, song.tempo, "the tempo");
    return song;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: modwriter IN.score OUT.mod\n");
        return 1;
    }
    Song song = readScore(argv[1]);
    where = argv[2];
    if (!saveMod(argv[2], &song.mod))
        fail("cannot write the module (too many patterns or orders?)");
    return 0;
}
