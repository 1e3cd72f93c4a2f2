#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/FramePhase.h"

namespace lumora::engine {

class AudioSource;
class Engine;

// The engine's audio: every AudioSource, the listener's volume and pause, and the float mixer
// that turns them into output once per frame. The amount mixed follows the engine clock
// exactly (the unscaled time stepped so far, in output frames), so the manual clock mixes N
// seconds as N * rate frames.
class AudioSystem {
public:
    static constexpr int kChannels = 2;

    // Opens the output the engine's profile names (audioOutput, audioSampleRate).
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    int sampleRate() const { return m_rate; }
    AudioOutput& output() { return *m_output; }
    // Output frames mixed since the start.
    int64_t framesMixed() const { return m_framesMixed; }

    // AudioListener.volume (0..1) and AudioListener.pause.
    float listenerVolume() const { return m_listenerVolume; }
    void setListenerVolume(float v);
    bool paused() const { return m_paused; }
    void setPaused(bool p) { m_paused = p; }

    void Register(AudioSource* s);
    void Unregister(AudioSource* s);
    size_t sourceCount() const { return m_sources.size(); }

    // Mixes `frames` output frames now and hands them to the output (the frame hook's work;
    // tools that render audio offline call it directly).
    void MixFrames(int frames);

private:
    void OnFrame();

    Engine& m_engine;
    std::unique_ptr<AudioOutput> m_output;
    int m_rate;
    std::vector<AudioSource*> m_sources;
    std::vector<float> m_buffer;
    std::vector<AudioSource*> m_done;
    double m_clock = 0;
    int64_t m_framesMixed = 0;
    float m_listenerVolume = 1.f;
    bool m_paused = false;
    FrameHookId m_hook = 0;
};

}  // namespace lumora::engine
