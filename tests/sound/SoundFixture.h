/*
 * Runs the sound manager on a hand-stepped clock and measures what it really mixed. SetUp starts a
 * shell whose audio goes to a WAV file, writes a scrambled bundle of test clips, and adds the
 * resource manager before the sound manager. A test then starts sounds, calls Run to advance time,
 * and reads the mix back through Captured and Rms. Console messages are gathered along the way so
 * that Logged can search them.
 */
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Scrambler.h"
#include "core/AppConst.h"
#include "core/Controller.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "core/Util.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/scene/GameObject.h"
#include "engine_services/TempDir.h"
#include "resources/ResourceManager.h"
#include "sound/SoundManager.h"
#include "support/ShellFixture.h"
#include "tools/FileUtil.h"

namespace soundtest {

namespace fs = std::filesystem;
using namespace lumora;

// Used both to make the clips and to turn seconds into sample positions in the capture, so the mix
// must be at this rate too. One frame of kDt is then 480 samples.
constexpr int kRate = 48000;
constexpr float kDt = 0.01f;

// A manual-clock engine capturing its mix to a WAV file, a "sound" bundle of constant-level
// clips in the data folder, and the resource and sound managers on the manager host.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = tmp.path();
        wav = (root / "mix.wav").string();
        profile.dataPath = (root / "install").string();
        profile.streamingAssetsPath = (root / "install/StreamingAssets").string();
        profile.persistentDataPath = (root / "persistent").string();
        profile.temporaryCachePath = (root / "cache").string();
        profile.audioOutput = "wav:" + wav;
        fs::create_directories(profile.persistentDataPath);
        shell = std::make_unique<lumora::testing::FreshShell>(profile);
        engine = shell->EngineHandle();
        engine::Debug::console().SetPrintEnabled(false);
        // The callback holds a pointer to this fixture, so TearDown must unsubscribe before the
        // fixture goes.
        logSub = engine::Debug::console().Subscribe([this](const std::string& c, const std::string&,
                                                           engine::LogType) { logs.push_back(c); });
        // Comes after the shell because the target folder is asked of the engine, and before the
        // managers so that the bundle is on disk when they start.
        WriteSoundBundle();
        host = engine::GameObject::Create("GameManager", *engine);
        resources = host->AddComponent<ResourceManager>();
        shell->managers().Add(ManagerName::Resource, resources);
        sound = host->AddComponent<SoundManager>();
        shell->managers().Add(ManagerName::Sound, sound);
        engine->Step(0);  // the manager's start: its own source and the stored volumes
    }

    void TearDown() override {
        // The component handles go while the engine still exists. The engine handle owns nothing,
        // so it is dropped before the shell, which destroys the engine itself.
        host.reset();
        resources.reset();
        sound.reset();
        engine::Debug::console().Unsubscribe(logSub);
        engine::Debug::console().SetPrintEnabled(true);
        engine.reset();
        shell.reset();
    }

    static std::vector<uint8_t> Wav(float seconds, float level) {
        // Rounded rather than cut, so that a float product just under a whole number doesn't lose
        // a sample: 0.2 s gives 9600 samples.
        std::vector<float> v(static_cast<size_t>(std::lround(seconds * kRate)), level);
        return engine::AudioClip::EncodeWav(v, 1, kRate);
    }

    // Constant levels make the measured RMS the gain times the level. 16-bit WAV holds them to
    // about 3e-5.
    void WriteSoundBundle() {
        engine::AssetBundleWriter w("sound");
        auto add = [&](const std::string& name, float seconds, float level) {
            auto bytes = Wav(seconds, level);
            w.AddFile(name, "AudioClip", "audio/" + name + ".wav",
                      std::vector<uint8_t>(bytes.begin(), bytes.end()));
        };
        add("bgm", 1.f, 0.5f);     // music, looped
        add("layer", 1.f, 0.25f);  // a music layer
        add("quiet3", 3.f, 0.f);   // a silent 3-second effect: only the music is heard
        add("quiet2", 2.f, 0.f);
        add("beep", 0.2f, 0.1f);  // a short effect
        add("hum", 1.f, 0.25f);   // a longer effect
        std::string error;
        auto bytes = w.Build(error);
        ASSERT_FALSE(bytes.empty()) << error;
        fs::create_directories(Util::DataPath(*engine));
        tools::WriteFile(fs::path(Util::DataPath(*engine)) / "sound.vxb",
                         Scrambler::byteEncoding(bytes));
    }

    void Run(float seconds) {
        // The division is rounded to the nearest frame, since 0.3f / 0.01f need not come out as
        // exactly 30. Run(0.5) steps 50 frames.
        int frames = static_cast<int>(std::lround(seconds / kDt));
        engine->RunFrames(frames, kDt);
    }

    // The capture so far: left channel only.
    std::vector<float> Captured() const {
        // libsndfile wants the format field to be zero when a file is opened for reading.
        SF_INFO info{};
        SNDFILE* f = sf_open(wav.c_str(), SFM_READ, &info);
        std::vector<float> left;
        // A file that can't be opened gives an empty capture, for which Rms returns 0.
        if (!f) return left;
        // The samples are interleaved and sf_readf_float counts frames, so the buffer needs one
        // float per channel for each frame.
        std::vector<float> st(static_cast<size_t>(info.frames) * info.channels);
        sf_readf_float(f, st.data(), info.frames);
        sf_close(f);
        for (size_t i = 0; i < st.size(); i += info.channels) left.push_back(st[i]);
        return left;
    }

    static double Rms(const std::vector<float>& s, double from, double to) {
        // The window is half open: 0.5 to 1.0 s covers samples 24000 to 47999. It is cut at the
        // end of the capture and the mean is taken over the samples found, so a window wholly past
        // the end gives 0.
        size_t a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
        double sum = 0;
        size_t n = 0;
        for (size_t i = a; i < b && i < s.size(); ++i, ++n) sum += double(s[i]) * s[i];
        return n ? std::sqrt(sum / n) : 0;
    }

    bool Logged(const std::string& part) const {
        for (auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // Declared first and so destroyed last: the folder outlives the members that have files in it.
    TempDir tmp;
    fs::path root;
    std::string wav;
    engine::PlatformProfile profile;
    std::unique_ptr<lumora::testing::FreshShell> shell;
    std::shared_ptr<engine::Engine> engine;
    engine::Console::SubscriptionId logSub = 0;
    std::vector<std::string> logs;
    std::shared_ptr<engine::GameObject> host;
    std::shared_ptr<ResourceManager> resources;
    std::shared_ptr<SoundManager> sound;
};

}  // namespace soundtest
