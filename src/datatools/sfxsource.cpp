// Reading effect sources: every line and value is checked, and a fault is
// reported with the line it is on.
#include "datatools/sfxsource.h"
#include "datatools/sourcefile.h"

#include <sstream>

namespace {

// The names are in the order of the Wave enum, so the index is the wave; the list, the count 5 and
// the enum must stay aligned.
bool parseWave(const std::string& name, Wave* w)
{
    static const char* const names[] = {"square", "saw", "triangle", "sine", "noise"};
    for (int i = 0; i < 5; i++)
        if (name == names[i]) {
            *w = Wave(i);
            return true;
        }
    return false;
}

// Reads one number; false when the line has none left.
bool number(std::istringstream* in, double* v)
{
    // This is false at the end of the line and also on a token that is not a number; any later
    // tokens on the line are left unread and ignored.
    return bool(*in >> *v);
}

// One "key value..." line of a voice; false with the fault in *what.
bool readVoiceKey(const std::string& key, std::istringstream* in, Voice* v, std::string* what)
{
    if (key == "wave") {
        std::string name;
        if (!(*in >> name) || !parseWave(name, &v->wave)) {
            *what = "unknown wave";
            return false;
        }
        return true;
    }
    // The rest of the line is read as the offsets, replacing those of any earlier arp line;
    // reading stops at the first token that is not a number.
    if (key == "arp") {
        v->arp.clear();
        double s;
        while (*in >> s)
            v->arp.push_back(s);
        if (v->arp.empty()) {
            *what = "semitones expected";
            return false;
        }
        return true;
    }
    // Both numbers are on one line, depth first, then rate.
    if (key == "tremolo") {
        if (!number(in, &v->tremDepth) || !number(in, &v->tremRate)) {
            *what = "number expected";
            return false;
        }
        return true;
    }
    // The table points into *v, so it is built on each call. Each key in it takes exactly one
    // number.
    struct {
        const char* name;
        double* field;
    } const keys[] = {
        {"duty", &v->duty}, {"duty_end", &v->dutyEnd}, {"freq", &v->freq},
        {"freq_end", &v->freqEnd}, {"glide", &v->glide}, {"repeat", &v->repeat},
        {"arp_step", &v->arpStep}, {"vib_depth", &v->vibDepth}, {"vib_rate", &v->vibRate},
        {"attack", &v->attack}, {"sustain", &v->sustain}, {"decay", &v->decay},
        {"punch", &v->punch}, {"curve", &v->curve}, {"lowpass", &v->lowpass},
        {"lowpass_end", &v->lowpassEnd}, {"highpass", &v->highpass}, {"gain", &v->gain},
        {"delay", &v->delay},
    };
    for (const auto& k : keys)
        if (key == k.name) {
            if (!number(in, k.field)) {
                *what = "number expected";
                return false;
            }
            return true;
        }
    *what = "unknown key " + key;
    return false;
}

}  // namespace

bool parseEffectSource(const std::string& text, const std::string& name, Effect* e, std::string* error)
{
    *e = Effect{};
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        lineNo++;
        // Everything from the first '#' is dropped, so a blank or comment-only line yields no key
        // and is skipped.
        std::istringstream in(line.substr(0, line.find('#')));
        std::string key, what;
        if (!(in >> key))
            continue;
        bool ok = true;
        // Each "voice" line appends a voice with the defaults, and later keys set the last one.
        // After the first voice, a global key such as "rate" is reported as an unknown key.
        if (key == "voice") {
            e->voices.emplace_back();
        } else if (!e->voices.empty()) {
            ok = readVoiceKey(key, &in, &e->voices.back(), &what);
        } else {
            double v = 0;
            const bool known = key == "rate" || key == "level" || key == "seed";
            ok = known && number(&in, &v);
            what = known ? "number expected" : "unknown key " + key;
            // The value is stored even when reading failed, but the line then ends the parse.
            // "seed 3.7" gives seed 3.
            if (key == "rate")
                e->rate = int(v);
            else if (key == "level")
                e->level = v;
            else if (key == "seed")
                e->seed = uint32_t(v);
        }
        if (!ok) {
            *error = name + ":" + std::to_string(lineNo) + ": " + what;
            return false;
        }
    }
    if (e->voices.empty()) {
        *error = name + ": no voice";
        return false;
    }
    // The range checks run only once the whole text is read, so the last rate or level line wins.
    if (e->rate < 8000 || e->rate > 96000 || e->level <= 0 || e->level > 1) {
        *error = name + ": rate or level out of range";
        return false;
    }
    return true;
}

bool readEffectSource(const char* path, Effect* e, std::string* error)
{
    std::string text;
    if (!readSourceFile(path, &text)) {
        *error = std::string(path) + ": cannot open";
        return false;
    }
    // The path serves as the name in every message.
    return parseEffectSource(text, path, e, error);
}
