#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace lumora::engine {

class AudioClip;
class AudioSystem;

// Plays a clip through the engine's mixer. Volume and pitch act at the next mixed frame; the
// playhead advances with the engine clock (unscaled), so a paused game keeps its music only
// if AudioListener.pause is left alone.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);  // settings only: a copy is not playing
    ~AudioSource() override;
    const char* TypeName() const override { return "AudioSource"; }

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    // Setting a clip stops what played.
    void setClip(std::shared_ptr<AudioClip> c);
    float volume() const { return m_volume; }
    void setVolume(float v);  // clamped to 0..1; NaN is ignored
    float pitch() const { return m_pitch; }
    void setPitch(float p);  // clamped to 0..3; NaN is ignored
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    // Playhead of the main clip, in seconds and in clip frames.
    float time() const;
    void setTime(float seconds);
    int timeSamples() const;
    void setTimeSamples(int frames);
    // The main clip is playing and not paused (one-shots do not count).
    bool isPlaying() const;

    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    void Pause();
    void UnPause();
    // Plays the clip once over whatever plays, at volume * volumeScale, untouched by Stop of
    // the main clip's loop and by later clip changes.
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.f);
    // A temporary object at `position` plays the clip once and is destroyed when it ends.
    static std::shared_ptr<AudioSource> PlayClipAtPoint(Engine& engine,
                                                        const std::shared_ptr<AudioClip>& c,
                                                        Vector3 position, float volume = 1.f);

    // The mixer's side: adds `frames` stereo frames into `out`. `gain` is the listener's.
    void Mix(float* out, int frames, int outputRate, float gain);
    // One-shot voices still sounding (tests, the sound manager's idle check stays on isPlaying).
    size_t oneShotCount() const { return m_oneShots.size(); }
    bool destroyWhenDone() const { return m_destroyWhenDone; }
    bool finished() const { return !m_voice.active && m_oneShots.empty(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float scale;
        AudioVoice voice;
    };
    void Detach();
    bool CanPlay(const char* what) const;

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.f;
    float m_pitch = 1.f;
    AudioVoice m_voice;
    bool m_paused = false;
    bool m_destroyWhenDone = false;
    std::vector<OneShot> m_oneShots;
    AudioSystem* m_system = nullptr;
};

}  // namespace lumora::engine
