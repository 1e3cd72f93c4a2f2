#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace lumora::engine {

class Console;

// Where the mixer's output goes. The mixer pushes interleaved float frames once per engine
// frame; an output never pulls, so the engine clock (real or manual) alone decides how much
// audio exists.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // "device", "wav" or "null".
    virtual const char* kind() const = 0;
    // A short human description for the start-up line ("pulseaudio", the WAV path).
    virtual std::string describe() const = 0;
    virtual void Write(const float* interleaved, int frames) = 0;
    int64_t framesWritten() const { return m_framesWritten; }

protected:
    int64_t m_framesWritten = 0;
};

// Opens the output a setting names, falling back along device -> null (a WAV capture that
// cannot be written falls back to null too). `spec` is "device", "wav:FILE" or "none".
// Logs exactly one line on `console` saying which output was chosen and, if it is a
// fallback, why.
std::unique_ptr<AudioOutput> OpenAudioOutput(const std::string& spec, int rate, int channels,
                                             Console& console);

}  // namespace lumora::engine
