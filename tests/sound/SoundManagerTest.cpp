/*
 * Tests the sound manager mostly by ear: sounds are started, time is stepped, and the RMS of the
 * captured mix is compared with clip level times volume. Because the clips are constant and add
 * up, a window's level tells which of them were playing and how loud. The tests cover ducking and
 * its timed restore, reuse of sources, stored volumes, suspend and resume, music layers, the clip
 * cache and calls through reflection. Windows often begin or end about a frame away from a change,
 * so that its exact frame doesn't matter.
 */
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/Value.h"
#include "sound/SoundFixture.h"

namespace soundtest {
namespace {

// The music volume expected at time t of a duck to `low` at 0 that ramps back linearly to
// `high` over `fade` seconds from `restoreAt`.
double Ducked(double t, double low, double high, double restoreAt, double fade) {
    // For a duck to 0.1 restored to 1.0 from 3 s over 1 s, t = 3.5 gives 0.1 + 0.9 * 0.5 = 0.55.
    if (t < restoreAt) return low;
    if (t >= restoreAt + fade) return high;
    return low + (high - low) * (t - restoreAt) / fade;
}

TEST_F(SoundTest, DuckingPlayHoldsForTheClipThenRampsLinearly) {
    sound->PlayBacksound("bgm", true);
    Run(0.5);
    sound->Play("quiet3", 0.1f, 1.0f, 2);
    EXPECT_FLOAT_EQ(sound->m_BackAudio->volume(), 0.1f);  // at once
    EXPECT_TRUE(sound->restorePending());
    Run(5.0);
    auto pcm = Captured();
    ASSERT_GE(pcm.size(), static_cast<size_t>(5.4 * kRate));
    EXPECT_NEAR(Rms(pcm, 0.0, 0.5), 0.5, 1e-3);  // music at full volume before
    // Music stem (the effect is silent) per 50 ms window against the expected curve, with one
    // frame (10 ms) of slack at the edges of the ramp.
    for (double w = 0.5; w + 0.05 <= 5.5; w += 0.05) {
        // The duck began at 0.5 s of the capture, so that much is taken off the window's middle to
        // get the time since Play.
        const double mid = w + 0.025 - 0.5;
        // The leading 0.5 is the level of the bgm clip. For the window at 4.0 s, mid is 3.525, the
        // volume 0.5725 and the expected level about 0.286.
        const double want = 0.5 * Ducked(mid, 0.1, 1.0, 3.0, 1.0);
        // The ramp changes the level by 0.45 a second, so a frame of lag costs 0.0045 and 0.01
        // covers it. Windows at either corner of the ramp straddle two slopes and get more.
        const double slack =
            (std::abs(mid - 3.0) < 0.05 || std::abs(mid - 4.0) < 0.05) ? 0.03 : 0.01;
        EXPECT_NEAR(Rms(pcm, w, w + 0.05), want, slack) << "window at " << w << " s";
    }
    EXPECT_FALSE(sound->restorePending());
}

TEST_F(SoundTest, SecondDuckingPlayCancelsTheFirstRestore) {
    sound->PlayBacksound("bgm", true);
    sound->Play("quiet3", 0.1f, 1.0f, 2);
    Run(1.0);
    sound->Play("quiet3", 0.2f, 0.5f, 2);  // a second source; ends at 4 s
    Run(4.0);
    auto pcm = Captured();
    EXPECT_NEAR(Rms(pcm, 0.5, 0.95), 0.05, 1e-3);
    EXPECT_NEAR(Rms(pcm, 3.1, 3.9), 0.1, 1e-3);  // the first restore (due at 3 s) never came
    // Back at the full 0.5, not at 0.05: the second restore aims at the real music volume, not at
    // the ducked one in force when the second Play came.
    EXPECT_NEAR(Rms(pcm, 4.6, 5.0), 0.5, 1e-3);  // the second restored from 4 s over 0.5 s
    EXPECT_EQ(sound->m_Sources.size(), 2u);
}

TEST_F(SoundTest, OverlappingEffectsUseSourcesAndAnIdleOneIsReused) {
    // All three start with no step between them, so none is idle yet and each needs its own
    // source.
    for (int i = 0; i < 3; ++i) sound->Play("beep");
    ASSERT_EQ(sound->m_Sources.size(), 3u);
    EXPECT_NE(sound->m_Sources[0], sound->m_Sources[1]);
    Run(0.1f);
    auto first = sound->m_Sources[0];
    Run(0.2f);
    // At 0.3 s the 0.2 s beeps are over, so the new effect takes the first source instead of
    // adding a fourth.
    sound->Play("hum");
    EXPECT_EQ(sound->m_Sources.size(), 3u);
    EXPECT_EQ(sound->m_Sources[0], first);
    EXPECT_EQ(first->clip()->name(), "hum");
    Run(0.2f);
    auto pcm = Captured();
    EXPECT_NEAR(Rms(pcm, 0.0, 0.19), 0.3, 1e-3);   // three beeps summed
    EXPECT_NEAR(Rms(pcm, 0.21, 0.29), 0.0, 1e-6);  // silence between
    EXPECT_NEAR(Rms(pcm, 0.31, 0.49), 0.25, 1e-3);
}

TEST_F(SoundTest, MusicVolumeStoredUnderTheAppPrefixAndBadValuesIgnored) {
    auto& prefs = engine->prefs();
    const std::string key = AppConst::AppPrefix + "BackSound";
    // NaN needs its own case beside the out-of-range values, because every ordered comparison with
    // it is false.
    for (float bad : {1.5f, -0.1f, std::nanf("")}) {
        sound->SetBGMVol(bad);
        EXPECT_FALSE(prefs.HasKey(key)) << bad;
        EXPECT_EQ(sound->BGM_Vol, 1.f);
    }
    sound->PlayBacksound("bgm", true);
    sound->SetBGMVol(0);
    // The default of -1 tells a stored 0 from a key that isn't there.
    EXPECT_EQ(prefs.GetFloat(key, -1), 0.f);
    EXPECT_EQ(prefs.GetFloat(AppConst::AppPrefix + "SoundEffect", -1), 1.f);
    Run(0.2f);
    EXPECT_TRUE(sound->m_BackAudio->isPlaying());  // still playing, at volume 0
    EXPECT_EQ(Rms(Captured(), 0, 0.2), 0.0);
    sound->AddPlayBgm("layer");
    // With the music volume at 0 a layer isn't even given a source.
    EXPECT_TRUE(sound->m_BGSources.empty());
    // The next start reads it back.
    auto again = engine::GameObject::Create("Other", *engine)->AddComponent<SoundManager>();
    // A step of no time is enough for the new component to start and load the stored volumes.
    engine->Step(0);
    EXPECT_EQ(again->BGM_Vol, 0.f);
}

TEST_F(SoundTest, SuspendAndResumeBringBothBack) {
    sound->SetEffectVol(0.5f);
    sound->PlayBacksound("bgm", true);
    sound->Play("hum", true);  // a looping tracked effect at 0.5
    Run(0.5f);
    sound->SetOthingMusic(0.2f);
    Run(0.5f);
    sound->RecoverOthingMusic(0.5f);
    Run(1.0f);
    auto pcm = Captured();
    EXPECT_NEAR(Rms(pcm, 0.0, 0.5), 0.5 + 0.25 * 0.5, 1e-3);
    // Suspending sets both volumes to 0.2 rather than scaling them: the effect counts 0.25 * 0.2,
    // not 0.25 * 0.5 * 0.2.
    EXPECT_NEAR(Rms(pcm, 0.5, 1.0), 0.5 * 0.2 + 0.25 * 0.2, 1e-3);
    // The recovery runs from 1.0 to 1.5 s, so the window starts after it. The effect returns to
    // its own 0.5, not to full volume.
    EXPECT_NEAR(Rms(pcm, 1.6, 2.0), 0.5 + 0.25 * 0.5, 1e-3);
    EXPECT_FLOAT_EQ(sound->m_Sources[0]->volume(), 0.5f);
}

TEST_F(SoundTest, SuspendWinsOverAFadeUnderWay) {
    sound->PlayBacksound("bgm", true);
    sound->Play("quiet2", true, 0.1f, 2);
    sound->Stop("quiet2", 1.0f, 2);  // fading back up over a second
    Run(0.3f);
    // The fade has 0.7 s left here. The run of a second goes past its end, so a fade still alive
    // would have brought the volume back up to 1.
    sound->SetOthingMusic(0.2f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(sound->m_BackAudio->volume(), 0.2f);
}

TEST_F(SoundTest, PlayBacksoundKeepsATrackWhoseNameContainsTheClipName) {
    sound->PlayBacksound("bgm", true);
    Run(0.3f);
    const int at = sound->m_BackAudio->timeSamples();
    sound->PlayBacksound("bgm_hall", true);  // contains "bgm": the same track, no restart
    sound->PlayBacksound("bgm", true);
    // No time is stepped between the two readings, so an equal position, some 0.3 s into the clip,
    // shows that neither call restarted it.
    EXPECT_EQ(sound->m_BackAudio->timeSamples(), at);
    sound->PlayBacksound("missing_track", true);  // in no bundle: the music goes on
    EXPECT_TRUE(sound->m_BackAudio->isPlaying());
    EXPECT_EQ(sound->m_BackAudio->clip()->name(), "bgm");
    EXPECT_TRUE(Logged("missing_track"));
    sound->PlayBacksound("anything", false);  // stops whatever the name
    EXPECT_FALSE(sound->m_BackAudio->isPlaying());
    EXPECT_EQ(sound->m_BackAudio->clip(), nullptr);
    Run(0.2f);
    auto pcm = Captured();
    EXPECT_NEAR(Rms(pcm, 0.0, 0.3), 0.5, 1e-3);
    EXPECT_EQ(Rms(pcm, 0.31, 0.5), 0.0);
}

TEST_F(SoundTest, EffectsAtVolumeZeroAreSilent) {
    sound->SetEffectVol(0);
    sound->PlayEffect("beep");
    sound->Play("beep");
    sound->Play("hum", true);
    Run(0.3f);
    // At volume 0 a tracked effect is not started silently; no source is made at all.
    EXPECT_TRUE(sound->m_Sources.empty());
    EXPECT_EQ(Rms(Captured(), 0, 0.3), 0.0);
}

TEST_F(SoundTest, PlayEffectIsAOneShotOnATemporaryObject) {
    sound->SetEffectVol(0.5f);
    sound->PlayEffect("beep");
    sound->PlayEffect("");
    EXPECT_TRUE(engine->FindGameObject("One shot audio"));
    sound->SetEffectVol(1.f);  // does not reach a one-shot
    Run(0.3f);
    EXPECT_FALSE(engine->FindGameObject("One shot audio"));
    EXPECT_TRUE(sound->m_Sources.empty());
    auto pcm = Captured();
    // 0.1 * 0.5: the volume was fixed at the call. Had the later change to 1 reached the one-shot,
    // this would be 0.1.
    EXPECT_NEAR(Rms(pcm, 0.0, 0.19), 0.05, 1e-3);
    EXPECT_EQ(Rms(pcm, 0.21, 0.3), 0.0);
}

TEST_F(SoundTest, MusicLayersStartAndStopByClipName) {
    sound->PlayBacksound("bgm", true);
    sound->AddPlayBgm("layer");
    Run(0.2f);
    sound->StopPlayBgm("layer");
    EXPECT_EQ(sound->m_BGSources.size(), 1u);
    // A stopped layer keeps its place in the list with no clip, which leaves it free for the next
    // AddPlayBgm.
    EXPECT_EQ(sound->m_BGSources[0]->clip(), nullptr);
    Run(0.2f);
    sound->AddPlayBgm("layer");  // the idle layer is reused
    EXPECT_EQ(sound->m_BGSources.size(), 1u);
    Run(0.2f);
    auto pcm = Captured();
    EXPECT_NEAR(Rms(pcm, 0.0, 0.2), 0.75, 1e-3);
    EXPECT_NEAR(Rms(pcm, 0.2, 0.4), 0.5, 1e-3);
    EXPECT_NEAR(Rms(pcm, 0.4, 0.6), 0.75, 1e-3);
}

TEST_F(SoundTest, ClipsAreCachedAndAMissingBundleIsSurvived) {
    auto a = sound->LoadAudioClip("beep");
    ASSERT_TRUE(a);
    EXPECT_EQ(sound->LoadAudioClip("beep"), a);
    EXPECT_EQ(sound->Get("beep"), a);
    EXPECT_EQ(a->samples(), kRate / 5);
    resources->bundles.clear();
    a->MarkDestroyed();  // its bundle went away: the cache entry counts as absent
    EXPECT_EQ(sound->Get("beep"), nullptr);
    // The loaded bundles were dropped above, so with the file gone as well there is nowhere left
    // to load the clip from.
    std::filesystem::remove(std::filesystem::path(Util::DataPath(*engine)) / "sound.vxb");
    EXPECT_EQ(sound->LoadAudioClip("beep"), nullptr);
    sound->Play("beep");  // a silent source, no crash
    Run(0.1f);
    EXPECT_EQ(Rms(Captured(), 0, 0.1), 0.0);
}

TEST_F(SoundTest, ScriptSurfaceTellsThePlayFormsApart) {
    using engine::Value;
    // Calls by name with boxed values, so the form of Play has to be chosen from the arguments: a
    // bool in second place means looping, a number means ducking to that volume.
    auto Call = [&](const char* method, std::vector<Value> args) {
        engine::Registry::Instance().Invoke(sound.get(), method, args);
    };
    Call("Play", {Value("hum"), Value(true)});
    ASSERT_EQ(sound->m_Sources.size(), 1u);
    EXPECT_TRUE(sound->m_Sources[0]->loop);
    Call("Play", {Value("beep"), Value(0.3), Value(0.5), Value(2)});
    EXPECT_FALSE(sound->m_Sources[1]->loop);
    EXPECT_FLOAT_EQ(sound->m_BackAudio->volume(), 0.3f);
    Call("SetBGMVol", {Value(std::nan(""))});
    EXPECT_EQ(sound->BGM_Vol, 1.f);
    Call("Stop", {Value("hum")});
    EXPECT_FALSE(sound->m_Sources[0]->isPlaying());
}

TEST_F(SoundTest, VolumesSavedWhenTheManagerGoes) {
    // Written straight to the field, past SetEffectVol, so the stored value can only come from the
    // manager's destruction.
    sound->Effect_Vol = 0.25f;
    engine->DestroyImmediate(sound.get());
    EXPECT_EQ(engine->prefs().GetFloat(AppConst::AppPrefix + "SoundEffect", -1), 0.25f);
}

}  // namespace
}  // namespace soundtest
