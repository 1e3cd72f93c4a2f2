#pragma once

#include <string>

#include "engine/audio/AudioOutput.h"

typedef struct sf_private_tag SNDFILE;

namespace lumora::engine {

// Captures exactly what was mixed into a 32-bit float WAV file. The header is kept current
// after every write, so the file is complete whenever it is read, even mid-run.
class WavAudioOutput : public AudioOutput {
public:
    ~WavAudioOutput() override;
    // Null with `error` set when the file cannot be created.
    static std::unique_ptr<WavAudioOutput> Open(const std::string& path, int rate, int channels,
                                                std::string& error);
    const char* kind() const override { return "wav"; }
    std::string describe() const override { return m_path; }
    void Write(const float* interleaved, int frames) override;

private:
    WavAudioOutput() = default;
    SNDFILE* m_file = nullptr;
    std::string m_path;
    bool m_failed = false;
};

}  // namespace lumora::engine
