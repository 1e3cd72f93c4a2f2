#pragma once

#include "engine/audio/AudioOutput.h"

namespace lumora::engine {

// Mixes and discards: sources still advance with the clock, so timing and isPlaying stay true
// without a sound card.
class NullAudioOutput : public AudioOutput {
public:
    const char* kind() const override { return "null"; }
    std::string describe() const override { return "discarded"; }
    void Write(const float*, int frames) override { m_framesWritten += frames; }
};

}  // namespace lumora::engine
