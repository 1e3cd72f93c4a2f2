/*
 * Checks which audio output an engine opens for a given setting: SDL's device, or the null output
 * with one logged line when the requested one is unknown, cannot be opened or is none. The tests
 * rely on the output being opened at the first audio() call, so the driver variable and the
 * profile are set before it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/scene/GameObject.h"
#include "engine_audio/AudioCapture.h"

namespace lumora::engine {
namespace {

// SDL reads its driver from the environment each time the audio subsystem starts.
struct DriverEnv {
    explicit DriverEnv(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~DriverEnv() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(AudioOutput, DeviceThroughSdlDummyDriverPlaysTheMix) {
    // Declared before the engine, so it is destroyed after it and the variable stays set for the
    // engine's whole life.
    DriverEnv env("dummy");
    PlatformProfile p;
    p.audioOutput = "device";
    Engine e(p);
    // The cast below is valid only for a device output, so a different kind must stop the test
    // here.
    ASSERT_STREQ(e.audio().output().kind(), "device");
    auto go = GameObject::Create("src", e);
    auto s = go->AddComponent<AudioSource>();
    s->setClip(test::ConstantClip("dc", 0.1f, 0.5f));
    s->Play();
    e.RunFrames(6);  // 0.1 s
    auto& dev = static_cast<SdlAudioOutput&>(e.audio().output());
    // Six frames of 1/60 s at 48000 Hz are 4800 audio frames, each holding a left and a right
    // float.
    EXPECT_EQ(dev.framesWritten(), 4800);
    EXPECT_EQ(dev.bytesQueued(), 4800u * 2 * sizeof(float));
    EXPECT_EQ(dev.describe(), "dummy");
}

TEST(AudioOutput, FallsBackToNullWithOneLine) {
    struct Case {
        const char* driver;
        std::string spec;
        const char* kind;
        LogType level;
    };
    const std::string unwritable = "wav:/proc/no/such/dir/out.wav";
    // Asking for none is a choice, so it logs at the plain level; the other three are failures and
    // log a warning.
    for (const Case& k : {Case{"no-such-driver", "device", "null", LogType::Warning},
                          Case{"dummy", unwritable, "null", LogType::Warning},
                          Case{"dummy", "speakers", "null", LogType::Warning},
                          Case{"dummy", "none", "null", LogType::Log}}) {
        DriverEnv env(k.driver);
        Engine e;  // opens no output yet: the line can be watched
        e.profile().audioOutput = k.spec;
        std::vector<std::pair<LogType, std::string>> lines;
        e.console().Subscribe([&](const std::string& text, const std::string&, LogType t) {
            if (text.rfind("audio:", 0) == 0) lines.emplace_back(t, text);
        });
        EXPECT_STREQ(e.audio().output().kind(), k.kind) << k.spec;
        ASSERT_EQ(lines.size(), 1u) << k.spec;
        EXPECT_EQ(lines[0].first, k.level) << lines[0].second;
        EXPECT_NE(lines[0].second.find("output null"), std::string::npos) << lines[0].second;
        // The null output still keeps sources on the clock.
        auto go = GameObject::Create("src", e);
        auto s = go->AddComponent<AudioSource>();
        s->setClip(test::ConstantClip("dc", 0.5f, 0.5f));
        s->Play();
        e.Step(0.25f);
        EXPECT_TRUE(s->isPlaying());
        // The two steps add up to the clip's 0.5 s, so the source ends here with no device behind
        // it.
        e.Step(0.25f);
        EXPECT_FALSE(s->isPlaying());
    }
}

}  // namespace
}  // namespace lumora::engine
