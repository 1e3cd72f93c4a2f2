/*
 * Binds names to the members of AudioSource and AudioListener for the reflection layer. Source
 * entries act on the given object, while the listener's static properties read and write the
 * AudioSystem of the engine passed in, so volume and pause belong to the engine and not to a
 * listener component.
 */
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/ReflectError.h"

namespace lumora::engine {

void RegisterAudioClasses() {
    ClassRegistrar<AudioSource> source{
        "AudioSource", [](auto& c) {
            c.Base("Behaviour");
            c.template Constructor<>();
            // Bound through the setters, so a reflected write gets the same clamping, NaN checks
            // and voice reset as a C++ call.
            c.Property("clip", &AudioSource::clip, &AudioSource::setClip);
            c.Property("volume", &AudioSource::volume, &AudioSource::setVolume);
            c.Property("pitch", &AudioSource::pitch, &AudioSource::setPitch);
            // Plain fields need no check or side effect: Mix reads `loop` and `mute` afresh on
            // each call, OnEnable reads `playOnAwake`.
            c.Field("loop", &AudioSource::loop);
            c.Field("mute", &AudioSource::mute);
            c.Field("playOnAwake", &AudioSource::playOnAwake);
            c.Property("time", &AudioSource::time, &AudioSource::setTime);
            c.Property("timeSamples", &AudioSource::timeSamples, &AudioSource::setTimeSamples);
            c.Property("isPlaying", &AudioSource::isPlaying);
            c.Method("Play", &AudioSource::Play);
            c.Method("PlayDelayed", &AudioSource::PlayDelayed);
            c.Method("Stop", &AudioSource::Stop);
            c.Method("Pause", &AudioSource::Pause);
            c.Method("UnPause", &AudioSource::UnPause);
            // A member pointer does not carry default arguments, so the one-argument form needs an
            // overload of its own that passes 1.
            c.Method("PlayOneShot", [](AudioSource& s, const std::shared_ptr<AudioClip>& clip) {
                s.PlayOneShot(clip, 1.f);
            });
            c.Method("PlayOneShot", &AudioSource::PlayOneShot);
            // The wrappers drop the returned source; the temporary object is destroyed by the
            // mixer when the clip ends.
            c.StaticMethod(
                "PlayClipAtPoint",
                [](Engine& eng, const std::shared_ptr<AudioClip>& clip, Vector3 position) {
                    AudioSource::PlayClipAtPoint(eng, clip, position, 1.f);
                });
            c.StaticMethod(
                "PlayClipAtPoint",
                [](Engine& eng, const std::shared_ptr<AudioClip>& clip, Vector3 position,
                   float volume) { AudioSource::PlayClipAtPoint(eng, clip, position, volume); });
        }};

    ClassRegistrar<AudioListener> listener{
        "AudioListener", [](auto& c) {
            c.Base("Behaviour");
            c.template Constructor<>();
            c.StaticProperty(
                "volume", [](Engine& eng) { return eng.audio().listenerVolume(); },
                [](Engine& eng, float v) { eng.audio().setListenerVolume(v); });
            c.StaticProperty(
                "pause", [](Engine& eng) { return eng.audio().paused(); },
                [](Engine& eng, bool p) { eng.audio().setPaused(p); });
        }};
}

}  // namespace lumora::engine
