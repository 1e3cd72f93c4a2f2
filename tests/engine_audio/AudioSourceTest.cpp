/*
 * Checks the mixer sample by sample: the tests play generated clips on an engine with a manual
 * clock, step it by a known time and read the captured WAV file. At 48000 Hz a step of 0.25 s adds
 * 12000 frames, so lengths, gaps and levels can be worked out in advance. The capture is
 * interleaved stereo, so frame n has its left sample at index 2n. Constant clips make gain
 * readable from a single sample and silence countable as zeros.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine_audio/AudioCapture.h"

namespace lumora::engine {
namespace {

using test::CapturedEngine;
using test::ConstantClip;

// playOnAwake is switched off so that a source sounds only when a test plays it. The scene keeps
// the object, so a caller may drop the returned pointer and the sound still plays.
std::shared_ptr<AudioSource> MakeSource(Engine& e, std::shared_ptr<AudioClip> clip) {
    auto go = GameObject::Create("src", e);
    auto s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->setClip(std::move(clip));
    return s;
}

TEST(AudioMixer, ManualClockMixesExactlyTheSteppedTime) {
    CapturedEngine c("clock");
    // The first audio() call opens the output, so it comes before the frames that are to be
    // counted.
    c.engine->audio();
    c.engine->RunFrames(60);  // 60 frames of 1/60 s: one second
    EXPECT_EQ(c.engine->audio().framesMixed(), 48000);
    c.engine->Step(0.25f);
    int rate = 0;
    auto pcm = c.Read(rate);
    EXPECT_EQ(rate, 48000);
    EXPECT_EQ(pcm.size(), 2u * 60000u);
    EXPECT_STREQ(c.engine->audio().output().kind(), "wav");
}

TEST(AudioMixer, OneShotClipIsHeardForItsLengthAtItsGain) {
    CapturedEngine c("gain");
    auto s = MakeSource(*c.engine, ConstantClip("dc", 0.5f, 0.8f));
    s->setVolume(0.5f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    c.engine->Step(1.f);
    EXPECT_FALSE(s->isPlaying());
    auto pcm = c.Read();
    ASSERT_EQ(pcm.size(), 2u * 48000u);
    EXPECT_EQ(test::NonZeroFrames(pcm), 24000u);  // exactly the clip's 0.5 s
    EXPECT_FLOAT_EQ(pcm[0], 0.4f);
    EXPECT_FLOAT_EQ(pcm[1], 0.4f);  // mono reaches both sides
    EXPECT_FLOAT_EQ(pcm[2 * 23999], 0.4f);
    EXPECT_EQ(pcm[2 * 24000], 0.f);
}

TEST(AudioMixer, PitchResamplesAndClipRateIsHonoured) {
    struct Case {
        float pitch;
        int clipRate;
        size_t heardFrames;  // a 0.5 s clip at the output's 48 kHz
    };
    // The clip is 0.5 s long: at pitch 2 it takes 0.25 s or 12000 frames, at pitch 0.5 a whole
    // second or 48000. The 24000 Hz clip has only 12000 frames of its own but must still last 0.5
    // s, or 24000 output frames.
    for (Case k : {Case{2.f, 48000, 12000}, Case{0.5f, 48000, 48000}, Case{1.f, 24000, 24000}}) {
        CapturedEngine c("pitch");
        auto s = MakeSource(*c.engine, ConstantClip("dc", 0.5f, 0.5f, k.clipRate));
        s->setPitch(k.pitch);
        s->Play();
        c.engine->Step(1.5f);
        auto pcm = c.Read();
        // Linear interpolation fades the last frame towards silence: allow one frame.
        EXPECT_NEAR(static_cast<double>(test::NonZeroFrames(pcm)), k.heardFrames, 1.0)
            << "pitch " << k.pitch << " rate " << k.clipRate;
    }
}

TEST(AudioMixer, PitchShiftsTheFrequency) {
    CapturedEngine c("freq");
    auto s = MakeSource(*c.engine, test::SineClip("sine", 1.f, 440.f, 0.5f));
    s->setPitch(1.5f);
    s->loop = true;
    s->Play();
    c.engine->Step(0.5f);
    auto pcm = c.Read();
    int crossings = 0;
    for (size_t i = 2; i < pcm.size(); i += 2) crossings += (pcm[i - 2] < 0) != (pcm[i] < 0);
    // 660 Hz for half a second: 330 periods, two crossings each.
    EXPECT_NEAR(crossings, 660, 2);
}

TEST(AudioMixer, LoopWrapsAndKeepsPlaying) {
    CapturedEngine c("loop");
    auto s = MakeSource(*c.engine, ConstantClip("dc", 0.1f, 0.5f));
    s->loop = true;
    s->Play();
    c.engine->Step(0.25f);
    EXPECT_TRUE(s->isPlaying());
    // 12000 frames played over a 4800-frame clip are two full rounds and 2400 frames, which is
    // 0.05 s.
    EXPECT_EQ(s->timeSamples(), 12000 % 4800);
    EXPECT_NEAR(s->time(), 0.05f, 1e-4);
    EXPECT_EQ(test::NonZeroFrames(c.Read()), 12000u);
}

TEST(AudioMixer, PauseHoldsThePlayheadAndUnPauseGoesOn) {
    CapturedEngine c("pause");
    auto s = MakeSource(*c.engine, ConstantClip("dc", 1.f, 0.5f));
    s->Play();
    c.engine->Step(0.25f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    c.engine->Step(0.5f);
    EXPECT_EQ(s->timeSamples(), 12000);
    s->UnPause();
    c.engine->Step(0.25f);
    EXPECT_EQ(s->timeSamples(), 24000);
    auto pcm = c.Read();
    // Sound fills frames 0 to 11999 and 36000 to 47999, with the 24000 frames of the pause silent
    // between them.
    EXPECT_EQ(test::NonZeroFrames(pcm), 24000u);
    EXPECT_EQ(pcm[2 * 20000], 0.f);  // inside the pause
}

TEST(AudioMixer, ListenerVolumePauseAndMute) {
    CapturedEngine c("listener");
    auto s = MakeSource(*c.engine, ConstantClip("dc", 2.f, 0.5f));
    s->Play();
    c.engine->audio().setListenerVolume(0.5f);
    c.engine->Step(0.5f);
    c.engine->audio().setPaused(true);
    c.engine->Step(0.5f);
    // Unlike Pause on a source, pausing the listener leaves isPlaying true while the playhead
    // stands still.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->timeSamples(), 24000);
    c.engine->audio().setPaused(false);
    s->mute = true;
    c.engine->Step(0.5f);
    EXPECT_EQ(s->timeSamples(), 48000);  // muted sources keep their place
    auto pcm = c.Read();
    EXPECT_FLOAT_EQ(pcm[0], 0.25f);
    EXPECT_EQ(test::NonZeroFrames(pcm), 24000u);
}

TEST(AudioMixer, LoudSumsAreClampedNotWrapped) {
    CapturedEngine c("clip");
    auto clip = ConstantClip("dc", 0.1f, 0.9f);
    for (int i = 0; i < 3; ++i) MakeSource(*c.engine, clip)->Play();
    c.engine->Step(0.05f);
    auto pcm = c.Read();
    // Three clips at 0.9 add up to 2.7, which is held at the limit of 1.
    EXPECT_FLOAT_EQ(pcm[0], 1.f);
    // This set starts at frame 2400, while the first set plays on to frame 4800. The limit applies
    // to the finished sum, 2.7 - 2.7 = 0; limiting after each addition would end at -1.
    auto neg = ConstantClip("neg", 0.1f, -0.9f);
    for (int i = 0; i < 3; ++i) MakeSource(*c.engine, neg)->Play();
    c.engine->Step(0.2f);
    pcm = c.Read();
    // Both sets overlap for 0.05 s (sum 0.9), then the negative set alone (-2.7 -> -1) until 0.15
    // s.
    EXPECT_NEAR(pcm[2 * 2400], 0.f, 1e-6);
    EXPECT_FLOAT_EQ(pcm[2 * 6000], -1.f);
}

TEST(AudioMixer, PlayDelayedAndPlayOneShot) {
    CapturedEngine c("delay");
    auto s = MakeSource(*c.engine, ConstantClip("dc", 0.1f, 0.25f));
    s->PlayDelayed(0.5f);
    // The one-shot starts at once and plays beside the delayed clip, without taking its place.
    s->PlayOneShot(ConstantClip("shot", 0.2f, 0.5f), 0.5f);
    EXPECT_EQ(s->oneShotCount(), 1u);
    c.engine->Step(1.f);
    EXPECT_EQ(s->oneShotCount(), 0u);
    auto pcm = c.Read();
    EXPECT_FLOAT_EQ(pcm[0], 0.25f);          // the one-shot at half its level
    EXPECT_EQ(pcm[2 * 12000], 0.f);          // between the shot and the delayed clip
    EXPECT_FLOAT_EQ(pcm[2 * 24000], 0.25f);  // the clip starts at 0.5 s
    EXPECT_EQ(pcm[2 * 28800], 0.f);          // and lasts 0.1 s
    EXPECT_EQ(test::NonZeroFrames(pcm), 9600u + 4800u);
}

TEST(AudioMixer, PlayClipAtPointDestroysItsObjectWhenTheClipEnds) {
    CapturedEngine c("atpoint");
    auto src = AudioSource::PlayClipAtPoint(*c.engine, ConstantClip("dc", 0.3f, 0.5f),
                                            Vector3{1, 2, 3}, 0.5f);
    ASSERT_TRUE(src);
    // A weak pointer, so that the test does not itself keep the object alive.
    std::weak_ptr<GameObject> go = src->gameObject()->shared();
    c.engine->RunFrames(6, 0.05f);  // 0.3 s: the last frame ends the clip
    EXPECT_TRUE(go.expired() || go.lock()->destroyed());
    EXPECT_EQ(test::NonZeroFrames(c.Read()), 14400u);
}

TEST(AudioMixer, ClipUnloadedUnderASourceStopsIt) {
    CapturedEngine c("unload");
    auto clip = ConstantClip("dc", 1.f, 0.5f);
    auto s = MakeSource(*c.engine, clip);
    s->Play();
    c.engine->Step(0.1f);
    // The clip is marked as destroyed while the test still holds it, so the mixer has to check the
    // mark and not just the pointer.
    clip->MarkDestroyed();
    c.engine->Step(0.1f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(test::NonZeroFrames(c.Read()), 4800u);
}

TEST(AudioMixer, DisabledSourceDoesNotPlayAndBadValuesAreIgnored) {
    CapturedEngine c("disabled");
    auto s = MakeSource(*c.engine, ConstantClip("dc", 1.f, 0.5f));
    s->setVolume(std::nanf(""));
    s->setPitch(-2.f);
    // NaN leaves the volume as it was, a negative pitch becomes 0, and a volume of 7 is held at 1.
    EXPECT_EQ(s->volume(), 1.f);
    EXPECT_EQ(s->pitch(), 0.f);
    s->setVolume(7.f);
    EXPECT_EQ(s->volume(), 1.f);
    s->setEnabled(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace lumora::engine
