#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"

namespace lumora {

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// Music, music layers and effects for the scripts: two stored user volumes, one main track,
// looped layers, one-shot and tracked effects, and ducking with a fade back.
class SoundManager : public Manager {
public:
    const char* TypeName() const override { return "SoundManager"; }

    std::shared_ptr<engine::AudioSource> m_BackAudio;
    std::vector<std::shared_ptr<engine::AudioSource>> m_BGSources;
    std::vector<std::shared_ptr<engine::AudioSource>> m_Sources;
    float BGM_Vol = 1;
    float Effect_Vol = 1;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> sounds;

    float GetBGMSoundVol();
    float GetSoundEffectVol();
    void SaveVol();
    std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& name);
    void Add(const std::string& name, const std::shared_ptr<engine::AudioClip>& clip);
    std::shared_ptr<engine::AudioClip> Get(const std::string& name) const;

    void PlayBacksound(const std::string& name, bool canPlay);
    void AddPlayBgm(const std::string& name);
    void StopPlayBgm(const std::string& name);
    void PlayEffect(const std::string& name);
    // The once-only form: with Change 2 the music ducks to `value` until the clip has ended,
    // then fades back over `time`.
    void Play(const std::string& name, float value = 0.1f, float time = 1.0f, int Change = 1);
    // The looping form: with Change 2 the music stays ducked until Stop or RecoverOthingMusic.
    void Play(const std::string& name, bool isLoop, float value = 0.1f, int Change = 1);
    void Stop(const std::string& name, float time = 1.0f, int Change = 1);
    void SetBGMVol(float v);
    void SetEffectVol(float v);
    void SetOthingMusic(float v = 0.1f);
    void RecoverOthingMusic(float time = 1.0f);

    std::shared_ptr<engine::AudioSource> GetSoundSource();
    std::shared_ptr<engine::AudioSource> GetBGSoundSource();
    // The pending restore task, if any (tests).
    bool restorePending() const { return m_restore.running(); }

    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::AudioSource> PickSource(
        std::vector<std::shared_ptr<engine::AudioSource>>& list);
    void StopBackAudio();
    void StartTracked(const std::string& name, bool loop);
    void Duck(float value);
    void FadeMusicBack(float time);
    void CancelRestore();
    void KillFade(engine::AudioSource& s);
    void FadeTo(engine::AudioSource& s, float to, float time);
    engine::Routine RestoreTask(std::shared_ptr<engine::AudioClip> clip, float time);

    engine::Coroutine m_restore;
};

}  // namespace lumora
