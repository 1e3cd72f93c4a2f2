/*
 * Turns the engine's unscaled time into output frames. The end-of-frame hook works out how many
 * are due, and MixFrames lets the registered sources add into one shared buffer, clamps it and
 * hands it to the output. While paused it still writes silence, so the frame count keeps up with
 * the clock.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace lumora::engine {

namespace {
constexpr int kChunkFrames = 4096;
}

AudioSystem::AudioSystem(Engine& engine) : m_engine(engine) {
    m_rate = engine.profile().audioSampleRate > 0 ? engine.profile().audioSampleRate : 48000;
    m_output = OpenAudioOutput(engine.profile().audioOutput, m_rate, kChannels, engine.console());
    m_buffer.resize(static_cast<size_t>(kChunkFrames) * kChannels);
    m_done.reserve(16);
    // After everything else in the frame (tweens, scripts, late updates) has set volumes.
    m_hook = engine.AddFrameHook(FramePhase::EndOfFrame, [this] { OnFrame(); });
}

AudioSystem::~AudioSystem() {
    m_engine.RemoveFrameHook(m_hook);
    // A source may outlive the system; clearing its pointer keeps its Detach from calling into a
    // dead one.
    for (AudioSource* s : m_sources) s->m_system = nullptr;
}

void AudioSystem::setListenerVolume(float v) {
    if (std::isnan(v)) return;
    m_listenerVolume = std::clamp(v, 0.f, 1.f);
}

void AudioSystem::Register(AudioSource* s) {
    if (std::find(m_sources.begin(), m_sources.end(), s) == m_sources.end()) m_sources.push_back(s);
}

void AudioSystem::Unregister(AudioSource* s) {
    auto it = std::find(m_sources.begin(), m_sources.end(), s);
    if (it == m_sources.end()) return;
    *it = m_sources.back();
    m_sources.pop_back();
}

void AudioSystem::OnFrame() {
    m_clock += m_engine.time().unscaledDeltaTime();
    // The small bias keeps a clock of exactly k/rate seconds from rounding down a frame.
    const int64_t target = static_cast<int64_t>(std::floor(m_clock * m_rate + 1e-6));
    // Measured against the running total, so rounding does not build up: at 48000 Hz a clock of
    // 0.025 s targets 1200, and with 800 mixed 400 are due. Frames mixed by a direct MixFrames
    // call count too.
    int64_t n = target - m_framesMixed;
    while (n > 0) {
        int chunk = static_cast<int>(std::min<int64_t>(n, kChunkFrames));
        MixFrames(chunk);
        n -= chunk;
    }
}

void AudioSystem::MixFrames(int frames) {
    if (frames <= 0) return;
    float* out = m_buffer.data();
    while (frames > 0) {
        const int chunk = std::min(frames, kChunkFrames);
        std::fill(out, out + static_cast<size_t>(chunk) * kChannels, 0.f);
        if (!m_paused) {
            for (AudioSource* s : m_sources) {
                s->Mix(out, chunk, m_rate, m_listenerVolume);
                if (s->m_destroyWhenDone && s->finished()) {
                    // Cleared so that a later chunk of the same call cannot queue the source
                    // twice.
                    s->m_destroyWhenDone = false;
                    m_done.push_back(s);
                }
            }
        }
        // Many loud sources may sum past full scale: clamp rather than let the output wrap.
        for (size_t i = 0, e = static_cast<size_t>(chunk) * kChannels; i < e; ++i)
            out[i] = std::clamp(out[i], -1.f, 1.f);
        m_output->Write(out, chunk);
        m_framesMixed += chunk;
        frames -= chunk;
    }
    // Destroyed only after mixing, since a source that unregisters would change m_sources in the
    // middle of the loop.
    for (AudioSource* s : m_done)
        if (auto* go = s->gameObject(); go && !go->destroyed()) m_engine.Destroy(go);
    m_done.clear();
}

}  // namespace lumora::engine
