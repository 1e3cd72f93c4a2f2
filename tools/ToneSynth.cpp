/*
 * Turns a JSON recipe into WAV bytes by adding up simple waveforms in a float buffer. Render reads
 * the settings through Number, has ParseNotes turn each voice's text into frequencies and beats,
 * and adds every note's enveloped Wave samples to the shared mix. Each voice starts again at
 * sample 0, so voices overlap while the notes within one follow each other. The mix is clamped and
 * encoded once all voices are in.
 */
#include "tools/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "tools/ToolError.h"

namespace lumora::tools {

namespace {

using nlohmann::json;

constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxSeconds = 60;

struct Note {
    double hz;  // 0 for a rest
    double beats;
};

// Reads an optional number. The fallback is returned as it is, without the range check.
double Number(const json& j, const char* key, double fallback, double lo, double hi,
              const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw ToolError(where + ": \"" + key + "\" must be a number");
    const double v = j[key].get<double>();
    // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
    if (!(v >= lo && v <= hi))
        throw ToolError(where + ": \"" + key + "\" must lie between " + std::to_string(lo) +
                        " and " + std::to_string(hi));
    return v;
}

double Pitch(const std::string& name, const std::string& where) {
    // Indexed by letter minus 'A', hence the order starting at A; the values count semitones up
    // from C.
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.empty() || name[0] < 'A' || name[0] > 'G')
        throw ToolError(where + ": \"" + name + "\" is not a note");
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b'))
        semitone += name[i++] == '#' ? 1 : -1;
    // Exactly one character, the octave digit, must be left after the letter and the accidental;
    // the length test comes first so that name[i] is only read when it exists.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        throw ToolError(where + ": \"" + name + "\" needs an octave from 0 to 8");
    // A4 gives 12 * 5 + 9 = 69 and so 440 Hz; C4 gives 60, about 261.6 Hz. Cb4 becomes 59, the
    // same pitch as B3.
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<Note> ParseNotes(const std::string& text, const std::string& where) {
    std::vector<Note> notes;
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        // A bar is skipped only as a token of its own, with white space around it.
        if (token == "|") continue;
        std::string name = token;
        double beats = 1;
        if (auto colon = token.find(':'); colon != std::string::npos) {
            name = token.substr(0, colon);
            const std::string len = token.substr(colon + 1);
            char* end = nullptr;
            beats = std::strtod(len.c_str(), &end);
            // Text left over after the number, zero, a negative length and NaN all end here.
            if (len.empty() || *end != '\0' || !(beats > 0 && beats <= 64))
                throw ToolError(where + ": \"" + token + "\" has a bad length");
        }
        notes.push_back({name == "R" ? 0.0 : Pitch(name, where), beats});
    }
    return notes;
}

// The phase counts whole cycles, so only its fraction matters. Every shape stays within -1 to 1;
// the triangle runs from -1 at 0 up to 1 at 0.5 and back.
double Wave(const std::string& wave, double phase, uint32_t& noise) {
    const double frac = phase - std::floor(phase);
    if (wave == "sine") return std::sin(2 * kPi * frac);
    if (wave == "triangle") return 1 - 4 * std::abs(frac - 0.5);
    if (wave == "square") return frac < 0.5 ? 1 : -1;
    if (wave == "saw") return 2 * frac - 1;
    noise = noise * 1664525u + 1013904223u;  // fixed seed per voice: the same bytes every time
    // The top 24 bits divided by 2^23 give 0 to just under 2, shifted down to -1 to just under 1.
    return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1;
}

}  // namespace

Bytes ToneSynth::Render(const json& recipe, const std::string& where) {
    if (!recipe.is_object()) throw ToolError(where + ": a sound recipe must be an object");
    const int rate = static_cast<int>(Number(recipe, "rate", 22050, 8000, 96000, where));
    // Seconds per beat: tempo 120 gives 0.5, which is 11025 samples at rate 22050.
    const double beat = 60.0 / Number(recipe, "tempo", 120, 1, 1000, where);
    if (!recipe.contains("voices") || !recipe["voices"].is_array() || recipe["voices"].empty())
        throw ToolError(where + ": a sound recipe needs a list of \"voices\"");

    std::vector<float> mix;
    // Numbers the voices from 1 for error messages and also seeds each voice's noise, so two noise
    // voices differ.
    uint32_t seed = 1;
    for (const json& v : recipe["voices"]) {
        const std::string vw = where + " voice " + std::to_string(seed);
        if (!v.is_object() || !v.contains("notes") || !v["notes"].is_string())
            throw ToolError(vw + ": a voice needs its \"notes\" as text");
        const std::string wave = v.value("wave", std::string("sine"));
        if (wave != "sine" && wave != "triangle" && wave != "square" && wave != "saw" &&
            wave != "noise")
            throw ToolError(vw + ": unknown wave \"" + wave + "\"");
        const double gain = Number(v, "gain", 0.3, 0, 1, vw);
        const double attack = Number(v, "attack", 0.01, 0, 10, vw);
        const double release = Number(v, "release", 0.05, 0, 10, vw);
        const double decay = Number(v, "decay", 0, 0, 1000, vw);
        uint32_t noise = seed++;
        size_t at = 0;
        for (const Note& n : ParseNotes(v["notes"].get<std::string>(), vw)) {
            const double seconds = n.beats * beat;
            const auto len = static_cast<size_t>(std::lround(seconds * rate));
            // Checked before the buffer grows, so an overlong recipe cannot claim more than a
            // minute of samples.
            if (at + len > static_cast<size_t>(kMaxSeconds * rate))
                throw ToolError(vw + ": longer than " + std::to_string(int(kMaxSeconds)) + " s");
            if (mix.size() < at + len) mix.resize(at + len, 0.f);
            // A rest skips this loop, but the mix has already been lengthened and the position
            // still moves on, which leaves silence.
            for (size_t i = 0; n.hz > 0 && i < len; ++i) {
                // Time restarts with each note, so the phase, the decay and both fades do too.
                const double t = static_cast<double>(i) / rate;
                double env = std::exp(-decay * t);
                if (attack > 0 && t < attack) env *= t / attack;
                // The release fades out inside the note's own length instead of ringing into the
                // next. In a note shorter than attack plus release both factors apply at once.
                if (release > 0 && seconds - t < release) env *= (seconds - t) / release;
                mix[at + i] += static_cast<float>(gain * env * Wave(wave, n.hz * t, noise));
            }
            at += len;
        }
    }
    // Reached when no voice yields a sample, for instance when the notes text is blank.
    if (mix.empty()) throw ToolError(where + ": the recipe has no notes");
    for (float& v : mix) v = std::clamp(v, -1.f, 1.f);  // loud chords clip rather than wrap
    // 16-bit PCM rather than Vorbis: the encoding is exact, so a republished bundle is the
    // same file and players download nothing new.
    Bytes wav = engine::AudioClip::EncodeWav(mix, 1, rate);
    if (wav.empty()) throw ToolError(where + ": the sound could not be encoded");
    return wav;
}

}  // namespace lumora::tools
