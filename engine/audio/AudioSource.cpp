/*
 * Keeps the playback state of one source: a main voice for its clip plus a list of one-shot
 * voices. Script calls only change that state; sound is made when AudioSystem calls Mix, which
 * moves the voices on by the output frames due. Awake registers the source, and Detach has to run
 * before the source goes away because the system holds a raw pointer to it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/CoreLog.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      loop(o.loop),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      m_clip(o.m_clip),
      m_volume(o.m_volume),
      m_pitch(o.m_pitch) {}

// Covers a source that goes away without OnDestroy. A second Detach does nothing, since m_system
// is then null.
AudioSource::~AudioSource() {
    Detach();
}

void AudioSource::Detach() {
    if (m_system) m_system->Unregister(this);
    m_system = nullptr;
}

void AudioSource::Awake() {
    m_system = &engine().audio();
    m_system->Register(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    Detach();
}

// The same clip again returns early and leaves playback running. Another clip resets the voice, so
// Play is needed to hear it; one-shots hold their own clip and sound on.
void AudioSource::setClip(std::shared_ptr<AudioClip> c) {
    if (c == m_clip) return;
    m_voice = {};
    m_paused = false;
    m_clip = std::move(c);
}

void AudioSource::setVolume(float v) {
    // std::clamp passes NaN through, and a NaN volume would spoil the whole mix.
    if (std::isnan(v)) return;
    m_volume = std::clamp(v, 0.f, 1.f);
}

void AudioSource::setPitch(float p) {
    if (std::isnan(p)) return;
    m_pitch = std::clamp(p, 0.f, 3.f);
}

float AudioSource::time() const {
    if (!m_clip || m_clip->frequency() <= 0) return 0;
    return static_cast<float>(m_voice.position / m_clip->frequency());
}

void AudioSource::setTime(float seconds) {
    if (!m_clip || std::isnan(seconds)) return;
    // Rounds to the nearest clip frame: 0.5 s at 44100 Hz gives floor(22050.5) = 22050.
    setTimeSamples(static_cast<int>(std::floor(seconds * m_clip->frequency() + 0.5)));
}

int AudioSource::timeSamples() const {
    return static_cast<int>(m_voice.position);
}

void AudioSource::setTimeSamples(int frames) {
    if (!m_clip) return;
    // Stops at the last frame, so a seek cannot land past the end; the inner max keeps the upper
    // bound at 0 for an empty clip.
    m_voice.position = std::clamp(frames, 0, std::max(0, m_clip->samples() - 1));
}

bool AudioSource::isPlaying() const {
    return m_voice.active && !m_paused;
}

bool AudioSource::CanPlay(const char* what) const {
    if (!m_system || !isLive()) {
        CoreLog(CoreLogLevel::Warning,
                std::string("AudioSource.") + what + ": the source is disabled or not in a scene");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!CanPlay("Play") || !IsAlive(m_clip)) return;
    // Written as a negated test so that NaN becomes 0 along with negative values.
    if (!(seconds > 0)) seconds = 0;
    m_voice.position = 0;
    // The delay counts output frames, not clip frames: 0.25 s at 48000 Hz waits 12000, whatever
    // the clip's rate or pitch.
    m_voice.delayFrames = static_cast<int64_t>(std::llround(seconds * m_system->sampleRate()));
    m_voice.active = true;
    m_paused = false;
}

void AudioSource::Stop() {
    m_voice.active = false;
    m_voice.position = 0;
    m_voice.delayFrames = 0;
    m_paused = false;
    m_oneShots.clear();
}

void AudioSource::Pause() {
    if (m_voice.active) m_paused = true;
}

void AudioSource::UnPause() {
    m_paused = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!CanPlay("PlayOneShot") || !IsAlive(c) || std::isnan(volumeScale)) return;
    m_oneShots.push_back({c, std::max(0.f, volumeScale), AudioVoice{0, 0, true}});
}

std::shared_ptr<AudioSource> AudioSource::PlayClipAtPoint(Engine& engine,
                                                          const std::shared_ptr<AudioClip>& c,
                                                          Vector3 position, float volume) {
    if (!IsAlive(c)) return nullptr;
    auto go = GameObject::Create("One shot audio", engine);
    go->transform()->setPosition(position);
    auto src = go->AddComponent<AudioSource>();
    src->setClip(c);
    src->setVolume(volume);
    src->Play();
    // AudioSystem::MixFrames tests this flag after mixing the source and destroys the object once
    // finished() holds.
    src->m_destroyWhenDone = true;
    return src;
}

void AudioSource::Mix(float* out, int frames, int outputRate, float gain) {
    if (m_voice.active && !m_paused) {
        if (!IsAlive(m_clip) || m_clip->frequency() <= 0) {
            m_voice.active = false;  // its bundle was unloaded under it
        } else {
            // Clip frames per output frame: a 44100 Hz clip at pitch 1 into 48000 Hz steps by
            // 0.91875.
            const double step = static_cast<double>(m_pitch) * m_clip->frequency() / outputRate;
            const float g = m_volume * gain;
            bool on = mute || g == 0.f ? AdvanceVoice(m_voice, *m_clip, step, loop, frames)
                                       : MixVoice(m_voice, *m_clip, g, step, loop, out, frames);
            if (!on) {
                m_voice.active = false;
                m_voice.position = 0;
            }
        }
    }
    // One-shots ignore m_paused and `loop`, but follow the source's current volume, pitch and
    // mute.
    for (size_t i = 0; i < m_oneShots.size();) {
        OneShot& s = m_oneShots[i];
        bool on = false;
        if (IsAlive(s.clip) && s.clip->frequency() > 0) {
            const double step = static_cast<double>(m_pitch) * s.clip->frequency() / outputRate;
            const float g = m_volume * s.scale * gain;
            on = mute || g == 0.f ? AdvanceVoice(s.voice, *s.clip, step, false, frames)
                                  : MixVoice(s.voice, *s.clip, g, step, false, out, frames);
        }
        if (on) {
            ++i;
        } else {
            // The last entry fills the gap and `i` stays put, so the moved one-shot is mixed next.
            // Order may change freely because mixing only adds.
            m_oneShots[i] = std::move(m_oneShots.back());
            m_oneShots.pop_back();
        }
    }
}

}  // namespace lumora::engine
