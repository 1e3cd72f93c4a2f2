#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace lumora::engine {

// The sound card through SDL2's audio device, fed by queueing: the mixer runs on the main
// thread and SDL's thread only drains the queue.
class SdlAudioOutput : public AudioOutput {
public:
    ~SdlAudioOutput() override;
    // Null with `error` set when SDL has no usable driver or device (no sound card under CI).
    static std::unique_ptr<SdlAudioOutput> Open(int rate, int channels, std::string& error);
    const char* kind() const override { return "device"; }
    std::string describe() const override { return m_driver; }
    void Write(const float* interleaved, int frames) override;
    // Bytes SDL has been handed in total (queued or already played).
    uint64_t bytesQueued() const { return m_bytesQueued; }

private:
    SdlAudioOutput() = default;
    uint32_t m_device = 0;
    int m_channels = 2;
    uint32_t m_maxQueuedBytes = 0;
    uint64_t m_bytesQueued = 0;
    std::string m_driver;
};

}  // namespace lumora::engine
