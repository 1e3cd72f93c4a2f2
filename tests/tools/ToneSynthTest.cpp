/*
 * Renders short JSON recipes to WAV bytes, decodes them with the engine's audio clip and measures
 * the samples: pitch by zero crossings, loudness by root mean square, clipping by the extremes.
 * Faulty recipes must raise an error that names both the fault and the file. The last test takes
 * the longer way, from a synth entry in pack.json through a packed, scrambled bundle to a loaded
 * clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "ToolsFixture.h"
#include "content/Scrambler.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AudioClip.h"
#include "tools/BundlePacker.h"
#include "tools/ToneSynth.h"
#include "tools/ToolError.h"

using namespace lumora;
using namespace lumora::tools;
using namespace lumora::tools::test;
using nlohmann::json;

namespace {

std::shared_ptr<engine::AudioClip> Decode(const Bytes& wav) {
    return engine::AudioClip::Decode(wav.data(), wav.size(), "t");
}

// Covers the half-open range from..to, which must not be empty because the sum is divided by its
// length.
double Rms(const std::vector<float>& v, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(v[i]) * v[i];
    return std::sqrt(sum / double(to - from));
}

// Counts one upward crossing per cycle. A wave that starts at zero has no negative sample before
// it, so its first rise is missed; hence the tolerance of 1 in the callers.
int RisingZeroCrossings(const std::vector<float>& v, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += v[i - 1] < 0 && v[i] >= 0;
    return n;
}

}  // namespace

TEST(ToneSynth, NotesSoundAtTheirPitchLengthAndGainAndRestsAreSilent) {
    // At tempo 60 a beat lasts one second: A4 takes one beat, the rest and A5 half a beat each.
    // Zero attack and release keep the note at full level throughout, so its loudness can be
    // calculated.
    const json recipe = json::parse(R"({"rate": 16000, "tempo": 60,
        "voices": [{"wave": "sine", "gain": 0.5, "attack": 0, "release": 0,
                    "notes": "A4 | R:0.5 A5:0.5"}]})");
    auto clip = Decode(ToneSynth::Render(recipe, "t"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 16000);
    EXPECT_EQ(clip->samples(), 32000);  // two beats at 60 a minute
    const auto& d = clip->data();
    EXPECT_NEAR(RisingZeroCrossings(d, 0, 16000), 440, 1);
    // The RMS of a sine is its peak divided by the square root of 2, here about 0.354.
    EXPECT_NEAR(Rms(d, 0, 16000), 0.5 / std::sqrt(2.0), 0.005);
    EXPECT_LT(Rms(d, 16000, 24000), 1e-4);                      // the rest
    // A5 is 880 Hz, so half a second again holds 440 cycles.
    EXPECT_NEAR(RisingZeroCrossings(d, 24000, 32000), 440, 1);  // A5 for half a second
}

TEST(ToneSynth, TheSameRecipeGivesTheSameBytesAndVoicesMixWithoutWrapping) {
    const json recipe = json::parse(R"({"voices": [
        {"wave": "square", "gain": 1, "notes": "C4 E4"},
        {"wave": "square", "gain": 1, "notes": "C4:2"},
        {"wave": "noise", "gain": 0.5, "decay": 20, "notes": "C4"}]})");
    const Bytes a = ToneSynth::Render(recipe, "t"), b = ToneSynth::Render(recipe, "t");
    // The recipe has a noise voice, so the noise too must be the same on each run.
    EXPECT_EQ(a, b);
    auto clip = Decode(a);
    ASSERT_TRUE(clip);
    float lo = 0, hi = 0;
    for (float v : clip->data()) lo = std::min(lo, v), hi = std::max(hi, v);
    EXPECT_GE(hi, 0.99f);   // two full squares in step clip at the top...
    EXPECT_LE(lo, -0.99f);  // ...and the bottom, never wrapping to the other side
}

TEST(ToneSynth, BadRecipesFailNamingWhatIsWrong) {
    struct Case {
        const char* recipe;
        const char* message;
    } cases[] = {
        {R"({"voices": []})", "voices"},
        {R"({"voices": [{"notes": "C4", "wave": "organ"}]})", "organ"},
        {R"({"voices": [{"notes": "H4"}]})", "H4"},
        {R"({"voices": [{"notes": "C9"}]})", "octave"},
        {R"({"voices": [{"notes": "C4:-1"}]})", "C4:-1"},
        {R"({"voices": [{"notes": "C4", "gain": 2}]})", "gain"},
        {R"({"rate": 100, "voices": [{"notes": "C4"}]})", "rate"},
        {R"({"tempo": 1, "voices": [{"notes": "C4:64 C4:64"}]})", "longer than"},
        {R"({"voices": [{"notes": ""}]})", "no notes"},
    };
    // The message is a fragment to look for, not the full text. In the "longer than" case, 128
    // beats at one beat a minute would last 128 minutes.
    for (const Case& c : cases) {
        try {
            ToneSynth::Render(json::parse(c.recipe), "music.wav");
            // Reached when Render accepts the recipe. It records the failure without ending the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.recipe << ": no error";
        } catch (const ToolError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(c.message), std::string::npos) << c.recipe << ": " << m;
            EXPECT_NE(m.find("music.wav"), std::string::npos) << m;
        }
    }
}

TEST(BundlePacker, SynthesisedSoundsArePackedAsClips) {
    TempDir dir, out;
    WriteTextFile(dir / "sfx/pack.json",
                  R"({"synth": {"beep.wav": {"tempo": 120, "voices": [{"notes": "A4"}]}}})");
    BundlePacker::PackTo(dir.path(), out / "sound.vxb");
    auto bundle =
        engine::AssetBundle::LoadFromMemory(Scrambler::byteDecoding(ReadFile(out / "sound.vxb")));
    ASSERT_TRUE(bundle);
    // The clip is found under its file name without the extension.
    auto beep = bundle->LoadAsset<engine::AudioClip>("beep");
    ASSERT_TRUE(beep);
    // No length is given, so A4 lasts one beat: 60 / 120 = 0.5 seconds.
    EXPECT_FLOAT_EQ(beep->length(), 0.5f);
    bundle->Unload(true);

    // The name now comes from both a file and the synth entry, and packing must fail.
    WriteTextFile(dir / "sfx/beep.wav", "a real file of the same name");
    EXPECT_THROW(BundlePacker::PackTo(dir.path(), out / "sound.vxb"), ToolError);
}
