// One second of 48 kHz stereo from 64 playing sources through the engine's mixer, against a
// plain loop summing the same decoded buffers with the same gains and clamping the result.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "support/Bench.h"

using namespace lumora::engine;

namespace {

constexpr int kSources = 64;
constexpr int kRate = 48000;
constexpr int kFrames = kRate;  // one second of output

std::shared_ptr<AudioClip> Tone(int i) {
    auto clip = AudioClip::Create("tone" + std::to_string(i), kRate, 2, kRate);
    std::vector<float> d(static_cast<size_t>(kRate) * 2);
    const double hz = 110.0 + 7.0 * i;
    for (int f = 0; f < kRate; ++f) {
        const float v = static_cast<float>(0.5 * std::sin(2 * 3.14159265358979 * hz * f / kRate));
        d[2 * f] = v;
        d[2 * f + 1] = -v;
    }
    clip->SetData(d.data(), d.size(), 0);
    return clip;
}

}  // namespace

int main() {
    PlatformProfile profile;
    profile.audioOutput = "none";
    profile.audioSampleRate = kRate;
    Engine engine(profile);
    engine.console().SetPrintEnabled(false);

    std::vector<std::shared_ptr<AudioClip>> clips;
    std::vector<std::shared_ptr<GameObject>> objects;
    std::vector<float> gains;
    for (int i = 0; i < kSources; ++i) {
        clips.push_back(Tone(i));
        objects.push_back(GameObject::Create("voice", engine));
        auto s = objects.back()->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = true;
        s->setVolume(0.25f + 0.01f * static_cast<float>(i % 8));
        s->setClip(clips.back());
        s->Play();
        gains.push_back(s->volume());
    }
    AudioSystem& audio = engine.audio();
    audio.MixFrames(kFrames);  // warm: buffers sized, every voice started

    // The anchor: what a hand-written mixer of whole decoded buffers does.
    std::vector<float> out(static_cast<size_t>(kFrames) * 2);
    auto plain = [&] {
        std::fill(out.begin(), out.end(), 0.f);
        for (int s = 0; s < kSources; ++s) {
            const float* src = clips[static_cast<size_t>(s)]->data().data();
            const float g = gains[static_cast<size_t>(s)];
            for (size_t k = 0; k < out.size(); ++k) out[k] += src[k] * g;
        }
        for (float& v : out) v = std::clamp(v, -1.f, 1.f);
        bench::Keep(out[12345]);
    };
    auto mixer = [&] { audio.MixFrames(kFrames); };

    auto [tMixer, tPlain] = bench::Pair(9, mixer, plain);
    std::printf("mixer: %.2f ms per second of audio from %d sources; plain loop %.2f ms\n",
                tMixer * 1e3, kSources, tPlain * 1e3);
    std::printf("info mixer real-time factor: %.0f seconds of audio mixed per second of CPU\n",
                1.0 / tMixer);
    bench::Goal("mixer_64_sources_vs_plain_loop", tMixer / tPlain, "x", bench::Rel::AtMost, 1.5);

    // Off the goal: the same sources a little sharp, so every voice resamples.
    for (auto& go : objects) go->GetComponent<AudioSource>()->setPitch(1.06f);
    const double tResampled = bench::Best(5, mixer);
    std::printf("info resampling mixer: %.2f ms per second of audio (%.1fx the plain loop)\n",
                tResampled * 1e3, tResampled / tPlain);
    return 0;
}
