#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace lumora::engine {

// Decoded audio: interleaved float samples in -1..1. `samples` counts frames (per channel),
// as the engine does, so length = samples / frequency.
class AudioClip : public Object {
public:
    // Clips longer than this many values (frames x channels) are refused: 10 minutes of 48 kHz
    // stereo.
    static constexpr int64_t kMaxValues = 48000ll * 2 * 600;

    // WAV or OGG (anything libsndfile reads) from memory; null with the error logged otherwise.
    static std::shared_ptr<AudioClip> Decode(const uint8_t* data, size_t size,
                                             const std::string& name);
    static std::shared_ptr<AudioClip> Decode(const uint8_t* data, size_t size,
                                             const std::string& name, std::string& error);
    // A clip made in code (tests, generated tones).
    static std::shared_ptr<AudioClip> Create(const std::string& name, int samples, int channels,
                                             int frequency);

    static constexpr const char* kAssetType = "AudioClip";
    const char* TypeName() const override { return kAssetType; }
    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    int samples() const { return m_samples; }
    float length() const {
        return m_frequency > 0 ? static_cast<float>(m_samples) / m_frequency : 0.f;
    }

    const std::vector<float>& data() const { return m_data; }
    // Copies interleaved values starting at frame `offsetSamples` into `out`; false if out of
    // range.
    bool GetData(float* out, size_t count, int offsetSamples) const;
    bool SetData(const float* in, size_t count, int offsetSamples);

    // Encodes interleaved values as 16-bit PCM WAV or as Ogg Vorbis (tests, the WAV audio sink,
    // content tools); empty on failure.
    static std::vector<uint8_t> EncodeWav(const std::vector<float>& interleaved, int channels,
                                          int frequency);
    static std::vector<uint8_t> EncodeOgg(const std::vector<float>& interleaved, int channels,
                                          int frequency);

private:
    AudioClip(std::string name, int samples, int channels, int frequency);
    int m_channels;
    int m_frequency;
    int m_samples;
    std::vector<float> m_data;
};

}  // namespace lumora::engine
