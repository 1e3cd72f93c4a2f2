/*
 * Runs tweens and an audio source from Lua against a local Engine, stepping its clock by fixed
 * amounts so that the expected values can be worked out by hand. Scripts create the objects and
 * store them in globals, C++ calls Step, and later chunks read those same globals. Each test hands
 * its engine to the Lua state before running a script.
 */
#include "LuaFixture.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

using namespace lumora::engine;

// The tween library and the audio source as scripts use them.
TEST_F(LuaTest, TweensFromScripts) {
    Engine engine;
    lua.setEngine(&engine);
    Run(R"(
        go = GameObject("Mover")
        values, done = {}, 0
        t = Tweens.Float(0, 10, 1, function(v) values[#values + 1] = v end)
            :SetEase("Linear"):SetDelay(0.5):OnComplete(function() done = done + 1 end)
        m = Tweens.Move(go.transform, Vector3(4, 0, 0), 1):SetEase(Ease.InQuad)
    )");
    engine.Step(1.f);
    // The 0.5 s delay uses up half of the 1 s step, so the 1 s linear tween from 0 to 10 is
    // halfway, at 5. The move has no delay and is already finished.
    EXPECT_DOUBLE_EQ(Run("return values[#values]").AsNumber(), 5.0);
    EXPECT_NEAR(Run("return go.transform.position.x").AsNumber(), 4.0, 1e-6);
    EXPECT_FALSE(Run("return m:IsActive()").AsBool());
    // Passing true finishes the tween instead of just dropping it: the setter receives the end
    // value 10 and OnComplete runs once.
    Run("t:Kill(true)");
    EXPECT_EQ(Run("return done").AsInteger(), 1);
    EXPECT_DOUBLE_EQ(Run("return values[#values]").AsNumber(), 10.0);

    Run(R"(
        s = Tweens.Sequence()
        s:Append(Tweens.MoveLocal(go.transform, Vector3(0, 2, 0), 1):SetEase("Linear"))
         :AppendInterval(1)
        Tweens.Scale(go.transform, Vector3(2, 2, 2), 1)
    )");
    EXPECT_EQ(Run("return Tweens.Kill(go.transform)").AsInteger(), 1);  // the scale; the
    engine.Step(0.5f);                                                  // sequence has no target
    // Half of the 1 s linear move from y 0 to 2 gives 1, so the sequence survived the Kill above,
    // while the scale stays at 1 because its tween was removed.
    EXPECT_NEAR(Run("return go.transform.localPosition.y").AsNumber(), 1.0, 1e-6);
    EXPECT_NEAR(Run("return go.transform.localScale.x").AsNumber(), 1.0, 1e-6);
    EXPECT_NE(ErrorOf("Tweens.Float(0, 1, 1, nil):SetEase('Wobbly')").find("no ease 'Wobbly'"),
              std::string::npos);
}

TEST_F(LuaTest, AudioSourceFromScripts) {
    Engine engine;
    lua.setEngine(&engine);
    // 4800 samples at 48000 per second last 0.1 s, the clip length checked below.
    auto clip = AudioClip::Create("tone", 4800, 1, 48000);
    Run(R"(
        go = GameObject("Speaker")
        src = go:AddComponent("AudioSource")
    )");
    auto src = std::dynamic_pointer_cast<AudioSource>(Run("return src").AsObject());
    ASSERT_TRUE(src);
    src->setClip(clip);
    Run(R"(
        src.playOnAwake = false
        src.volume = 0.5
        src.loop = true
        src:Play()
        AudioListener.volume = 0.25
    )");
    engine.Step(0.05f);
    EXPECT_TRUE(Run("return src.isPlaying").AsBool());
    // 0.05 s at 48000 samples per second is 2400 samples, the middle of the clip.
    EXPECT_EQ(Run("return src.timeSamples").AsInteger(), 2400);
    EXPECT_NEAR(Run("return src.clip.length").AsNumber(), 0.1, 1e-6);
    EXPECT_NEAR(Run("return AudioListener.volume").AsNumber(), 0.25, 1e-6);
    Run("Tweens.Volume(src, 0, 1):SetEase('Linear')");
    // This step is five times the clip length, and the source was set to loop. The volume tween
    // goes from 0.5 to 0 in 1 s, so half a second leaves 0.25.
    engine.Step(0.5f);
    EXPECT_NEAR(src->volume(), 0.25f, 1e-6);
}
