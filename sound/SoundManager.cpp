/*
 * Plays music and tracked effects on AudioSources of its own game object, at two volumes kept in
 * the preferences. Clips come from a cache by name, filled from the sound bundles on demand, and
 * idle sources are reused before new ones are added. Ducking sets the music volume directly;
 * FadeMusicBack later tweens it to BGM_Vol, started by RestoreTask, Stop or RecoverOthingMusic.
 * Running tweens are killed before a duck or a fade, so that two do not drive one volume. Start
 * has to run first, to find the main source and load the volumes.
 */
#include "sound/SoundManager.h"

#include "core/AppConst.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "core/Util.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "resources/ResourceManager.h"

namespace lumora {

using engine::AudioClip;
using engine::AudioSource;
using engine::IsAlive;

namespace {

std::string BackSoundKey() {
    return AppConst::AppPrefix + "BackSound";
}
std::string SoundEffectKey() {
    return AppConst::AppPrefix + "SoundEffect";
}

// Absent clips (none, or destroyed with their bundle) are all the same clip.
bool SameClip(const std::shared_ptr<AudioClip>& a, const std::shared_ptr<AudioClip>& b) {
    // Lets a source whose clip was destroyed still match a name whose cached clip is gone, where
    // comparing pointers alone could fail.
    return (!IsAlive(a) && !IsAlive(b)) || a == b;
}

bool InUnitRange(float v) {
    return v >= 0.f && v <= 1.f;  // false for NaN as well
}

}  // namespace

void SoundManager::Start() {
    m_BackAudio = GetComponent<AudioSource>();
    if (!m_BackAudio) {
        m_BackAudio = gameObject()->AddComponent<AudioSource>();
        m_BackAudio->playOnAwake = false;
    }
    // Called for their side effect of filling BGM_Vol and Effect_Vol. SaveVol writes both fields,
    // so without these reads the initial 1 would replace the stored values.
    GetBGMSoundVol();
    GetSoundEffectVol();
}

void SoundManager::OnDestroy() {
    SaveVol();
}

float SoundManager::GetBGMSoundVol() {
    BGM_Vol = engine().prefs().GetFloat(BackSoundKey(), 1.f);
    return BGM_Vol;
}

float SoundManager::GetSoundEffectVol() {
    Effect_Vol = engine().prefs().GetFloat(SoundEffectKey(), 1.f);
    return Effect_Vol;
}

void SoundManager::SaveVol() {
    engine().prefs().SetFloat(SoundEffectKey(), Effect_Vol);
    engine().prefs().SetFloat(BackSoundKey(), BGM_Vol);
}

void SoundManager::Add(const std::string& name, const std::shared_ptr<AudioClip>& clip) {
    // Ignoring null means a failed load is not remembered: the next request searches the bundles
    // again.
    if (clip) sounds[name] = clip;
}

std::shared_ptr<AudioClip> SoundManager::Get(const std::string& name) const {
    auto it = sounds.find(name);
    // A destroyed clip counts as missing, so LoadAudioClip loads it anew and Add overwrites the
    // stale entry.
    if (it == sounds.end() || !IsAlive(it->second)) return nullptr;
    return it->second;
}

std::shared_ptr<AudioClip> SoundManager::LoadAudioClip(const std::string& name) {
    if (auto cached = Get(name)) return cached;
    auto rm = Facade::GetManager<ResourceManager>(enginePtr(), ManagerName::Resource);
    if (!rm) {
        engine::Debug::LogError("SoundManager: no resource manager to load " + name);
        return nullptr;
    }
    auto clip = rm->LoadAsset<AudioClip>(AppConst::SoundBundleName, name);
    // The common bundle is only a fallback; a clip of the same name in the sound bundle wins.
    if (!clip) clip = rm->LoadAsset<AudioClip>(AppConst::CommonSoundBundleName, name);
    if (!clip) engine::Debug::LogWarning("SoundManager: no clip " + name + " in the sound bundles");
    Add(name, clip);
    return clip;
}

// Returns the first live source that is not playing, or adds one, so the list grows only when
// every live source is busy. Nothing reserves the result: the caller must start it before picking
// again, or it may get the same source twice. A reused source keeps its old clip, loop and volume,
// so callers set all three.
std::shared_ptr<AudioSource> SoundManager::PickSource(
    std::vector<std::shared_ptr<AudioSource>>& list) {
    for (auto& s : list)
        if (IsAlive(s) && !s->isPlaying()) return s;
    auto s = gameObject()->AddComponent<AudioSource>();
    s->playOnAwake = false;
    list.push_back(s);
    return s;
}

std::shared_ptr<AudioSource> SoundManager::GetSoundSource() {
    return PickSource(m_Sources);
}

std::shared_ptr<AudioSource> SoundManager::GetBGSoundSource() {
    return PickSource(m_BGSources);
}

void SoundManager::StopBackAudio() {
    m_BackAudio->Stop();
    m_BackAudio->setClip(nullptr);
    Util::ClearMemory(engine());
}

void SoundManager::PlayBacksound(const std::string& name, bool canPlay) {
    if (!IsAlive(m_BackAudio)) return;
    const auto& current = m_BackAudio->clip();
    // The same track when the name contains the playing clip's name ("hall" in "hall_v2").
    if (IsAlive(current) && name.find(current->name()) != std::string::npos) {
        // The test works one way only: with "hall" playing, a request for "hall_v2" changes
        // nothing, but with "hall_v2" playing, a request for "hall" switches tracks.
        if (!canPlay) StopBackAudio();
        return;
    }
    if (!canPlay) {
        // With canPlay false the main track stops whatever its name is.
        StopBackAudio();
        return;
    }
    m_BackAudio->loop = true;
    m_BackAudio->setVolume(BGM_Vol);
    auto clip = LoadAudioClip(name);
    // If the load fails, the previous clip stays on the source and is not stopped.
    if (!clip) return;
    m_BackAudio->setClip(clip);
    m_BackAudio->Play();
}

void SoundManager::AddPlayBgm(const std::string& name) {
    if (BGM_Vol == 0) return;
    auto s = GetBGSoundSource();
    s->setClip(LoadAudioClip(name));
    s->loop = true;
    s->setVolume(BGM_Vol);
    s->Play();
}

void SoundManager::StopPlayBgm(const std::string& name) {
    // Looks only in the cache, which is enough because AddPlayBgm loads through it. If two layers
    // share the clip, the first in the list stops.
    auto clip = Get(name);
    for (auto& s : m_BGSources) {
        if (!IsAlive(s) || !SameClip(s->clip(), clip)) continue;
        s->Stop();
        s->setClip(nullptr);
        Util::ClearMemory(engine());
        return;
    }
}

void SoundManager::PlayEffect(const std::string& name) {
    if (name.empty() || Effect_Vol == 0) return;
    auto clip = LoadAudioClip(name);
    if (!clip) return;
    // This sound is not kept in m_Sources, so Stop and later changes of the effect volume do not
    // reach it.
    AudioSource::PlayClipAtPoint(engine(), clip, transform()->position(), Effect_Vol);
}

void SoundManager::StartTracked(const std::string& name, bool loop) {
    auto s = GetSoundSource();
    s->setClip(LoadAudioClip(name));
    s->loop = loop;
    s->setVolume(Effect_Vol);
    s->Play();
}

void SoundManager::Play(const std::string& name, float value, float time, int Change) {
    if (Effect_Vol == 0) return;
    StartTracked(name, false);
    // With the music volume at 0 there is nothing to duck, and setting `value` would make muted
    // music audible.
    if (Change == 2 && BGM_Vol > 0) {
        // Duck has to come before StartCoroutine: it calls CancelRestore, which would stop the new
        // task. StartTracked has already put the clip in the cache, so Get can supply its length
        // for the wait.
        Duck(value);
        m_restore = StartCoroutine(RestoreTask(Get(name), time));
    }
}

void SoundManager::Play(const std::string& name, bool isLoop, float value, int Change) {
    if (Effect_Vol == 0) return;
    StartTracked(name, isLoop);
    // Duck also drops a restore left by an earlier one-shot, which would otherwise raise the music
    // while the loop plays.
    if (Change == 2 && BGM_Vol > 0) Duck(value);
}

void SoundManager::Stop(const std::string& name, float time, int Change) {
    auto clip = Get(name);
    for (auto& s : m_Sources) {
        if (!IsAlive(s) || !SameClip(s->clip(), clip)) continue;
        s->loop = false;
        s->Stop();
        break;
    }
    // Runs even if no source matched, so the music comes back when the effect is already gone. The
    // pending task is cancelled first, or it would start a second fade later.
    if (Change == 2 && BGM_Vol > 0) {
        CancelRestore();
        FadeMusicBack(time);
    }
}

void SoundManager::SetBGMVol(float v) {
    if (!InUnitRange(v)) return;
    BGM_Vol = v;
    if (IsAlive(m_BackAudio)) m_BackAudio->setVolume(v);
    // Idle layers are skipped, since AddPlayBgm sets the volume when it reuses them.
    for (auto& s : m_BGSources)
        if (IsAlive(s) && s->isPlaying()) s->setVolume(v);
    SaveVol();
}

void SoundManager::SetEffectVol(float v) {
    if (!InUnitRange(v)) return;
    Effect_Vol = v;
    SaveVol();
    for (auto& s : m_Sources)
        if (IsAlive(s)) s->setVolume(v);
}

// Lowers music and tracked effects alike, whereas Duck touches only the music. Each half is
// skipped when its user volume is 0, so muted sound stays muted. BGM_Vol and Effect_Vol are
// unchanged, which gives RecoverOthingMusic the levels to return to.
void SoundManager::SetOthingMusic(float v) {
    if (BGM_Vol > 0) {
        CancelRestore();
        if (IsAlive(m_BackAudio)) {
            // A fade already under way would lift the music straight back up.
            KillFade(*m_BackAudio);
            m_BackAudio->setVolume(v);
        }
        for (auto& s : m_BGSources) {
            if (!IsAlive(s)) continue;
            KillFade(*s);
            if (s->isPlaying()) s->setVolume(v);
        }
    }
    if (Effect_Vol > 0) {
        for (auto& s : m_Sources) {
            if (!IsAlive(s)) continue;
            KillFade(*s);
            if (s->isPlaying()) s->setVolume(v);
        }
    }
}

void SoundManager::RecoverOthingMusic(float time) {
    if (BGM_Vol > 0) {
        CancelRestore();
        FadeMusicBack(time);
    }
    if (Effect_Vol > 0) {
        for (auto& s : m_Sources) {
            if (!IsAlive(s) || !s->isPlaying()) continue;
            KillFade(*s);
            FadeTo(*s, Effect_Vol, time);
        }
    }
}

void SoundManager::Duck(float value) {
    // A restore still waiting for an earlier effect would lift the music too soon.
    CancelRestore();
    if (IsAlive(m_BackAudio)) {
        KillFade(*m_BackAudio);
        m_BackAudio->setVolume(value);
    }
    for (auto& s : m_BGSources) {
        if (!IsAlive(s)) continue;
        KillFade(*s);
        if (s->isPlaying()) s->setVolume(value);
    }
}

// Does not call CancelRestore itself, because RestoreTask runs it as its last step and would be
// cancelling itself; other callers cancel first.
void SoundManager::FadeMusicBack(float time) {
    if (IsAlive(m_BackAudio)) {
        KillFade(*m_BackAudio);
        FadeTo(*m_BackAudio, BGM_Vol, time);
    }
    for (auto& s : m_BGSources) {
        if (!IsAlive(s) || !s->isPlaying()) continue;
        KillFade(*s);
        FadeTo(*s, BGM_Vol, time);
    }
}

void SoundManager::CancelRestore() {
    if (m_restore.running()) StopCoroutine(m_restore);
    // Resetting the handle keeps restorePending from reporting the stopped task.
    m_restore = {};
}

void SoundManager::KillFade(AudioSource& s) {
    engine().tweens().Kill(&s, false);
}

// Callers run KillFade on the source first, so a new fade does not compete with an old one.
void SoundManager::FadeTo(AudioSource& s, float to, float time) {
    engine::Tweens::Volume(s, to, time)->SetEase(engine::Ease::Linear);
}

// The clip is taken by value so that the coroutine holds its own reference during the wait. For a
// 3 second clip and a time of 1, the music begins to rise after 3 seconds and is back at BGM_Vol
// after about 4.
engine::Routine SoundManager::RestoreTask(std::shared_ptr<AudioClip> clip, float time) {
    // An empty clip (the name was in no bundle) restores at once rather than leaving the
    // music ducked for good.
    const float wait = IsAlive(clip) ? clip->length() : 0.f;
    if (wait > 0) co_await engine::WaitForSeconds{wait};
    FadeMusicBack(time);
}

}  // namespace lumora
