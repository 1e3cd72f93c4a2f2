#pragma once

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/core/Engine.h"

namespace lumora::test {

// An engine on the manual clock whose mixer writes into a WAV file of the test's own.
struct CapturedEngine {
    std::string path;
    std::unique_ptr<engine::Engine> engine;

    explicit CapturedEngine(const std::string& name, int rate = 48000) {
        path = (std::filesystem::temp_directory_path() /
                ("lumora_audio_" + name + "_" + std::to_string(::getpid()) + ".wav"))
                   .string();
        engine::PlatformProfile p;
        p.audioOutput = "wav:" + path;
        p.audioSampleRate = rate;
        engine = std::make_unique<engine::Engine>(p);
    }
    ~CapturedEngine() {
        engine.reset();
        std::filesystem::remove(path);
    }

    // The capture so far, interleaved stereo; frames in `frames`.
    std::vector<float> Read(int& rate) const {
        SF_INFO info{};
        SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
        std::vector<float> out;
        rate = 0;
        if (!f) return out;
        rate = info.samplerate;
        out.resize(static_cast<size_t>(info.frames) * info.channels);
        sf_readf_float(f, out.data(), info.frames);
        sf_close(f);
        return out;
    }
    std::vector<float> Read() const {
        int r;
        return Read(r);
    }
};

// A clip of constant value `level` (DC), handy for measuring gain exactly.
inline std::shared_ptr<engine::AudioClip> ConstantClip(const std::string& name, float seconds,
                                                       float level, int rate = 48000,
                                                       int channels = 1) {
    int frames = static_cast<int>(std::lround(seconds * rate));
    auto c = engine::AudioClip::Create(name, frames, channels, rate);
    std::vector<float> v(static_cast<size_t>(frames) * channels, level);
    c->SetData(v.data(), v.size(), 0);
    return c;
}

inline std::shared_ptr<engine::AudioClip> SineClip(const std::string& name, float seconds, float hz,
                                                   float amp, int rate = 48000) {
    int frames = static_cast<int>(std::lround(seconds * rate));
    auto c = engine::AudioClip::Create(name, frames, 1, rate);
    std::vector<float> v(frames);
    for (int i = 0; i < frames; ++i)
        v[i] = amp * static_cast<float>(std::sin(2 * M_PI * hz * i / rate));
    c->SetData(v.data(), v.size(), 0);
    return c;
}

// RMS of the left channel over frames [from, to).
inline double Rms(const std::vector<float>& st, size_t from, size_t to) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < to && 2 * i < st.size(); ++i, ++n) sum += st[2 * i] * st[2 * i];
    return n ? std::sqrt(sum / n) : 0;
}

// Frames with a non-zero left sample.
inline size_t NonZeroFrames(const std::vector<float>& st) {
    size_t n = 0;
    for (size_t i = 0; i < st.size(); i += 2) n += st[i] != 0.f;
    return n;
}

}  // namespace lumora::test
