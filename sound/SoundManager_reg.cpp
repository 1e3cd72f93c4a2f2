/*
 * Describes SoundManager to the engine's reflection registry: its base, two volume fields and the
 * methods callable by name. It then registers the class as a manager type under the same string.
 * Both steps are done by declaring a local object. Methods with one form are bound by member
 * pointer, those callable with several argument lists by one lambda per list.
 */
#include "core/ManagerTypes.h"
#include "engine/assets/AudioClip.h"
#include "engine/reflect/ClassBuilder.h"
#include "sound/SoundManager.h"

namespace lumora {

void RegisterSoundManagerClasses() {
    using S = SoundManager;
    engine::ClassRegistrar<S> reg{
        "SoundManager", [](auto& c) {
            // The base is given as text, so the compiler does not check it against the class's
            // real base.
            c.Base("Manager");
            c.Field("BGM_Vol", &S::BGM_Vol);
            c.Field("Effect_Vol", &S::Effect_Vol);
            c.Method("GetBGMSoundVol", &S::GetBGMSoundVol);
            c.Method("GetSoundEffectVol", &S::GetSoundEffectVol);
            c.Method("LoadAudioClip", &S::LoadAudioClip);
            c.Method("PlayBacksound", &S::PlayBacksound);
            c.Method("SetBGMVol", &S::SetBGMVol);
            c.Method("SetEffectVol", &S::SetEffectVol);
            // A member pointer carries no default arguments, so each accepted argument count is
            // spelled out as its own lambda under one shared name.
            c.Method("SetOthingMusic", [](S& s) { s.SetOthingMusic(); });
            c.Method("SetOthingMusic", [](S& s, float v) { s.SetOthingMusic(v); });
            c.Method("RecoverOthingMusic", [](S& s) { s.RecoverOthingMusic(); });
            c.Method("RecoverOthingMusic", [](S& s, float t) { s.RecoverOthingMusic(t); });
            c.Method("PlayEffect", &S::PlayEffect);
            c.Method("AddPlayBgm", &S::AddPlayBgm);
            c.Method("StopPlayBgm", &S::StopPlayBgm);
            // Both Play forms, told apart by the second argument: a number or a boolean.
            c.Method("Play", [](S& s, const std::string& n) { s.Play(n); });
            c.Method("Play", [](S& s, const std::string& n, float v) { s.Play(n, v); });
            c.Method("Play", [](S& s, const std::string& n, float v, float t) { s.Play(n, v, t); });
            c.Method("Play", [](S& s, const std::string& n, float v, float t, int ch) {
                s.Play(n, v, t, ch);
            });
            // With three arguments the second one decides: (name, 0.5, 2) fits the n, v, t form
            // above, (name, true, 0.5) the n, loop, v form below.
            c.Method("Play", [](S& s, const std::string& n, bool loop) { s.Play(n, loop); });
            c.Method("Play",
                     [](S& s, const std::string& n, bool loop, float v) { s.Play(n, loop, v); });
            c.Method("Play", [](S& s, const std::string& n, bool loop, float v, int ch) {
                s.Play(n, loop, v, ch);
            });
            c.Method("Stop", [](S& s, const std::string& n) { s.Stop(n); });
            c.Method("Stop", [](S& s, const std::string& n, float t) { s.Stop(n, t); });
            c.Method("Stop", [](S& s, const std::string& n, float t, int ch) { s.Stop(n, t, ch); });
        }};

    ManagerTypeRegistrar<SoundManager> managerType{"SoundManager"};
}

}  // namespace lumora
