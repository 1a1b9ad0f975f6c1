// Recipe synthesis: oscillators, noise, ADSR envelopes, exponential pitch sweeps, one-pole
// filters and panning, mixed in float, peak-normalised and written as 16-bit stereo.
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <random>
#include <sstream>

namespace eng {

namespace {

using nlohmann::json;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kMaxSeconds = 60;
// The error text in Run spells this limit out as 64, so the two must change together.
constexpr size_t kMaxParts = 64;
constexpr size_t kMaxNotes = 4096;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// The defaults are what a recipe gets for each field it leaves out, because Reader::Number writes
// only when the key is present. Envelope times are in seconds. A lowpass or highpass of 0 switches
// that filter off, and a lowpassEnd of 0 keeps the cutoff fixed.
struct Voice {
    Wave wave = Wave::Sine;
    float duty = 0.5f, noise = 0, gain = 1, pan = 0;
    float attack = 0.005f, decay = 0.05f, sustain = 1, release = 0.05f;
    float lowpass = 0, lowpassEnd = 0, highpass = 0;
    float vibratoRate = 0, vibratoDepth = 0;
};

// Reads fields of one object, collecting errors with their place.
class Reader {
public:
    // Holds references to the JSON and the error list, so both must outlive the reader. A value
    // that is not an object gives this one error: Has then answers false for every key and Done
    // returns early.
    Reader(const json& j, std::string where, std::vector<std::string>& errors)
        : j_(j), where_(std::move(where)), errors_(errors) {
        if (!j_.is_object()) Error("", "must be an object");
    }
    void Error(const std::string& field, const std::string& msg) {
        // With place "layers[1]" and field "wave" the message starts "layers[1].wave: "; with both
        // empty it starts "recipe: ".
        std::string at = where_.empty() ? field : (field.empty() ? where_ : where_ + "." + field);
        errors_.push_back((at.empty() ? std::string("recipe") : at) + ": " + msg);
    }
    bool Has(const char* key) const { return j_.is_object() && j_.contains(key); }
    void Number(const char* key, float& out, float lo, float hi) {
        // Noted before the presence check, so Done knows the key. A missing or rejected value
        // leaves `out` at the caller's default.
        used_.push_back(key);
        if (!Has(key)) return;
        const json& v = j_[key];
        if (!v.is_number() || !std::isfinite(v.get<double>())) return Error(key, "must be a number");
        double d = v.get<double>();
        if (d < lo || d > hi) {
            std::ostringstream s;
            s << "must be between " << lo << " and " << hi;
            return Error(key, s.str());
        }
        out = static_cast<float>(d);
    }
    void Bool(const char* key, bool& out) {
        used_.push_back(key);
        if (!Has(key)) return;
        if (!j_[key].is_boolean()) return Error(key, "must be true or false");
        out = j_[key].get<bool>();
    }
    const json* Get(const char* key) {
        used_.push_back(key);
        return Has(key) ? &j_[key] : nullptr;
    }
    // Call after the last read: any key not asked for by then is reported, which catches misspelt
    // fields. "comment" is let through for notes in the recipe.
    void Done() {
        if (!j_.is_object()) return;
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (std::find(used_.begin(), used_.end(), it.key()) == used_.end() && it.key() != "comment")
                Error(it.key(), "unknown field");
    }
    const std::string& where() const { return where_; }

private:
    const json& j_;
    std::string where_;
    std::vector<std::string>& errors_;
    std::vector<std::string> used_;
};

// Shared by layers and tracks. It leaves Done to the caller, which still has fields of its own to
// read.
void ReadVoice(Reader& r, Voice& v) {
    if (const json* w = r.Get("wave")) {
        static const std::pair<const char*, Wave> kWaves[] = {
            {"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw},
            {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};
        bool found = false;
        if (w->is_string())
            for (auto& [name, wave] : kWaves)
                if (*w == name) {
                    v.wave = wave;
                    found = true;
                }
        // Reached both for an unknown name and for a value that is not a string.
        if (!found) r.Error("wave", "must be one of sine, square, saw, triangle, noise");
    }
    r.Number("duty", v.duty, 0.01f, 0.99f);
    r.Number("noise", v.noise, 0, 1);
    r.Number("gain", v.gain, 0, 4);
    r.Number("pan", v.pan, -1, 1);
    r.Number("attack", v.attack, 0, kMaxSeconds);
    r.Number("decay", v.decay, 0, kMaxSeconds);
    r.Number("sustain", v.sustain, 0, 1);
    r.Number("release", v.release, 0, kMaxSeconds);
    r.Number("lowpass", v.lowpass, 0, 20000);
    r.Number("lowpassEnd", v.lowpassEnd, 0, 20000);
    r.Number("highpass", v.highpass, 0, 20000);
    r.Number("vibratoRate", v.vibratoRate, 0, 50);
    r.Number("vibratoDepth", v.vibratoDepth, 0, 12);
}

// Float stereo mix buffer that grows as parts are rendered into it.
struct Mix {
    std::vector<float> l, r;
    // Only grows, filling with silence, and keeps both channels equally long; other code takes
    // l.size() as the length of both.
    void Ensure(size_t n) {
        if (l.size() < n) {
            l.resize(n, 0);
            r.resize(n, 0);
        }
    }
};

// Level at time t of a note let go at `held`. A zero attack or decay makes its branch unreachable,
// so neither division can be by zero.
float Envelope(const Voice& v, double t, double held) {
    double level;
    if (t < v.attack) {
        level = t / v.attack;
    } else if (t < v.attack + v.decay) {
        level = 1 - (1 - v.sustain) * (t - v.attack) / v.decay;
    } else {
        level = v.sustain;
    }
    if (t > held) {
        // The release starts from the level reached at `held`, not from sustain: with attack 0.1
        // and held 0.05 it fades from 0.5. Passing held + 1 keeps the inner call out of this
        // branch, so the recursion is one deep.
        double heldLevel = Envelope(v, held, held + 1);
        level = v.release > 0 ? heldLevel * std::max(0.0, 1 - (t - held) / v.release) : 0;
    }
    return static_cast<float>(level);
}

// Renders one tone (or noise burst) held for `held` seconds plus its release, from sample
// `start`, sweeping exponentially from f0 to f1 over its whole length.
void RenderTone(Mix& mix, size_t start, double held, double f0, double f1, const Voice& v, float gain,
                std::minstd_rand& rng) {
    double total = held + v.release;
    size_t n = static_cast<size_t>(std::lround(total * AudioClip::kRate));
    // Also protects the division by `total` in the loop, since at least one sample means a
    // positive length.
    if (n == 0) return;
    mix.Ensure(start + n);
    std::uniform_real_distribution<float> white(-1, 1);
    double phase = 0, lp = 0, hpLow = 0;
    // Maps pan -1..1 to an angle of 0 to a quarter turn. The centre gives both channels a gain of
    // 1, hard left gives about 1.414 and 0, and the squares add up to 2 throughout.
    double panAngle = (v.pan + 1) * kTwoPi / 8;
    float gl = static_cast<float>(std::cos(panAngle) * std::sqrt(2.0)) * gain * v.gain;
    float gr = static_cast<float>(std::sin(panAngle) * std::sqrt(2.0)) * gain * v.gain;
    // The ratio f1 / f0 needs both ends positive. Halfway through a sweep from 400 to 100 Hz the
    // pitch is 200, the geometric middle.
    bool sweep = f0 > 0 && f1 > 0 && f1 != f0;
    double lpA = v.lowpass > 0 ? 1 - std::exp(-kTwoPi * v.lowpass / AudioClip::kRate) : 0;
    double hpA = v.highpass > 0 ? 1 - std::exp(-kTwoPi * v.highpass / AudioClip::kRate) : 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / AudioClip::kRate;
        double u = t / total;
        double f = sweep ? f0 * std::pow(f1 / f0, u) : f0;
        // Depth is in semitones: 12 swings the frequency between half and double.
        if (v.vibratoDepth > 0 && v.vibratoRate > 0)
            f *= std::pow(2.0, v.vibratoDepth / 12.0 * std::sin(kTwoPi * v.vibratoRate * t));
        // Phase is summed in cycles instead of computed from f * t, so a changing frequency bends
        // the wave without jumps. The wrap keeps it in 0..1, which the wave shapes below rely on.
        phase += f / AudioClip::kRate;
        phase -= std::floor(phase);
        double s;
        switch (v.wave) {
            case Wave::Sine: s = std::sin(kTwoPi * phase); break;
            case Wave::Square: s = phase < v.duty ? 1 : -1; break;
            case Wave::Saw: s = 2 * phase - 1; break;
            // Runs from -1 at phase 0 up to 1 at 0.5 and back.
            case Wave::Triangle: s = 1 - 4 * std::abs(phase - 0.5); break;
            default: s = white(rng); break;
        }
        // Cross-fades towards noise. All tones of a recipe draw from one generator, so the order
        // in which they render is part of what a seed sounds like.
        if (v.noise > 0 && v.wave != Wave::Noise) s = s * (1 - v.noise) + white(rng) * v.noise;
        if (v.lowpass > 0) {
            double a = lpA;
            // The cutoff glides exponentially over the tone, so the coefficient is worked out
            // again for each sample. lowpassEnd has no effect unless lowpass is set as well.
            if (v.lowpassEnd > 0) a = 1 - std::exp(-kTwoPi * v.lowpass * std::pow(v.lowpassEnd / v.lowpass, u) / AudioClip::kRate);
            lp += a * (s - lp);
            s = lp;
        }
        if (hpA > 0) {
            // hpLow follows the low frequencies, and subtracting it leaves the high ones.
            hpLow += hpA * (s - hpLow);
            s -= hpLow;
        }
        float e = Envelope(v, t, held) * static_cast<float>(s);
        // Added to what is there, so overlapping tones may pass 1.0 here; Run scales and clamps at
        // the end.
        mix.l[start + i] += e * gl;
        mix.r[start + i] += e * gr;
    }
}

// Empty pieces are kept: "C4+" gives "C4" and "", and NoteFrequency then rejects the empty one.
// The result has at least one element, so the chord gain never divides by zero.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

}  // namespace

// "C#3" gives semitone 1 and octave 3, so number 12 * 4 + 1 = 49, 20 semitones below A4 (69),
// about 138.6 Hz. The letter may be in either case, but a flat is a small 'b': "bb3" is B flat.
float NoteFrequency(const std::string& note) {
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2) return 0;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semi = kSemis[letter - 'A'];
    size_t i = 1;
    if (note[i] == '#') {
        ++semi;
        ++i;
    } else if (note[i] == 'b') {
        --semi;
        ++i;
    }
    // Exactly one character, the octave digit, must be left, so octaves run from 0 to 9.
    if (i >= note.size() || i + 1 < note.size() || !std::isdigit(static_cast<unsigned char>(note[i]))) return 0;
    int octave = note[i] - '0';
    // The octave belongs to the letter, before the accidental: "Cb4" comes out as 59, the same as
    // "B3".
    int midi = 12 * (octave + 1) + semi;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

namespace {

// Reads and checks the recipe; with `render`, also synthesises it.
RecipeResult Run(const std::string& name, const nlohmann::json& recipe, bool render) {
    // Checking and rendering share this one path, so they apply the same rules. Errors pile up in
    // the result, and the clip stays unset until the very end.
    RecipeResult result;
    auto& errors = result.errors;
    Reader top(recipe, "", errors);
    // A duration of -1 means not given; a recipe cannot supply it, as the accepted range starts at
    // 0.
    float duration = -1, volume = 0.8f, bpm = 120, seedF = 1;
    bool normalize = true, loop = false;
    top.Number("duration", duration, 0, kMaxSeconds);
    top.Number("volume", volume, 0, 1);
    top.Number("bpm", bpm, 20, 1000);
    top.Number("seed", seedF, 0, 1e9f);
    top.Bool("normalize", normalize);
    top.Bool("loop", loop);
    const json* layers = top.Get("layers");
    const json* tracks = top.Get("tracks");
    top.Done();
    if (!layers && !tracks) errors.push_back("recipe: needs \"layers\" or \"tracks\"");
    for (auto [list, key] : {std::pair{layers, "layers"}, std::pair{tracks, "tracks"}})
        if (list && (!list->is_array() || list->size() > kMaxParts))
            errors.push_back(std::string(key) + ": must be a list of at most 64 objects");
    // The loops below index the lists, so wrong shapes must stop here. Past this point the error
    // list starts empty.
    if (!errors.empty()) return result;

    // The engine turns a seed of 0 into 1, so without the + 1 seeds 0 and 1 would sound the same.
    std::minstd_rand rng(static_cast<unsigned>(seedF) + 1);
    Mix mix;
    double musicalEnd = 0;  // where a loop wraps: the end of the last layer or bar, tails excluded
    if (layers) {
        for (size_t i = 0; i < layers->size(); ++i) {
            Reader r((*layers)[i], "layers[" + std::to_string(i) + "]", errors);
            Voice v;
            float freq = 440, freqEnd = 0, start = 0, len = 0.25f;
            ReadVoice(r, v);
            r.Number("freq", freq, 1, 20000);
            r.Number("freqEnd", freqEnd, 1, 20000);
            r.Number("start", start, 0, kMaxSeconds);
            r.Number("duration", len, 0.001f, kMaxSeconds);
            r.Done();
            // After an error nothing more is rendered, but the remaining layers are still read so
            // that one run reports all their errors.
            if (!errors.empty()) continue;
            // A layer's duration includes its release.
            double held = std::max(0.0, static_cast<double>(len) - v.release);
            Voice vv = v;
            // Keeps held plus release equal to the layer's duration: 0.25 s with a 0.05 s release
            // is held for 0.2 s.
            vv.release = std::min(v.release, len);
            if (render)
                RenderTone(mix, static_cast<size_t>(std::lround(start * AudioClip::kRate)), held, freq,
                           freqEnd > 0 ? freqEnd : freq, vv, 1, rng);
            musicalEnd = std::max(musicalEnd, static_cast<double>(start + len));
        }
    }
    if (tracks) {
        // Seconds per beat: 0.5 at 120 bpm.
        double spb = 60.0 / bpm;
        for (size_t i = 0; i < tracks->size(); ++i) {
            Reader r((*tracks)[i], "tracks[" + std::to_string(i) + "]", errors);
            Voice v;
            float gate = 0.9f;
            ReadVoice(r, v);
            r.Number("gate", gate, 0.05f, 1);
            const json* notes = r.Get("notes");
            r.Done();
            if (!notes || !notes->is_string()) {
                r.Error("notes", "must be a text of notes such as \"C4:1 E4+G4:0.5 R:1\"");
                continue;
            }
            std::istringstream in(notes->get<std::string>());
            std::string token;
            double beat = 0;
            size_t count = 0;
            while (in >> token) {
                // Rests and chords count as one token each.
                if (++count > kMaxNotes) {
                    r.Error("notes", "too many notes");
                    break;
                }
                auto colon = token.find(':');
                float beats = 1;
                std::string pitch = token.substr(0, colon);
                if (colon != std::string::npos) {
                    try {
                        size_t used = 0;
                        beats = std::stof(token.substr(colon + 1), &used);
                        // stof stops at the first character it cannot use, so "1x" is caught here.
                        // Text it cannot convert throws, and both cases become -1 for the range
                        // check below.
                        if (used != token.size() - colon - 1) beats = -1;
                    } catch (...) {
                        beats = -1;
                    }
                }
                // Written as a negated condition so that a NaN, which stof accepts as text, is
                // refused too.
                if (!(beats > 0 && beats <= 64)) {
                    r.Error("notes", "bad length in \"" + token + "\"");
                    break;
                }
                if (pitch != "R") {
                    auto parts = Split(pitch, '+');
                    // Keeps a chord about as loud as a single note: four notes play at half gain
                    // each.
                    float chordGain = 1.0f / std::sqrt(static_cast<float>(parts.size()));
                    for (const std::string& p : parts) {
                        float f = NoteFrequency(p);
                        if (f <= 0) {
                            r.Error("notes", "unknown note \"" + p + "\"");
                            break;
                        }
                        // `gate` shortens only the held part: one beat at 120 bpm with 0.9 is held
                        // for 0.45 s, its release follows, and the next note still starts at 0.5
                        // s.
                        if (errors.empty() && render)
                            RenderTone(mix, static_cast<size_t>(std::lround(beat * spb * AudioClip::kRate)), beats * spb * gate, f,
                                       f, v, chordGain, rng);
                    }
                }
                beat += beats;
            }
            musicalEnd = std::max(musicalEnd, beat * spb);
        }
    }
    if (!errors.empty()) return result;
    if (!render) {
        // A given duration was already range-checked, and a loop's length is known from the beats
        // and layers without rendering.
        if (duration < 0 && loop && musicalEnd > kMaxSeconds) errors.push_back("recipe: longer than 60 s");
        return result;
    }

    // A given duration wins; otherwise a loop ends on its musical end and a one-shot runs until
    // its last tail has faded.
    double seconds = duration >= 0 ? duration : (loop ? musicalEnd : static_cast<double>(mix.l.size()) / AudioClip::kRate);
    if (seconds > kMaxSeconds) {
        errors.push_back("recipe: longer than 60 s");
        return result;
    }
    size_t n = static_cast<size_t>(std::lround(seconds * AudioClip::kRate));
    mix.Ensure(n);
    if (loop && n > 0) {
        // Tails that ring past the loop point come back in at the start, so the loop is seamless.
        for (size_t i = n; i < mix.l.size(); ++i) {
            // With n = 1000, samples 1250 and 2250 both land on 250. Reads stay at n and above
            // while writes stay below it, so no sample is folded twice.
            mix.l[i % n] += mix.l[i];
            mix.r[i % n] += mix.r[i];
        }
    }
    // Measured after the fold, since the tails added at the start can raise the peak.
    float peak = 0;
    for (size_t i = 0; i < n; ++i) peak = std::max({peak, std::abs(mix.l[i]), std::abs(mix.r[i])});
    // A peak of 0.5 with volume 0.8 scales by 1.6. Silence takes 0 to avoid dividing by zero.
    float scale = normalize ? (peak > 0 ? volume / peak : 0) : volume;
    std::vector<int16_t> out(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // The clamp comes before the conversion because a louder mix, possible when normalize is
        // off, would not fit in 16 bits.
        out[i * 2] = static_cast<int16_t>(std::lround(std::clamp(mix.l[i] * scale, -1.0f, 1.0f) * 32767));
        out[i * 2 + 1] = static_cast<int16_t>(std::lround(std::clamp(mix.r[i] * scale, -1.0f, 1.0f) * 32767));
    }
    result.clip = AudioClip::FromSamples(name, std::move(out));
    return result;
}

}  // namespace

RecipeResult RenderSoundRecipe(const std::string& name, const nlohmann::json& recipe) {
    return Run(name, recipe, true);
}

std::vector<std::string> CheckSoundRecipe(const nlohmann::json& recipe) {
    return Run("", recipe, false).errors;
}

}  // namespace eng
